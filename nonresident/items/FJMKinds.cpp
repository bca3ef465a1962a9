#include "nonresident/items/FJMKinds.h"

#include "framework/core/TextCodec.h"
#include "nonresident/items/TaxItemCCZR.h"
#include "nonresident/items/TaxItemLWBC.h"
#include "nonresident/items/TaxItemQNJ.h"
#include "nonresident/items/TaxItemZHSD.h"

namespace kwo {

namespace {

template <class T, class I>
constexpr FJMKindInfo Kind(TFJMKind kind, const char* name, const char* sdxm, const char* className,
                           bool ldsd) {
    return {{kind, name, sdxm, className, I::IID, &FJMKindInfo::Make<T>, &T::ClassProps}, ldsd};
}

// A row of the kinds' table (FJMKindTable.h): its name names its record class and interface.
#define KWO_FJM_ROW(NAME, MANAGER_NAME, MANAGER, SDXM, LDSD, NAMES, OFFER)            \
    Kind<TKWO_FJM_TaxItem##NAME, IKWO_FJM_TaxItem##NAME>(TFJMKind::NAME, #NAME, SDXM, \
                                                         "TKWO_FJM_TaxItem" #NAME, LDSD),

const FJMKindInfo kKinds[] = {KWO_FJM_KIND_TABLE(KWO_FJM_ROW)};

#undef KWO_FJM_ROW

}  // namespace

std::span<const FJMKindInfo> FJMKinds() {
    return kKinds;
}

const FJMKindInfo& FJMKindOf(TFJMKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

const FJMKindInfo* FindFJMKind(const std::string& nameOrSdxm) {
    for (const FJMKindInfo& k : kKinds)
        if (EqualsNoCase(nameOrSdxm, k.name) || nameOrSdxm == k.sdxm)
            return &k;
    return nullptr;
}

Ref<IKWO_FJM_TaxItem> NewFJMTaxItem(TFJMKind kind) {
    return FJMKindOf(kind).NewRow();
}

}  // namespace kwo
