#pragma once
// The filter of a non-resident manager's loads and queries.

#include "nonresident/managers/TaxItemManagerIntf.h"
#include "withholding/items/TaxQueryCondition.h"

namespace kwo {

class TKWO_FJM_TaxQueryCondition
    : public Extends<TKWO_FJM_TaxQueryCondition, TQueryCondition, IKWO_FJM_TaxQueryCondition> {
    KWO_PUBLISHED()
  public:
    TKWO_FJM_TaxQueryCondition();

    std::string GetSDXM() override { return SDXM_; }
    DateTime GetQSRQ() override { return QSRQ_; }
    DateTime GetZZRQ() override { return ZZRQ_; }
    std::string GetNSRID() override { return NSRID_; }
    std::string GetSDYF_Q() override { return SDYF_Q_; }
    std::string GetSDYF_Z() override { return SDYF_Z_; }
    Amount GetSRE_Q() override { return SRE_Q_; }
    Amount GetSRE_Z() override { return SRE_Z_; }
    Amount GetSE_Q() override { return SE_Q_; }
    Amount GetSE_Z() override { return SE_Z_; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetQSRQ(DateTime value) override { QSRQ_ = value; }
    void SetZZRQ(DateTime value) override { ZZRQ_ = value; }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetSDYF_Q(const std::string& value) override { SDYF_Q_ = value; }
    void SetSDYF_Z(const std::string& value) override { SDYF_Z_ = value; }
    void SetSRE_Q(Amount value) override { SRE_Q_ = value; }
    void SetSRE_Z(Amount value) override { SRE_Z_ = value; }
    void SetSE_Q(Amount value) override { SE_Q_ = value; }
    void SetSE_Z(Amount value) override { SE_Z_ = value; }
    void ResetTaxCondition(bool clearSDXM) override;
    void ResetCondition() override { ResetTaxCondition(true); }
    std::string GetOrderProp() override { return orderProp_; }
    bool GetOrderAscending() override { return orderAscending_; }
    void SetOrder(const std::string& prop, bool ascending) override {
        orderProp_ = prop;
        orderAscending_ = ascending;
    }

  private:
    std::string NSRID_;
    std::string SDXM_;
    DateTime QSRQ_ = DateTime::NoDate();
    DateTime ZZRQ_ = DateTime::NoDate();
    Amount SE_Q_ = kNoAmountFilter;
    Amount SE_Z_ = kNoAmountFilter;
    Amount SRE_Q_ = kNoAmountFilter;
    Amount SRE_Z_ = kNoAmountFilter;
    std::string SDYF_Q_;
    std::string SDYF_Z_;
    std::string orderProp_;
    bool orderAscending_ = true;
};

}  // namespace kwo
