#include "hub/netmanagers/NetConfig.h"

#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "framework/core/BuiltInKeys.h"
#include "framework/core/BureauOrigin.h"
#include "framework/core/ConfiguredPath.h"
#include "framework/core/HexText.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/IniSettings.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/HttpClientIntf.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

// The proxy password key is a setting (shared parameter "ProxyPasswordKey") with the built-in default.
constexpr const char* kProxyKeyDefault = builtin_keys::kProxyPasswordKey;

IniDocument ReadIni(const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        return {};
    try {
        return IniDocument(LoadStringFromFile(file));
    } catch (const std::exception&) {
        return {};
    }
}

int ToInt(const std::optional<std::string>& text, int fallback) {
    if (!text)
        return fallback;
    try {
        size_t used = 0;
        int v = std::stoi(std::string(Trim(*text)), &used);
        return used > 0 ? v : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

// The hex text of an AES-128-ECB encrypted password: pairs of digits are bytes, a padding whose bytes
// all carry its length is removed. Empty for anything that does not decrypt.
std::string DecryptProxyPassword(const std::string& hex, const std::string& keyText) {
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        std::string pair = hex.substr(i, 2);
        for (char c : pair)
            if (!IsHexDigit(c))
                return {};
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    if (bytes.empty() || bytes.size() % 16 != 0)
        return {};
    unsigned char key[16] = {};
    for (size_t i = 0; i < keyText.size() && i < 16; ++i)
        key[i] = static_cast<unsigned char>(keyText[i]);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    std::string plain(bytes.size(), '\0');
    int n = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n,
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size())) != 1)
        return {};
    plain.resize(static_cast<size_t>(n));
    unsigned char last = plain.empty() ? 0 : static_cast<unsigned char>(plain.back());
    if (plain.size() >= 16 && last >= 1 && last <= 16 &&
        plain.find_first_not_of(static_cast<char>(last), plain.size() - last) == std::string::npos)
        plain.resize(plain.size() - last);
    return plain;
}

std::string SharedParam(const char* name) {
    IServiceFactory* f = GetServiceFactory();
    return f ? f->GetSharedParams()->GetValue(name) : std::string();
}

std::string ChildText(const pugi::xml_node& node, const char* name) {
    return std::string(Trim(node.child(name).text().as_string()));
}

}  // namespace

NetConfig::NetConfig(std::string configs, std::string userData)
    : configs_(std::move(configs)), userData_(std::move(userData)) {}

bool NetConfig::Action(const std::string& code, ActionSettings& out, std::string& error) const {
    IniDocument ini = ReadIni(ActionFile());
    if (Trim(code).empty() || !ini.HasSection(code)) {
        error = "业务代码[" + code + "]在Action.ini中没有配置。";
        return false;
    }
    auto get = [&](const char* key, const char* fallback = "") {
        return std::string(Trim(ini.Get(code, key).value_or(fallback)));
    };
    out = {};
    out.code = code;
    out.name = get("Name");
    out.style = AsciiUpper(get("Style", "XML"));
    out.communication = get("Communication");
    out.path = get("Path");
    out.encrypt = get("Encrypt") == "1";
    out.async = get("AsyncFeedbackPoll") == "1";
    out.head = get("Head");
    return true;
}

CommonNetSettings NetConfig::Common() const {
    IniDocument ini = ReadIni(ActionFile());
    CommonNetSettings s;
    if (auto v = ini.Get("Common", "AnswerSizeLimit")) {
        try {
            s.answerSizeLimit = std::stoll(std::string(Trim(*v)));
        } catch (const std::exception&) {
        }
    }
    s.answerFileLimit = ToInt(ini.Get("Common", "AnswerFileLimit"), s.answerFileLimit);
    s.pollIntervalMs = std::max(0, ToInt(ini.Get("Common", "PollInterval"), s.pollIntervalMs));
    s.pollCount = std::max(1, ToInt(ini.Get("Common", "PollCount"), s.pollCount));
    return s;
}

