#pragma once
// The summary-declaration row: the totals the agent declares for one income item at one rate in one
// month. It has no payee; its key is agent, rate, month and income item.

#include "withholding/items/TaxItem.h"

namespace kwo {

class IKWO_YKYJ_TaxItemHZXM : public virtual IKWO_YKYJ_TaxItem {
  public:
    KWO_INTERFACE("{7EBB3EC3-AC28-403C-82DB-300750419C38}");
    using Base = IKWO_YKYJ_TaxItem;

    virtual Amount GetYJCFY() = 0;
    virtual Amount GetFY() = 0;
    virtual Amount GetLJSRE() = 0;
    virtual Amount GetLJFY() = 0;
    virtual Amount GetLJJCFY() = 0;
    virtual Amount GetLJZXKC() = 0;
    virtual Amount GetLJQTKC() = 0;
    virtual Amount GetLJZYKCDJZE() = 0;
    virtual Amount GetYNSSDE() = 0;
    virtual Amount GetSL() = 0;
    virtual Amount GetSSKCS() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetYBTSE() = 0;
    virtual Ref<IKWO_YKYJ_BQZXKC> GetBQZXKC() = 0;
    virtual Ref<IKWO_YKYJ_BQZXFJKC> GetLJZXFJKC() = 0;
    virtual Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual void SetYJCFY(Amount value) = 0;
    virtual void SetFY(Amount value) = 0;
    virtual void SetLJSRE(Amount value) = 0;
    virtual void SetLJFY(Amount value) = 0;
    virtual void SetLJJCFY(Amount value) = 0;
    virtual void SetLJZXKC(Amount value) = 0;
    virtual void SetLJQTKC(Amount value) = 0;
    virtual void SetLJZYKCDJZE(Amount value) = 0;
    virtual void SetYNSSDE(Amount value) = 0;
    virtual void SetSL(Amount value) = 0;
    virtual void SetSSKCS(Amount value) = 0;
    virtual void SetYNSE(Amount value) = 0;
    virtual void SetYBTSE(Amount value) = 0;
};

class TKWO_YKYJ_TaxItemHZXM
    : public Extends<TKWO_YKYJ_TaxItemHZXM, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemHZXM> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemHZXM(const PropList* shared = nullptr);

    Amount GetYJCFY() override { return YJCFY_; }
    Amount GetFY() override { return FY_; }
    Amount GetLJSRE() override { return LJSRE_; }
    Amount GetLJFY() override { return LJFY_; }
    Amount GetLJJCFY() override { return LJJCFY_; }
    Amount GetLJZXKC() override { return LJZXKC_; }
    Amount GetLJQTKC() override { return LJQTKC_; }
    Amount GetLJZYKCDJZE() override { return LJZYKCDJZE_; }
    Amount GetYNSSDE() override { return YNSSDE_; }
    Amount GetSL() override { return SL_; }
    Amount GetSSKCS() override { return SSKCS_; }
    Amount GetYNSE() override { return YNSE_; }
    Amount GetYBTSE() override { return YBTSE_; }
    Ref<IKWO_YKYJ_BQZXKC> GetBQZXKC() override { return BQZXKC_; }
    Ref<IKWO_YKYJ_BQZXFJKC> GetLJZXFJKC() override { return LJZXFJKC_; }
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }
    void SetYJCFY(Amount value) override { YJCFY_ = value; }
    void SetFY(Amount value) override { FY_ = value; }
    void SetLJSRE(Amount value) override { LJSRE_ = value; }
    void SetLJFY(Amount value) override { LJFY_ = value; }
    void SetLJJCFY(Amount value) override { LJJCFY_ = value; }
    void SetLJZXKC(Amount value) override { LJZXKC_ = value; }
    void SetLJQTKC(Amount value) override { LJQTKC_ = value; }
    void SetLJZYKCDJZE(Amount value) override { LJZYKCDJZE_ = value; }
    void SetYNSSDE(Amount value) override { YNSSDE_ = value; }
    void SetSL(Amount value) override;
    void SetSSKCS(Amount value) override { SSKCS_ = value; }
    void SetYNSE(Amount value) override { YNSE_ = value; }
    void SetYBTSE(Amount value) override { YBTSE_ = value; }

    // The quick deduction of the rate by the item's rate group, and the tax still to pay.
    void Calc(const std::string& params) override;
    void ResetValues() override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemHZXM"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeQTJE() const override { return BQQTKC_->GetQT(); }
    // "<KJYWRID>_<SL>_<SDYF>_<SDXM>" with the rate in its shortest form ("20", "2.5").
    std::string ItemKey() const override;

  private:
    Amount SLValue() const { return SL_; }

    Amount YJCFY_;
    Amount FY_;
    Amount LJSRE_;
    Amount LJFY_;
    Amount LJJCFY_;
    Amount LJZXKC_;
    Amount LJQTKC_;
    Amount LJZYKCDJZE_;
    Amount YNSSDE_;
    Amount SL_;
    Amount SSKCS_;
    Amount YNSE_;
    Amount YBTSE_;
    Ref<IKWO_YKYJ_BQZXFJKC> LJZXFJKC_;
    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
    Ref<IKWO_YKYJ_BQZXKC> BQZXKC_;
};

}  // namespace kwo
