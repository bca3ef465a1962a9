#include "classified/service/CategoryManager.h"

#include <vector>

#include "classified/service/DonationManagerIntf.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/ReliefManagerIntf.h"
#include "declaring/DeclaringTexts.h"
#include "declaring/equity/GQZRFBIntf.h"
#include "framework/accessors/CachedService.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/brisden/FillModeIntf.h"

namespace kwo {

namespace {

// The attached forms in the order of the configuration.
const TKindForm kForms[] = {
    {IKWO_FLSD_JMXXManager::IID, "JMSX", kReliefScheduleName, "05-03-01-00",
     &FormManagerOf<IKWO_FLSD_JMXXManager, GetKWO_FLSD_JMXXManager>},
    {IKWO_FLSD_JZXXManager::IID, "JZ", "捐赠扣除附表", "05-03-03-00",
     &FormManagerOf<IKWO_FLSD_JZXXManager, GetKWO_FLSD_JZXXManager>},
    {IFLSD_GQZRFB_Manager::IID, "GQZR", kEquityFormName, "05-03-02-00",
     &FormManagerOf<IFLSD_GQZRFB_Manager, GetFLSD_GQZRFB_Manager>},
};

const TKindFamily kFamily{TKWO_FLSD_CategoryManager::kConfigFile,
                          "分类所得的报表：TYPE 1 为收入类别，TYPE 2 为附表类别；CLASS 为报表的管理接口",
                          "KWO_FLSD",
                          "分类所得",
                          kFLSDKindMenuPrefix,
                          kClassifiedDeclarationName,
                          kForms};

const TCategoryModule& FLSDCategories() {
    static const TCategoryModule module = FLSDCategoryModule(FLSDKinds());
    return module;
}

}  // namespace

TCategoryModule FLSDCategoryModule(std::span<const FLSDKindInfo> kinds) {
    TCategoryModule m;
    m.traceClass = "TKWO_FLSD_CategoryManager";
    m.configFile = TKWO_FLSD_CategoryManager::kConfigFile;
    m.incomeManager = [kinds](const Guid& guid) { return GetFLSDTaxItemManager(guid, kinds); };
    m.formManager = [](const Guid& guid) { return KindFormManager(kForms, guid); };
    // The income kind whose manager has this GUID and whose title the caption is, when the system
    // settings switch that kind off.
    m.switchedOff = [kinds](const Guid& iid, const std::string& caption) {
        for (const FLSDKindInfo& kind : kinds)
            if (kind.managerIid == iid && kind.names.caption == caption)
                return !GetSysConfig()->SDXMEnable(kind.name);
        return false;
    };
    m.resetKinds = [kinds](IKWO_CategoryItems*) {
        std::vector<Ref<IBusinessObject>> managers;
        for (const FLSDKindInfo& kind : kinds)
            managers.push_back(GetFLSDTaxItemManager(kind.managerIid, kinds));
        return managers;
    };
    m.resetKind = ResetKindThrough<IKWO_FLSD_TaxItemManager, &IKWO_FLSD_TaxItemManager::Reset>;
    m.resetForm = [] { return Query<IBusinessObject>(GetFLSD_GQZRFB_Manager()); };
    return m;
}

const TKindFamily& FLSDKindFamily() {
    return kFamily;
}

std::string FLSDCategoryConfig(std::span<const FLSDKindInfo> kinds) {
    return KindCategoryConfig(kFamily, KindEntries(kinds));
}

std::vector<std::string> FLSDMenuLines(std::span<const FLSDKindInfo> kinds) {
    return KindMenuLines(kFamily, KindEntries(kinds));
}

Ref<IKWO_FLSD_CategoryManager> GetKWO_FLSD_CategoryManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_CategoryManager>(kFillModeManagerUnavailableText,
                                                          "[CategoryManager]");
}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager() : TCategoryManagerOf(FLSDCategories()) {}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager(const std::string& path)
    : TCategoryManagerOf(FLSDCategories(), path) {}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager(const TCategoryModule& module, const std::string& path)
    : TCategoryManagerOf(module, path) {}

}  // namespace kwo
