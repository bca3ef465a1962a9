#pragma once
// The service the test modules publish.

#include <string>

#include "framework/module/BusinessObject.h"

class IGreeter : public virtual kwo::IBusinessObject {
  public:
    KWO_INTERFACE("{B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3C4D}");
    using Base = kwo::IBusinessObject;
    virtual std::string Greet(const std::string& who) = 0;
    // The module's folder as the module framework sees it.
    virtual std::string Folder() = 0;
};

// A second interface, registered by the second module only.
class IFarewell : public virtual kwo::IBusinessObject {
  public:
    KWO_INTERFACE("{B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3C4E}");
    using Base = kwo::IBusinessObject;
    virtual std::string Bye() = 0;
};
