#include "classified/service/KindManagers.h"

#include "declaring/rows/RowTexts.h"
#include "framework/module/Trace.h"

namespace kwo {

int TKWO_FLSD_TaxItemManagerPMSD::DoUpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems*,
                                                           bool) {
    TraceScope trace("TKWO_FLSD_TaxItemManagerPMSD.DoUpdateTaxItemBasicData");
    try {
        Ref<IKWO_FLSD_TaxItemPMSD> auction = Query<IKWO_FLSD_TaxItemPMSD>(row);
        if (!auction)
            throw std::runtime_error(kNotAuctionItemText);
        return auction->ApplyDependentRules();
    } catch (const std::exception& e) {
        // The manager's error record stays as it was: the caller reports the row by its own text.
        TraceError(std::string("[TKWO_FLSD_TaxItemManagerPMSD.DoUpdateTaxItemBasicData]异常:") + e.what());
        return -1;
    }
}

}  // namespace kwo
