#pragma once
// The summary-declaration row: the totals the agent declares for one income item at one rate in one
// month. It has no payee; its key is agent, rate, month and income item.

#include "framework/module/RecordFields.h"
#include "withholding/items/TaxItem.h"

// The row's amounts without behaviour of their own (framework/module/RecordFields.h), before and after
// the rate SL, whose setter keeps the key watchers told.
#define KWO_YKYJ_HZXM_FIELDS_A(X) \
    X(YJCFY, MONEY)               \
    X(FY, MONEY)                  \
    X(LJSRE, MONEY)               \
    X(LJFY, MONEY)                \
    X(LJJCFY, MONEY)              \
    X(LJZXKC, MONEY)              \
    X(LJQTKC, MONEY)              \
    X(LJZYKCDJZE, MONEY)          \
    X(YNSSDE, MONEY)
#define KWO_YKYJ_HZXM_FIELDS_B(X) X(SSKCS, MONEY) X(YNSE, MONEY) X(YBTSE, MONEY)

namespace kwo {

class IKWO_YKYJ_TaxItemHZXM : public virtual IKWO_YKYJ_TaxItem {
  public:
    KWO_INTERFACE("{7EBB3EC3-AC28-403C-82DB-300750419C38}");
    using Base = IKWO_YKYJ_TaxItem;

    KWO_YKYJ_HZXM_FIELDS_A(KWO_FIELD_ABSTRACT)
    KWO_FIELD_ABSTRACT(SL, MONEY)
    KWO_YKYJ_HZXM_FIELDS_B(KWO_FIELD_ABSTRACT)
    virtual Ref<IKWO_YKYJ_BQZXKC> GetBQZXKC() = 0;
    virtual Ref<IKWO_YKYJ_BQZXFJKC> GetLJZXFJKC() = 0;
    virtual Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() = 0;
};

class TKWO_YKYJ_TaxItemHZXM
    : public Extends<TKWO_YKYJ_TaxItemHZXM, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemHZXM> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemHZXM(const PropList* shared = nullptr);

    KWO_YKYJ_HZXM_FIELDS_A(KWO_FIELD_OVERRIDE)
    Amount GetSL() override { return SL_; }
    void SetSL(Amount value) override;
    KWO_YKYJ_HZXM_FIELDS_B(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YKYJ_BQZXKC> GetBQZXKC() override { return BQZXKC_; }
    Ref<IKWO_YKYJ_BQZXFJKC> GetLJZXFJKC() override { return LJZXFJKC_; }
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }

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

    KWO_YKYJ_HZXM_FIELDS_A(KWO_FIELD_MEMBER)
    Amount SL_;
    KWO_YKYJ_HZXM_FIELDS_B(KWO_FIELD_MEMBER)
    Ref<IKWO_YKYJ_BQZXFJKC> LJZXFJKC_;
    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
    Ref<IKWO_YKYJ_BQZXKC> BQZXKC_;
};

}  // namespace kwo
