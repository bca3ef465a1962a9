#pragma once
// The operator manager: the person who uses the client (one operator per installation), the operator's
// data and the local login password, kept in the table CZYXXB of the client's database.
//
// The password is kept only as a salted PBKDF2-HMAC-SHA256 hash; a remembered password only in the
// client's protected form (framework/corehub/SecretText.h). Five wrong passwords in a row lock the
// local login for five minutes; the lock is kept in the database, so that a restart does not end it.
// Nothing throws; failures answer -1 (or false) with the reason in GetErrorText.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

// What a caller tells the clerk when the operator manager cannot be had from the service factory.
inline constexpr const char* kOperatorManagerUnavailableText = "创建操作员信息管理单元出错。";

class ICZYManager : public IInterface {
  public:
    KWO_INTERFACE("{847FD422-DE46-450E-AED2-368BF7E2837E}");

    static constexpr int kAttempts = 5;
    static constexpr int kLockSeconds = 300;

    // The operator's data as last saved (or as set since).
    virtual std::string GetXM() = 0;
    virtual std::string GetSJ() = 0;
    virtual std::string GetGDDH() = 0;
    virtual std::string GetGW() = 0;
    virtual std::string GetLXDZ() = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetSJ(const std::string& value) = 0;
    virtual void SetGDDH(const std::string& value) = 0;
    virtual void SetGW(const std::string& value) = 0;
    virtual void SetLXDZ(const std::string& value) = 0;
    // 1: the data were entered now and are saved with the next Save.
    virtual void SetUpdateFlag(int flag) = 0;
    // The position names, one a line.
    virtual std::string GetGWList() = 0;
    // 0 when the data may be saved; otherwise the first bad field ("XM", "SJ", "GW") in `field`, -1 and
    // the reason.
    virtual int Validate(std::string& field) = 0;
    // Writes the data and the remember flag (with the remembered password, protected, or none).
    virtual int Save() = 0;

    // True once a local password is set: the login asks for it.
    virtual bool GetQDDLMM() = 0;
    // Off: the local password is dropped (with a remembered one) at the next Save, and the login asks
    // for none. On changes nothing until a password is set.
    virtual void SetQDDLMM(bool on) = 0;
    // 0 when the password keeps the rule (8 to 20 characters of at least two of letters, digits and
    // other signs), else -1 and the reason.
    virtual int CheckPassword(const std::string& password) = 0;
    // Checks the rule and stores the new password at once (a reset needs no Save); an earlier lock
    // ends. -1 when refused or not stored.
    virtual int SetPassword(const std::string& password) = 0;
    // 0 for the right password, -1 for a wrong one (one attempt fewer; the fifth locks), -2 while
    // locked (not checked). A right password gives all attempts back and, with the remember flag on,
    // is remembered for Save.
    virtual int VerifyPassword(const std::string& password) = 0;
    virtual int GetAttemptsLeft() = 0;
    // Seconds until the lock ends, 0 when not locked. A lock that began at a time still to come (the
    // clock was put back) counts as begun now.
    virtual int GetLockSeconds() = 0;

    virtual bool GetRememberPwd() = 0;
    virtual void SetRememberPwd(bool remember) = 0;
    // The remembered password in the clear, for the login field; empty when none is remembered.
    virtual std::string GetLogPwd() = 0;

    virtual std::string GetErrorText() = 0;
};
// An operator's record refused, as the manager and the screens that collect it say it.
inline constexpr const char* kOperatorNameMissingText = "请输入姓名。";
inline constexpr const char* kOperatorJobMissingText = "请选择岗位。";
inline constexpr const char* kOperatorMobileText = "请填写办税人员正确的11位手机号码（只能填写数字）。";
// Five wrong login passwords lock the login.
inline constexpr const char* kLoginLockedText = "抱歉，您的登录密码已输错5次，系统登录将锁定，请5分钟后重试";

}  // namespace kwo
