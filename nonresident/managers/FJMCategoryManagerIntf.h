#pragma once
// The non-resident module's register of what can be filled and declared: the income categories over
// the fourteen kind managers, the attached-form categories over the reduction and equity-transfer
// managers, and the module's one declare manager. The declaration main view builds its grids from it,
// the declaration takes the month's income tables from its reports.

#include "declaring/CategoryRegisterIntf.h"
#include "framework/accessors/CacheCell.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"

namespace kwo {

// The kit's register lists, under the module's names.
using IKWO_FJM_ReportItem = IKWO_ReportItem;
using IKWO_FJM_ReportItems = IKWO_ReportItems;
using IKWO_FJM_CategoryItem = IKWO_CategoryItem;
using IKWO_FJM_CategoryItems = IKWO_CategoryItems;

// ReSet also empties the equity-transfer form's records.
class IKWO_FJM_CategoryManager : public virtual ICategoryManagerOf<IFJMDeclareManager> {
  public:
    KWO_INTERFACE("{9C4607D7-F45C-45F6-932D-9F5899968B93}");
    using Base = IBusinessObject;
};

// Null when the manager cannot be had, the failure traced. Each module that reaches it keeps its own
// cell.
inline Ref<IKWO_FJM_CategoryManager> GetKWO_FJM_CategoryManager() noexcept {
    static CacheCell<IKWO_FJM_CategoryManager> cell;
    try {
        return Ref<IKWO_FJM_CategoryManager>(
            GetCachedService(cell.service, "创建填写报表模式管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[KWO_FJM_CategoryManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
