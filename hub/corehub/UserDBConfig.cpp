#include "hub/corehub/UserDBConfig.h"

#include "framework/corehub/SecretText.h"
#include "framework/corehub/UserDBConfigIntf.h"
#include "framework/module/Trace.h"
#include "hub/corehub/SysConfig.h"

namespace kwo {

namespace {

constexpr const char* kSFSZSBMM = "SFSZSBMM";
constexpr const char* kSFJZSBMM = "SFJZSBMM";
constexpr const char* kSBMMPWD = "SBMMPWD";

void BindRow(IDBParamList& params, int kjywrid, const std::string& pzmc) {
    params.ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params.ParamByName("PZMC")->SetAsString(pzmc);
}

}  // namespace

bool TUserDBConfig::Fail(const std::string& message) {
    errorMsg_ = message;
    TraceError("[TUserDBConfig]" + message);
    return false;
}

std::string TUserDBConfig::ReadConfig(int kjywrid, const std::string& pzmc, const std::string& fallback) {
    std::string error;
    Ref<IDBMechanism> db = hub_->Database(error);
    if (!db) {
        Fail(error);
        return fallback;
    }
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT PZVALUE FROM USERPZB WHERE KJYWRID=:KJYWRID AND PZMC=:PZMC");
    BindRow(*query->GetParams(), kjywrid, pzmc);
    if (!query->Open()) {
        Fail("读取用户配置[" + pzmc + "]失败：" + query->GetLastErrorText());
        return fallback;
    }
    return query->IsEof() ? fallback : query->GetFields()->GetField(0)->AsString();
}

bool TUserDBConfig::WriteConfig(int kjywrid, const std::string& pzmc, const std::string& pzms,
                                const std::string& pzlx, const std::string& value) {
    std::string error;
    Ref<IDBMechanism> db = hub_->Database(error);
    if (!db)
        return Fail(error);
    const std::string failure = "保存用户配置[" + pzmc + "]失败：";
    if (!db->BeginTrans())
        return Fail(failure + db->GetLastErrorText());
    bool ok = false;
    // A statement over the whole row, run: |ok| and |error| say how it went.
    auto run = [&](const char* sql) {
        Ref<IDBCommand> command = db->NewCommand();
        command->SetSQL(sql);
        Ref<IDBParamList> params = command->GetParams();
        BindRow(*params, kjywrid, pzmc);
        params->ParamByName("PZMS")->SetAsString(pzms);
        params->ParamByName("PZLX")->SetAsString(pzlx);
        params->ParamByName("PZVALUE")->SetAsString(value);
        ok = command->Execute();
        error = ok ? "" : command->GetLastErrorText();
        return command;
    };
    Ref<IDBCommand> update = run(
        "UPDATE USERPZB SET PZMS=:PZMS, PZLX=:PZLX, PZVALUE=:PZVALUE WHERE KJYWRID=:KJYWRID AND PZMC=:PZMC");
    if (ok && update->GetRowsAffected() == 0)
        run("INSERT INTO USERPZB (KJYWRID, PZMC, PZMS, PZLX, PZVALUE) "
            "VALUES (:KJYWRID, :PZMC, :PZMS, :PZLX, :PZVALUE)");
    if (!ok) {
        db->RollbackTrans();
        return Fail(failure + error);
    }
    if (!db->CommitTrans())
        return Fail(failure + db->GetLastErrorText());
    errorMsg_.clear();
    return true;
}

bool TUserDBConfig::GetSFSZSBMM() {
    return SettingIsTrue(ReadConfig(AgentId(), kSFSZSBMM, "0"));
}

bool TUserDBConfig::SetSFSZSBMM(bool value) {
    return WriteConfig(AgentId(), kSFSZSBMM, "是否已设置申报密码", "0", value ? "1" : "0");
}

bool TUserDBConfig::GetSFJZSBMM() {
    return SettingIsTrue(ReadConfig(AgentId(), kSFJZSBMM, "0"));
}

bool TUserDBConfig::SetSFJZSBMM(bool value) {
    return WriteConfig(AgentId(), kSFJZSBMM, kRememberPasswordSettingName, "0", value ? "1" : "0");
}

std::string TUserDBConfig::GetSBMMPWD() {
    std::string stored = ReadConfig(AgentId(), kSBMMPWD, "");
    if (stored.empty())
        return {};
    Ref<IBaseFuncs> funcs = HubContext::BaseFuncs();
    std::string password;
    if (!funcs || !RevealText(*funcs, cryptKey_, stored, password)) {
        Fail("记住的申报密码无法读取，请重新输入。");
        return {};
    }
    return password;
}

bool TUserDBConfig::SetSBMMPWD(const std::string& password) {
    std::string stored;
    if (!password.empty()) {
        Ref<IBaseFuncs> funcs = HubContext::BaseFuncs();
        if (!funcs || !ProtectText(*funcs, cryptKey_, password, stored))
            return Fail("申报密码加密失败，未保存。");
    }
    return WriteConfig(AgentId(), kSBMMPWD, "申报密码", "2", stored);
}

}  // namespace kwo
