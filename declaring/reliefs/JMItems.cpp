#include "declaring/reliefs/JMItems.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_JMItem, TBusinessObject, KWO_JM_ITEM_FIELDS)

void TKWO_YKYJ_JMItem::Assign(IKWO_YKYJ_JMItem* source) {
    if (!source)
        return;
    AssignFrom(source);
    payee_ = source->GetNsrItem();
}

void TKWO_YKYJ_JMItems::AssignItems(IKWO_YKYJ_JMItems* source) {
    Clear();
    if (!source)
        return;
    for (int i = 0; i < source->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMItem> copy(new TKWO_YKYJ_JMItem);
        copy->Assign(source->GetJMItem(i).get());
        Add(copy.get());
    }
}

}  // namespace kwo
