#include "outside/scjyfeedback/SCJYDeclareFeedback.h"

namespace kwo {

const PropList& TSCJYQYXX::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_SCJY_QYXX_FIELDS(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

const PropList& TSCJYTZZXX::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_SCJY_TZZXX_FIELDS(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

const PropList& TSCJYDeclareInfo::ClassProps() {
    static const PropList list = PropListBuilder<Self>(TBusinessObject::ClassProps())
                                     .Field("QYID", &Self::qyid_)
                                     .Field("SBLB", &Self::sblb_)
                                     .Field("NDSBLX", &Self::ndsblx_)
                                     .Field("SBXH", &Self::sbxh_)
                                     .Build();
    return list;
}

}  // namespace kwo
