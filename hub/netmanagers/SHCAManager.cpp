#include "hub/netmanagers/SHCAManager.h"

#include <chrono>
#include <functional>

#include <nlohmann/json.hpp>

#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/corehub/SecretText.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

TSHCAManager::TSHCAManager() : error_(new TErrorInfo) {}

IGlobalVars* TSHCAManager::Hub() {
    IServiceFactory* f = GetServiceFactory();
    if (!f)
        return nullptr;
    Ref<IGlobalVars> hub = f->Find<IGlobalVars>();
    return hub.get();  // the factory keeps the hub alive
}

int TSHCAManager::Fail(int code, const std::string& message) {
    error_->SetError(code, message);
    return -1;
}

void TSHCAManager::Succeed() {
    error_->SetErrorCode(0);
    error_->SetErrorMsg("");
}

Ref<ICertDevice> TSHCAManager::Device() {
    if (device_)
        return device_;
    IServiceFactory* f = GetServiceFactory();
    Ref<ICertDevice> device = f ? f->Create<ICertDevice>() : Ref<ICertDevice>();
    if (!device) {
        Fail(kNoCertDriver, kNoCertDriverText);
        return {};
    }
    std::string message;
    if (int code = device->Open(message); code != 0) {
        Fail(code, message.empty() ? "CA证书初始化失败。" : message);
        return {};
    }
    device_ = device;
    return device_;
}

int TSHCAManager::VeryPassWord(const std::string& password) {
    verified_.clear();
    Ref<ICertDevice> device = Device();
    if (!device)
        return -1;
    std::string message;
    if (int code = device->VerifyPin(password, message); code != 0)
        return Fail(code, message.empty() ? kWrongCertPinText : message);
    verified_ = password;
    Ref<IKjywrInfo> agent = Hub() ? Hub()->GetKjywrInfo() : Ref<IKjywrInfo>();
    verifiedAgent_ = agent ? agent->GetKJYWRID() : -1;
    Succeed();
    return 0;
}

bool TSHCAManager::SavePassWord() {
    IGlobalVars* hub = Hub();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
    if (!agent || verified_.empty() || verifiedAgent_ != agent->GetKJYWRID())
        return Fail(1, "CA证书密码尚未验证通过，不能保存。") == 0;
    Ref<IBaseFuncs> base = hub->GetBaseFuncs();
    std::string sealed;
    if (!base || !ProtectText(*base, hub->GetCryptKey(), verified_, sealed))
        return Fail(1, "CA证书密码加密失败，不能保存。") == 0;
    Ref<IDBMechanism> db = hub->GetDBMechanism();
    if (!db)
        return Fail(1, hub->GetErrorInfo()->GetErrorMsg()) == 0;
    Ref<IDBCommand> cmd = db->NewCommand();
    cmd->SetSQL("INSERT OR REPLACE INTO SHCAXXB (KJYWRID, CAMM, GXSJ) VALUES (:KJYWRID, :CAMM, :GXSJ)");
    Ref<IDBParamList> params = cmd->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(agent->GetKJYWRID());
    params->ParamByName("CAMM")->SetAsString(sealed);
    params->ParamByName("GXSJ")->SetAsString(DateTime::Now().DateTimeText());
    if (!cmd->Execute())
        return Fail(1, "保存CA证书密码失败：" + cmd->GetLastErrorText()) == 0;
    Succeed();
    return true;
}

std::string TSHCAManager::GetSavedPassWord() {
    IGlobalVars* hub = Hub();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
    Ref<IDBMechanism> db = agent ? hub->GetDBMechanism() : Ref<IDBMechanism>();
    Ref<IBaseFuncs> base = db ? hub->GetBaseFuncs() : Ref<IBaseFuncs>();
    if (!base)
        return {};
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT CAMM FROM SHCAXXB WHERE KJYWRID=:KJYWRID");
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent->GetKJYWRID());
    if (!query->Open() || query->IsEof())
        return {};
    std::string plain;
    // A changed or foreign value opens to nothing rather than to a wrong password.
    return RevealText(*base, hub->GetCryptKey(), query->GetFields()->GetField(0)->AsString(), plain) ? plain
                                                                                                     : "";
}

bool TSHCAManager::IsRemember() {
    IGlobalVars* hub = Hub();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
    Ref<IUserConfig> config = agent ? hub->GetUserConfig() : Ref<IUserConfig>();
    return config &&
           config->ReadValue("SysConfig", "SHCARember" + std::to_string(agent->GetKJYWRID()), "0") == "1";
}

