#include "withholding/calc/previous/PreviousTaxItem.h"

#include <strings.h>

namespace kwo {

const PropList& TYKYJPreviousTaxItem::ClassProps() {
    using T = TYKYJPreviousTaxItem;
    static const PropList list =
        PropListBuilder<T>(TYKYJCalcBase::ClassProps()) KWO_YKYJ_PREVIOUS_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

bool TYKYJPreviousTaxItem::Equals(IYKYJPreviousTaxItem* other) {
    if (!other)
        return false;
    if (other->GetObject() == GetObject())
        return true;
    const int count = GetPropCount();
    if (other->GetPropCount() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(GetPropText(i).c_str(), other->GetPropText(i).c_str()) != 0)
            return false;
    }
    return true;
}

}  // namespace kwo
