#pragma once
// The objects behind ICommuniServer, ICommuniConfig and IProxyParams (ProxyParams.h).

#include "framework/services/CommuniIntf.h"
#include "outside/frameinfo/CommuniConfigObject.h"
#include "platform/ProxyParams.h"

namespace kwo::stage {

class TCommuniServerImpl : public Implements<TCommuniServerImpl, ICommuniServer> {
  public:
    explicit TCommuniServerImpl(frame::TCommuniServerEntry entry) : entry_(std::move(entry)) {}
    std::string GetServerIP() override { return entry_.serverIP; }
    int GetPort() override { return entry_.port; }
    std::string GetServerAction() override { return entry_.serverAction; }
    void SetServerIP(const std::string& value) override { entry_.serverIP = value; }
    void SetPort(int value) override { entry_.port = value; }
    void SetServerAction(const std::string& value) override { entry_.serverAction = value; }

  private:
    frame::TCommuniServerEntry entry_;
};

// Forwards to the frame's object, which it does not own.
class TCommuniConfig : public Implements<TCommuniConfig, ICommuniConfig> {
  public:
    explicit TCommuniConfig(frame::TCommuniConfigObject* config) : c_(config) {}

    std::string GetName() override { return c_->GetText(0); }
    void SetName(const std::string& v) override { c_->SetText(0, v); }
    std::string GetCaption() override { return c_->GetText(1); }
    void SetCaption(const std::string& v) override { c_->SetText(1, v); }
    int GetCommType() override { return c_->GetInt(2); }
    void SetCommType(int v) override { c_->SetInt(2, v); }
    int GetTimeOut() override { return c_->GetInt(3); }
    void SetTimeOut(int v) override { c_->SetInt(3, v); }
    int GetRetryCount() override { return c_->GetInt(4); }
    void SetRetryCount(int v) override { c_->SetInt(4, v); }
    int GetUseProxy() override { return c_->GetInt(5); }
    void SetUseProxy(int v) override { c_->SetInt(5, v); }
    std::string GetProtocol() override { return c_->GetText(6); }
    void SetProtocol(const std::string& v) override { c_->SetText(6, v); }
    int GetConnectTimeOut() override { return c_->GetInt(7); }
    void SetConnectTimeOut(int v) override { c_->SetInt(7, v); }
    std::string GetContentType() override { return c_->GetText(8); }
    void SetContentType(const std::string& v) override { c_->SetText(8, v); }
    int GetUseSSL() override { return c_->GetInt(9); }
    void SetUseSSL(int v) override { c_->SetInt(9, v); }
    std::string GetCertFile() override { return c_->GetText(10); }
    void SetCertFile(const std::string& v) override { c_->SetText(10, v); }
    int GetBufferSize() override { return c_->GetInt(11); }
    void SetBufferSize(int v) override { c_->SetInt(11, v); }
    int GetCompress() override { return c_->GetInt(12); }
    void SetCompress(int v) override { c_->SetInt(12, v); }
    int GetEncrypt() override { return c_->GetInt(13); }
    void SetEncrypt(int v) override { c_->SetInt(13, v); }
    int GetEnabled() override { return c_->GetInt(14); }
    void SetEnabled(int v) override { c_->SetInt(14, v); }
    int GetVersion() override { return c_->GetInt(15); }
    Ref<ICommuniServer> GetServer() override {
        return Ref<ICommuniServer>(new TCommuniServerImpl(c_->Server()));
    }
    std::string GetValue(const std::string& name) override { return c_->GetValue(name); }
    void SetValue(const std::string& name, const std::string& value) override { c_->SetValue(name, value); }

  private:
    frame::TCommuniConfigObject* c_;
};

}  // namespace kwo::stage
