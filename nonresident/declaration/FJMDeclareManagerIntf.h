#pragma once
// The non-resident declare manager: the income month the whole non-resident module works on and the
// agent's non-resident declaration records in KWO_FJM_SBZB, with the declaring road of every declaring
// module (declaring/DeclareRoadIntf.h). One manager serves the module: everything reaches it through
// GetFJMDeclareManager.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "declaring/DeclareRoadIntf.h"
#include "framework/accessors/CacheCell.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "nonresident/declaration/FJMDeclareInfo.h"

namespace kwo {

class IFJMDeclareManager : public virtual IKWO_DeclareRoad {
  public:
    KWO_INTERFACE("{B0834E2E-2EBC-49FE-82D8-CDD78DB55ED2}");
    using Base = IKWO_DeclareRoad;
    using IKWO_DeclareManager::LoadData;

    // An empty non-resident record (report category only).
    virtual Ref<IFJMDeclareInfo> NewDeclareInfo() = 0;
    // The month's record with the highest SBCS; null unless the query gives exactly one row.
    virtual Ref<IFJMDeclareInfo> LoadData(const std::string& sdyf) = 0;
    // CanDeclare: no payee of the month's income rows may lack the bureau's registration number.
};

// The module's declare manager, got or created through the service factory; null (traced) when it
// cannot be had.
inline Ref<IFJMDeclareManager> GetFJMDeclareManager() noexcept {
    static CacheCell<IFJMDeclareManager> cell;
    try {
        return Ref<IFJMDeclareManager>(GetCachedService(cell.service, "创建非居民申报管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[FJMDeclareManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
