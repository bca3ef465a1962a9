#pragma once
// The service of the probe module: another module of the process that reaches the global services only
// through its own accessors.

#include <string>

#include "framework/core/Interface.h"

class IHubProbe : public kwo::IInterface {
  public:
    KWO_INTERFACE("{B88147DC-E38C-4501-B600-C278F98C32C8}");
    // The current agent's code as this module sees it; "<none>" without an agent record.
    virtual std::string AgentCode() = 0;
    virtual std::string IncomeMonth() = 0;
    virtual std::string SharedText() = 0;
    // The hub this module's accessor found.
    virtual const void* Hub() = 0;
};
