#include "outside/ravelin/Settings.h"

#include <cstdlib>

#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "outside/ravelin/IniFile.h"

namespace kwo::ravelin {

std::string Setting(const char* envName, const std::string& section, const std::string& key,
                    const std::string& fallback) {
    if (envName) {
        if (const char* v = std::getenv(envName); v && *v)
            return v;
    }
    return ReadIniValue(DataFolder() / "Ravelin.ini", section, key, fallback);
}

bool SettingOn(const char* envName, const std::string& section, const std::string& key, bool fallback) {
    std::string v = AsciiLower(Trim(Setting(envName, section, key, fallback ? "1" : "0")));
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

std::string RowIdKey() {
    return Setting("KWO_ROWID_KEY", "RowId", "Key", "qobrenk4820");
}

}  // namespace kwo::ravelin
