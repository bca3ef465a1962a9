#include "withholding/items/DeductionRecords.h"

namespace kwo {

const PropList& TKWO_YKYJ_BQZXKC::ClassProps() {
    using T = Self;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     KWO_YKYJ_BQZXKC_FIELDS(KWO_FIELD_PROPERTY)
                                         .Property("BQZXKCHJ", &T::Total)
                                         .Build();
    return list;
}

const PropList& TKWO_YKYJ_BQZXFJKC::ClassProps() {
    using T = Self;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     KWO_YKYJ_BQZXFJKC_FIELDS(KWO_FIELD_PROPERTY)
                                         .Property("BQZXFJKCHJ", &T::Total)
                                         .Build();
    return list;
}

const PropList& TKWO_YKYJ_BQQTKC::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_YKYJ_BQQTKC_HEAD(KWO_FIELD_PROPERTY) KWO_FIELD_PROPERTY(JCFY, MONEY);
        b.Property("BQQTKCHJ", &T::Total) KWO_FIELD_PROPERTY(TJJCFY, BOOL);
        b KWO_YKYJ_BQQTKC_TAIL(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

}  // namespace kwo