bool TSHCAManager::Read(const std::function<int(ICertDevice&, std::string&)>& read, const char* failed) {
    Ref<ICertDevice> device = Device();
    if (!device)
        return false;
    std::string message;
    if (int code = read(*device, message); code != 0) {
        Fail(code, message.empty() ? failed : message);
        return false;
    }
    Succeed();
    return true;
}

bool TSHCAManager::GetCANumber(std::string& serial) {
    serial.clear();
    return Read([&](ICertDevice& d, std::string& message) { return d.ReadSerial(serial, message); },
                "读取CA证书序列号失败。");
}

bool TSHCAManager::ValidTo(std::time_t& notAfter) {
    return Read([&](ICertDevice& d, std::string& message) { return d.ReadValidTo(notAfter, message); },
                "读取CA证书有效期失败。");
}

bool TSHCAManager::GetExpiryWarningDue() {
    std::time_t notAfter = 0;
    if (!ValidTo(notAfter))
        return false;
    const auto left = std::chrono::system_clock::from_time_t(notAfter) - std::chrono::system_clock::now();
    return left < std::chrono::days(kExpiryWarningDays);
}

std::string TSHCAManager::GetExpiryWarning() {
    std::time_t notAfter = 0;
    std::tm local{};
    if (!ValidTo(notAfter) || !localtime_r(&notAfter, &local))
        return {};
    char day[16];
    return std::strftime(day, sizeof day, "%Y%m%d", &local) == 8 ? std::string(day) : std::string();
}

bool TSHCAManager::IdentifyVerify(IKjywrInfo* agent, int) {
    if (!agent)
        return Fail(1, kEmptyAgentInfoText) == 0;
    identityVerified_ = false;
    std::string serial;
    if (!GetCANumber(serial))
        return false;
    // The bureau knows which certificate is the agent's: it answers the certificate kind's token only
    // for that certificate's serial number.
    IGlobalVars* hub = Hub();
    Ref<IWireLink> link = hub ? hub->GetWireLinkJson() : Ref<IWireLink>();
    Ref<IBaseFuncs> base = hub ? hub->GetBaseFuncs() : Ref<IBaseFuncs>();
    Ref<INetInfo> request = link && base ? link->NewNetInfo("J119") : Ref<INetInfo>();
    if (!request)
        return Fail(1, "CA证书身份验证失败：未能创建网络通讯接口。") == 0;
    const std::string nsrsbh = agent->GetNSRSBH().empty() ? agent->GetKJYWRBM() : agent->GetNSRSBH();
    request->SetRequestData(nlohmann::json{
        {"djxh", agent->GetDJXH()},
        {"nsrsbh", nsrsbh},
        {"yblsh", base->NewUniqueID()},
        {"rzfs", "0013"},
        {"zsxx", serial},
        {"dtm", ""}}.dump());
    if (link->HttpPost(request.get()) != 0) {
        const std::string reason = link->GetErrorInfo()->GetErrorMsg();
        return Fail(1, "CA证书身份验证失败：" + (reason.empty() ? std::string("网络异常。") : reason)) == 0;
    }
    const nlohmann::json answer = nlohmann::json::parse(request->GetResponseData(), nullptr, false);
    const nlohmann::json* data = answer.is_object() && answer.contains("data") ? &answer["data"] : nullptr;
    if (!data || !data->is_object() || !data->contains("token") || !(*data)["token"].is_string() ||
        (*data)["token"].get<std::string>().empty())
        return Fail(1, "CA证书身份验证失败：税务机关没有确认当前CA证书。") == 0;
    identityVerified_ = true;
    Succeed();
    return true;
}

int TSHCAManager::SecurityCheckWhenRegiste(IKjywrInfo* agent, const std::string& password,
                                           IProgressView* view) {
    Ref<IProgressView> own;
    if (!view) {
        own = new TDefaultProgressView;
        view = own.get();
    }
    view->Start("正在校验CA密码，请稍候...", 100, "进度");
    int result = !agent ? Fail(1, kEmptyAgentInfoText) : VeryPassWord(password);
    view->Finish();
    return result == 0 ? 0 : -1;
}

int TSHCAManager::SecurityCheck(IKjywrInfo* agent, IProgressView*) {
    if (!agent)
        return Fail(1, kEmptyAgentInfoText);
    if (!Device())
        return -1;
    std::string password = IsRemember() ? GetSavedPassWord() : std::string();
    if (password.empty() && viewer_ && viewer_->ShowViewer(agent, password) != 0)
        return Fail(1, kPasswordCancelledText);
    if (VeryPassWord(password) != 0)
        return -1;
    return IdentifyVerify(agent, 0) ? 0 : -1;
}

}  // namespace kwo
