#pragma once
// The health scan of the installation: checks that the files an upgrade plate lists are in place.
// The plate is an XML file whose <File Path="…"/> elements name files relative to its sub-application
// folder (paths that leave the folder are refused).

#include <string>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

class IHealthScanManager : public IInterface {
  public:
    KWO_INTERFACE("{51B06008-D33F-4479-BDB4-EE453E60952B}");

    // Scans the plate; 0 all present, 1 some missing (GetMissingFiles), -1 unreadable (GetErrorText).
    virtual int ScanFile(const std::string& plateFile) = 0;
    virtual std::vector<std::string> GetMissingFiles() = 0;
    virtual std::string GetErrorText() = 0;
};

}  // namespace kwo
