#include "launcher/PortalSignOn.h"

#include <dlfcn.h>
#include <openssl/crypto.h>

#include <QString>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "launcher/MsgDlgBox.h"

namespace kwo::launcher {

namespace {

void Wipe(std::string& text) {
    if (!text.empty())
        OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

}  // namespace

std::string PortalPassword() {
    const char* value = std::getenv("KWO_PORTAL_PASSWORD");
    return value && *value ? std::string(value) : std::string("908172");
}

std::string BuildStartRequest(const std::string& versionCode, const std::string& firstArgument,
                              const std::string& password) {
    nlohmann::ordered_json request;
    request["products"] = "07400100010000";
    request["userName"] = "admin";
    request["nsrsbh"] = "";
    request["pwd"] = password;
    request["MicroAppCode"] = versionCode;
    request["CMDParams"] = "NeedRegNbglSvr=Nerver; VUDKDJBEGIN" + firstArgument + "VUDKDJEND ";
    std::string text = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Wipe(request["pwd"].get_ref<std::string&>());
    return text;
}

void OpenPortal(const std::filesystem::path& installFolder, const std::string& versionCode,
                const std::string& firstArgument) {
    const std::string library = (installFolder / "Modules" / "VeVIRiz.so").string();
    std::unique_ptr<void, int (*)(void*)> handle(dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose);
    if (!handle)
        return;
    using OpenAppFn = void (*)(char*);
    auto openApp = reinterpret_cast<OpenAppFn>(dlsym(handle.get(), "OpenApp"));
    if (!openApp)
        return;
    std::string password = PortalPassword();
    std::string text = BuildStartRequest(versionCode, firstArgument, password);
    Wipe(password);
    if (text.size() > kRequestBufferSize - 1) {
        Wipe(text);
        ShowMsgDlg(1, QStringLiteral("启动参数过长，无法启动系统。"));
        return;
    }
    auto buffer = std::make_unique<char[]>(kRequestBufferSize);
    std::memset(buffer.get(), 0, kRequestBufferSize);
    std::memcpy(buffer.get(), text.data(), text.size());
    Wipe(text);
    openApp(buffer.get());
    OPENSSL_cleanse(buffer.get(), kRequestBufferSize);
}

}  // namespace kwo::launcher
