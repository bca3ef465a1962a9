#include "hub/netmanagers/CAManager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "framework/core/ClerkMessage.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/NetIntf.h"
#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "hub/netmanagers/BureauCrypt.h"
#include "transport/BureauScheme.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

constexpr const char* kNoKind = "加密类型没有设置！";
constexpr const char* kEncryptFailed = "系统异常，加密失败！";
constexpr const char* kWeakPassword =
    "您的新密码过于简单，必须为8-20位的数字与字母的组合，且字母必须包含有大、小写。";
constexpr const char* kTokenFault = "令牌验证异常，请联系服务提供商。";
constexpr const char* kSHCAKind = "0013";

// The attribute, else the child element, of a CRYPT entry (both forms are in use).
std::string CryptValue(const pugi::xml_node& node, const char* name) {
    if (pugi::xml_attribute a = node.attribute(name))
        return std::string(Trim(a.as_string()));
    return std::string(Trim(node.child(name).text().as_string()));
}

std::string Text(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

std::string AgentNsrsbh(IKjywrInfo& agent) {
    return agent.GetNSRSBH().empty() ? agent.GetKJYWRBM() : agent.GetNSRSBH();
}

// The body every declaration-password service starts with: the agent's registration number and a new
// serial of the request.
bool PasswordBody(IGlobalVars& hub, json& body, std::string& message) {
    Ref<IKjywrInfo> agent = hub.GetKjywrInfo();
    Ref<IBaseFuncs> base = hub.GetBaseFuncs();
    if (!agent || !base) {
        message = hub.GetErrorInfo()->GetErrorMsg();
        return false;
    }
    body = {{"djxh", agent->GetDJXH()}, {"yblsh", base->NewUniqueID()}};
    return true;
}

}  // namespace

TCAManager::~TCAManager() {
    UnloadPlugin();
}

void TCAManager::UnloadPlugin() {
    if (plugin_)
        plugin_->FinalCrypt();
    plugin_ = nullptr;
    kind_.clear();
}

bool TCAManager::LoadPlugin(const std::string& kind, std::string& message) {
    Ref<ISubAppInfo> app = hub_.GetSubAppInfo();
    if (!app) {
        message = hub_.GetErrorInfo()->GetErrorMsg();
        return false;
    }
    std::string file = app->GetConfigsPath() + "cryptConfig.xml";
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) {
        message = kIllegalCryptConfigText;
        return false;
    }
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element || !EqualsNoCase(node.name(), "CRYPT") ||
            CryptValue(node, "NAME") != kind)
            continue;
        std::string lib = CryptValue(node, "LIB");
        Ref<ICryptPlugin> plugin;
        if (lib.empty() || EqualsNoCase(lib, "builtin")) {
            plugin = new TBureauCrypt;
        } else if (IServiceFactory* f = GetServiceFactory()) {
            void* p = nullptr;
            if (f->CreateService(lib, ICryptPlugin::IID, &p) && p)
                plugin = Ref<ICryptPlugin>::Adopt(static_cast<ICryptPlugin*>(p));
        }
        if (!plugin) {
            message = "申报认证方式[" + kind + "]的加密组件[" + lib + "]不可用。";
            return false;
        }
        if (!plugin->InitCrypt(kind, message))
            return false;
        plugin_ = plugin;
        kind_ = kind;
        return true;
    }
    message = "cryptConfig.xml中没有申报认证方式[" + kind + "]。";
    return false;
}

std::string AgentCryptType(IGlobalVars& hub) {
    Ref<IKjywrInfo> agent = hub.GetKjywrInfo();
    Ref<IUserConfig> config = agent ? hub.GetUserConfig() : Ref<IUserConfig>();
    return config ? std::string(Trim(config->ReadValue(agent->GetKJYWRBM(), "cryptType", ""))) : "";
}

bool ProveAgentPassword(IGlobalVars& hub, const std::string& folder, std::string& message) {
    message.clear();
    Ref<ICAManager> ca = hub.GetCAManager();
    if (!ca || AgentCryptType(hub) != "0006" || !ca->GetProvedPasswordDigest().empty())
        return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path scratch = fs::path(folder) / "proof.txt", sealed = fs::path(folder) / "proof.sealed";
    std::ofstream(scratch) << "proof";
    const bool ok = ca->Encrypt(scratch.string(), sealed.string(), message);
    fs::remove(scratch, ec);
    fs::remove(sealed, ec);
    if (HasInternalMarker(message))
        message.clear();
    else if (!ok && message.empty())
        message = "申报密码未经校验。";
    // Sealed without a check (the filer's identity already verified): the bureau says what it lacks.
    return ok;
}

