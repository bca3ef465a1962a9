#pragma once
// Which months already hold a declaration of a report kind, from the old-rules declarations.

#include <set>
#include <string>

#include "outside/brisden/SBInfoIntf.h"

namespace kwo::olddesk {

class TSBListProvider {
  public:
    // The declarations asked; by default the running client's (GetSBInfo).
    explicit TSBListProvider(ISBInfo* info = nullptr) : info_(info) {}

    // The months ("yyyyMM") of every declaration of the kind, sorted, each once.
    std::set<std::string> GetPeriods(const std::string& kind) const;
    bool HasPeriod(const std::string& period, const std::string& kind) const;

  private:
    ISBInfo* info_;
};

}  // namespace kwo::olddesk
