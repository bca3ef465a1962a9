#include "integration/hostfactory/PlatformProxyManager.h"

#include <pugixml.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "integration/crypto/FileDES.h"
#include "integration/crypto/PayrollKeys.h"
#include "integration/crypto/RSAOpenSSL.h"
#include "platform/ProxyParams.h"

namespace kwo::payroll {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCode = "KWOKHD";

}  // namespace

TPlatformProxyManager::TPlatformProxyManager(fs::path installRoot) : installRoot_(std::move(installRoot)) {}

fs::path TPlatformProxyManager::SubAppFolder() const {
    return installRoot_ / "AppModules" / kCode / "";
}
fs::path TPlatformProxyManager::StaticConfigFile() const {
    return StaticSettingsFile(installRoot_);
}
fs::path TPlatformProxyManager::CommunicationFile() const {
    return SubAppFolder() / "AppComs/Net/MainCommunication.ncc";
}
fs::path TPlatformProxyManager::SubAppDescriptionFile() const {
    return installRoot_ / "AppComs/Main" / (std::string(kCode) + "AppComs.app");
}

std::string TPlatformProxyManager::StaticInfo(const std::string& key) {
    std::error_code ec;
    if (!fs::exists(StaticConfigFile(), ec))
        return {};
    try {
        return GetBaseFuncs()->ReadIniValue(StaticConfigFile().string(), "StaticInfo", key, "");
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return {};
    }
}

std::string TPlatformProxyManager::GetXZQHDM() {
    std::string area = StaticInfo("areaCode");
    while (area.size() < 4)
        area += '0';
    return area;
}

std::string TPlatformProxyManager::GetQYID() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? std::to_string(agent->GetKJYWRID()) : std::string();
}

std::string TPlatformProxyManager::GetKJYWRBM() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRBM() : std::string();
}

bool TPlatformProxyManager::GetHttpServerInfo(std::string& serverIP, std::string& serverAction, int& port,
                                              int& timeOut, const std::string&) {
    TraceScope trace("TStageBridge.GetHttpServerInfo");
    try {
        pugi::xml_document doc;
        if (!doc.load_file(CommunicationFile().c_str()))
            return true;
        pugi::xml_node communication = doc.document_element().child("COMMUNICATIONS").child("COMMUNICATION");
        if (!communication)
            return true;
        if (pugi::xml_node t = communication.child("TIMEOUT"))
            timeOut = t.text().as_int(timeOut);
        pugi::xml_node server = communication.child("SERVERS").child("SERVER");
        if (pugi::xml_node n = server.child("SERVERIP"))
            serverIP = n.text().get();
        if (pugi::xml_node n = server.child("SERVERACTION"))
            serverAction = n.text().get();
        if (pugi::xml_node n = server.child("PORT"))
            port = n.text().as_int(port);
    } catch (const std::exception& e) {
        TraceError(std::string("[TStageBridge.GetHttpServerInfo]") + e.what());
    }
    return true;
}

Ref<IProxyParams> TPlatformProxyManager::GetProxyParams(const std::string& section, const std::string&) {
    const std::string file = stage::DefaultProxyFile();
    std::error_code ec;
    if (!fs::exists(file, ec))
        return {};
    stage::TProxyInfor info;
    stage::ReadProxyInfor(section.empty() ? "PortalNetWork" : section, file, info);
    return Ref<IProxyParams>(new stage::TProxyParamsImpl(std::move(info)));
}

std::string TPlatformProxyManager::GetCryptType() {
    try {
        Ref<IUserConfig> config = GetUserConfig();
        std::string type = config->ReadValue(GetKJYWRBM(), "cryptType", "");
        if (type.empty())
            type = config->ReadValue("Crypt", "cryptType", "");
        return type;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return {};
    }
}

bool TPlatformProxyManager::CheckSubAppCanUse(const std::string& code) {
    return code.empty() || code == kCode;
}