std::string TCAManager::GetCurrentCrypt() {
    const std::string kind = AgentCryptType(hub_);
    if (kind == kind_ && plugin_)
        return kind_;
    UnloadPlugin();
    if (kind.empty())
        return {};
    std::string message;
    if (!LoadPlugin(kind, message)) {
        TraceError("[TCAManager.GetCurrentCrypt]" + message);
        UnloadPlugin();
        return {};
    }
    return kind_;
}

bool TCAManager::Encrypt(const std::string& source, const std::string& target, std::string& message) {
    message.clear();
    if (GetCurrentCrypt().empty()) {
        message = kNoKind;
        return false;
    }
    try {
        if (plugin_->Encrypt(source, target, encryptKind_, message))
            return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TCAManager.Encrypt]") + e.what());
    }
    if (message.empty())
        message = kEncryptFailed;
    return false;
}

int TCAManager::PostJson(const std::string& code, const std::string& body, std::string& data,
                         std::string& message) {
    Ref<IWireLink> link = hub_.GetWireLinkJson();
    Ref<INetInfo> request = link ? link->NewNetInfo(code) : Ref<INetInfo>();
    if (!request) {
        message = link ? link->GetErrorInfo()->GetErrorMsg() : hub_.GetErrorInfo()->GetErrorMsg();
        return -1;
    }
    request->SetRequestData(body);
    int result = link->HttpPost(request.get());
    if (result != 0) {
        message = link->GetErrorInfo()->GetErrorMsg();
        return result;
    }
    json answer = json::parse(request->GetResponseData(), nullptr, false);
    data = answer.is_object() && answer.contains("data") ? answer["data"].dump() : "null";
    return 0;
}

bool TCAManager::CheckToken(IProgressView* view, std::string& message) {
    TraceScope trace("TCAManager.CheckToken");
    message.clear();
    try {
        if (!token_.empty() && std::chrono::steady_clock::now() < tokenExpiry_)
            return true;
        if (view)
            view->SetText("正在准备安全验证，请稍候...");
        Ref<IKjywrInfo> agent = hub_.GetKjywrInfo();
        Ref<IBaseFuncs> base = hub_.GetBaseFuncs();
        if (!agent || !base) {
            message = kTokenFault;
            return false;
        }
        std::string kind = GetCurrentCrypt();
        std::string certData, reason;
        if (plugin_ && !plugin_->GetCertData(certData, reason)) {
            message = reason.empty() ? kTokenFault : reason;
            return false;
        }
        json body = {{"djxh", agent->GetDJXH()},
                     {"nsrsbh", AgentNsrsbh(*agent)},
                     {"yblsh", base->NewUniqueID()},
                     {"rzfs", kind},
                     {"zsxx", certData},
                     {"dtm", dynamicCode_}};
        if (view)
            view->SetText("正在进行安全验证，请稍候...");
        std::string data;
        if (PostJson("J119", body.dump(), data, message) != 0)
            return false;
        json answer = json::parse(data, nullptr, false);
        std::string token = answer.is_object() ? answer.value("token", "") : "";
        if (token.empty()) {
            message = kTokenFault;
            return false;
        }
        int seconds = answer.is_object() && answer.contains("yxq") && answer["yxq"].is_number_integer()
                          ? answer["yxq"].get<int>()
                          : 1800;
        // The security check's token is not the session of a confirmed one-time code (J041): kept as
        // that, it would let the one-time code plug-in seal a declaration without asking for the code.
        token_ = token;
        tokenExpiry_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        message = kTokenFault;
        return false;
    }
}

int TCAManager::BuildSFPZRequest(const std::string& params, const std::string& businessXml,
                                 const std::string& extendJson, std::string& out) {
    try {
        Ref<IKjywrInfo> agent = hub_.GetKjywrInfo();
        Ref<IBaseFuncs> base = hub_.GetBaseFuncs();
        if (!agent || !base) {
            out = hub_.GetErrorInfo()->GetErrorMsg();
            return -1;
        }
        json request = json::object();
        if (!Trim(extendJson).empty()) {
            request = json::parse(extendJson, nullptr, false);
            if (!request.is_object()) {
                out = "身份凭证请求的扩展内容不是JSON对象。";
                return -1;
            }
        }
        std::string sealed;
        if (!base->EncryptText(businessXml, 0, hub_.GetCryptKey(), sealed)) {
            out = "加密失败。";
            return -1;
        }
        request["yblsh"] = GetParamValue(params, "YBLSH");
        request["djxh"] = agent->GetDJXH();
        request["rzfs"] = "9999";
        request["data"] = EncodeBase64Line(businessXml);
        request["cafile"] = EncodeBase64Line(sealed);
        if (GetCAKind() == kSHCAKind) {
            IServiceFactory* f = GetServiceFactory();
            Ref<ISHCAManager> sh = f ? f->Find<ISHCAManager>() : Ref<ISHCAManager>();
            if (!sh && f)
                sh = f->Create<ISHCAManager>();
            std::string serial;
            if (!sh || !sh->GetCANumber(serial)) {
                out = sh ? sh->GetErrorInfo()->GetErrorMsg() : kNoCertDriverText;
                return -1;
            }
            request["caxlh"] = serial;
        }
        out = request.dump();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TCAManager.BuildSFPZRequest]") + e.what());
        out = "加密失败。";
        return -1;
    }
}

