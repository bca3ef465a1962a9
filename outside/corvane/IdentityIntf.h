#pragma once
// The identity verification service: which ways of logging in the client offers, the real-name account
// login and the QR-code login. Found by its GUID.

#include <string>

#include "framework/core/Interface.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// One login attempt's values.
class IIdentityParam : public IInterface {
  public:
    KWO_INTERFACE("{5C0C7B1E-2F59-4B0B-9E0A-6D1A9E3B7F21}");
    virtual int GetLoginType() = 0;       // 0 account, 1 QR code
    virtual std::string GetQRText() = 0;  // what the acquired code encodes (the form draws it)
    virtual void SetAccount(const std::string& account) = 0;
    virtual void SetPassword(const std::string& password) = 0;
};

class IIdentityVerification : public IInterface {
  public:
    KWO_INTERFACE("{130938BC-8308-4043-84CE-E8C94D1CC504}");

    // [SysConfig] LoginMode: 0 local password only; 1 account login only; 2 both (the default).
    virtual int GetLoginMode() = 0;
    virtual Ref<IIdentityParam> NewAccountParam() = 0;
    virtual Ref<IIdentityParam> NewQRCodeParam() = 0;
    // 0 when the account and password were accepted; otherwise the reason in GetErrorText.
    virtual int Login(IIdentityParam* param, IProgressView* progress) = 0;
    // Fetches a new code into the parameter; false with the reason.
    virtual bool AcquireQRCode(IIdentityParam* param) = 0;
    // The code's state: 0 scanned and confirmed, 1 waiting, 2 scanned and not yet confirmed, 3 cancelled
    // on the phone, -1 failed (the reason in GetErrorText).
    virtual int QueryQRCode(IIdentityParam* param) = 0;
    // The user got in with the local password.
    virtual void SetLocalLogined() = 0;
    virtual std::string GetErrorText() = 0;
};

}  // namespace kwo
