#include "integration/crypto/PayrollKeys.h"

#include <cstdlib>

#include "framework/core/BuiltInKeys.h"

namespace kwo::payroll {

namespace {

std::string Setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

}  // namespace

std::string SharedFileKey() {
    return Setting("KWO_PAYROLL_FILE_KEY", builtin_keys::kSharedFileKey);
}

std::string ConfigFileKey() {
    return Setting("KWO_CONFIG_FILE_KEY", builtin_keys::kConfigFileKey);
}

}  // namespace kwo::payroll
