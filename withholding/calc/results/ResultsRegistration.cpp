#include "withholding/calc/results/ResultsRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/results/MonthExport.h"
#include "withholding/calc/results/QueryManager.h"

namespace kwo {

void RegisterResultsClasses() {
    RegisterServiceClass(IYKYJMonthExport::IID, CreatorOf<TYKYJMonthExport>());
    // The category manager hands the query manager out; it finds the class here.
    RegisterServiceClass(IKWO_YKYJ_QueryManager::IID, CreatorOf<TKWO_YKYJ_QueryManager>());
}

void UnregisterResultsClasses() {
    UnregisterServiceClass(IKWO_YKYJ_QueryManager::IID);
    UnregisterServiceClass(IYKYJMonthExport::IID);
}

}  // namespace kwo
