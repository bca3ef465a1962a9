#pragma once
// The classes behind TaxPayItemIntf.h.

#include "payment/bizsettlecore/TaxPayItemIntf.h"

namespace kwo {

class TSCJYTaxPayXYItem : public Extends<TSCJYTaxPayXYItem, TBusinessObject, ISCJYTaxPayXYItem> {
    KWO_PUBLISHED()
  public:
    using Self = TSCJYTaxPayXYItem;
    KWO_BIZPAY_XY_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_SKIP)
    bool GetSFYX() override { return false; }
    bool SFYXProp() const { return false; }
    bool IsAgentAgreement() override;

  private:
    KWO_BIZPAY_XY_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_SKIP)
};

class TSCJYTaxPayXYItems
    : public TAgreementList<TSCJYTaxPayXYItems, ISCJYTaxPayXYItems, ISCJYTaxPayXYItem, TSCJYTaxPayXYItem> {
  public:
    int IndexOf(ISCJYTaxPayXYItem* item) override;
    int Remove(ISCJYTaxPayXYItem* item) override;
    Ref<ISCJYTaxPayXYItem> GetSCJYTaxPayXYItemFromSFXYID(int sfxyid) override;
};

class TTaxPayItem : public Extends<TTaxPayItem, TBusinessObject, ITaxPayItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayItem;
    // Throws with the accessor's message when the declaration-feedback service cannot be had.
    TTaxPayItem();
    Ref<ISCJYDeclareInfo> GetDeclareInfo() override { return info_; }
    Ref<ISCJYTaxPayXYItem> GetPayXY() override { return payXY_; }
    Ref<ISCJYTaxPayXYItems> GetXYItems() override { return xyItems_; }
    void SetDeclareInfo(ISCJYDeclareInfo* info) override { info_ = Ref<ISCJYDeclareInfo>(info); }
    void SetPayXY(ISCJYTaxPayXYItem* agreement) override { payXY_ = Ref<ISCJYTaxPayXYItem>(agreement); }
    void SetXYItems(ISCJYTaxPayXYItems* agreements) override {
        xyItems_ = Ref<ISCJYTaxPayXYItems>(agreements);
    }
    KWO_BIZPAY_ITEM_FIELDS(KWO_FIELD_OVERRIDE)
    void Assign(ITaxPayItem* other) override { AssignFrom(other); }

  private:
    Ref<ISCJYDeclareInfo> info_;
    Ref<ISCJYTaxPayXYItem> payXY_;
    Ref<ISCJYTaxPayXYItems> xyItems_;
    KWO_BIZPAY_ITEM_FIELDS(KWO_FIELD_MEMBER)
};

class TTaxPayItems : public TTypedRows<TTaxPayItems, ITaxPayItems, ITaxPayItem> {
  public:
    Ref<ITaxPayItem> GetTaxPayItem(int index) override { return Row(index); }
    bool SetTaxPayItem(int index, ITaxPayItem* item) override { return SetItem(index, item); }
    int IndexOfYZPZXH(const std::string& yzpzxh) override {
        return IndexOfField(&ITaxPayItem::GetYZPZXH, yzpzxh);
    }
};

class TSCJYTaxPayCondition : public Implements<TSCJYTaxPayCondition, ISCJYTaxPayCondition> {
  public:
    // Any kind and state, open dates, all records.
    TSCJYTaxPayCondition() {
        DeclareKind_ = PayState_ = ExtraFilter_ = -1;
        PeriodFrom_ = PayTimeFrom_ = AgreementSince_ = DateTime::NoDate();
    }
    KWO_BIZPAY_CONDITION_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_BIZPAY_CONDITION_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