bool NetConfig::FindCommunication(const std::string& name, Communication& out, std::string& error) const {
    // A user's own communication file in the data folder wins over the shipped one, as proxy.ini does.
    std::error_code ec;
    const std::string own = userData_.empty() ? std::string() : userData_ + "MainCommunication.ncc";
    std::string file = !own.empty() && fs::exists(own, ec) ? own : configs_ + "MainCommunication.ncc";
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) {
        error = "通讯配置文件[" + file + "]不存在或格式不正确。";
        return false;
    }
    for (pugi::xml_node c : doc.document_element().child("COMMUNICATIONS").children("COMMUNICATION")) {
        if (!EqualsNoCase(ChildText(c, "NAME"), name))
            continue;
        pugi::xml_node server = c.child("SERVERS").child("SERVER");
        std::string ip = ChildText(server, "SERVERIP");
        if (ip.empty())
            break;
        if (ip.find("://") == std::string::npos)
            ip = "https://" + ip;
        std::string port = ChildText(server, "PORT");
        std::string action = ChildText(server, "SERVERACTION");
        std::string origin = ip + (port.empty() ? "" : ":" + port);
        // The bureau the client was started with wins over the file's address.
        const std::optional<std::string> given = BureauOriginOverride(error);
        if (given)
            origin = *given;
        else if (!error.empty())
            return false;
        out = {};
        out.name = name;
        out.baseUrl = origin + (action.empty() ? "" : "/" + action);
        out.timeoutSeconds = ToInt(ChildText(c, "TIMEOUT"), 120);
        out.rootCert = ConfiguredPath(ChildText(c, "ROOTCERT"), configs_).string();
        const ClientCertificate mine = ConfiguredClientCertificate(
            ChildText(c, "CLIENTCERT"), ChildText(c, "CLIENTKEY"), configs_, given.has_value());
        out.clientCert = mine.cert.string();
        out.clientKey = mine.key.string();
        return true;
    }
    error = "通讯配置文件中没有[" + name + "]的服务器地址。";
    return false;
}

ProxySettings NetConfig::Proxy() const {
    std::error_code ec;
    std::string own = userData_ + "proxy.ini";
    IniDocument ini = ReadIni(fs::exists(own, ec) ? own : configs_ + "proxy.ini");
    const char* section = "PortalNetWork";
    ProxySettings p;
    p.enabled = ToInt(ini.Get(section, "ProxyEnable"), 0) == 1;
    int mode = ToInt(ini.Get(section, "ProxyMode"), 0);
    p.mode = mode == 1 || mode == 2 ? static_cast<uint8_t>(mode) : 0;
    p.server = std::string(Trim(ini.Get(section, "ProxyServer").value_or("")));
    p.port = ToInt(ini.Get(section, "ProxyPort"), 80);
    p.user = std::string(Trim(ini.Get(section, "ProxyUser").value_or("")));
    std::string hex(Trim(ini.Get(section, "ProxyPassword").value_or("")));
    if (!hex.empty()) {
        std::string key = SharedParam("ProxyPasswordKey");
        p.password = DecryptProxyPassword(hex, key.empty() ? kProxyKeyDefault : key);
    }
    return p;
}

bool NetConfig::UrlOf(const ActionSettings& action, std::string& url, Communication& server,
                      std::string& error) const {
    if (!FindCommunication(action.communication, server, error))
        return false;
    std::string path = action.path;
    while (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    url = server.baseUrl + (path.empty() ? "" : "/" + path);
    return true;
}

bool NetConfig::Prepare(IHttpClient& client, const Communication& server, std::string& error) const {
    client.SetUseSSL(server.baseUrl.starts_with("https://"));
    client.SetVerifyPeer(true);
    client.SetRootCertFile(server.rootCert);
    // Set whatever it is: the shared client may have talked to another server before.
    client.SetCertFile(server.clientCert);
    client.SetKeyFile(server.clientKey);
    client.SetTimeout(server.timeoutSeconds);
    ProxySettings proxy = Proxy();
    if (proxy.enabled)
        client.SetProxy(proxy.mode, proxy.server, proxy.port, 0, proxy.user, proxy.password);
    else
        client.SetUseProxy(false);
    if (!client.Init()) {
        error = client.GetErrorText();
        return false;
    }
    return true;
}

}  // namespace kwo
