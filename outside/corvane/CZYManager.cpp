#include "outside/corvane/CZYManager.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>

#include "framework/core/HexText.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/corehub/SecretText.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::corvane {

namespace {

constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr const char* kPositions = "财务负责人\n办税人员\n法定代表人\n其他";

std::string Hex(const unsigned char* bytes, size_t n) {
    return HexText(std::string_view(reinterpret_cast<const char*>(bytes), n));
}

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// Equal texts in a time that does not depend on where they differ.
bool SameHash(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

IDBMechanism* TCZYManager::Db() {
    if (!context_.db)
        if (Ref<IGlobalVars> hub = FindService<IGlobalVars>())
            context_.db = hub->GetDBMechanism();
    return context_.db.get();
}

IBaseFuncs* TCZYManager::Funcs() {
    if (!context_.funcs)
        if (Ref<IGlobalVars> hub = FindService<IGlobalVars>())
            context_.funcs = hub->GetBaseFuncs();
    return context_.funcs.get();
}

std::string TCZYManager::Key() {
    if (context_.cryptKey.empty())
        if (Ref<IGlobalVars> hub = FindService<IGlobalVars>())
            context_.cryptKey = hub->GetCryptKey();
    return context_.cryptKey;
}

bool TCZYManager::Loaded() {
    if (loaded_)
        return true;
    try {
        IDBMechanism* db = Db();
        if (!db)
            return Fail(kClientDatabaseUnopenedText);
        std::string error;
        Ref<IDBQuery> q = OpenBound(*db,
                                    "SELECT XM, SJ, GDDH, GW, LXDZ, DLMM, DLMMYZ, CWCS, SDSJ, JZMM, JZMMZ "
                                    "FROM CZYXXB WHERE CZYID = 1",
                                    {}, error);
        if (!q)
            return Fail("读取操作员信息失败：" + error);
        row_ = Row();
        if (!q->IsEof()) {
            Ref<IDBFields> f = q->GetFields();
            auto text = [&](int i) { return f->GetField(i)->AsString(); };
            row_ = {text(0), text(1),        text(2), text(3),
                    text(4), text(5),        text(6), f->GetField(7)->AsInteger(),
                    text(8), text(9) == "1", text(10)};
        }
        remember_ = row_.remember;
        loaded_ = true;
        return true;
    } catch (const std::exception& e) {
        return Fail(std::string("读取操作员信息失败：") + e.what());
    }
}

std::string TCZYManager::GetGWList() {
    return kPositions;
}

int TCZYManager::Validate(std::string& field) {
    field.clear();
    if (!Loaded())
        return -1;
    IBaseFuncs* funcs = Funcs();
    if (Trim(row_.xm).empty()) {
        field = "XM";
        error_ = kOperatorNameMissingText;
    } else if (!funcs || !funcs->IsMobileNo(Trim(row_.sj))) {
        field = "SJ";
        error_ = kOperatorMobileText;
    } else if (Trim(row_.gw).empty()) {
        field = "GW";
        error_ = kOperatorJobMissingText;
    }
    return field.empty() ? 0 : -1;
}

bool TCZYManager::WriteRow(const Row& row) {
    IDBMechanism* db = Db();
    if (!db)
        return Fail(kClientDatabaseUnopenedText);
    std::string error;
    if (!ExecBound(*db,
                   "INSERT OR REPLACE INTO CZYXXB (CZYID, XM, SJ, GDDH, GW, LXDZ, DLMM, DLMMYZ, CWCS, SDSJ, "
                   "JZMM, JZMMZ, "
                   "GXSJ) VALUES (1, :XM, :SJ, :GDDH, :GW, :LXDZ, :DLMM, :DLMMYZ, :CWCS, :SDSJ, :JZMM, "
                   ":JZMMZ, :GXSJ)",
                   {{"XM", row.xm},
                    {"SJ", row.sj},
                    {"GDDH", row.gddh},
                    {"GW", row.gw},
                    {"LXDZ", row.lxdz},
                    {"DLMM", row.hash},
                    {"DLMMYZ", row.salt},
                    {"CWCS", std::to_string(row.wrong)},
                    {"SDSJ", row.lockedAt},
                    {"JZMM", row.remember ? "1" : "0"},
                    {"JZMMZ", row.remembered},
                    {"GXSJ", context_.now().DateTimeText()}},
                   error))
        return Fail("保存操作员信息失败：" + error);
    return true;
}

int TCZYManager::Save() {
    if (!Loaded())
        return -1;
    Row row = row_;
    row.remember = remember_;
    if (!remember_) {
        row.remembered.clear();
    } else if (!verified_.empty()) {
        IBaseFuncs* funcs = Funcs();
        if (!funcs || !ProtectText(*funcs, Key(), verified_, row.remembered)) {
            error_ = "记住密码失败：无法加密密码。";
            return -1;
        }
    }
    if (!WriteRow(row))
        return -1;
    row_ = row;
    updated_ = false;
    return 0;
}

void TCZYManager::SetQDDLMM(bool on) {
    if (on || !Loaded())
        return;
    row_.hash.clear();
    row_.salt.clear();
    row_.remembered.clear();
    remember_ = false;
}

int TCZYManager::CheckPassword(const std::string& password) {
    const size_t n = password.size();
    bool letter = false, digit = false, other = false, printable = true;
    for (unsigned char c : password) {
        letter = letter || std::isalpha(c);
        digit = digit || std::isdigit(c);
        other = other || (std::ispunct(c) != 0);
        printable = printable && c > 32 && c < 127;
    }
    if (n < 8 || n > 20 || !printable || letter + digit + other < 2) {
        error_ = "登录密码须为8-20位，由字母、数字和符号中的至少两种组成。";
        return -1;
    }
    return 0;
}

std::string TCZYManager::Hash(const std::string& password, const std::string& saltHex) {
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()),
                          static_cast<int>(saltHex.size()), kIterations, EVP_sha256(), kHashBytes, out) != 1)
        return {};
    return Hex(out, kHashBytes);
}

