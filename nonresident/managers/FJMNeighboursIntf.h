#pragma once
// The two attached-form managers of the non-resident declaration, which its categories name by GUID:
// services of their own, found by their GUIDs in the service library (null until they register); the
// reduction form's interface is nonresident/reliefs'. The declaration manager and the month summary
// records the item managers use are the declaration's (nonresident/declaration).

#include <string>

#include "declaring/equity/GQZRFBIntf.h"
#include "framework/accessors/CachedService.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"

namespace kwo {

// The equity-transfer attached form of the non-resident declaration (declaring/equity).
KWO_KIND_INTERFACE(IFJM_GQZRFB_Manager, IGQZRFB_Manager, "{F8B20374-0CC2-450D-8B65-AC6D7A8DC306}");

// Null when the manager cannot be had, the failure traced under the manager's tag.
Ref<IKWO_FJM_JMXXManager> GetKWO_FJM_JMXXManager() noexcept;
// The form's manager cannot be had from the service factory.
inline constexpr const char* kFJMEquityFormUnavailableText = "创建非居民股权转让附表管理接口失败！";
// Each module that reaches the form keeps its own cell.
inline Ref<IFJM_GQZRFB_Manager> GetFJM_GQZRFB_Manager() noexcept {
    return ObtainCachedService<IFJM_GQZRFB_Manager>("创建非居民股权转让附表管理接口失败！",
                                                    "[FJM_GQZRFB_Manager]");
}

}  // namespace kwo
