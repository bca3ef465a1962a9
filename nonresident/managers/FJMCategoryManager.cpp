#include "nonresident/managers/FJMCategoryManager.h"

#include "framework/module/ServiceRegistry.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/managers/KindManagers.h"

namespace kwo {

namespace {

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
