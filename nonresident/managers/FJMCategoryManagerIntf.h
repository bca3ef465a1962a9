#pragma once
// The non-resident module's register of what can be filled and declared: the income categories over
// the fourteen kind managers, the attached-form categories over the reduction and equity-transfer
// managers, and the module's one declare manager. The declaration main view builds its grids from it,
// the declaration takes the month's income tables from its reports.

#include "declaring/CategoryRegisterIntf.h"
#include "framework/accessors/CachedService.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "outside/brisden/FillModeIntf.h"

namespace kwo {

// ReSet also empties the equity-transfer form's records.
using IKWO_FJM_CategoryManager =
    ICategoryManagerOf<IFJMDeclareManager, Guid::Parse("{9C4607D7-F45C-45F6-932D-9F5899968B93}")>;

// Null when the manager cannot be had, the failure traced. Each module that reaches it keeps its own
// cell.
inline Ref<IKWO_FJM_CategoryManager> GetKWO_FJM_CategoryManager() noexcept {
    return ObtainCachedService<IKWO_FJM_CategoryManager>(kFillModeManagerUnavailableText,
                                                         "[KWO_FJM_CategoryManager]");
}

}  // namespace kwo
