#pragma once
// The operator manager over the table CZYXXB (one row, CZYID 1).

#include <functional>

#include "framework/core/DateTime.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/corvane/CZYManagerIntf.h"

namespace kwo::corvane {

// What the manager works on; the global services' when not given.
struct CZYContext {
    Ref<IDBMechanism> db;
    Ref<IBaseFuncs> funcs;
    std::string cryptKey;
    std::function<DateTime()> now = [] { return DateTime::Now(); };
};

class TCZYManager : public Implements<TCZYManager, ICZYManager> {
  public:
    TCZYManager() = default;
    explicit TCZYManager(CZYContext context) : context_(std::move(context)) {}

    std::string GetXM() override { return Loaded() ? row_.xm : std::string(); }
    std::string GetSJ() override { return Loaded() ? row_.sj : std::string(); }
    std::string GetGDDH() override { return Loaded() ? row_.gddh : std::string(); }
    std::string GetGW() override { return Loaded() ? row_.gw : std::string(); }
    std::string GetLXDZ() override { return Loaded() ? row_.lxdz : std::string(); }
    void SetXM(const std::string& value) override { Set(row_.xm, value); }
    void SetSJ(const std::string& value) override { Set(row_.sj, value); }
    void SetGDDH(const std::string& value) override { Set(row_.gddh, value); }
    void SetGW(const std::string& value) override { Set(row_.gw, value); }
    void SetLXDZ(const std::string& value) override { Set(row_.lxdz, value); }
    void SetUpdateFlag(int flag) override { updated_ = flag == 1; }
    std::string GetGWList() override;
    int Validate(std::string& field) override;
    int Save() override;

    bool GetQDDLMM() override { return Loaded() && !row_.hash.empty(); }
    void SetQDDLMM(bool on) override;
    int CheckPassword(const std::string& password) override;
    int SetPassword(const std::string& password) override;
    int VerifyPassword(const std::string& password) override;
    int GetAttemptsLeft() override;
    int GetLockSeconds() override;
    bool GetRememberPwd() override { return Loaded() && remember_; }
    void SetRememberPwd(bool remember) override {
        if (Loaded())
            remember_ = remember;
    }
    std::string GetLogPwd() override;
    std::string GetErrorText() override { return error_; }

  private:
    struct Row {
        std::string xm, sj, gddh, gw, lxdz;
        std::string hash, salt;  // hex
        int wrong = 0;           // wrong passwords since the last right one
        std::string lockedAt;    // when the lock began, "yyyy-MM-dd hh:nn:ss"; empty when none
        bool remember = false;
        std::string remembered;  // protected form
    };

    // Reads the row once (an empty row when there is none); false with the reason.
    bool Loaded();
    bool Fail(const std::string& reason) {
        error_ = reason;
        return false;
    }
    void Set(std::string& field, const std::string& value) {
        if (Loaded())
            field = value;
    }
    bool WriteRow(const Row& row);
    bool WriteLock(int wrong, const std::string& lockedAt);
    std::string Hash(const std::string& password, const std::string& saltHex);
    IDBMechanism* Db();
    IBaseFuncs* Funcs();
    std::string Key();

    CZYContext context_;
    bool loaded_ = false;
    Row row_;
    bool remember_ = false;
    bool updated_ = false;
    std::string verified_;  // the right password of this login, while it may still be remembered
    std::string error_;
};

}  // namespace kwo::corvane
