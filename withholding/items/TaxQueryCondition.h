#pragma once
// The filter of a withholding item manager: the payee filters, and the fields of a row (income item,
// income months, tax period, payee id, income range, row id, rate). A reset presets both month bounds
// to the declaration manager's current income month and clears every other filter.
//
// No-filter values: empty texts, the no-date 0100-01-01 for QSRQ and ZZRQ, -1.0000 for SRE_Q, SRE_Z
// and SL. WYID is kept by every reset.

#include "framework/records/QueryCondition.h"
#include "withholding/items/TaxQueryConditionIntf.h"

namespace kwo {

class TKWO_YKYJ_TaxQueryCondition
    : public Extends<TKWO_YKYJ_TaxQueryCondition, TQueryCondition, IKWO_YKYJ_TaxQueryCondition> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_TaxQueryCondition();

    std::string GetSDXM() override { return SDXM_; }
    DateTime GetQSRQ() override { return QSRQ_; }
    DateTime GetZZRQ() override { return ZZRQ_; }
    std::string GetNSRID() override { return NSRID_; }
    std::string GetSDYF_Q() override { return SDYF_Q_; }
    std::string GetSDYF_Z() override { return SDYF_Z_; }
    Amount GetSRE_Q() override { return SRE_Q_; }
    Amount GetSRE_Z() override { return SRE_Z_; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetQSRQ(DateTime value) override { QSRQ_ = value; }
    void SetZZRQ(DateTime value) override { ZZRQ_ = value; }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetSDYF_Q(const std::string& value) override { SDYF_Q_ = value; }
    void SetSDYF_Z(const std::string& value) override { SDYF_Z_ = value; }
    void SetSRE_Q(Amount value) override { SRE_Q_ = value; }
    void SetSRE_Z(Amount value) override { SRE_Z_ = value; }
    void ResetTaxCondition(bool clearSDXM) override;
    std::string GetWYID() override { return WYID_; }
    void SetWYID(const std::string& value) override { WYID_ = value; }
    Amount GetSL() override { return SL_; }
    void SetSL(Amount value) override { SL_ = value; }

    void ResetCondition() override { ResetTaxCondition(true); }

  private:
    // The declaration manager's month; empty (no month filter) when it cannot be had.
    static std::string CurrentMonth();

    std::string NSRID_;
    std::string SDXM_;
    DateTime QSRQ_ = DateTime::NoDate();
    DateTime ZZRQ_ = DateTime::NoDate();
    Amount SRE_Q_ = kNoAmountFilter;
    Amount SRE_Z_ = kNoAmountFilter;
    std::string SDYF_Q_;
    std::string SDYF_Z_;
    std::string WYID_;
    Amount SL_ = kNoAmountFilter;
};

}  // namespace kwo
