#pragma once
// The module's own way to its facade, for the rows, lists and managers beneath it. They hold the facade
// by its interface only: the facade's class builds the kind managers, which are made of those rows.
// CategoryManager.cpp defines it.

#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

Ref<IKWO_YKYJ_CategoryManager> GetKWO_YKYJ_CategoryManager();

}  // namespace kwo
