#include "withholding/managers/ManagerRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/SummaryManager.h"
#include "withholding/managers/WageManager.h"

namespace kwo {

void RegisterItemManagers() {
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerGZXJ::IID, CreatorOf<TWageItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerLWBC::IID, CreatorOf<TLabourItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerGCSD::IID, CreatorOf<TAuthorItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerTXQSYFSD::IID, CreatorOf<TRoyaltyItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerQNJ::IID, CreatorOf<TBonusItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerNJLQ::IID, CreatorOf<TAnnuityItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerGQJL::IID, CreatorOf<TEquityItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC::IID, CreatorOf<TSeveranceItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerTQTX::IID, CreatorOf<TEarlyRetirementItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerLWBCAccumulate::IID,
                         CreatorOf<TAccumulatedLabourItemManager>());
    RegisterServiceClass(IKWO_YKYJ_TaxItemManagerHZXM::IID, CreatorOf<TSummaryItemManager>());
}

void UnregisterItemManagers() noexcept {
    for (const Guid* iid : {&IKWO_YKYJ_TaxItemManagerGZXJ::IID, &IKWO_YKYJ_TaxItemManagerLWBC::IID,
                            &IKWO_YKYJ_TaxItemManagerGCSD::IID, &IKWO_YKYJ_TaxItemManagerTXQSYFSD::IID,
                            &IKWO_YKYJ_TaxItemManagerQNJ::IID, &IKWO_YKYJ_TaxItemManagerNJLQ::IID,
                            &IKWO_YKYJ_TaxItemManagerGQJL::IID, &IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC::IID,
                            &IKWO_YKYJ_TaxItemManagerTQTX::IID, &IKWO_YKYJ_TaxItemManagerLWBCAccumulate::IID,
                            &IKWO_YKYJ_TaxItemManagerHZXM::IID})
        UnregisterServiceClass(*iid);
}

}  // namespace kwo
