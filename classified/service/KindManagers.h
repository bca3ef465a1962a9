#pragma once
// The classified income kind managers' classes: a kind whose manager adds nothing to the module's
// manager but its interface is TFLSDKindManager of that interface; the auction kind's has rules of its
// own. Each is made from its kind's row of the kind table (FLSDKinds.h), which registers it.

#include "classified/service/TaxItemManager.h"
#include "declaring/FillState.h"

namespace kwo {

// The manager of the kind whose manager interface is I, over the module's manager.
template <class Self, class I>
class TFLSDKindManagerOf : public Extends<Self, TKWO_FLSD_TaxItemManager, I> {
  public:
    explicit TFLSDKindManagerOf(const FLSDKindInfo& kind)
        : Extends<Self, TKWO_FLSD_TaxItemManager, I>(kind) {}
};

template <class I>
class TFLSDKindManager final : public TFLSDKindManagerOf<TFLSDKindManager<I>, I> {
  public:
    using TFLSDKindManagerOf<TFLSDKindManager<I>, I>::TFLSDKindManagerOf;
};

// Auction income: without a voucher of the original value the row carries no original value, taxes
// and fees or other costs, and the rate 20 becomes 3 (the item's dependent rules).
class TKWO_FLSD_TaxItemManagerPMSD
    : public TFLSDKindManagerOf<TKWO_FLSD_TaxItemManagerPMSD, IKWO_FLSD_TaxItemManagerPMSD> {
  public:
    using TFLSDKindManagerOf::TFLSDKindManagerOf;

  protected:
    int DoUpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems* rows, bool flag) override;
};

}  // namespace kwo
