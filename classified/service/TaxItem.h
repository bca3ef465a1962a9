#pragma once
// The classified-income row that the eight income kinds extend, and the one calculation frame they
// share. A kind is described once in the table of FLSDKinds.cpp (its rate rule, its rate choices and
// its names); its class only adds its own fields and the few steps where its rules differ.
//
// Money: every amount stored rounds to four decimals, ties to even (Amount); tax amounts are rounded
// to cents by the one rounding rule of the tax figures (framework/core/TaxRounding.h).

#include <optional>
#include <string>

#include "classified/service/TaxItemIntf.h"

namespace kwo {

struct FLSDKindInfo;

class TKWO_FLSD_TaxItem : public Extends<TKWO_FLSD_TaxItem, TBusinessObject, IKWO_FLSD_TaxItem> {
    KWO_PUBLISHED()
  public:
    // `kind`: the description of the kind (null for the bare base, which computes nothing);
    // `shared`: the property list of the actual class that a manager read once (may be null).
    explicit TKWO_FLSD_TaxItem(const FLSDKindInfo* kind = nullptr, const PropList* shared = nullptr);

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }

    KWO_FLSD_FIELDS(KWO_FIELD_OVERRIDE)

    std::string GetNSRID() override;
    std::string GetGH() override;
    std::string GetXM() override;
    std::string GetZZLX() override;
    std::string GetZZHM() override;
    std::string GetGJ() override;
    void SetNSRID(const std::string& value) override;
    void SetGH(const std::string& value) override { GH_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetGJ(const std::string& value) override { GJ_ = value; }
    Ref<INsrItem> GetNsrItem() override;
    void SetNsrItem(INsrItem* payee) override;
    void SetOnLoadNsrItem(FLSDNsrLoader loader) override { loader_ = std::move(loader); }
    std::string GetSDXM() override { return SDXM_; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    Amount GetExtraAmount() override { return ExtraAmount_; }
    void SetExtraAmount(Amount value) override { ExtraAmount_ = value; }

    // The common checks, then the kind's (DoVerify); an exception gives code 1000001 and -1.
    int Verify(std::string& field) final;
    // The kind's calculation; an exception gives code 1000001 and -1.
    int CalcTax(const std::string& params) final;
    int ApplyDependentRules() override { return 0; }
    // The kind's rate choices from its description; the bare base leaves both unchanged.
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ResetData() override;

    void ClearTag() override { Tag_.clear(); }
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    int QueryTagValue(const std::string& key) override;
    void DeleteTagValue(const std::string& key) override;
    std::string GetUniqueID() override;

    // The published copy, then the source row's payee record.
    void AssignFrom(IBusinessObject* source) override;

    const FLSDKindInfo* Kind() const { return kind_; }

  protected:
    // The class name of trace lines and error texts: the one the kind's description gives.
    const char* ClassName() const;
    // The frame every kind but interest runs: the kind's pre-tax deductions and expense deduction,
    // the allowed donation, the taxable income, the tax by the kind's rate rule and the closing steps.
    virtual int CalcTax_HS(const std::string& params);
    // The kind's own checks after the common ones: -1 (error record and `field` set), 0, or 1 for a
    // hint. The base answers 0.
    virtual int DoVerify(std::string& field);
    // The kind's checks before the common ones; -1 ends the checks. The base answers 0.
    virtual int FirstChecks(std::string&) { return 0; }

    // SQKCXMHJ of the kind, or nothing when the kind leaves it as it stands.
    virtual std::optional<Amount> PreTaxDeductions() { return std::nullopt; }
    // JCFY of the kind (property leasing); 0 for the others.
    virtual Amount ExpenseDeduction() { return Amount(); }
    // The income the 30 % donation limit applies to: the income less exemption and pre-tax deductions.
    virtual Amount DonationBase() { return SRE_ - MSSD_ - SQKCXMHJ_; }
    // The allowed donation by the donation method.
    virtual void CalcZYKCJZE();

    // YBTSE := YNSE - JMSE - YKJSE; YINGKJSE := max(0, YNSE - JMSE).
    void SettleTax();
    // The income item whose formula gives the row's rate: the incidental-income item for the incidental
    // kinds, else the row's own (the kind's before one is set).
    virtual std::string RateItem() const;
    // The tax and rate of YNSSDE under `item` from the calculation-formula dictionary; a failed
    // look-up leaves what the dictionary gave.
    void LookUpTax(const std::string& item);
    // The error record's code and message, `field` named; answers -1.
    int Fail(std::string& field, const char* prop, int code, const std::string& message);
    bool UserChanged(const std::string& prop);
    // The deductible taxes and fees of the leasing and transfer kinds: not above the income, not
    // negative. -1 with the error record set, else 0.
    int CheckDeductibleTaxes(std::string& field, Amount yxkcsf);
    // "[<the income item's name>]<rule>", the form of the rate messages.
    std::string RateMessage(const std::string& rule);

    std::string SDXM_;
    Amount ExtraAmount_;

    KWO_FLSD_FIELDS(KWO_FIELD_MEMBER)

  private:
    int CommonChecks(std::string& field);
    // The payee's text of `member` when the row has a payee record, else the row's own.
    std::string Mirrored(std::string (INsrItem::*member)(), const std::string& own) const {
        return PayeeText(Payee(), member, own);
    }
    std::string NSRIDValue() const { return Mirrored(&INsrItem::GetNSRID, NSRID_); }
    std::string GHValue() const { return Mirrored(&INsrItem::GetGH, GH_); }
    std::string XMValue() const { return Mirrored(&INsrItem::GetXM, XM_); }
    std::string ZZLXValue() const { return Mirrored(&INsrItem::GetZZLX, ZZLX_); }
    std::string ZZHMValue() const { return Mirrored(&INsrItem::GetZZHM, ZZHM_); }
    std::string GJValue() const { return Mirrored(&INsrItem::GetGJ, GJ_); }
    std::string UniqueIDValue() const;
    Ref<INsrItem> Payee() const;

    const FLSDKindInfo* kind_;
    Ref<IErrorInfo> error_;
    std::string NSRID_;
    std::string GH_;
    std::string XM_;
    std::string ZZLX_;
    std::string ZZHM_;
    std::string GJ_;
    mutable Ref<INsrItem> payee_;
    mutable bool asked_ = false;
    FLSDNsrLoader loader_;
};

}  // namespace kwo
