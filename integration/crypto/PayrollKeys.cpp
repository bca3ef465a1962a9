#include "integration/crypto/PayrollKeys.h"

#include <cstdlib>

namespace kwo::payroll {

namespace {

std::string Setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

}  // namespace

std::string SharedFileKey() {
    return Setting("KWO_PAYROLL_FILE_KEY", "pmzr6184");
}

std::string ConfigFileKey() {
    return Setting("KWO_CONFIG_FILE_KEY", "Wqxt7M42BRAVOZ");
}

}  // namespace kwo::payroll