std::string TPlatformProxyManager::GetSubAppPath(const std::string& code) {
    return code == "57" ? installRoot_.string() : SubAppFolder().string();
}

std::string TPlatformProxyManager::GetSubAppVersion(const std::string&) {
    if (!version_.empty())
        return version_;
    std::string text = ReadFileOrEmpty(SubAppDescriptionFile().string());
    // The project ships the description readable; an installation may still carry the checked form.
    if (!text.empty() && text.front() != '<' && text.compare(0, 3, "\xEF\xBB\xBF") != 0) {
        std::string plain;
        if (DecryptCheckedText(text, ConfigFileKey(), plain) != ctOk)
            return {};
        text = std::move(plain);
    }
    pugi::xml_document doc;
    if (text.empty() || !doc.load_buffer(text.data(), text.size()))
        return {};
    version_ = doc.document_element().child("SUBAPP").child("VERSION").text().get();
    return version_;
}

std::string TPlatformProxyManager::GetSubAppDBConfigFile(const std::string&) {
    return (SubAppFolder() / "AppComs/DB" / (std::string(kCode) + "DB.dbc")).string();
}
std::string TPlatformProxyManager::GetSubAppSysConfigFile(const std::string&) {
    return (SubAppFolder() / "SysConfig.ini").string();
}
std::string TPlatformProxyManager::GetSubAppUserConfigFile(const std::string&) {
    return (SubAppFolder() / "UserConfig.ini").string();
}

void TPlatformProxyManager::GetAllSubAppCodes(IStringList* list) {
    if (list)
        list->Add("M9");
}

bool TPlatformProxyManager::PrintReport(const std::string&, const std::string&, const std::string&, uint8_t,
                                        uint8_t, intptr_t, IInterface*, IStringList*, std::string& message,
                                        IStringList*) {
    // Nothing is printed inside a payroll program: there is no window to print from.
    message = "工资软件接口中不能打印报表。";
    lastError_ = message;
    return false;
}

std::string TPlatformProxyManager::GetSubAppCryptType(const std::string&) {
    try {
        return GetUserConfig()->ReadValue("Crypt", "cryptType", "");
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return {};
    }
}

void TPlatformProxyManager::SetSubAppCryptType(const std::string&, const std::string& cryptType) {
    try {
        Ref<IUserConfig> config = GetUserConfig();
        if (!config->ReadValue("Crypt", "cryptType", "").empty())
            config->WriteValue("Crypt", "cryptType", cryptType);
        if (const std::string agent = GetKJYWRBM(); !agent.empty())
            config->WriteValue(agent, "cryptType", cryptType);
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
}

int TPlatformProxyManager::GetFrameInnerVer() {
    try {
        return std::stoi(StaticInfo("InnerVerType"));
    } catch (const std::exception&) {
        return 0;
    }
}

bool TPlatformProxyManager::RSAEncrypt(const std::string& text, std::string& encrypted) {
    const fs::path keyFile = fs::path(GetSubAppPath("M9")) / "kwom9.pm";
    std::error_code ec;
    if (!fs::exists(keyFile, ec)) {
        TraceError("TRSAOpenSSL.Generate**** 文件【" + keyFile.string() + "】不存在");
        return false;
    }
    try {
        // The key file is enciphered with the base functions; the key is read in memory only.
        std::string pem, out, message;
        if (!GetBaseFuncs()->DecryptText(ReadFileOrEmpty(keyFile.string()), 0, SharedFileKey(), pem)) {
            TraceError("RSAStringEncrypt 加密失败：密钥文件无法解密。");
            return false;
        }
        if (!RSAStringEncrypt(text, pem, out, message)) {
            TraceError("RSAStringEncrypt 加密失败：" + message + "。");
            return false;
        }
        encrypted = std::move(out);
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("RSAStringEncrypt 加密异常：") + e.what());
        return false;
    }
}

}  // namespace kwo::payroll
