#include "platform/BridgeSettings.h"

#include <cstdlib>

#include "framework/core/BuiltInKeys.h"
#include "framework/core/Paths.h"

namespace kwo::stage {

namespace {

std::string Setting(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? std::string(v) : std::string(fallback);
}

std::string Sized(std::string bytes, size_t size) {
    bytes.resize(size, '\0');
    return bytes;
}

}  // namespace

std::string ProxyPasswordKey() {
    return Setting("KWO_PROXY_PASSWORD_KEY", builtin_keys::kProxyPasswordKey);
}

std::string SwitchUser() {
    return Setting("KWO_SWITCH_USER", "admin");
}

std::string SwitchPassword() {
    return Setting("KWO_SWITCH_PASSWORD", "908172");
}

std::string StringCryptKey() {
    return Sized(Setting("KWO_STRING_KEY", builtin_keys::kBridgeStringKey), 24);
}

std::string StringCryptIV() {
    return Sized(Setting("KWO_STRING_IV", builtin_keys::kBridgeStringIV), 8);
}

std::filesystem::path CommonFolder() {
    if (const char* v = std::getenv("KWO_COMMON_DIR"); v && *v)
        return v;
    return DataFolder() / "Common";
}

}  // namespace kwo::stage