int TCZYManager::SetPassword(const std::string& password) {
    if (!Loaded() || CheckPassword(password) != 0)
        return -1;
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, kSaltBytes) != 1) {
        error_ = "生成密码失败。";
        return -1;
    }
    Row row = row_;
    row.salt = Hex(salt, kSaltBytes);
    row.hash = Hash(password, row.salt);
    row.wrong = 0;
    row.lockedAt.clear();
    // A password remembered before no longer opens anything.
    row.remembered.clear();
    if (row.hash.empty()) {
        error_ = "生成密码失败。";
        return -1;
    }
    if (!WriteRow(row))
        return -1;
    row_ = row;
    return 0;
}

bool TCZYManager::WriteLock(int wrong, const std::string& lockedAt) {
    IDBMechanism* db = Db();
    std::string error;
    if (!db || !ExecBound(*db, "UPDATE CZYXXB SET CWCS = :CWCS, SDSJ = :SDSJ WHERE CZYID = 1",
                          {{"CWCS", std::to_string(wrong)}, {"SDSJ", lockedAt}}, error))
        return Fail("保存登录锁定状态失败：" + error);
    row_.wrong = wrong;
    row_.lockedAt = lockedAt;
    return true;
}

int TCZYManager::GetLockSeconds() {
    if (!Loaded() || row_.lockedAt.empty())
        return 0;
    const DateTime now = context_.now();
    std::optional<DateTime> began = DateTime::Parse(row_.lockedAt);
    if (!began || *began > now) {
        // A time that cannot be read or lies ahead: the lock runs from now.
        WriteLock(row_.wrong, now.DateTimeText());
        return kLockSeconds;
    }
    const int64_t elapsed = (now.Millis() - began->Millis()) / 1000;
    if (elapsed >= kLockSeconds) {
        WriteLock(0, std::string());
        return 0;
    }
    return static_cast<int>(kLockSeconds - elapsed);
}

int TCZYManager::GetAttemptsLeft() {
    if (GetLockSeconds() > 0)
        return 0;
    return std::max(0, kAttempts - row_.wrong);
}

int TCZYManager::VerifyPassword(const std::string& password) {
    verified_.clear();
    if (!Loaded())
        return -1;
    if (GetLockSeconds() > 0) {
        error_ = kLoginLockedText;
        return -2;
    }
    if (!row_.hash.empty() && SameHash(Hash(password, row_.salt), row_.hash)) {
        if (row_.wrong != 0)
            WriteLock(0, std::string());
        verified_ = password;
        return 0;
    }
    const int wrong = row_.wrong + 1;
    WriteLock(wrong, wrong >= kAttempts ? context_.now().DateTimeText() : std::string());
    error_ = "密码错误！";
    return -1;
}

std::string TCZYManager::GetLogPwd() {
    if (!Loaded() || !row_.remember || row_.remembered.empty())
        return {};
    std::string plain;
    IBaseFuncs* funcs = Funcs();
    return funcs && RevealText(*funcs, Key(), row_.remembered, plain) ? plain : std::string();
}

}  // namespace kwo::corvane
