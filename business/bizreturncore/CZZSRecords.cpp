#include "business/bizreturncore/CZZSRecords.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TCZZSTZZItem, TSCJYTZZItem, KWO_CZZS_TZZ_FIELDS)

TCZZSEnterpriseInfo::TCZZSEnterpriseInfo() : Extends(Ref<ISCJYTZZItems>(new TCZZSTZZItems).get()) {}

const PropList& TCZZSEnterpriseInfo::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TSCJYEnterpriseInfo::ClassProps());
        b KWO_CZZS_QY_FIELDS(KWO_FIELD_PROPERTY);
        b.Property("CZZSTZZItems", &Self::ItemsProp, nullptr, PropKind::Interface);
        return b.Build();
    }();
    return list;
}

Ref<IInterface> TCZZSEnterpriseInfo::ItemsProp() const {
    return Query<IInterface>(const_cast<TCZZSEnterpriseInfo*>(this)->GetTZZItems());
}

void TCZZSEnterpriseInfo::Reset() {
    TSCJYEnterpriseInfo::Reset();
    for (int i = 0; i < GetPropCount(); ++i) {
        if (!IsPropWritable(i))
            continue;
        switch (GetPropKind(i)) {
            case PropKind::Currency:
                SetPropValue(i, Amount());
                break;
            case PropKind::Integer:
            case PropKind::Int64:
                SetPropValue(i, int64_t{0});
                break;
            case PropKind::Date:
            case PropKind::DateTime:
                SetPropValue(i, DateTime());
                break;
            default:
                break;
        }
    }
}

}  // namespace kwo
