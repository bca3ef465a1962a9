#include "classified/service/FLSDKinds.h"

#include <array>

#include "classified/service/TaxItemKinds.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

template <class T, class I>
constexpr FLSDKindInfo Kind(TFLSDKind kind, const char* name, const char* className, const char* sdxm,
                            const char* managerIid, FLSDRate rate, int fixedRate, bool storesProduct,
                            const char* slList) {
    return {{kind, name, sdxm, className, I::IID, &FLSDKindInfo::Make<T>, &T::ClassProps},
            Guid::Parse(managerIid),
            rate,
            fixedRate,
            storesProduct,
            slList};
}

// A kind by its name, which names its record class, its interface and its class-name text.
#define KWO_FLSD_KIND(NAME, ...)                                                   \
    Kind<TKWO_FLSD_TaxItem##NAME, IKWO_FLSD_TaxItem##NAME>(TFLSDKind::NAME, #NAME, \
                                                           "TKWO_FLSD_TaxItem" #NAME, __VA_ARGS__)

// name, SDXM, manager GUID, rate rule, fixed rate, whether the product is stored, rate choices
const std::array<FLSDKindInfo, 8> kKinds{{
    KWO_FLSD_KIND(LGH, "0701", "{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}", FLSDRate::Own, 20, true, "20.00"),
    KWO_FLSD_KIND(CCZL, "0803", "{18CE97B8-ABDA-4F3C-ABA1-DAD74C2FEF93}", FLSDRate::Fixed, 20, true, "20.00"),
    KWO_FLSD_KIND(PMSD, "0905", "{A502C955-F78C-4324-BB0E-72D61C54B6CA}", FLSDRate::Chosen, 0, true,
                  "3.00\r\n2.00\r\n20.00"),
    KWO_FLSD_KIND(GQZR, "0906", "{FC19D265-ED0E-408D-BA5F-BFA45CC8F103}", FLSDRate::Formula, 0, true,
                  "20.00"),
    KWO_FLSD_KIND(CCZR, "0999", "{22AC88F1-FCE1-4ECA-91FB-F835769EE57D}", FLSDRate::Formula, 0, true,
                  "20.00"),
    KWO_FLSD_KIND(ORSD, "1001", "{A4C65384-F6F3-450D-8714-54CA883A3FF7}", FLSDRate::IncidentalItem, 0, true,
                  "20.00"),
    KWO_FLSD_KIND(QTSD, "9901", "{B89C1AA2-A12F-4CFB-8F40-856882995AA9}", FLSDRate::Formula, 0, true,
                  "20.00"),
    KWO_FLSD_KIND(SYYL, "9999", "{879654FD-BDF8-42A3-ABC9-BC07E9B9F98B}", FLSDRate::Fixed, 10, false,
                  "10.00"),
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
