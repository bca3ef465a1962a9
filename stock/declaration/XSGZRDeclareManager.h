#pragma once
// The restricted-stock transfer declare manager: the declaring road (declaring/DeclareRoadManager.h)
// over KWO_FLSD_XSGZR_SBZB with the module's record, documents, month totals and checks.

#include <string>

#include "declaring/DeclareRoadManager.h"
#include "stock/declaration/XSGZRDeclareManagerIntf.h"
#include "stock/items/XSGZRItemIntf.h"

namespace kwo {

// The module as the declaring road sees it.
const TDeclareModule& XSGZRDeclareModule();

class TKWO_XSGZR_DeclareManager : public TDeclareRoadManager<IKWO_XSGZR_DeclareManager> {
  public:
    static constexpr const char* kTable = "KWO_FLSD_XSGZR_SBZB";

    TKWO_XSGZR_DeclareManager();

    // True with code 1 and "{}" when the month's payees are all registered and the current record is
    // in a declaring state; false with the reason, also when a check could not run.
    bool CanDeclare() override;
};

// The month's totals of the transfer rows into a record that may still be declared, saved with the
// module's declare manager (a sent record is left as it is: true). A month without rows has totals 0.
// False with the reason in `error`.
bool Summarize(IKWO_DeclareInfo* info, IErrorInfo* error);

}  // namespace kwo
