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
        m.resetManagers = [](IKWO_CategoryItems* incomes, IKWO_CategoryItems*) {
            for (int c = 0; c < incomes->GetCount(); ++c) {
                Ref<IKWO_ReportItems> reports = incomes->GetCategoryItem(c)->GetReportItems();
                for (int r = 0; r < reports->GetCount(); ++r)
                    if (Ref<IKWO_FJM_TaxItemManager> manager =
                            Query<IKWO_FJM_TaxItemManager>(reports->GetReportItem(r)->GetManager().get()))
                        manager->ResetData();
            }
            // The form's records belong to the month being left.
            if (Ref<IFJM_GQZRFB_Manager> form = GetFJM_GQZRFB_Manager())
                form->Clear();
        };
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
