#include "integration/hostfactory/OptionWithNoDataBase.h"

#include <dlfcn.h>

#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <vector>

#include "framework/accessors/DefaultServices.h"
#include "framework/core/ConfiguredPath.h"
#include "framework/core/DateTime.h"
#include "framework/core/JsonDepth.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/HttpClientIntf.h"
#include "integration/crypto/FileDES.h"
#include "integration/crypto/PayrollKeys.h"
#include "integration/hostfactory/HostServices.h"
#include "integration/hostfactory/PlatformProxyManager.h"
#include "platform/Base64.h"
#include "platform/ProxySettings.h"

namespace kwo::payroll {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSendFailed = "发送请求异常，请稍候再试或联系软件服务商协助解决！";

bool Exists(const fs::path& file) {
    std::error_code ec;
    return !file.empty() && fs::exists(file, ec);
}

// The value of a key of a section in an ini text; empty when absent.
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
    std::istringstream in(text);
    std::string line, current;
    while (std::getline(in, line)) {
        const std::string trimmed(Trim(line));
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            current = trimmed.substr(1, trimmed.size() - 2);
            continue;
        }
        const auto eq = trimmed.find('=');
        if (eq != std::string::npos && EqualsNoCase(current, section) &&
            EqualsNoCase(Trim(trimmed.substr(0, eq)), key))
            return std::string(Trim(trimmed.substr(eq + 1)));
    }
    return {};
}

// A path below the communication file's folder unless it is absolute.
std::string Beside(const fs::path& file, const std::string& name) {
    return ConfiguredPath(name, file.parent_path()).string();
}

}  // namespace

TOptionWithNoDataBase::TOptionWithNoDataBase(THostInstallation installation, json request)
    : installation_(std::move(installation)), request_(std::move(request)) {
    if (!request_.is_object())
        request_ = json::object();
    const fs::path file = installation_.ServiceLibrary();
    if (Exists(file))
        library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

TOptionWithNoDataBase::~TOptionWithNoDataBase() = default;  // the service library stays loaded

bool TOptionWithNoDataBase::HttpPost(const THostInstallation& installation, const json& request,
                                     std::optional<std::string>& answer) {
    TraceScope trace("TOptionWithNoDataBase.HttpPost");
    try {
        TOptionWithNoDataBase environment(installation, request);
        TEventAnswer envelope;
        bool ok = false;
        if (environment.InitDKDJEnvironment(envelope)) {
            ok = environment.DoHttpPost(envelope);
            environment.FinalDKDJEnvironment();
        }
        answer = envelope.Text();
        return ok;
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithNoDataBase.HttpPost]") + e.what());
        return false;
    }
}

