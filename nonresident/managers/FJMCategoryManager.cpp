#include "nonresident/managers/FJMCategoryManager.h"

#include "declaring/DeclaringTexts.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/managers/KindManagers.h"

namespace kwo {

namespace {

// The attached forms in the order of the configuration.
const TKindForm kForms[] = {
    {IKWO_FJM_JMXXManager::IID, "JMSX", kReliefScheduleName, "09-02-14-00",
     &FormManagerOf<IKWO_FJM_JMXXManager, GetKWO_FJM_JMXXManager>},
    {IFJM_GQZRFB_Manager::IID, "GQZR", "股权转让附表", "09-02-15-00",
     &FormManagerOf<IFJM_GQZRFB_Manager, GetFJM_GQZRFB_Manager>},
};

const TKindFamily kFamily{TKWO_FJM_CategoryManager::kConfigFile,
                          "非居民所得的报表：TYPE 1 为收入类别，TYPE 2 为附表类别；CLASS 为报表的管理接口",
                          "KWO_FJM",
                          "非居民所得",
                          "300-09-02-",
                          kNonresidentDeclarationName,
                          kForms};

const TCategoryModule& FJMCategories() {
    static const TCategoryModule module = [] {
        TCategoryModule m;
        m.traceClass = "TKWO_FJM_CategoryManager";
        m.configFile = TKWO_FJM_CategoryManager::kConfigFile;
        m.incomeManager = GetTaxItemManagerByGUID;
        m.formManager = GetFormManagerByGUID;
        m.resetKind = ResetKindThrough<IKWO_FJM_TaxItemManager, &IKWO_FJM_TaxItemManager::ResetData>;
        m.resetForm = [] { return Query<IBusinessObject>(GetFJM_GQZRFB_Manager()); };
        return m;
    }();
    return module;
}

}  // namespace

Ref<IBusinessObject> GetFormManagerByGUID(const Guid& guid) {
    return KindFormManager(kForms, guid);
}

const TKindFamily& FJMKindFamily() {
    return kFamily;
}

std::string FJMCategoryConfig() {
    return KindCategoryConfig(kFamily, KindEntries(FJMKindEntries()));
}

std::vector<std::string> FJMMenuLines() {
    return KindMenuLines(kFamily, KindEntries(FJMKindEntries()));
}

TKWO_FJM_CategoryManager::TKWO_FJM_CategoryManager() : TCategoryManagerOf(FJMCategories()) {}

TKWO_FJM_CategoryManager::TKWO_FJM_CategoryManager(const std::string& path)
    : TCategoryManagerOf(FJMCategories(), path) {}

void RegisterFJMCategoryManager() {
    RegisterServiceClass(IKWO_FJM_CategoryManager::IID, CreatorOf<TKWO_FJM_CategoryManager>());
}

void UnregisterFJMCategoryManager() noexcept {
    UnregisterServiceClass(IKWO_FJM_CategoryManager::IID);
}

}  // namespace kwo
