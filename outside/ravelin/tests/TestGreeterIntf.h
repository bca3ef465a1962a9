#pragma once
// The service of the test modules.

#include <string>

#include "framework/core/Interface.h"

class ITestGreeter : public kwo::IInterface {
  public:
    KWO_INTERFACE("{89896777-725C-49C9-9354-396A1AA727CF}");
    virtual std::string Greet(const std::string& who) = 0;
    // The greeter records, when it is released, whether this cell was still set.
    virtual void WatchCell(void** cell) = 0;
};

// A class only the second test module registers.
inline constexpr const char* kModuleBOnlyClass = "{E1EC4FE0-A893-4F0D-A88E-096E0F020C40}";
