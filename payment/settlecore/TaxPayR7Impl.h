#pragma once
// The classes behind the payment records of TaxPayR7Intf.h. Only this module makes them; other modules
// hold them through their interfaces.

#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {

class TTaxPayR7ZSPMItem : public Extends<TTaxPayR7ZSPMItem, TBusinessObject, ITaxPayR7ZSPMItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7ZSPMItem;
    KWO_PAY_ZSPM_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_PAY_ZSPM_FIELDS(KWO_FIELD_MEMBER)
};

class TTaxPayR7ZSPMItems
    : public TRecordList<TTaxPayR7ZSPMItems, ITaxPayR7ZSPMItems, ITaxPayR7ZSPMItem, TTaxPayR7ZSPMItem> {
  public:
    Ref<ITaxPayR7ZSPMItem> GetZSPMItem(int index) override { return Row(index); }
    int IndexOfYZPZMXXH(int number) override { return IndexOfField(&ITaxPayR7ZSPMItem::GetYZPZMXXH, number); }
};

class TTaxPayR7XYItem : public Extends<TTaxPayR7XYItem, TBusinessObject, ITaxPayR7XYItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7XYItem;
    KWO_PAY_XY_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_SKIP)
    bool GetSFYX() override { return SFXYZTDM_ == "02"; }
    bool SFYXProp() const { return SFXYZTDM_ == "02"; }

  private:
    KWO_PAY_XY_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_SKIP)
};

class TTaxPayR7XYItems
    : public TAgreementList<TTaxPayR7XYItems, ITaxPayR7XYItems, ITaxPayR7XYItem, TTaxPayR7XYItem> {};

class TTaxPayR7PCItem : public Extends<TTaxPayR7PCItem, TBusinessObject, ITaxPayR7PCItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7PCItem;
    TTaxPayR7PCItem();
    KWO_PAY_PC_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_SKIP)
    Ref<ITaxPayR7ZSPMItems> GetZSPMItems() override { return details_; }
    Ref<ITaxPayR7XYItem> GetSFXY() override;
    std::string GetJKZTText(int state) override;
    Ref<IInterface> SFXYProp() const;

  private:
    KWO_PAY_PC_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_SKIP)
    Ref<ITaxPayR7ZSPMItems> details_;
};

class TTaxPayR7PCItems
    : public TRecordList<TTaxPayR7PCItems, ITaxPayR7PCItems, ITaxPayR7PCItem, TTaxPayR7PCItem> {
  public:
    Ref<ITaxPayR7PCItem> GetPCItem(int index) override { return Row(index); }
    int IndexOfWYSBH(const std::string& wysbh) override {
        return IndexOfField(&ITaxPayR7PCItem::GetWYSBH, wysbh);
    }
    int IndexOfYZPZXH(const std::string& yzpzxh) override {
        return IndexOfField(&ITaxPayR7PCItem::GetYZPZXH, yzpzxh);
    }
};

class TTaxPayYHDJKPZItem : public Extends<TTaxPayYHDJKPZItem, TBusinessObject, ITaxPayYHDJKPZItem> {
  public:
    Ref<IKWO_DeclareInfo> GetDeclareInfo() override { return info_; }
    void SetDeclareInfo(IKWO_DeclareInfo* info) override { info_ = Ref<IKWO_DeclareInfo>(info); }
    KWO_PAY_YHDJKPZ_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_PAY_YHDJKPZ_FIELDS(KWO_FIELD_MEMBER)
    Ref<IKWO_DeclareInfo> info_;
};

class TTaxPayYHDJKPZItems
    : public TRecordList<TTaxPayYHDJKPZItems, ITaxPayYHDJKPZItems, ITaxPayYHDJKPZItem, TTaxPayYHDJKPZItem> {
  public:
    Ref<ITaxPayYHDJKPZItem> GetYHDJKPZItem(int index) override { return Row(index); }
};

class TTaxPayR7PCQueryCondition : public Implements<TTaxPayR7PCQueryCondition, ITaxPayR7PCQueryCondition> {
  public:
    KWO_PAY_PCCONDITION_FIELDS(KWO_FIELD_OVERRIDE)
    void Reset() override;

  private:
    KWO_PAY_PCCONDITION_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
