#include "outside/scjyfeedback/SCJYDeclareFeedback.h"

namespace kwo {

#define KWO_SCJY_PROP(T, NAME, KIND) b.Field(#NAME, &Self::NAME##_, PropKind::KIND);

const PropList& TSCJYQYXX::ClassProps() {
    static const PropList list = [] {
        PropListBuilder<Self> b(TBusinessObject::ClassProps());
        KWO_SCJY_QYXX_FIELDS(KWO_SCJY_PROP)
        return b.Build();
    }();
    return list;
}

const PropList& TSCJYTZZXX::ClassProps() {
    static const PropList list = [] {
        PropListBuilder<Self> b(TBusinessObject::ClassProps());
        KWO_SCJY_TZZXX_FIELDS(KWO_SCJY_PROP)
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
