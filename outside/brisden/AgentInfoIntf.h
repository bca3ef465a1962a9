#pragma once
// The withholding agents of the installation (table KJYWRXXB), for the start-up repairs and for the
// programs the desk starts.

#include <string>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

struct TAgentEntry {
    int kjywrid = 0;
    std::string djxh;    // registration serial number
    std::string nsrsbh;  // taxpayer identification number
    std::string nsrmc;
    std::string swjgdm;  // tax office
    std::string swjgmc;
    std::string hydm;  // industry
};

class IKjywrInfoManager : public IInterface {
  public:
    KWO_INTERFACE("{B87C6B38-FDDC-4316-9C4F-FBF0D438FEB0}");

    // Every agent ordered by id; `valid` 1 keeps only those still in use (YXBZ 1). 0, or -1 with the
    // reason in GetErrorText. `scope` is kept for callers that pass one (0: the installation).
    virtual int GetAgentList(std::vector<TAgentEntry>& list, int scope, int valid) = 0;
    virtual std::string GetErrorText() = 0;
};

}  // namespace kwo
