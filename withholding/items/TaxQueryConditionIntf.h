#pragma once
// The filter of a withholding item manager as its callers see it: the payee filters, and the fields of a
// row (income item, income months, tax period, payee id, income range, row id, rate). TaxQueryCondition.h
// keeps the class.
//
// No-filter values: empty texts, the no-date 0100-01-01 for QSRQ and ZZRQ, -1.0000 for SRE_Q, SRE_Z
// and SL.

#include "framework/records/QueryCondition.h"

namespace kwo {

// -1.0000, the no-filter amount.
inline constexpr Amount kNoAmountFilter = Amount::FromUnits(-10'000);

class IKWO_YKYJ_TaxQueryCondition : public virtual IQueryCondition {
  public:
    KWO_INTERFACE("{E0F67CFE-17DC-4467-8A0A-C91CA57AAB78}");
    using Base = IQueryCondition;

    virtual std::string GetSDXM() = 0;
    virtual DateTime GetQSRQ() = 0;
    virtual DateTime GetZZRQ() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF_Q() = 0;
    virtual std::string GetSDYF_Z() = 0;
    virtual Amount GetSRE_Q() = 0;
    virtual Amount GetSRE_Z() = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    virtual void SetQSRQ(DateTime value) = 0;
    virtual void SetZZRQ(DateTime value) = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetSDYF_Q(const std::string& value) = 0;
    virtual void SetSDYF_Z(const std::string& value) = 0;
    virtual void SetSRE_Q(Amount value) = 0;
    virtual void SetSRE_Z(Amount value) = 0;
    // The payee filters and the row filters to no filter; SDXM too when asked.
    virtual void ResetTaxCondition(bool clearSDXM) = 0;
    virtual std::string GetWYID() = 0;
    virtual void SetWYID(const std::string& value) = 0;
    virtual Amount GetSL() = 0;
    virtual void SetSL(Amount value) = 0;
};

}  // namespace kwo
