#pragma once
// The service library's settings: an environment variable when set, else the value in
// "<data folder>/Ravelin.ini", else the built-in default.

#include <string>

namespace kwo::ravelin {

std::string Setting(const char* envName, const std::string& section, const std::string& key,
                    const std::string& fallback);
bool SettingOn(const char* envName, const std::string& section, const std::string& key, bool fallback);

// The key of the row-id MAC: KWO_ROWID_KEY, or [RowId] Key.
std::string RowIdKey();

}  // namespace kwo::ravelin
