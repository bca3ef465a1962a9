#include "classified/service/CategoryManager.h"

#include <vector>

#include "classified/service/DonationManagerIntf.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/KindManagers.h"
#include "classified/service/ReliefManagerIntf.h"
#include "framework/accessors/CachedService.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// The income kind whose manager has this GUID and whose title the caption is, when the system settings
// switch that kind off.
bool SwitchedOff(const Guid& iid, const std::string& caption) {
    for (const FLSDKindInfo& kind : FLSDKinds())
        if (kind.managerIid == iid && FLSDManagerKindOf(kind.kind).caption == caption)
            return !GetSysConfig()->SDXMEnable(kind.name);
    return false;
}

// The attached-form manager of a GUID (the reduction, donation and equity-transfer managers); null for
// any other GUID.
Ref<IBusinessObject> GetFLSDAttachmentManager(const Guid& guid) {
    if (guid == IKWO_FLSD_JMXXManager::IID)
        return Query<IBusinessObject>(GetKWO_FLSD_JMXXManager().get());
    if (guid == IKWO_FLSD_JZXXManager::IID)
        return Query<IBusinessObject>(GetKWO_FLSD_JZXXManager().get());
    if (guid == IFLSD_GQZRFB_Manager::IID)
        return Query<IBusinessObject>(GetFLSD_GQZRFB_Manager().get());
    return {};
}

const TCategoryModule& FLSDCategories() {
    static const TCategoryModule module = [] {
        TCategoryModule m;
        m.traceClass = "TKWO_FLSD_CategoryManager";
        m.configFile = TKWO_FLSD_CategoryManager::kConfigFile;
        m.incomeManager = GetFLSDTaxItemManager;
        m.formManager = GetFLSDAttachmentManager;
        m.switchedOff = SwitchedOff;
        m.resetKinds = [](IKWO_CategoryItems*) {
            std::vector<Ref<IBusinessObject>> managers;
            for (const FLSDKindInfo& kind : FLSDKinds())
                managers.push_back(GetFLSDTaxItemManager(kind.managerIid));
            return managers;
        };
        m.resetKind = ResetKindThrough<IKWO_FLSD_TaxItemManager, &IKWO_FLSD_TaxItemManager::Reset>;
        m.resetForm = [] { return Query<IBusinessObject>(GetFLSD_GQZRFB_Manager()); };
        return m;
    }();
    return module;
}

}  // namespace

Ref<IKWO_FLSD_CategoryManager> GetKWO_FLSD_CategoryManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_CategoryManager>("创建填写报表模式管理接口失败！",
                                                          "[CategoryManager]");
}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager() : TCategoryManagerOf(FLSDCategories()) {}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager(const std::string& path)
    : TCategoryManagerOf(FLSDCategories(), path) {}

}  // namespace kwo
