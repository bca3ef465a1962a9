#pragma once
// The remuneration kinds of non-residents: labour remuneration (ordinary, insurance agents'
// commission, securities brokers' commission, other), author's remuneration and royalties. The income
// less the expense rate of a payment (FY, "DLJCFYBL" of the composite parameters) is taxed on the
// monthly table; commissions also deduct business costs of the rest ("ZYCBBL"), author's remuneration
// exempts a part of it ("GCSDMSBL"), royalties may claim a treaty rate.

#include "framework/records/KindRecord.h"
#include "nonresident/items/TaxItem.h"

namespace kwo {

// What the three kinds share: the expense deduction, several rows of one payee and month where the
// kind allows it, and the monthly table.
template <class Self, class I>
class TFJMFeeItem : public Extends<Self, TKWO_FJM_TaxItem, I> {
  public:
    using Extends<Self, TKWO_FJM_TaxItem, I>::Extends;

    KWO_FJM_GCSD_FIELDS(KWO_FIELD_OVERRIDE)

  protected:
    // The row's WYID when the kind allows several rows, else the common key.
    std::string ItemKey() const override { return SeveralRows() ? this->WYID_ : TKWO_FJM_TaxItem::ItemKey(); }
    virtual bool SeveralRows() const { return true; }
    // SREHS, JCFY 0 and FY the standard fee.
    void StartFee() {
        this->SREHS_ = this->SRE_;
        this->JCFY_ = Amount();
        FY_ = StandardFee();
    }
    // The expense rate of a payment in the row's month, of the income, to the cent.
    Amount StandardFee() const;
    // The composite parameter `key` of the row's month, of `amount`, to the cent.
    Amount StandardShare(const char* key, Amount amount) const;
    // YNSSDE from MSXMHJ, the band of the monthly table, and the tax of the band.
    void TaxOnMonthlyTable();
    // The exempt income must not exceed the income after the expense deduction `fee`.
    void CheckExemptAfterFee(Amount fee, const std::string& rowId);
    // The rate choices of normal wages of persons without domicile.
    int WageRateList(std::string& list, int& defaultIndex);

    KWO_FJM_GCSD_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_FJM_TaxItemLWBC : public TFJMFeeItem<TKWO_FJM_TaxItemLWBC, IKWO_FJM_TaxItemLWBC> {
    KWO_PUBLISHED()
  public:
    using TFJMFeeItem::TFJMFeeItem;

    Amount GetFY() override { return StandardFee(); }
    KWO_FJM_LWBC_OWN_FIELDS(KWO_FIELD_OVERRIDE)
    int GetSLList(std::string& list, int& defaultIndex) override { return WageRateList(list, defaultIndex); }

  protected:
    // Several rows only of ordinary and other labour remuneration; a commission row has the common key.
    bool SeveralRows() const override { return !IsCommission(); }
    int CalcTax_HS(const std::string& params) override;
    // The expense deduction belongs to the donation base.
    Amount DonationBase() const override { return TKWO_FJM_TaxItem::DonationBase() - FY_; }
    // The employment type of the payee must fit the item.
    void DoVerify(const std::string& rowId) override;

  private:
    bool IsCommission() const;
    Amount FYValue() const { return StandardFee(); }
    void SetFYValue(Amount value) { FY_ = value; }

    KWO_FJM_LWBC_OWN_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_FJM_TaxItemGCSD : public TFJMFeeItem<TKWO_FJM_TaxItemGCSD, IKWO_FJM_TaxItemGCSD> {
    KWO_PUBLISHED()
  public:
    using TFJMFeeItem::TFJMFeeItem;

    int GetSLList(std::string& list, int& defaultIndex) override { return WageRateList(list, defaultIndex); }

  protected:
    // 30 % of the income after expenses is exempt: an entered larger exempt amount stays unless the
    // income itself was just changed ("COL_USERCHANGE" of `params` beginning with "SRE") or it exceeds
    // the income after expenses.
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;
};

class TKWO_FJM_TaxItemTXQSYFSD : public TFJMFeeItem<TKWO_FJM_TaxItemTXQSYFSD, IKWO_FJM_TaxItemTXQSYFSD> {
    KWO_KIND_FIELDS(TKWO_FJM_TaxItemTXQSYFSD, KWO_FJM_TREATY_FIELDS)
    // SL 20, no treaty rate (XDSL -1).
    explicit TKWO_FJM_TaxItemTXQSYFSD(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

    // "XDSL" (any case): "不享受" and the treaty rates of the item; else the wage rate choices.
    int GetSLList(std::string& list, int& defaultIndex) override;

  protected:
    // The relief of a treaty rate replaces an entered one.
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;
};

}  // namespace kwo
