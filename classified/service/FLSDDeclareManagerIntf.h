#pragma once
// The classified income declare manager: the income month every classified service works on and the
// agent's declaration records of report category "SB0702" in KWO_FLSD_SBZB, on the declaring road of
// every declaring module (declaring/DeclareRoadIntf.h). The month's record stands on the month's
// detail rows: it is made from their totals when a record is first needed, and takes their changed
// totals while it may still be declared. The category manager hands it out; the payment service finds
// it by its identifier.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "declaring/DeclareRoadIntf.h"
#include "framework/accessors/CachedService.h"

namespace kwo {

// What a caller tells the clerk when the classified declaration manager cannot be had.
inline constexpr const char* kFLSDDeclareManagerUnavailableText = "创建分类所得申报管理接口失败！";

// Declare refuses, before anything is locked or written, a month one of whose payees the bureau has not
// registered yet. CanDeclare: the current record's state number is 3 (ready).
KWO_DECLARE_ROAD_INTERFACE(IKWO_FLSD_DeclareManager, IKWO_DeclareInfo,
                           "{3B1E7C52-9D4A-4F0B-8E21-6A7C5D2F9B13}")

// The module's declare manager, got or created through the service factory; null (traced) when it
// cannot be had.
inline Ref<IKWO_FLSD_DeclareManager> GetKWO_FLSD_DeclareManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_DeclareManager>(kFLSDDeclareManagerUnavailableText,
                                                         "[GetKWO_FLSD_DeclareManager]");
}

}  // namespace kwo
