#include "withholding/managers/ManagerRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/SummaryManager.h"
#include "withholding/managers/WageManager.h"

namespace kwo {

constexpr ServiceClassSet kItemManagerClasses =
    ClassSetOf<Provides<IKWO_YKYJ_TaxItemManagerGZXJ, TWageItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerLWBC, TLabourItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerGCSD, TAuthorItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerTXQSYFSD, TRoyaltyItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerQNJ, TBonusItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerNJLQ, TAnnuityItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerGQJL, TEquityItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC, TSeveranceItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerTQTX, TEarlyRetirementItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerLWBCAccumulate, TAccumulatedLabourItemManager>,
               Provides<IKWO_YKYJ_TaxItemManagerHZXM, TSummaryItemManager>>();

}  // namespace kwo
