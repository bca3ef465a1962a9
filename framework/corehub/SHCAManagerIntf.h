#pragma once
// The area certificate manager (certificate kind "0013") and the interfaces it works with: the form
// that asks for the certificate password, and the certificate device. The device is a service class
// of its own (ICertDevice); where no module provides it, no certificate driver is installed and every
// operation that needs the certificate fails with code 9999999.

#include <ctime>
#include <string>

#include "framework/core/Interface.h"
#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// The code and message of a missing certificate driver.
inline constexpr int kNoCertDriver = 9999999;
inline constexpr const char* kNoCertDriverText = "当前插入的CA未检测到驱动程序，请先安装CA驱动程序";

// Asks the user for the certificate password: 0 when confirmed (the password in `password`), -1
// otherwise.
class ISHCAPasswordViewer : public virtual IInterface {
  public:
    KWO_INTERFACE("{6B07CDD3-F8E9-4E25-8718-504115585D22}");
    virtual int ShowViewer(IKjywrInfo* agent, std::string& password) = 0;
};

// The certificate device behind its driver. Each call answers 0 or the engine's error code
// (0x82040053 no certificate, 0x82040035 wrong password, 0x82040054 locked, ...).
class ICertDevice : public virtual IInterface {
  public:
    KWO_INTERFACE("{15E6724F-49A6-4365-BB1D-1CFFA87EBD64}");
    virtual int Open(std::string& message) = 0;
    virtual int VerifyPin(const std::string& pin, std::string& message) = 0;
    virtual int ReadSerial(std::string& serial, std::string& message) = 0;
    // The end of the certificate's validity (X.509 notAfter), seconds since the epoch. A key whose
    // certificate is readable answers without the pin, as the serial does.
    virtual int ReadValidTo(std::time_t& notAfter, std::string& message) = 0;
};

// How many days before the certificate's validity ends the expiry notice is due (and after).
inline constexpr int kExpiryWarningDays = 30;

class ISHCAManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{8D2B8DD8-3DC9-4414-B137-7CB7C4674727}");

    // 0 when the certificate accepted the password, -1 otherwise (also while no certificate could be
    // opened); then GetErrorCode and GetErrorInfo describe the failure.
    virtual int VeryPassWord(const std::string& password) = 0;
    // Stores the password of the last successful VeryPassWord for the current agent, protected, in
    // SHCAXXB; false with the reason when none was verified or it cannot be stored.
    virtual bool SavePassWord() = 0;
    // The password stored for the current agent; empty when none.
    virtual std::string GetSavedPassWord() = 0;
    // True when the user setting [SysConfig] "SHCARember"<agent id> is "1".
    virtual bool IsRemember() = 0;
    // The serial number of the inserted certificate; false with the reason.
    virtual bool GetCANumber(std::string& serial) = 0;
    virtual int GetErrorCode() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual bool GetCompareFlag() = 0;
    virtual std::string GetStoredSerial() = 0;
    virtual bool IdentifyVerify(IKjywrInfo* agent, int option) = 0;
    virtual void SetPrivateKeyInputView(ISHCAPasswordViewer* view) = 0;
    // The certificate of an agent about to be registered: 0 when it passes, else nonzero with the
    // reason in the error record. A null view is replaced by a default one.
    virtual int SecurityCheckWhenRegiste(IKjywrInfo* agent, const std::string& password,
                                         IProgressView* view) = 0;
    // 0, or -1 with the reason.
    virtual int SecurityCheck(IKjywrInfo* agent, IProgressView* view) = 0;
    virtual void SetIdentityVerified(bool value) = 0;
    virtual bool GetIdentityVerified() = 0;
    virtual bool GetStartupCheckFailed() = 0;
    // True when the certificate's validity ends within kExpiryWarningDays from now or has ended; false
    // when no certificate can be read (then the error record says why).
    virtual bool GetExpiryWarningDue() = 0;
    // The day the validity ends, "yyyyMMdd" in local time, as the expiry notice shows it; empty when
    // no certificate can be read.
    virtual std::string GetExpiryWarning() = 0;
};
// The clerk gave up typing the certificate's password, or typed a wrong one.
inline constexpr const char* kPasswordCancelledText = "因取消输入密码，申报失败。";
inline constexpr const char* kWrongCertPinText = "您输入的CA证书密码不正确。";

}  // namespace kwo
