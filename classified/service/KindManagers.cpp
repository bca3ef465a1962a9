#include "classified/service/KindManagers.h"

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

using CodeGetter = std::string (ISDXMCodeDict::*)();

// A kind's description without its codes, and the income-item dictionary's getters of the codes, the
// manager's own first; the interest and incidental kinds serve their whole groups.
struct KindEntry {
    FLSDManagerKind names;
    std::vector<CodeGetter> codes;
};

const KindEntry& EntryOf(TFLSDKind kind) {
    using K = TFLSDKind;
    using D = ISDXMCodeDict;
    static const KindEntry entries[] = {
        {{K::LGH,
          "TKWO_FLSD_TaxItemManagerLGH",
          "利息股息红利所得",
          "利息、股息、红利所得",
          "KWO_FLSD_LXGXHLSD",
          {}},
         {&D::GetSDXM0701, &D::GetSDXM0702, &D::GetSDXM0703, &D::GetSDXM0704, &D::GetSDXM0705,
          &D::GetSDXM0706, &D::GetSDXM0707, &D::GetSDXM0708, &D::GetSDXM0799}},
        {{K::CCZL, "TKWO_FLSD_TaxItemManagerCCZL", "", "其他财产租赁所得", "KWO_FLSD_QTCCZLSD", {}},
         {&D::GetQTCCZLDM}},
        {{K::PMSD,
          "TKWO_FLSD_TaxItemManagerPMSD",
          "",
          "财产拍卖所得及回流文物拍卖所得",
          "KWO_FLSD_CCPMSDHLWWPMSD",
          {}},
         {&D::GetPMSDDM}},
        {{K::GQZR, "TKWO_FLSD_TaxItemManagerGQZR", "", "股权转让所得", "KWO_FLSD_GQZRSD", {}},
         {&D::GetGQZRDM}},
        {{K::CCZR, "TKWO_FLSD_TaxItemManagerCCZR", "", "其他财产转让所得", "KWO_FLSD_QTCCZRSD", {}},
         {&D::GetQTCCZRDM}},
        {{K::ORSD, "TKWO_FLSD_TaxItemManagerORSD", "偶然所得", "偶然所得", "KWO_FLSD_ORSD", {}},
         {&D::GetSDXM1001, &D::GetSDXM1002, &D::GetSDXM1003, &D::GetSDXM1004, &D::GetSDXM1005,
          &D::GetSDXM1006, &D::GetSDXM1099}},
        {{K::QTSD, "TKWO_FLSD_TaxItemManagerQTSD", "", "其他所得", "KWO_FLSD_QTSD", {}}, {&D::GetSDXM9901}},
        {{K::SYYL, "TKWO_FLSD_TaxItemManagerSYYL", "", "税收递延型商业养老金", "KWO_FLSD_SYYLJ", {}},
         {&D::GetSYYLDM}},
    };
    for (const KindEntry& e : entries)
        if (e.names.kind == kind)
            return e;
    throw std::logic_error("unknown classified kind");
}

}  // namespace

FLSDManagerKind FLSDManagerKindOf(TFLSDKind kind) {
    const KindEntry& e = EntryOf(kind);
    Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
    FLSDManagerKind described = e.names;
    for (CodeGetter getter : e.codes)
        described.codes.push_back(((*dict).*getter)());
    return described;
}

int TKWO_FLSD_TaxItemManagerPMSD::DoUpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems*,
                                                           bool) {
    TraceScope trace("TKWO_FLSD_TaxItemManagerPMSD.DoUpdateTaxItemBasicData");
    try {
        Ref<IKWO_FLSD_TaxItemPMSD> auction = Query<IKWO_FLSD_TaxItemPMSD>(row);
        if (!auction)
            throw std::runtime_error("税目不是财产拍卖所得及回流文物拍卖所得。");
        return auction->ApplyDependentRules();
    } catch (const std::exception& e) {
        // The manager's error record stays as it was: the caller reports the row by its own text.
        TraceError(std::string("[TKWO_FLSD_TaxItemManagerPMSD.DoUpdateTaxItemBasicData]异常:") + e.what());
        return -1;
    }
}

// The kinds in the order of registration, each with its accessor's failure text; the property-leasing
// accessor has the property-transfer one's.
#define KWO_FLSD_KINDS(X)                    \
    X(LGH, "创建利息股息红利管理接口失败！") \
    X(CCZL, "创建财产转让管理接口失败！")    \
    X(CCZR, "创建财产转让管理接口失败！")    \
    X(PMSD, "创建拍卖所得管理接口失败！")    \
    X(GQZR, "创建股权转让管理接口失败！")    \
    X(ORSD, "创建偶然所得管理接口失败！")    \
    X(QTSD, "创建其他所得管理接口失败！")    \
    X(SYYL, "创建税延养老管理接口失败！")

#define KWO_FLSD_ACCESSOR(KIND, TEXT) KWO_KIND_ACCESSOR(FLSD, KIND, TEXT)
KWO_FLSD_KINDS(KWO_FLSD_ACCESSOR)
#undef KWO_FLSD_ACCESSOR

namespace {

const std::vector<TKindService>& Services() {
#define KWO_FLSD_SERVICE(KIND, TEXT) KWO_KIND_SERVICE(FLSD, KIND),
    static const std::vector<TKindService> services = {KWO_FLSD_KINDS(KWO_FLSD_SERVICE)};
#undef KWO_FLSD_SERVICE
    return services;
}

}  // namespace

#undef KWO_FLSD_KINDS

void RegisterFLSDKindManagers() {
    for (const TKindService& s : Services())
        RegisterServiceClass(s.iid, s.creator);
}

void UnregisterFLSDKindManagers() noexcept {
    for (const TKindService& s : Services()) {
        s.forget();
        UnregisterServiceClass(s.iid);
    }
}

Ref<IBusinessObject> GetFLSDTaxItemManager(const Guid& guid) {
    return KindServiceManager(Services(), guid);
}

}  // namespace kwo
