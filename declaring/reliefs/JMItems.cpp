#include "declaring/reliefs/JMItems.h"

namespace kwo {

const PropList& TKWO_YKYJ_JMItem::ClassProps() {
    using T = TKWO_YKYJ_JMItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("KJYWRID", &T::KJYWRID_)
                                     .Field("NSRID", &T::NSRID_)
                                     .Field("SDYF", &T::SDYF_)
                                     .Field("SDXM", &T::SDXM_)
                                     .Field("JMSX", &T::JMSX_)
                                     .Field("JMXZ", &T::JMXZ_)
                                     .Field("JMJE", &T::JMJE_)
                                     .Field("SJLY", &T::SJLY_)
                                     .Field("JMFS", &T::JMFS_)
                                     .Field("Tag", &T::Tag_)
                                     .Build();
    return list;
}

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
