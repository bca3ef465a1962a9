#include "withholding/calc/results/ResultsRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/results/MonthExport.h"
#include "withholding/calc/results/QueryManager.h"

namespace kwo {

// The category manager hands the query manager out; it finds the class here.
constexpr ServiceClassSet kResultsClasses =
    ClassSetOf<Provides<IYKYJMonthExport, TYKYJMonthExport>,
               Provides<IKWO_YKYJ_QueryManager, TKWO_YKYJ_QueryManager>>();

}  // namespace kwo
