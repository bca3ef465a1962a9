#pragma once
// The user settings the frame keeps for a sub-application besides its own: a common file per
// sub-application ("CommonUserConfig.ini" in its per-user folder) that another sub-application may
// write parameters into for a program it starts, and the frame's user settings of the running
// sub-application. Ini files in UTF-8.

#include <string>

#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

// The common user settings file of a sub-application; empty when the frame does not know the code.
FENWICK_API std::string GetSubAppCommonUserConfigFile(const std::string& subAppCode);
// Writes one value into that file (folders made as needed); false for an unknown code or a failed write.
FENWICK_API bool SetSubAppCommonUserConfigParam(const std::string& subAppCode, const std::string& section,
                                                const std::string& key, const std::string& value);
// A value of the running sub-application's user settings file (the frame's record), else `fallback`.
FENWICK_API std::string GetUserConfigParam(const std::string& section, const std::string& key,
                                           const std::string& fallback);

}  // namespace kwo::fenwick
