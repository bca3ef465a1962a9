#pragma once
// The classified kinds of non-resident income, taxed at a proportional rate: the classified base and
// interest, dividends and bonuses (LGH), other property lease (CCZL: 800 or 20 % of the income
// deducted) and incidental income (ORSD). The property-transfer kinds follow in TaxItemCCZR.h. Their
// withheld tax is never negative; their balance (YBTSE) may be, as a refund.

#include "nonresident/items/TaxItem.h"

namespace kwo {

class TKWO_FJM_TaxItemFLDSD : public Extends<TKWO_FJM_TaxItemFLDSD, TKWO_FJM_TaxItem, IKWO_FJM_TaxItemFLDSD> {
  public:
    using Extends::Extends;

    bool IsLDSD() override { return false; }
};

class TKWO_FJM_TaxItemLGH : public Extends<TKWO_FJM_TaxItemLGH, TKWO_FJM_TaxItemFLDSD, IKWO_FJM_TaxItemLGH> {
    KWO_PUBLISHED()
  public:
    // SL 20, no treaty rate (XDSL -1), taxed share 0 until an item is stored.
    explicit TKWO_FJM_TaxItemLGH(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

    Amount GetXDSL() override { return XDSL_; }
    void SetXDSL(Amount value) override { XDSL_ = value; }
    int GetJJBLList(std::string& list, int& defaultIndex) override;
    Amount GetJJBL() override { return JJBL_; }
    bool GetNCXYS() override { return IsCreditCooperative(); }
    void SetJJBL(Amount value) override { JJBL_ = value; }
    void SetNCXYS(bool value) override { NCXYS_ = value; }
    // Another item resets the taxed share to 100 %.
    void SetSDXM(const std::string& value) override;
    // "XDSL" (any case): "不享受" and the treaty rates; else the treaty rates with the default index of
    // "20.00".
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearCalcData() override;

  protected:
    // The donation base is the taxed share of the income after exemption.
    Amount DonationBase() const override;
    // The taxed share of the income at 20 %, halved for the rural credit cooperative when the system
    // setting asks for it; the relief of a treaty rate replaces an entered one.
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;

  private:
    bool IsCreditCooperative() const;

    Amount XDSL_;
    bool NCXYS_ = false;
    Amount JJBL_;
};

class TKWO_FJM_TaxItemCCZL
    : public Extends<TKWO_FJM_TaxItemCCZL, TKWO_FJM_TaxItemFLDSD, IKWO_FJM_TaxItemCCZL> {
  public:
    // JCFY 800.
    explicit TKWO_FJM_TaxItemCCZL(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearCalcData() override;

  protected:
    // 800 deducted from an income (less exemption) up to 4000, 20 % of a larger one.
    int CalcTax_HS(const std::string& params) override;
    // The rate can only be 20 %.
    void DoVerify(const std::string& rowId) override;
};

class TKWO_FJM_TaxItemORSD
    : public Extends<TKWO_FJM_TaxItemORSD, TKWO_FJM_TaxItemFLDSD, IKWO_FJM_TaxItemORSD> {
  public:
    using Extends::Extends;

    int GetSLList(std::string& list, int& defaultIndex) override;

  protected:
    // Taxed by the formula of item "1001" whatever the row's own item.
    int CalcTax_HS(const std::string& params) override;
};

}  // namespace kwo
