#pragma once
// The category manager of classified income: the kit's category register (declaring/CategoryRegister.h)
// described for the module. Its configuration is "KWO_FLSD_CategoryConfig.dat"; an income report is
// also left out when the system settings switch its kind off and its caption is that kind's title.
// ReSet drops what the kind managers and the equity-transfer form loaded, then the declare
// manager's current record.

#include <span>
#include <string>
#include <vector>

#include "classified/service/CategoryManagerIntf.h"
#include "classified/service/FLSDKinds.h"
#include "declaring/CategoryRegister.h"

namespace kwo {

class TKWO_FLSD_CategoryManager
    : public TCategoryManagerOf<TKWO_FLSD_CategoryManager, IKWO_FLSD_CategoryManager,
                                IKWO_FLSD_DeclareManager, GetKWO_FLSD_DeclareManager> {
  public:
    static constexpr const char* kConfigFile = "KWO_FLSD_CategoryConfig.dat";

    // Reads the configuration of the configuration folder.
    TKWO_FLSD_CategoryManager();
    // Reads the configuration at `path` (tests).
    explicit TKWO_FLSD_CategoryManager(const std::string& path);
    // Reads the configuration at `path` for the kinds `module` describes, which outlives the manager.
    TKWO_FLSD_CategoryManager(const TCategoryModule& module, const std::string& path);
};

// The module's description of its categories for the kinds of a kind table (FLSDKinds.h).
TCategoryModule FLSDCategoryModule(std::span<const FLSDKindInfo> kinds);

// What the module's category configuration and menu entries say beside its kinds: the attached forms
// (the reduction, donation and equity-transfer managers), the menu prefix and group.
const TKindFamily& FLSDKindFamily();

// The category configuration of the kinds of a kind table: a report per kind under its manager's GUID
// in its category (the categories in the order of their first kind), then the attached forms.
std::string FLSDCategoryConfig(std::span<const FLSDKindInfo> kinds);

// The menu entries of the kinds' lists ("key|function code|caption|navigation group", docs/MenuFile.md),
// in the order of their function codes.
std::vector<std::string> FLSDMenuLines(std::span<const FLSDKindInfo> kinds = FLSDKinds());

}  // namespace kwo
