#pragma once
// The identity verification service over the bureau's login services (docs/BureauMessages.md, "Logging
// in and the agents' registration data"): the real-name account (DL01), the QR code (DL02) and its
// state (DL03), each a J-code request of the JSON message manager.

#include <mutex>

#include "outside/corvane/IdentityIntf.h"

namespace kwo::corvane {

class TIdentityParam : public Implements<TIdentityParam, IIdentityParam> {
  public:
    explicit TIdentityParam(int type) : type_(type) {}
    int GetLoginType() override { return type_; }
    std::string GetQRText() override;
    void SetAccount(const std::string& account) override;
    void SetPassword(const std::string& password) override;

    // Set by the service (the QR worker and the form's thread both reach the record).
    void SetCode(const std::string& id, const std::string& text);
    std::string CodeId();
    std::string Account();
    std::string Password();

  private:
    const int type_;
    std::mutex mutex_;
    std::string account_, password_, codeId_, codeText_;
};

class TIdentityVerification : public Implements<TIdentityVerification, IIdentityVerification> {
  public:
    int GetLoginMode() override;
    Ref<IIdentityParam> NewAccountParam() override { return Ref<IIdentityParam>(new TIdentityParam(0)); }
    Ref<IIdentityParam> NewQRCodeParam() override { return Ref<IIdentityParam>(new TIdentityParam(1)); }
    int Login(IIdentityParam* param, IProgressView* progress) override;
    bool AcquireQRCode(IIdentityParam* param) override;
    int QueryQRCode(IIdentityParam* param) override;
    void SetLocalLogined() override;
    std::string GetErrorText() override;
    bool LocalLogined() const { return localLogined_; }

  private:
    // Posts a service; 0 with its data, else the reason kept. The QR worker calls from its own thread.
    int Post(const std::string& service, const std::string& body, std::string& data);
    void SetError(const std::string& text);

    std::mutex mutex_;
    std::string error_;
    bool localLogined_ = false;
};

}  // namespace kwo::corvane
