#pragma once
// The row classes of the eight classified income kinds. Each adds only its own fields and the steps
// where its rules leave the shared frame of TKWO_FLSD_TaxItem; what the kinds have in common (rate
// rule, rate choices, names) stands in the table of FLSDKinds.cpp.

#include "classified/service/TaxItem.h"

namespace kwo {

// Property leasing: 800 of an income up to 4000 deducted as expenses, else 20 %; always at 20 %.
class TKWO_FLSD_TaxItemCCZL
    : public Extends<TKWO_FLSD_TaxItemCCZL, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemCCZL> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_TaxItemCCZL;
    explicit TKWO_FLSD_TaxItemCCZL(const FLSDKindInfo* kind, const PropList* shared = nullptr)
        : Extends(kind, shared) {}

    KWO_FLSD_CCZL_FIELDS(KWO_FIELD_OVERRIDE)
    void ResetData() override;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemCCZL"; }
    std::optional<Amount> PreTaxDeductions() override { return YXKCSF_; }
    Amount ExpenseDeduction() override;
    Amount DonationBase() override { return SRE_ - MSSD_ - SQKCXMHJ_ - JCFY_; }
    int DoVerify(std::string& field) override;

  private:
    KWO_FLSD_CCZL_FIELDS(KWO_FIELD_MEMBER)
};

// The property-transfer kinds: the cost of the property, the deductible taxes and fees and other
// deductions come off the income.
class TKWO_FLSD_TaxItemCCZRBase
    : public Extends<TKWO_FLSD_TaxItemCCZRBase, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemCCZRBase> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_TaxItemCCZRBase;
    explicit TKWO_FLSD_TaxItemCCZRBase(const FLSDKindInfo* kind, const PropList* shared = nullptr)
        : Extends(kind, shared) {}

    KWO_CCZR_FIELDS(KWO_FIELD_OVERRIDE)
    void ResetData() override;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemCCZRBase"; }
    std::optional<Amount> PreTaxDeductions() override { return CCYZ_ + YXKCSF_ + QT_; }
    int DoVerify(std::string& field) override;

    KWO_CCZR_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_FLSD_TaxItemCCZR
    : public Extends<TKWO_FLSD_TaxItemCCZR, TKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItemCCZR> {
  public:
    using Extends::Extends;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemCCZR"; }
};

// Auction income: without a voucher of the property's cost no cost or taxes are deducted and the
// rate is 3 % or 2 %; with one, 20 %.
class TKWO_FLSD_TaxItemPMSD
    : public Extends<TKWO_FLSD_TaxItemPMSD, TKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItemPMSD> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_TaxItemPMSD;
    using Extends::Extends;

    KWO_PMSD_FIELDS(KWO_FIELD_OVERRIDE)
    int ApplyDependentRules() override;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemPMSD"; }
    int DoVerify(std::string& field) override;

  private:
    KWO_PMSD_FIELDS(KWO_FIELD_MEMBER)
};

// Equity transfer: the investment credit comes off the income too.
class TKWO_FLSD_TaxItemGQZR
    : public Extends<TKWO_FLSD_TaxItemGQZR, TKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItemGQZR> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_TaxItemGQZR;
    using Extends::Extends;

    KWO_FLSD_GQZR_FIELDS(KWO_FIELD_OVERRIDE)

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemGQZR"; }
    std::optional<Amount> PreTaxDeductions() override;
    int DoVerify(std::string& field) override;

  private:
    KWO_FLSD_GQZR_FIELDS(KWO_FIELD_MEMBER)
};

// Interest, dividends and bonuses: a taxed share of the income, halved or quartered by the months
// of shareholding of a listed company, at 20 % (the tax-deferred commercial pension "0708" at 10 %).
class TKWO_FLSD_TaxItemLGH : public Extends<TKWO_FLSD_TaxItemLGH, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemLGH> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_TaxItemLGH;
    explicit TKWO_FLSD_TaxItemLGH(const FLSDKindInfo* kind, const PropList* shared = nullptr);

    KWO_FLSD_LGH_FIELDS(KWO_FIELD_OVERRIDE)
    int GetCGYFSList(std::string& list, int& defaultIndex) override;
    int StrToMonthCount(const std::string& text) override;
    void MonthCountToStr(int count, std::string& text) override;
    int GetJJBLList(std::string& list, int& defaultIndex) override;
    // Another item resets the taxed share to 100 %.
    void SetSDXM(const std::string& value) override;
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ResetData() override;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemLGH"; }
    int CalcTax_HS(const std::string& params) override;
    // The taxed share of the income after exemption.
    Amount DonationBase() override;
    // The limited donation rounded to the cent.
    void CalcZYKCJZE() override;
    // The pension item cannot be declared in a summary row.
    int FirstChecks(std::string& field) override;
    int DoVerify(std::string& field) override;

  private:
    bool IsPension() const;

    KWO_FLSD_LGH_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_FLSD_TaxItemORSD
    : public Extends<TKWO_FLSD_TaxItemORSD, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemORSD> {
  public:
    using Extends::Extends;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemORSD"; }
};

class TKWO_FLSD_TaxItemQTSDBase
    : public Extends<TKWO_FLSD_TaxItemQTSDBase, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemQTSDBase> {
  public:
    using Extends::Extends;
};

class TKWO_FLSD_TaxItemQTSD
    : public Extends<TKWO_FLSD_TaxItemQTSD, TKWO_FLSD_TaxItemQTSDBase, IKWO_FLSD_TaxItemQTSD> {
  public:
    using Extends::Extends;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemQTSD"; }
};

class TKWO_FLSD_TaxItemSYYL
    : public Extends<TKWO_FLSD_TaxItemSYYL, TKWO_FLSD_TaxItemQTSDBase, IKWO_FLSD_TaxItemSYYL> {
  public:
    using Extends::Extends;

  protected:
    const char* ClassName() const override { return "TKWO_FLSD_TaxItemSYYL"; }
};

}  // namespace kwo
