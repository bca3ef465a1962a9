#pragma once
// What the ICryptPlugin classes of the plug-ins answer alike where they have nothing of their own: no
// revenue file to select and, unless a plug-in replaces them, no certificate data and no certificate
// serial, the latter with the plug-in's reason.

#include <string>

#include "framework/core/Interface.h"
#include "hub/netmanagers/CryptPluginIntf.h"

namespace kwo::auth {

template <class Self>
class TCryptPluginBase : public Implements<Self, ICryptPlugin> {
  public:
    bool GetCertData(std::string& data, std::string&) override {
        data.clear();
        return true;
    }
    bool GetCertSerial(std::string& serial, std::string& message) override {
        serial.clear();
        message = noSerial_;
        return false;
    }
    bool HasSelectRevenueFile() override { return false; }
    bool SelectRevenueFile(std::string&, std::string&, std::string&) override { return false; }

  protected:
    explicit TCryptPluginBase(const char* noSerial = "") : noSerial_(noSerial) {}

  private:
    const char* noSerial_;
};

}  // namespace kwo::auth
