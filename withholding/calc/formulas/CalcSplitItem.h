#pragma once
// The per-item shares of one payee's wage calculation: a split item holds one wage income item's
// inputs and, after the wage record was computed, its part of the taxable income and the taxes.
// The published names are the columns of the wage split table (Status is stored as SBSJBZ).

#include <string>

#include "withholding/calc/formulas/CalcPublicImpl.h"

namespace kwo {

class IYKYJSplitItem : public virtual IYKYJCalcBase {
  public:
    KWO_INTERFACE("{E898B809-D6B9-41CD-9C2C-C62A7AEDC627}");
    using Base = IYKYJCalcBase;

    virtual std::string GetSDXM() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetMSSR() = 0;
    virtual Amount GetJCFY() = 0;
    virtual Amount GetZXKC() = 0;
    virtual Amount GetZXFJKC() = 0;
    virtual Amount GetQTKC() = 0;
    virtual Amount GetYNSSDE() = 0;
    virtual Amount GetSL() = 0;
    virtual Amount GetSSKCS() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetJMSE() = 0;
    virtual Amount GetYINGKJSE() = 0;
    virtual Amount GetYKJSE() = 0;
    virtual Amount GetYBTSE() = 0;
    // 0 for an item of the month's stored rows, 1 for one that only the earlier-period data gave.
    virtual uint32_t GetStatus() = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    virtual void SetSRE(Amount value) = 0;
    virtual void SetMSSR(Amount value) = 0;
    virtual void SetJCFY(Amount value) = 0;
    virtual void SetZXKC(Amount value) = 0;
    virtual void SetZXFJKC(Amount value) = 0;
    virtual void SetQTKC(Amount value) = 0;
    virtual void SetYNSSDE(Amount value) = 0;
    virtual void SetSL(Amount value) = 0;
    virtual void SetSSKCS(Amount value) = 0;
    virtual void SetYNSE(Amount value) = 0;
    virtual void SetJMSE(Amount value) = 0;
    virtual void SetYINGKJSE(Amount value) = 0;
    virtual void SetYKJSE(Amount value) = 0;
    virtual void SetYBTSE(Amount value) = 0;
    virtual void SetStatus(uint32_t value) = 0;
    virtual Amount GetJXJYZC() = 0;
    virtual Amount GetZYKCDJZE() = 0;
    virtual void SetJXJYZC(Amount value) = 0;
    virtual void SetZYKCDJZE(Amount value) = 0;
};

class IYKYJSplitItems : public virtual IItems {
  public:
    KWO_INTERFACE("{E3ACAA99-386E-4D50-BAAD-93547844B6AC}");
    using Base = IItems;

    // Empty outside the list or for an entry that is no split item.
    virtual Ref<IYKYJSplitItem> GetSplitItem(int index) = 0;
    // False for an index outside the list.
    virtual bool SetSplitItem(int index, IYKYJSplitItem* item) = 0;
    // The first item of the code (without regard to case); empty when none.
    virtual Ref<IYKYJSplitItem> FindBySDXM(const std::string& sdxm) = 0;
};

class TYKYJSplitItem : public Extends<TYKYJSplitItem, TYKYJCalcBase, IYKYJSplitItem> {
    KWO_PUBLISHED()
  public:
    std::string GetSDXM() override { return SDXM_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetMSSR() override { return MSSR_; }
    Amount GetJCFY() override { return JCFY_; }
    Amount GetZXKC() override { return ZXKC_; }
    Amount GetZXFJKC() override { return ZXFJKC_; }
    Amount GetQTKC() override { return QTKC_; }
    Amount GetYNSSDE() override { return YNSSDE_; }
    Amount GetSL() override { return SL_; }
    Amount GetSSKCS() override { return SSKCS_; }
    Amount GetYNSE() override { return YNSE_; }
    Amount GetJMSE() override { return JMSE_; }
    Amount GetYINGKJSE() override { return YINGKJSE_; }
    Amount GetYKJSE() override { return YKJSE_; }
    Amount GetYBTSE() override { return YBTSE_; }
    uint32_t GetStatus() override { return Status_; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetMSSR(Amount value) override { MSSR_ = value; }
    void SetJCFY(Amount value) override { JCFY_ = value; }
    void SetZXKC(Amount value) override { ZXKC_ = value; }
    void SetZXFJKC(Amount value) override { ZXFJKC_ = value; }
    void SetQTKC(Amount value) override { QTKC_ = value; }
    void SetYNSSDE(Amount value) override { YNSSDE_ = value; }
    void SetSL(Amount value) override { SL_ = value; }
    void SetSSKCS(Amount value) override { SSKCS_ = value; }
    void SetYNSE(Amount value) override { YNSE_ = value; }
    void SetJMSE(Amount value) override { JMSE_ = value; }
    void SetYINGKJSE(Amount value) override { YINGKJSE_ = value; }
    void SetYKJSE(Amount value) override { YKJSE_ = value; }
    void SetYBTSE(Amount value) override { YBTSE_ = value; }
    void SetStatus(uint32_t value) override { Status_ = value; }
    Amount GetJXJYZC() override { return JXJYZC_; }
    Amount GetZYKCDJZE() override { return ZYKCDJZE_; }
    void SetJXJYZC(Amount value) override { JXJYZC_ = value; }
    void SetZYKCDJZE(Amount value) override { ZYKCDJZE_ = value; }

  private:
    std::string SDXM_;
    Amount SRE_;
    Amount MSSR_;
    Amount JCFY_;
    Amount ZXKC_;
    // The expenses behind the special additional deductions: properties only, left 0 by the wage
    // calculation.
    Amount ZNJYZC_;
    Amount ZFDKLXZC_;
    Amount ZFZJZC_;
    Amount SYLRZC_;
    Amount ZXFJKC_;
    Amount QTKC_;
    Amount YNSSDE_;
    Amount SL_;
    Amount SSKCS_;
    Amount YNSE_;
    Amount JMSE_;
    Amount YINGKJSE_;
    Amount YKJSE_;
    Amount YBTSE_;
    uint32_t Status_ = 0;
    Amount JXJYZC_;
    Amount ZYKCDJZE_;
};

class TYKYJSplitItems : public Extends<TYKYJSplitItems, TItems, IYKYJSplitItems> {
  public:
    Ref<IYKYJSplitItem> GetSplitItem(int index) override;
    bool SetSplitItem(int index, IYKYJSplitItem* item) override;
    Ref<IYKYJSplitItem> FindBySDXM(const std::string& sdxm) override;
};

// Spreads a computed wage record over its split items. The item of the smallest SDXM (plain text
// order) takes the record's JCFY, SL and SSKCS, every item its SL; YNSSDE, YNSE, YINGKJSE and YBTSE
// go by each item's share SRE ÷ `incomeTotal` (0 when the total is 0), rounded to cents as tax
// amounts are, and the last item of two or more takes what is left, so that the items add up to the
// record exactly. Nothing happens without items.
void SpreadSplitResults(IYKYJCalcItem* record, IYKYJSplitItems* items, Amount incomeTotal);

}  // namespace kwo
