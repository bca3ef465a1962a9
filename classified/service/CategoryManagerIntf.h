#pragma once
// The classified income module's register of what can be filled and declared: the income categories,
// each with its reports bound to one of the eight kind managers, and the attached-schedule categories,
// whose reports are bound to the schedule managers; and the module's one declare manager. The view
// centre and the manager screen build their grids from it.

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "declaring/CategoryRegisterIntf.h"

namespace kwo {

using IKWO_FLSD_CategoryManager =
    ICategoryManagerOf<IKWO_FLSD_DeclareManager, Guid::Parse("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}")>;

// The module's category manager, got or created through the service factory; null (traced) when it
// cannot be had.
Ref<IKWO_FLSD_CategoryManager> GetKWO_FLSD_CategoryManager() noexcept;

}  // namespace kwo
