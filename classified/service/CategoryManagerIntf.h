#pragma once
// The classified income module's register of what can be filled and declared: the income categories,
// each with its reports bound to one of the eight kind managers, and the attached-schedule categories,
// whose reports are bound to the schedule managers; and the module's one declare manager. The view
// centre and the manager screen build their grids from it.

#include <string>

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "declaring/CategoryRegisterIntf.h"

namespace kwo {

// The kit's register lists, under the module's names.
using IKWO_FLSD_ReportItem = IKWO_ReportItem;
using IKWO_FLSD_ReportItems = IKWO_ReportItems;
using IKWO_FLSD_CategoryItem = IKWO_CategoryItem;
using IKWO_FLSD_CategoryItems = IKWO_CategoryItems;

class IKWO_FLSD_CategoryManager : public virtual ICategoryManagerOf<IKWO_FLSD_DeclareManager> {
  public:
    KWO_INTERFACE("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}");
    using Base = IBusinessObject;
};

// The module's category manager, got or created through the service factory; null (traced) when it
// cannot be had.
Ref<IKWO_FLSD_CategoryManager> GetKWO_FLSD_CategoryManager() noexcept;

}  // namespace kwo
