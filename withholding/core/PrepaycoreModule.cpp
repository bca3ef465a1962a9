// The service classes of prepaycore: the category manager, the item managers that screens create by
// their own GUIDs, and the earlier-periods manager that the category manager resets on a month switch.

#include <iterator>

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

using namespace kwo;

constexpr ServiceClassSet kOwnClasses =
    ClassSetOf<Provides<IKWO_YKYJ_CategoryManager, TKWO_YKYJ_CategoryManager>,
               Provides<IKWO_YKYJ_TaxItemManagerGZXJ, TKWO_YKYJ_TaxItemManagerGZXJ>,
               Provides<IKWO_YKYJ_TaxItemManagerLWBC, TKWO_YKYJ_TaxItemManagerLWBC>,
               Provides<IKWO_YKYJ_TaxItemManagerGCSD, TKWO_YKYJ_TaxItemManagerGCSD>,
               Provides<IKWO_YKYJ_TaxItemManagerTXQSYFSD, TKWO_YKYJ_TaxItemManagerTXQSYFSD>>();

// The parts' classes, registered after the module's own in this order and removed the other way.
constexpr const ServiceClassSet* kParts[] = {&kPreviousClasses, &kResultsClasses,       &kItemManagerClasses,
                                             &kDeclareClasses,  &kReliefsClasses,       &kInsuranceClasses,
                                             &kPlatformClasses, &kTaxCalcManagerClasses};

void RegisterClasses() {
    kOwnClasses.Register();
    for (const ServiceClassSet* part : kParts)
        part->Register();
    // The global services are loaded before this module; when they are not, the first manager made
    // registers the month switch.
    RegisterMonthReset();
}

void UnregisterClasses() {
    ReleaseCategoryManagers();
    for (auto part = std::rbegin(kParts); part != std::rend(kParts); ++part)
        (*part)->Unregister();
    kOwnClasses.Unregister();
}

const ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
