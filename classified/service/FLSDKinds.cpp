#include "classified/service/FLSDKinds.h"

#include <algorithm>
#include <vector>

#include "classified/service/KindManagers.h"
#include "classified/service/TaxItemKinds.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

// A row of the kinds' table (FLSDKindTable.h): its name names its record class and interface, its
// manager's interface and the class names in traces.
#define KWO_FLSD_ROW(NAME, MANAGER, SDXM, RATE, FIXED_RATE, STORES_PRODUCT, RATE_CHOICES, NAMES, OFFER)    \
    FLSDKindRow<TKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItemManager##NAME, MANAGER, \
                FLSDKinds>(TFLSDKind::NAME, #NAME, "TKWO_FLSD_TaxItem" #NAME,                              \
                           "TKWO_FLSD_TaxItemManager" #NAME, SDXM, FLSDRate::RATE, FIXED_RATE,             \
                           STORES_PRODUCT, RATE_CHOICES, NAMES, OFFER),

const std::vector<FLSDKindInfo>& Kinds() {
    static const std::vector<FLSDKindInfo> kinds{KWO_FLSD_KIND_TABLE(KWO_FLSD_ROW)};
    return kinds;
}

#undef KWO_FLSD_ROW

}  // namespace

std::span<const FLSDKindInfo> FLSDKinds() {
    return Kinds();
}

const FLSDKindInfo& FLSDKindOf(TFLSDKind kind) {
    for (const FLSDKindInfo& k : Kinds())
        if (k.kind == kind)
            return k;
    throw std::logic_error("unknown classified kind");
}

const FLSDKindInfo* FindFLSDKind(const std::string& name, std::span<const FLSDKindInfo> kinds) {
    for (const FLSDKindInfo& k : kinds)
        if (EqualsNoCase(name, k.name))
            return &k;
    return nullptr;
}

const FLSDKindInfo* FindFLSDKindByManager(const Guid& managerIid, std::span<const FLSDKindInfo> kinds) {
    for (const FLSDKindInfo& k : kinds)
        if (k.managerIid == managerIid)
            return &k;
    return nullptr;
}

Ref<IKWO_FLSD_TaxItem> NewFLSDTaxItem(TFLSDKind kind) {
    return FLSDKindOf(kind).NewRow();
}

void RegisterFLSDKindManagers(std::span<const FLSDKindInfo> kinds) {
    for (const FLSDKindInfo& k : kinds)
        RegisterServiceClass(k.managerIid, k.service.creator);
}

void UnregisterFLSDKindManagers(std::span<const FLSDKindInfo> kinds) noexcept {
    for (const FLSDKindInfo& k : kinds) {
        k.service.forget();
        UnregisterServiceClass(k.managerIid);
    }
}

Ref<IBusinessObject> GetFLSDTaxItemManager(const Guid& guid, std::span<const FLSDKindInfo> kinds) {
    const FLSDKindInfo* kind = FindFLSDKindByManager(guid, kinds);
    return kind ? kind->service.get(*kind) : nullptr;
}

std::vector<std::string> FLSDMenuLines(std::span<const FLSDKindInfo> kinds) {
    std::vector<const FLSDKindInfo*> byCode;
    for (const FLSDKindInfo& k : kinds)
        byCode.push_back(&k);
    std::stable_sort(byCode.begin(), byCode.end(), [](const FLSDKindInfo* a, const FLSDKindInfo* b) {
        return std::string(a->offer.funcCode) < b->offer.funcCode;
    });
    std::vector<std::string> lines;
    for (const FLSDKindInfo* k : byCode)
        lines.push_back(std::string("300-") + k->offer.funcCode + "|" + k->offer.funcCode + "|" +
                        k->names.caption + "|分类所得申报");
    return lines;
}

}  // namespace kwo
