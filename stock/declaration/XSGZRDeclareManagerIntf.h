#pragma once
// The restricted-stock transfer declare manager: the income month the whole module works on and the
// agent's declaration records in KWO_FLSD_XSGZR_SBZB, with the declaring road of every declaring module
// (declaring/DeclareRoadIntf.h). The month's record stands on the month's transfer rows: it is made
// only from their totals (a month without rows has none: 1000003 "当前月份申报数据未填写！") and takes
// their changed totals while it may still be declared. The payment service finds it by its identifier.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "declaring/DeclareRoadIntf.h"
#include "framework/accessors/CachedService.h"
#include "framework/records/ServiceTexts.h"
#include "stock/declaration/XSGZRDeclareInfo.h"

namespace kwo {

// CanDeclare: every payee of the month's rows is registered at the bureau, and the current record is in
// a declaring state (3 to 98 of CalcDeclareStatus).
KWO_DECLARE_ROAD_INTERFACE(IKWO_XSGZR_DeclareManager, IKWO_XSGZR_DeclareInfo,
                           "{41D260D2-8DB8-4EE0-A282-1BB7B621013A}")

// The module's declare manager, got or created through the service factory; null (traced) when it
// cannot be had.
inline Ref<IKWO_XSGZR_DeclareManager> GetKWO_XSGZR_DeclareManager() noexcept {
    return ObtainCachedService<IKWO_XSGZR_DeclareManager>(kGlobalVarsUnavailableText,
                                                          "[GetKWO_XSGZR_DeclareManager]");
}

}  // namespace kwo
