#pragma once
// A relief detail row (one row of KWO_YKYJ_JMMXB) and the list of them.

#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

class TKWO_YKYJ_JMItem : public Extends<TKWO_YKYJ_JMItem, TBusinessObject, IKWO_YKYJ_JMItem> {
    KWO_PUBLISHED()
    using Self = TKWO_YKYJ_JMItem;

  public:
    KWO_JM_ITEM_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsrItem() override { return payee_; }
    void SetNsrItem(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    void Assign(IKWO_YKYJ_JMItem* source) override;

  private:
    KWO_JM_ITEM_FIELDS(KWO_FIELD_MEMBER)
    Ref<INsrItem> payee_;
};

class TKWO_YKYJ_JMItems : public Extends<TKWO_YKYJ_JMItems, TItems, IKWO_YKYJ_JMItems> {
  public:
    KWO_ITEMS_OVERRIDE(JMItem, IKWO_YKYJ_JMItem)
    void AssignItems(IKWO_YKYJ_JMItems* source) override;
};

}  // namespace kwo
