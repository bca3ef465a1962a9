#include "hub/corehub/KjywrInfo.h"

#include "framework/core/TextCodec.h"

namespace kwo {

const PropList& TKjywrInfo::ClassProps() {
    static const PropList list = [] {
        PropListBuilder<TKjywrInfo> b(TBusinessObject::ClassProps());
#define KWO_KJYWR_PROP(T, NAME, KIND) b.Field(#NAME, &TKjywrInfo::NAME##_, PropKind::KIND);
        KWO_KJYWR_FIELDS(KWO_KJYWR_PROP)
#undef KWO_KJYWR_PROP
        return b.Build();
    }();
    return list;
}

Ref<IKjywrInfo> TKjywrInfos::GetItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= items_.size())
        return {};
    return items_[static_cast<size_t>(index)];
}

int TKjywrInfos::Add(IKjywrInfo* item) {
    if (!item)
        return -1;
    items_.emplace_back(item);
    return static_cast<int>(items_.size()) - 1;
}

int TKjywrInfos::IndexOf(const std::string& kjywrbm) {
    const std::string wanted = AsciiUpper(kjywrbm);
    for (size_t i = 0; i < items_.size(); ++i) {
        if (AsciiUpper(items_[i]->GetKJYWRBM()) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kwo
