#include "classified/service/FLSDKinds.h"

#include <vector>

#include "classified/service/KindManagers.h"
#include "classified/service/TaxItemKinds.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

// A row of the kinds' table (FLSDKindTable.h): its name names its record class and interface, its
// manager's interface and the class names in traces.
#define KWO_FLSD_ROW(NAME, MANAGER, SDXM, RATE, STORES_PRODUCT, NAMES, OFFER)                              \
    FLSDKindRow<TKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItemManager##NAME, MANAGER, \
                FLSDKinds>(TFLSDKind::NAME, #NAME, "TKWO_FLSD_TaxItem" #NAME,                              \
                           "TKWO_FLSD_TaxItemManager" #NAME, "[KWO_FLSD_TaxItemManager" #NAME "]", SDXM,   \
                           FLSDRate::RATE, STORES_PRODUCT, NAMES, OFFER),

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
    return FindKindByManager(managerIid, kinds);
}

Ref<IKWO_FLSD_TaxItem> NewFLSDTaxItem(TFLSDKind kind) {
    return FLSDKindOf(kind).NewRow();
}

void RegisterFLSDKindManagers(std::span<const FLSDKindInfo> kinds) {
    RegisterKindManagers(kinds);
}

void UnregisterFLSDKindManagers(std::span<const FLSDKindInfo> kinds) noexcept {
    UnregisterKindManagers(kinds);
}

Ref<IBusinessObject> GetFLSDTaxItemManager(const Guid& guid, std::span<const FLSDKindInfo> kinds) {
    return KindManagerOf(guid, kinds);
}

}  // namespace kwo
