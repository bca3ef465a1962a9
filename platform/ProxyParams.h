#pragma once
// The proxy-parameter object that IStageBridge.GetProxyParams hands out: a copy of one proxy record.
// The platform bridge and the payroll integration host's own bridge both hand it out.

#include <utility>

#include "framework/services/CommuniIntf.h"
#include "platform/ProxySettings.h"

namespace kwo::stage {

class TProxyParamsImpl : public Implements<TProxyParamsImpl, IProxyParams> {
  public:
    explicit TProxyParamsImpl(TProxyInfor info) : info_(std::move(info)) {}
    bool GetAuthor() override { return info_.author; }
    bool GetEnable() override { return info_.enable; }
    int GetMode() override { return info_.mode <= 2 ? info_.mode : 0; }
    std::string GetPassword() override { return info_.password; }
    int GetPort() override { return info_.port; }
    std::string GetServer() override { return info_.server; }
    std::string GetUser() override { return info_.user; }
    void SetAuthor(bool v) override { info_.author = v; }
    void SetEnable(bool v) override { info_.enable = v; }
    void SetMode(int v) override {
        if (v >= 0 && v <= 2)
            info_.mode = static_cast<uint8_t>(v);
    }
    void SetPassword(const std::string& v) override { info_.password = v; }
    void SetPort(int v) override { info_.port = v; }
    void SetServer(const std::string& v) override { info_.server = v; }
    void SetUser(const std::string& v) override { info_.user = v; }

  private:
    TProxyInfor info_;
};

}  // namespace kwo::stage
