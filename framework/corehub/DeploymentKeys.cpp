#include "framework/corehub/DeploymentKeys.h"

#include <cstdlib>

namespace kwo {

namespace {

std::string Setting(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? std::string(v) : std::string(fallback);
}

}  // namespace

std::string DeploymentCryptKey() {
    return Setting("KWO_CRYPT_KEY", "KWO#FileKey@2019");
}

std::string DeploymentDBConfigKey() {
    return Setting("KWO_DBCONFIG_KEY", "KWO#DBKey@KWOKHD");
}

}  // namespace kwo
