#pragma once
// The row classes of the eight classified income kinds. Each adds only its own fields and the steps
// where its rules leave the shared frame of TKWO_FLSD_TaxItem; what the kinds have in common (rate
// rule, rate choices, names) stands in the table of FLSDKinds.cpp.

#include "classified/service/TaxItem.h"
#include "framework/records/KindRecord.h"

namespace kwo {

// Property leasing: the expenses of a payment deducted (PaymentExpense); always at the item's rate.
class TKWO_FLSD_TaxItemCCZL
    : public Extends<TKWO_FLSD_TaxItemCCZL, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemCCZL> {
    KWO_KIND_FIELDS(TKWO_FLSD_TaxItemCCZL, KWO_FLSD_CCZL_FIELDS)
    using Extends::Extends;
    void ResetData() override;

  protected:
    std::optional<Amount> PreTaxDeductions() override { return YXKCSF_; }
    Amount ExpenseDeduction() override;
    Amount DonationBase() override { return SRE_ - MSSD_ - SQKCXMHJ_ - JCFY_; }
    int DoVerify(std::string& field) override;
};

// The property-transfer kinds: the cost of the property, the deductible taxes and fees and other
// deductions come off the income.
class TKWO_FLSD_TaxItemCCZRBase
    : public Extends<TKWO_FLSD_TaxItemCCZRBase, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemCCZRBase> {
    KWO_KIND_FIELDS(TKWO_FLSD_TaxItemCCZRBase, KWO_CCZR_FIELDS)
    using Extends::Extends;
    void ResetData() override;

  protected:
    std::optional<Amount> PreTaxDeductions() override { return CCYZ_ + YXKCSF_ + QT_; }
    int DoVerify(std::string& field) override;
};

using TKWO_FLSD_TaxItemCCZR = TKindOf<TKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItemCCZR>;

// Auction income: without a voucher of the property's cost no cost or taxes are deducted and the
// rate is a deemed rate of the price; with one, the item's rate (AuctionRates).
class TKWO_FLSD_TaxItemPMSD
    : public Extends<TKWO_FLSD_TaxItemPMSD, TKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItemPMSD> {
    KWO_KIND_FIELDS(TKWO_FLSD_TaxItemPMSD, KWO_PMSD_FIELDS)
    using Extends::Extends;
    int ApplyDependentRules() override;

  protected:
    int DoVerify(std::string& field) override;
};

// Equity transfer: the investment credit comes off the income too.
class TKWO_FLSD_TaxItemGQZR
    : public Extends<TKWO_FLSD_TaxItemGQZR, TKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItemGQZR> {
    KWO_KIND_FIELDS(TKWO_FLSD_TaxItemGQZR, KWO_FLSD_GQZR_FIELDS)
    using Extends::Extends;

  protected:
    std::optional<Amount> PreTaxDeductions() override;
    int DoVerify(std::string& field) override;
};

// Interest, dividends and bonuses: a taxed share of the income, reduced by the months of shareholding
// of a listed company (the composite parameters' shares), at the kind's rate (the tax-deferred
// commercial pension "0708" at its own).
class TKWO_FLSD_TaxItemLGH : public Extends<TKWO_FLSD_TaxItemLGH, TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemLGH> {
    KWO_KIND_FIELDS(TKWO_FLSD_TaxItemLGH, KWO_FLSD_LGH_FIELDS)
    explicit TKWO_FLSD_TaxItemLGH(const FLSDKindInfo* kind, const PropList* shared = nullptr);

    int GetCGYFSList(std::string& list, int& defaultIndex) override;
    int StrToMonthCount(const std::string& text) override;
    void MonthCountToStr(int count, std::string& text) override;
    int GetJJBLList(std::string& list, int& defaultIndex) override;
    // Another item resets the taxed share to 100 %.
    void SetSDXM(const std::string& value) override;
    void ResetData() override;

  protected:
    int CalcTax_HS(const std::string& params) override;
    // The pension's own item; the kind's item for the others.
    std::string RateItem() const override;
    // The taxed share of the income after exemption.
    Amount DonationBase() override;
    // The limited donation rounded to the cent.
    void CalcZYKCJZE() override;
    // The pension item cannot be declared in a summary row.
    int FirstChecks(std::string& field) override;
    int DoVerify(std::string& field) override;

  private:
    bool IsPension() const;
    // A dividend of a listed company or of one quoted on the NEEQ: the items whose holding counts.
    bool IsDividend() const;
    // The taxed share of a listed company's dividend by the months of holding in the row's month (the
    // composite parameters'; 0: exempt); none when the holding reduces nothing (no dividend of a
    // listed agent).
    std::optional<Amount> HoldingShare(bool listedAgent);
};

using TKWO_FLSD_TaxItemORSD = TKindOf<TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemORSD>;
using TKWO_FLSD_TaxItemQTSDBase = TKindOf<TKWO_FLSD_TaxItem, IKWO_FLSD_TaxItemQTSDBase>;
using TKWO_FLSD_TaxItemQTSD = TKindOf<TKWO_FLSD_TaxItemQTSDBase, IKWO_FLSD_TaxItemQTSD>;
using TKWO_FLSD_TaxItemSYYL = TKindOf<TKWO_FLSD_TaxItemQTSDBase, IKWO_FLSD_TaxItemSYYL>;

}  // namespace kwo