bool TOptionWithNoDataBase::InitDKDJEnvironment(TEventAnswer& answer) {
    bool ok = false;
    try {
        if (library_) {
            auto init = reinterpret_cast<bool (*)(const char*)>(dlsym(library_, "InitServiceFactory"));
            // A process whose database environment runs keeps its factory: this request only borrows it.
            startedFactory_ = init && !GetServiceFactory();
            std::vector<char> buffer(1024, '\0');
            if (init && init(buffer.data())) {
                if (IServiceFactory* factory = GetServiceFactory()) {
                    const std::string context = factory->GetContextName();
                    factory->SetContextName("Default");
                    Ref<IStageBridge> bridge(new TPlatformProxyManager(installation_.installRoot));
                    factory->RegisterService(IStageBridge::IID, bridge.get());
                    // The HTTP client comes from the client's modules.
                    if (factory->GetModules()->GetCount() == 0 &&
                        !factory->LoadConfig((installation_.moduleFolder / "ServiceConfig.app").string(), 0))
                        TraceMessage(factory->GetLastErrorText());
                    factory->SetContextName(startedFactory_ ? "Default" : context);
                    ok = true;
                }
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithNoDataBase.InitDKDJEnvironment]") + e.what());
        ok = false;
    }
    if (!ok)
        answer.FailWithEmptyData(kBusinessSetUp, MessageOf(kBusinessSetUp));
    return ok;
}

bool TOptionWithNoDataBase::FinalDKDJEnvironment() {
    TraceScope trace("TOptionWithNoDataBase.FinalDKDJEnvironment");
    return startedFactory_ && EndServiceFactory(library_);
}

bool TOptionWithNoDataBase::CheckRequest(std::string& reason) const {
    static const std::regex url(R"(/[A-Za-z0-9_.~\-/]*)");
    static const std::regex djxh(R"([0-9A-Za-z]{0,32})");
    static const std::regex sdyf(R"(([0-9]{4}-?[0-9]{2})?)");
    static const std::regex area(R"([0-9]{0,12})");
    const std::string u = MemberText(request_, "url");
    if (!std::regex_match(u, url) || u.find("//") != std::string::npos ||
        ("/" + u + "/").find("/../") != std::string::npos ||
        ("/" + u + "/").find("/./") != std::string::npos) {
        reason = "url参数不合法";
        return false;
    }
    if (!std::regex_match(MemberText(request_, "djxh"), djxh)) {
        reason = "djxh参数不合法";
        return false;
    }
    if (!std::regex_match(MemberText(request_, "sdyf"), sdyf)) {
        reason = "sdyf参数不合法";
        return false;
    }
    if (!std::regex_match(MemberText(request_, "locationCode"), area)) {
        reason = "locationCode参数不合法";
        return false;
    }
    return true;
}

std::string TOptionWithNoDataBase::DecodeParam(const std::string& name) const {
    try {
        const std::string text = MemberText(request_, name.c_str());
        std::string bytes, plain;
        if (text.empty() || stage::TBase64::Decode(text, bytes) != 0 ||
            !TFileDES::DecryptString(bytes, SharedFileKey(), plain))
            return {};
        return plain;
    } catch (const std::exception&) {
        return {};
    }
}

void TOptionWithNoDataBase::FindAreaConfigFiles(fs::path& communication, fs::path& settings) const {
    const fs::path base = installation_.moduleFolder / "AppComs/Difference";
    const std::string code = MemberText(request_, "locationCode");
    fs::path folder;
    for (size_t n : {size_t{4}, size_t{2}})
        if (folder.empty() && code.size() >= n && Exists(base / code.substr(0, n)))
            folder = base / code.substr(0, n);
    auto pick = [&](const char* name) {
        fs::path found;
        if (!folder.empty())
            found = Exists(folder / "ds_differ" / name) ? folder / "ds_differ" / name : folder / name;
        if (!Exists(found))
            found = base / "default" / name;
        return Exists(found) ? found : fs::path();
    };
    communication = pick("MainCommunication.ncc");
    settings = pick("SysConfig.dat");
}

bool TOptionWithNoDataBase::ReadSSLVersion(const fs::path& settings, int& version) {
    version = 2;
    if (!Exists(settings))
        return false;
    std::string ini;
    if (!TFileDES::DecryptString(ReadFileOrEmpty(settings.string()), SharedFileKey(), ini))
        return false;
    const std::string text = IniValue(ini, "SysConfig", "sSSLVersion");
    const int value = text.empty() ? 2 : std::stoi(text);  // a text that is no number stops the request
    if (value >= 0 && value <= 3)
        version = value;
    return true;
}

bool TOptionWithNoDataBase::ReadCommunicationConfig(const fs::path& file, TCommunication& out) {
    if (!Exists(file))
        return false;
    bool found = false;
    try {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str()))
            return false;
        for (pugi::xml_node c : doc.document_element().child("COMMUNICATIONS").children("COMMUNICATION")) {
            if (std::string(c.child_value("NAME")) != "GRSDSFSJSCOMMUNICATION")
                continue;
            for (pugi::xml_node s : c.child("SERVERS").children("SERVER")) {
                if (*s.child_value("SERVERIP"))
                    out.server = s.child_value("SERVERIP");
                if (*s.child_value("PORT"))
                    out.port = s.child("PORT").text().as_int(out.port);
                if (*s.child_value("SERVERACTION"))
                    out.action = s.child_value("SERVERACTION");
            }
            out.timeout = c.child("TIMEOUT").text().as_int(out.timeout);
            if (*c.child_value("ROOTCERT"))
                out.rootCert = Beside(file, c.child_value("ROOTCERT"));
            found = true;
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithNoDataBase.ReadCommunicationConfig]") + e.what());
    }
    return found;
}

bool TOptionWithNoDataBase::InitHttpClient(IHttpClient& client, std::string& serverAddress) {
    TraceScope trace("TOptionWithNoDataBase.InitHttpClient");
    fs::path communication, settings;
    FindAreaConfigFiles(communication, settings);
    int version = 2;
    ReadSSLVersion(settings, version);
    TCommunication c;
    ReadCommunicationConfig(communication, c);
    const std::string server(Trim(c.server));
    if (server.rfind("https", 0) == 0) {
        // The bureau is always verified; the method byte asks for nothing older than TLS 1.2.
        client.SetUseSSL(true);
        client.SetSSLMethod(static_cast<uint8_t>(version));
        client.SetVerifyPeer(true);
        client.SetFailIfNoPeerCert(true);
        if (!c.rootCert.empty())
            client.SetRootCertFile(c.rootCert);
    }
    serverAddress = server + ":" + std::to_string(c.port);
    client.SetServer(serverAddress, "", c.port, 0, "", "");
    // The communication file's time-out holds, so that a request cannot hang for good.
    if (c.timeout > 0)
        client.SetTimeout(c.timeout);
    stage::TProxyInfor proxy;
    const std::string proxyFile = stage::DefaultProxyFile();
    if (Exists(proxyFile)) {
        stage::ReadProxyInfor("PortalNetWork", proxyFile, proxy);
        if (proxy.enable) {
            static const char* kinds[] = {"npmHttp", "npmSocket4", "npmSocket5"};
            const uint8_t kind = proxy.mode <= 2 ? proxy.mode : 0;
            TraceMessage(std::string("AProxyKind:") + kinds[kind]);
            TraceMessage("AProxyServer:" + proxy.server);
            TraceMessage("AProxyPort:" + std::to_string(proxy.port));
            TraceMessage("AProxyUser:" + proxy.user);
            client.SetProxy(kind, proxy.server, proxy.port, 0, proxy.user, proxy.password);
            client.SetUseProxy(true);
        }
    }
    IServiceFactory* factory = GetServiceFactory();
    const std::string keep = factory ? factory->GetSharedParams()->GetValue("DeleteNetFile") : std::string();
    client.SetDeleteWorkFiles(keep != "FALSE");
    // As the bureau's side reads them: TaxId 06 and an empty Version.
    client.SetCustomHeaders("TaxId=06\r\nVersion=");
    std::string urlPart;
    for (char ch : MemberText(request_, "url"))
        if (ch != '/')
            urlPart += ch;
    const fs::path logs = DataFolder() / "Logs/NetworkInteraction" / MemberText(request_, "sdyf") / urlPart;
    std::error_code ec;
    fs::create_directories(logs, ec);
    client.SetWorkFolder((logs / "").string());
    return true;
}

