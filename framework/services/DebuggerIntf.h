#pragma once
// The debugging service: trace lines to a day log in the data folder, switched by a setting.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IDebugger : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C02}");
    virtual bool IsEnabled() = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void Enter(const std::string& name) = 0;           // "<name> Enter"
    virtual void Leave(const std::string& name) = 0;           // "<name> Leave"
    virtual void TaggedError(const std::string& message) = 0;  // "[Class.Method]reason"
    virtual void Error(const std::string& message) = 0;
    virtual void Message(const std::string& message) = 0;
    virtual std::string GetLogFile() = 0;  // today's log file
};

}  // namespace kwo
