#pragma once
// The non-resident declare manager: the income month the whole non-resident module works on and the
// agent's non-resident declaration records in KWO_FJM_SBZB, with the declaring road of every declaring
// module (declaring/DeclareRoadIntf.h). One manager serves the module: everything reaches it through
// GetFJMDeclareManager.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "declaring/DeclareRoadIntf.h"
#include "framework/accessors/CachedService.h"
#include "nonresident/declaration/FJMDeclareInfo.h"

namespace kwo {

// What a caller tells the clerk when the non-resident declaration manager cannot be had.
inline constexpr const char* kFJMDeclareManagerUnavailableText = "创建非居民申报管理接口失败！";

// CanDeclare: no payee of the month's income rows may lack the bureau's registration number.
KWO_DECLARE_ROAD_INTERFACE(IFJMDeclareManager, IFJMDeclareInfo, "{B0834E2E-2EBC-49FE-82D8-CDD78DB55ED2}")

// The module's declare manager, got or created through the service factory; null (traced) when it
// cannot be had.
inline Ref<IFJMDeclareManager> GetFJMDeclareManager() noexcept {
    return ObtainCachedService<IFJMDeclareManager>(kFJMDeclareManagerUnavailableText, "[FJMDeclareManager]");
}

}  // namespace kwo