void TOptionWithNoDataBase::InitServiceFactoryParams(IServiceFactory& factory) {
    Ref<ISharedParams> params = factory.GetSharedParams();
    Ref<IStageBridge> bridge = factory.Find<IStageBridge>();
    const std::pair<const char*, std::string> values[] = {
        {"DJXH", MemberText(request_, "djxh")},
        {"NSRSBH", MemberText(request_, "nsrsbh")},
        {"VERSION", bridge ? bridge->GetSubAppVersion("") : std::string()},
        {"REQSOURCE", "QV8.GRSDS.KJXT.DIDEV2"},
    };
    for (const auto& [name, value] : values) {
        params->Remove(name);
        params->SetValue(name, value);
    }
    if (!MemberText(request_, "token").empty()) {
        params->Remove("token");
        params->SetValue("token", DecodeParam("token"));
    }
}

bool TOptionWithNoDataBase::DoHttpPost(TEventAnswer& answer) {
    answer.Body() = {{"data", json::object()}, {"success", false}};
    IServiceFactory* factory = GetServiceFactory();
    // A client of this request's own: the modules' shared client keeps its settings, and this one's
    // work folder is emptied when it goes at the end of the request.
    Ref<IHttpClient> client = factory ? factory->Create<IHttpClient>() : Ref<IHttpClient>();
    std::string serverAddress;
    if (!client || !InitHttpClient(*client, serverAddress)) {
        answer.Fail(kComponent);
        return false;
    }
    std::string reason;
    const std::string body = DecodeParam("body");
    if (MemberText(request_, "url").empty())
        reason = "url参数不存在";
    else if (!request_.contains("header"))
        reason = "header参数不存在";
    else if (body.empty())
        reason = "body参数不存在";
    else
        CheckRequest(reason);
    if (!reason.empty()) {
        TraceMessage(reason);
        answer.Fail(kBadParams);
        return false;
    }
    InitServiceFactoryParams(*factory);
    std::string reply;
    if (!client->PostByJson(serverAddress + MemberText(request_, "url"), body, false, reply)) {
        TraceMessage(client->GetErrorText());
        // The transport's reason (no connection, an untrusted certificate, an answer past its limit).
        answer.Fail(kPassThrough, std::string(kSendFailed) + "原因：" + client->GetErrorText());
        return false;
    }
    const std::string headerText = DecodeParam("header");
    const json header =
        JsonDepthWithin(headerText, limits_.jsonDepth) ? json::parse(headerText, nullptr, false) : json();
    const bool encrypted = header.is_object() && header.value("encryption", false);
    if (!encrypted)
        return TakeBureauReply(reply, limits_, answer);
    if (!BureauReplyWithin(reply, limits_, answer))
        return false;
    std::string payload = reply;
    if (header.value("encoding", false)) {
        // The reply goes into a zip archive of its own; its work files live only in a private folder.
        TPrivateFolder work;
        const std::string name = MemberText(request_, "djxh") + "_" + DateTime::Today().Format("yyyyMMdd");
        const fs::path replyFile = work.Path() / (name + ".json");
        const fs::path zipFile = work.Path() / (name + ".zip");
        Ref<IBaseFuncs> funcs = factory->FindNamed<IBaseFuncs>("Default");
        try {
            if (!work.Path().empty())
                WriteWholeFile(replyFile, reply);
        } catch (const FileWriteError& e) {
            TraceError(e.what());
            funcs = nullptr;
        }
        if (work.Path().empty() || !funcs || !funcs->ZipFiles(replyFile.string(), zipFile.string())) {
            answer.Fail(kPassThrough, kRequestCompressFailureText);
            return false;
        }
        payload = ReadFileOrEmpty(zipFile.string());
    }
    std::string sealed, text;
    if (!TFileDES::EncryptString(payload, SharedFileKey(), sealed)) {
        answer.Fail(kPassThrough, "请求报文加密失败。");
        return false;
    }
    stage::TBase64::Encode(sealed, text);
    answer.Body()["data"] = {{"text", text}};
    answer.Succeed();
    return true;
}

}  // namespace kwo::payroll
