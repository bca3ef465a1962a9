#include "outside/corvane/IdentityVerification.h"

#include <nlohmann/json.hpp>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/corvane/BureauService.h"

namespace kwo::corvane {

namespace {

std::string Text(const nlohmann::json& j, const char* name) {
    return j.is_object() && j.contains(name) && j[name].is_string() ? j[name].get<std::string>()
                                                                    : std::string();
}

TIdentityParam* Own(IIdentityParam* param) {
    return dynamic_cast<TIdentityParam*>(param);
}

}  // namespace

std::string TIdentityParam::GetQRText() {
    std::lock_guard lock(mutex_);
    return codeText_;
}

void TIdentityParam::SetAccount(const std::string& account) {
    std::lock_guard lock(mutex_);
    account_ = account;
}

void TIdentityParam::SetPassword(const std::string& password) {
    std::lock_guard lock(mutex_);
    password_ = password;
}

void TIdentityParam::SetCode(const std::string& id, const std::string& text) {
    std::lock_guard lock(mutex_);
    codeId_ = id;
    codeText_ = text;
}

std::string TIdentityParam::CodeId() {
    std::lock_guard lock(mutex_);
    return codeId_;
}

std::string TIdentityParam::Account() {
    std::lock_guard lock(mutex_);
    return account_;
}

std::string TIdentityParam::Password() {
    std::lock_guard lock(mutex_);
    return password_;
}

int TIdentityVerification::GetLoginMode() {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    Ref<ISysConfig> sys = hub ? hub->GetSysConfig() : nullptr;
    const std::string mode = sys ? sys->ReadValue("SysConfig", "LoginMode", "2") : "2";
    return mode == "0" || mode == "1" ? std::stoi(mode) : 2;
}

void TIdentityVerification::SetError(const std::string& text) {
    std::lock_guard lock(mutex_);
    error_ = text;
}

std::string TIdentityVerification::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

void TIdentityVerification::SetLocalLogined() {
    localLogined_ = true;
}

int TIdentityVerification::Post(const std::string& service, const std::string& body, std::string& data) {
    std::string error;
    const int result = PostBureauService(service, body, data, error);
    SetError(error);
    return result;
}

int TIdentityVerification::Login(IIdentityParam* param, IProgressView*) {
    TraceScope trace("TIdentityVerification.Login");
    TIdentityParam* own = Own(param);
    if (!own) {
        SetError("登录参数无效。");
        return -1;
    }
    if (own->Account().empty() || own->Password().empty()) {
        SetError("请输入账号和密码。");
        return -1;
    }
    std::string data;
    const int result =
        Post("DL01", nlohmann::json({{"zh", own->Account()}, {"mm", own->Password()}}).dump(), data);
    if (result != 0)
        return result;
    if (Text(nlohmann::json::parse(data, nullptr, false), "token").empty()) {
        SetError("税务机关返回的登录信息不完整。");
        return -1;
    }
    return 0;
}

bool TIdentityVerification::AcquireQRCode(IIdentityParam* param) {
    TraceScope trace("TIdentityVerification.AcquireQRCode");
    TIdentityParam* own = Own(param);
    std::string data;
    if (!own || Post("DL02", "{}", data) != 0)
        return false;
    const nlohmann::json code = nlohmann::json::parse(data, nullptr, false);
    if (Text(code, "ewmid").empty() || Text(code, "ewmnr").empty()) {
        SetError("税务机关返回的二维码信息不完整。");
        return false;
    }
    own->SetCode(Text(code, "ewmid"), Text(code, "ewmnr"));
    return true;
}

int TIdentityVerification::QueryQRCode(IIdentityParam* param) {
    TIdentityParam* own = Own(param);
    std::string data;
    if (!own || own->CodeId().empty()) {
        SetError("尚未获取二维码。");
        return -1;
    }
    if (Post("DL03", nlohmann::json({{"ewmid", own->CodeId()}}).dump(), data) != 0)
        return -1;
    const std::string state = Text(nlohmann::json::parse(data, nullptr, false), "zt");
    if (state == "0" || state == "1" || state == "2" || state == "3")
        return std::stoi(state);
    SetError("税务机关返回的二维码状态无效。");
    return -1;
}

}  // namespace kwo::corvane
