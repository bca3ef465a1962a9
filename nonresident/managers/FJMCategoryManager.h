#pragma once
// The category manager of the non-resident module: the kit's category register
// (declaring/CategoryRegister.h) described for the module, over "KWO_FJM_CategoryConfig.dat". Income
// reports name the fourteen kind managers, attached forms the reduction and equity-transfer managers.

#include <string>

#include "declaring/CategoryRegister.h"
#include "nonresident/managers/FJMCategoryManagerIntf.h"

namespace kwo {

class TKWO_FJM_CategoryManager : public TCategoryManagerOf<TKWO_FJM_CategoryManager, IKWO_FJM_CategoryManager,
                                                           IFJMDeclareManager, GetFJMDeclareManager> {
  public:
    static constexpr const char* kConfigFile = "KWO_FJM_CategoryConfig.dat";

    // Reads the configuration of the configuration folder.
    TKWO_FJM_CategoryManager();
    // Reads the configuration at `path` (tests).
    explicit TKWO_FJM_CategoryManager(const std::string& path);
};

// The manager's class under its GUID while the module runs.
void RegisterFJMCategoryManager();
void UnregisterFJMCategoryManager() noexcept;

}  // namespace kwo
