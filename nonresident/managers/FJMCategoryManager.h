#pragma once
// The category manager of the non-resident module: the kit's category register
// (declaring/CategoryRegister.h) described for the module, over "KWO_FJM_CategoryConfig.dat", which the
// kinds' table writes (tools/KindsGen.cpp). Income reports name the kind managers, attached forms the
// reduction and equity-transfer managers.

#include <string>
#include <vector>

#include "declaring/CategoryRegister.h"
#include "declaring/KindServices.h"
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

// The relief-item or the equity-transfer attached-form manager; null for any other GUID.
Ref<IBusinessObject> GetFormManagerByGUID(const Guid& guid);

// What the module's category configuration and menu entries say beside its kinds: the attached forms
// (the reduction and equity-transfer managers), the menu prefix and group.
const TKindFamily& FJMKindFamily();

// The category configuration of the kinds' table (KindManagers.h): a report per kind under its
// manager's GUID in its category (the categories in the order of their first kind), then the attached
// forms; and the menu entries of the kinds' lists and the forms, in the order of their function codes.
std::string FJMCategoryConfig();
std::vector<std::string> FJMMenuLines();

// The manager's class under its GUID while the module runs.
void RegisterFJMCategoryManager();
void UnregisterFJMCategoryManager() noexcept;

}  // namespace kwo
