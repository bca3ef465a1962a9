// The service classes of prepaycore: the category manager, the item managers that screens create by
// their own GUIDs, and the earlier-periods manager that the category manager resets on a month switch.

#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/calc/results/ResultsRegistration.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/platform/PlatformRegistration.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"

namespace {

void RegisterClasses() {
    using namespace kwo;
    RegisterServiceClass(IKWO_YKYJ_CategoryManager::IID, CreatorOf<TKWO_YKYJ_CategoryManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerGZXJ::IID, CreatorOf<TKWO_YKYJ_TaxItemManagerGZXJ>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerLWBC::IID, CreatorOf<TKWO_YKYJ_TaxItemManagerLWBC>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerGCSD::IID, CreatorOf<TKWO_YKYJ_TaxItemManagerGCSD>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerTXQSYFSD::IID,
                         CreatorOf<TKWO_YKYJ_TaxItemManagerTXQSYFSD>());
    RegisterPreviousClasses();
    RegisterResultsClasses();
    RegisterItemManagers();
    RegisterDeclareClasses();
    RegisterReliefsClasses();
    RegisterInsuranceClasses();
    RegisterPlatformClasses();
    RegisterTaxCalcManagerClasses();
    // The global services are loaded before this module; when they are not, the first manager made
    // registers the month switch.
    RegisterMonthReset();
}

void UnregisterClasses() {
    using namespace kwo;
    ReleaseCategoryManagers();
    UnregisterTaxCalcManagerClasses();
    UnregisterPlatformClasses();
    UnregisterInsuranceClasses();
    UnregisterReliefsClasses();
    UnregisterDeclareClasses();
    UnregisterItemManagers();
    UnregisterResultsClasses();
    UnregisterPreviousClasses();
    UnregisterServiceClass(IKWO_YKYJ_TaxItemManagerTXQSYFSD::IID);
    UnregisterServiceClass(IKWO_YKYJ_TaxItemManagerGCSD::IID);
    UnregisterServiceClass(IKWO_YKYJ_TaxItemManagerLWBC::IID);
    UnregisterServiceClass(IKWO_YKYJ_TaxItemManagerGZXJ::IID);
    UnregisterServiceClass(IKWO_YKYJ_CategoryManager::IID);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
