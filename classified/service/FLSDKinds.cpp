#include "classified/service/FLSDKinds.h"

#include <array>

#include "classified/service/TaxItemKinds.h"
#include "classified/service/TaxItemManagerIntf.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

template <class T, class I, class Manager>
constexpr FLSDKindInfo Kind(TFLSDKind kind, const char* name, const char* className, const char* sdxm,
                            FLSDRate rate, int fixedRate, bool storesProduct, const char* slList) {
    return {{kind, name, sdxm, className, I::IID, &FLSDKindInfo::Make<T>, &T::ClassProps},
            Manager::IID,
            rate,
            fixedRate,
            storesProduct,
            slList};
}

// A kind by its name, which names its record class, its interface, its manager's interface (whose GUID
// is the kind's in the category configuration) and its class-name text.
#define KWO_FLSD_KIND(NAME, ...)                                                            \
    Kind<TKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItemManager##NAME>( \
        TFLSDKind::NAME, #NAME, "TKWO_FLSD_TaxItem" #NAME, __VA_ARGS__)

// name, SDXM, rate rule, fixed rate, whether the product is stored, rate choices
const std::array<FLSDKindInfo, 8> kKinds{{
    KWO_FLSD_KIND(LGH, "0701", FLSDRate::Own, 20, true, "20.00"),
    KWO_FLSD_KIND(CCZL, "0803", FLSDRate::Fixed, 20, true, "20.00"),
    KWO_FLSD_KIND(PMSD, "0905", FLSDRate::Chosen, 0, true, "3.00\r\n2.00\r\n20.00"),
    KWO_FLSD_KIND(GQZR, "0906", FLSDRate::Formula, 0, true, "20.00"),
    KWO_FLSD_KIND(CCZR, "0999", FLSDRate::Formula, 0, true, "20.00"),
    KWO_FLSD_KIND(ORSD, "1001", FLSDRate::IncidentalItem, 0, true, "20.00"),
    KWO_FLSD_KIND(QTSD, "9901", FLSDRate::Formula, 0, true, "20.00"),
    KWO_FLSD_KIND(SYYL, "9999", FLSDRate::Fixed, 10, false, "10.00"),
}};

#undef KWO_FLSD_KIND

}  // namespace

std::span<const FLSDKindInfo> FLSDKinds() {
    return kKinds;
}

const FLSDKindInfo& FLSDKindOf(TFLSDKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

const FLSDKindInfo* FindFLSDKind(const std::string& name) {
    for (const FLSDKindInfo& k : kKinds)
        if (EqualsNoCase(name, k.name))
            return &k;
    return nullptr;
}

const FLSDKindInfo* FindFLSDKindByManager(const Guid& managerIid) {
    for (const FLSDKindInfo& k : kKinds)
        if (k.managerIid == managerIid)
            return &k;
    return nullptr;
}

Ref<IKWO_FLSD_TaxItem> NewFLSDTaxItem(TFLSDKind kind) {
    return FLSDKindOf(kind).NewRow();
}

}  // namespace kwo