int TCAManager::BuildSFPZRequest(int, IInterface*, std::string& message) {
    Ref<IBaseFuncs> base = hub_.GetBaseFuncs();
    if (!base) {
        message = hub_.GetErrorInfo()->GetErrorMsg();
        return -1;
    }
    return BuildSFPZRequest(SetParamValue("", "YBLSH", base->NewUniqueID()), "", "", message);
}

int TCAManager::CheckSBMMRule(const std::string& password, std::string& message) {
    message.clear();
    std::optional<size_t> bytes = GbkLength(password);
    bool digit = false, lower = false, upper = false;
    for (char c : password) {
        digit |= c >= '0' && c <= '9';
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
    }
    if (!bytes || *bytes < 8 || *bytes > 20 || !digit || !lower || !upper) {
        message = kWeakPassword;
        return -1;
    }
    return 0;
}

int TCAManager::CheckSFSZSBMM(bool& isSet, std::string& message, int) {
    isSet = false;
    message.clear();
    json body;
    if (!PasswordBody(hub_, body, message))
        return -1;
    std::string data;
    if (PostJson("J030", body.dump(), data, message) != 0)
        return -1;
    json answer = json::parse(data, nullptr, false);
    isSet = answer.is_object() && answer.contains("mmzt") && Text(answer["mmzt"]) == "1";
    return 0;
}

int TCAManager::ChangeSBMM(const std::string& oldPassword, const std::string& newPassword, int,
                           std::string& message) {
    message.clear();
    json body;
    if (!PasswordBody(hub_, body, message))
        return -1;
    body["oldsbmm"] = oldPassword.empty() ? "" : bureau::Md5Hex(oldPassword);
    body["newsbmm"] = bureau::Md5Hex(newPassword);
    std::string data;
    const int result = PostJson("J031", body.dump(), data, message);
    if (result == 0)
        provedDigests_[body["djxh"].get<std::string>()] = body["newsbmm"].get<std::string>();
    return result;
}

std::string TCAManager::GetProvedPasswordDigest() {
    Ref<IKjywrInfo> agent = hub_.GetKjywrInfo();
    const auto it = agent ? provedDigests_.find(agent->GetDJXH()) : provedDigests_.end();
    return it == provedDigests_.end() ? std::string() : it->second;
}

int TCAManager::VerifySbmm(const std::string& password, std::string& message) {
    message.clear();
    json body;
    if (!PasswordBody(hub_, body, message))
        return -1;
    body["sbmm"] = bureau::Md5Hex(password);
    std::string data;
    if (PostJson("J032", body.dump(), data, message) != 0)
        return -1;
    json answer = json::parse(data, nullptr, false);
    std::string result = answer.is_object() && answer.contains("jyjg") ? Text(answer["jyjg"]) : "";
    const std::string djxh = body["djxh"].get<std::string>();
    provedDigests_.erase(djxh);
    if (result == "0") {
        provedDigests_[djxh] = body["sbmm"].get<std::string>();
        return 0;
    }
    if (result == "2") {
        message = kTemporaryPasswordText;
        return 3;
    }
    message = answer.is_object() && answer.contains("msg") ? Text(answer["msg"]) : "申报密码错误";
    return 2;
}

bool TCAManager::SelectRevenueFile(std::string& path, std::string& displayName, std::string& message) {
    if (!GetCurrentCrypt().empty() && plugin_ && plugin_->HasSelectRevenueFile())
        return plugin_->SelectRevenueFile(path, displayName, message);
    Ref<IUIService> ui = hub_.GetUIService();
    if (!ui) {
        message = hub_.GetErrorInfo()->GetErrorMsg();
        return false;
    }
    std::string file = path;
    if (!ui->OpenFileDialog(file, "选择配置表信息导入文件", 0, "ZIP文件|*.zip"))
        return false;
    path = file;
    displayName = file;
    return true;
}

}  // namespace kwo
