#pragma once
// The eight classified income kind managers, each the one manager bound to its kind's income items,
// row class, layout and names; their registration with the service factory, the cached accessors
// through which the module's code and screens reach them, and the dispatch by manager GUID. The
// module's other services are registered beside them by FLSDRegistration.

#include <string>

#include "classified/service/TaxItemManager.h"
#include "declaring/FillState.h"
#include "declaring/KindServices.h"

namespace kwo {

FLSDManagerKind FLSDManagerKindOf(TFLSDKind kind);

template <class Self, class I, TFLSDKind K>
using TFLSDKindManager = TKindManagerOf<Self, TKWO_FLSD_TaxItemManager, I, K, FLSDManagerKindOf>;

#define KWO_FLSD_MANAGER(KIND)                                                                    \
    class TKWO_FLSD_TaxItemManager##KIND                                                          \
        : public TFLSDKindManager<TKWO_FLSD_TaxItemManager##KIND, IKWO_FLSD_TaxItemManager##KIND, \
                                  TFLSDKind::KIND> {};                                            \
    Ref<IKWO_FLSD_TaxItemManager##KIND> GetKWO_FLSD_TaxItemManager##KIND() noexcept;

KWO_FLSD_MANAGER(LGH)
KWO_FLSD_MANAGER(CCZL)
KWO_FLSD_MANAGER(GQZR)
KWO_FLSD_MANAGER(CCZR)
KWO_FLSD_MANAGER(ORSD)
KWO_FLSD_MANAGER(QTSD)
KWO_FLSD_MANAGER(SYYL)

#undef KWO_FLSD_MANAGER

// Auction income: without a voucher of the original value the row carries no original value, taxes
// and fees or other costs, and the rate 20 becomes 3 (the item's dependent rules).
class TKWO_FLSD_TaxItemManagerPMSD
    : public TFLSDKindManager<TKWO_FLSD_TaxItemManagerPMSD, IKWO_FLSD_TaxItemManagerPMSD, TFLSDKind::PMSD> {
  protected:
    int DoUpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems* rows, bool flag) override;
};
Ref<IKWO_FLSD_TaxItemManagerPMSD> GetKWO_FLSD_TaxItemManagerPMSD() noexcept;

// The service classes of the eight kinds, registered in the order LGH, CCZL, CCZR, PMSD, GQZR, ORSD,
// QTSD, SYYL and removed again; the accessors' cached services are forgotten then.
void RegisterFLSDKindManagers();
void UnregisterFLSDKindManagers() noexcept;

// The kind manager of a manager GUID as a business object; null for any other GUID.
Ref<IBusinessObject> GetFLSDTaxItemManager(const Guid& guid);

}  // namespace kwo
