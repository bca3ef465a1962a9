#pragma once
// The non-resident income row that the fourteen income kinds extend. It holds the record, resolves
// the payee lazily through its manager's loader, keeps key=value marks in Tag and the JSON error list
// in ErrorMsg, and runs the checks and the calculation frame that every kind shares: the allowed
// donation, the rate lookup of the calculation-formula dictionary, the withheld and balance amounts,
// and the common checks that each kind's own checks follow.
//
// Money: every amount stored rounds to four decimals as Amount does; tax, relief and taxable amounts
// are rounded to cents by the one rounding rule of the tax figures (framework/core/TaxRounding.h).

#include <string>

#include "nonresident/items/TaxItemIntf.h"

namespace kwo {

struct FJMKindInfo;

class TKWO_FJM_TaxItem : public Extends<TKWO_FJM_TaxItem, TBusinessObject, IKWO_FJM_TaxItem> {
    KWO_PUBLISHED()
  public:
    // `kind`: the description of the kind (null for the bare base); `shared`: the property list of the
    // actual class that a manager read once (may be null).
    explicit TKWO_FJM_TaxItem(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

    std::string GetItemKey() override { return ItemKey(); }
    Ref<INsrItem> GetNsr() override { return Payee(); }
    KWO_FJM_ITEM_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetGH() override { return MirroredGH(); }
    std::string GetXM() override { return MirroredXM(); }
    std::string GetZZLX() override { return MirroredZZLX(); }
    std::string GetZZHM() override { return MirroredZZHM(); }
    std::string GetGJ() override { return MirroredGJ(); }
    std::string GetNSRID() override { return MirroredNSRID(); }
    std::string GetSDXM() override { return SDXM_; }
    FJMNsrLoader GetNsrLoader() override { return loader_; }
    int GetKJYWRID() override { return KJYWRID_; }
    bool IsLDSD() override { return true; }
    void SetNsr(INsrItem* payee) override;
    void SetGH(const std::string& value) override { GH_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetNsrLoader(FJMNsrLoader loader) override { loader_ = std::move(loader); }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }

    // Empties the error list, runs the kind's checks (DoVerify) to the end and answers -1 when any
    // entry stands, else 0. An exception ends the checks (traced) with an entry of its reason.
    int Verify(const std::string& rowId) final;
    // Runs the kind's calculation (CalcTax_HS): -1 after an exception (traced) or a rate that the
    // formula dictionary could not give (an entry on "SL" with the dictionary's reason), else its
    // result.
    int CalcTax(const std::string& params) final;
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearCalcData() override;
    void ClearTag() override { Tag_.clear(); }
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    int TagHasValue(const std::string& key) override;
    void DeleteTagValue(const std::string& key) override;
    int AdjustData() override { return 0; }
    void AddErrorMsg(const std::string& propName, const std::string& message, const std::string& rowId,
                     bool isHint) override;
    std::string GetFirstErrorMsg() override;

    // The published copy, then the source row's payee record (which may ask the source's loader).
    void AssignFrom(IBusinessObject* source) override;

    // The expense deduction against the standard amounts of items "0111" and "0107" (no
    // non-resident kind uses them, so the kinds pass): 0, or -1 with an entry on "JCFY".
    int CheckJCFYBZ(const std::string& rowId);
    // Rate lines as percents with two decimals ("20" gives "20.00"), CR LF between; throws
    // std::invalid_argument for a line that is not a number.
    static std::string FormatSLList(const std::string& lines);

  protected:
    // The class name of trace lines and error tags: the one the kind's description gives.
    const char* ClassName() const;
    // The name of SRE in messages.
    virtual std::string GetSRECaption() const { return "收入"; }
    virtual std::string ItemKey() const;
    // The kind's calculation; the base computes nothing.
    virtual int CalcTax_HS(const std::string& params);
    // The kind's checks; the kinds run the inherited ones first. `rowId` is never empty.
    virtual void DoVerify(const std::string& rowId);

    // The allowed donation: all of SJJZE for the full method; for the limited method 30 % of the
    // donation base (to the cent), at most SJJZE, 0 when either is not above 0; other methods keep it.
    void CalcZYKCJZE();
    // The base of the limited method: SRE less the pre-tax deductions, MSSD and JCFY.
    virtual Amount DonationBase() const;

    // Asks the calculation-formula dictionary for the tax of `amount` under an income item, the rate
    // as a fraction (kind flag "1") or, with `percent`, as a plain percent number ("19"). On failure
    // the row carries the item's proportional rate (SL), no quick deduction and no tax, and the
    // calculation fails with the dictionary's reason on "SL".
    bool LookUpTax(const std::string& item, Amount amount, Amount& tax, Amount& rate, Amount& quick,
                   bool percent = false);
    // SL := the proportional rate of the item's formula in the row's month (percent). Without one the
    // row carries no rate and the calculation fails with the reason on "SL".
    bool ProportionalRate(const std::string& item);
    // The row's month cannot be taxed by its kind: the calculation fails with `reason` on "SL", the
    // tax figures 0.
    void RefuseRate(const std::string& reason);
    // The row's item, the kind's before one is set.
    std::string ItemOrKinds() const;
    // YINGKJSE := YNSE - JMSE and YBTSE := YNSE - JMSE - YKJSE, each floored at 0 when asked;
    // KCJJCXMHJ := MSXMHJ - MSSD.
    void SettleWithheld(bool floorWithheld, bool floorBalance);
    // The tax of a kind taxed at its proportional rate SL: the allowed donation, then MSXMHJ := the
    // kind's `deductions` + ZYKCDJZE + MSSD, YNSSDE := SREHS - MSXMHJ (not below 0), YNSE at SL, and
    // the withheld amounts settled (the amount withheld floored at 0). 0.
    int FlatRateTax(Amount deductions);
    // The rate list of a kind taxed at one of an item's rates (ItemRateChoice in the row's month), its
    // first entry the default. 0.
    int ItemRateList(const std::string& item, std::string& list, int& defaultIndex);
    // The tax of an income spread over `months`, computed over the whole income and rounded once:
    // (taxable / months x rate - quick) x months = taxable x rate - months x quick (`rate` a fraction).
    static Amount SpreadTax(Amount taxable, Amount rate, Amount quick, int64_t months);
    // The relief of a treaty rate: the tax above treatyRate % of the taxable amount, to the cent, not
    // below 0.
    static Amount TreatyRelief(Amount tax, Amount taxable, Amount treatyRate);
    // The treaty rate must be one of the kind's list ("XDSL" of GetSLList, whose "不享受" stands for
    // -1): else an entry on "XDSL".
    void CheckTreatyRate(Amount treatyRate, const std::string& rowId);

    void AddError(const std::string& prop, const std::string& message, const std::string& rowId) {
        AddErrorMsg(prop, message, rowId, false);
    }
    void CheckTooLarge(const std::string& prop, Amount value, const std::string& label,
                       const std::string& rowId);
    void CheckNegative(const std::string& prop, Amount value, const std::string& label,
                       const std::string& rowId);
    bool SdxmIs(const std::string& code) const;
    Ref<INsrItem> HeldPayee() const { return payee_; }
    // The payee's record, asked of the loader once for an empty slot.
    Ref<INsrItem> Payee() const;

    // Whether the common checks hold the allowed donation to the actual donation.
    bool checkDonationCap_ = true;

    // What the calculations read and write first, together.
    int KJYWRID_ = 0;
    std::string SDXM_;
    std::string SDYF_;
    Amount SRE_;
    Amount MSSD_;
    Amount SREHS_;
    Amount SJJZE_;
    int JZLX_ = 0;
    Amount ZYKCDJZE_;
    Amount ZYKCJZE_SX_;
    Amount KCJJCXMHJ_;
    Amount YNSSDE_;
    Amount JCFY_;
    Amount QT_;
    Amount SQKCXMHJ_;
    Amount MSXMHJ_;
    Amount SL_;
    Amount SSKCS_;
    Amount YNSE_;
    Amount JMSE_;
    Amount YINGKJSE_;
    Amount YKJSE_;
    Amount YBTSE_;
    // The reason of the last calculation's failed rate lookup; empty after a good one.
    std::string rateFault_;
    DateTime QSRQ_;
    DateTime ZZRQ_;
    std::string KJYF_;
    std::string BZ_;
    int SJLY_ = 0;
    std::string Tag_;
    std::string ExcelContent_;
    std::string ErrorMsg_;
    std::string WYID_;

  private:
    std::string MirroredGH() const { return PayeeText(Payee(), &INsrItem::GetGH, GH_); }
    std::string MirroredXM() const { return PayeeText(Payee(), &INsrItem::GetXM, XM_); }
    std::string MirroredZZLX() const { return PayeeText(Payee(), &INsrItem::GetZZLX, ZZLX_); }
    std::string MirroredZZHM() const { return PayeeText(Payee(), &INsrItem::GetZZHM, ZZHM_); }
    std::string MirroredGJ() const { return PayeeText(Payee(), &INsrItem::GetGJ, GJ_); }
    std::string MirroredNSRID() const { return PayeeText(Payee(), &INsrItem::GetNSRID, NSRID_); }
    Ref<INsrItem> NsrValue() const { return Payee(); }
    void SetNsrValue(Ref<INsrItem> payee) { SetNsr(payee.get()); }

    std::string GH_;
    std::string XM_;
    std::string ZZLX_;
    std::string ZZHM_;
    std::string GJ_;
    std::string NSRID_;

    const FJMKindInfo* kind_;
    mutable Ref<INsrItem> payee_;
    mutable bool asked_ = false;
    FJMNsrLoader loader_;
};

}  // namespace kwo
