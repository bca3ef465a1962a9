#pragma once
// The category manager of classified income: the kit's category register (declaring/CategoryRegister.h)
// described for the module. Its configuration is "KWO_FLSD_CategoryConfig.dat"; an income report is
// also left out when the system settings switch its kind off and its caption is that kind's title.
// ReSet drops what the eight kind managers and the equity-transfer form loaded, then the declare
// manager's current record.

#include <string>

#include "classified/service/CategoryManagerIntf.h"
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
};

}  // namespace kwo
