#pragma once
// The protected form of secrets the client keeps (the remembered declaration password): the base
// functions' authenticated text encryption (mode 0) with the file key, written as Base64. The platform
// bridge's text protection takes this place once it is available; callers only use these two.

#include <string>

#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

// False when the base functions cannot encrypt.
bool ProtectText(IBaseFuncs& funcs, const std::string& key, const std::string& plain,
                 std::string& protectedText);
// False for a text that was not made by ProtectText with the same key (or was changed).
bool RevealText(IBaseFuncs& funcs, const std::string& key, const std::string& protectedText,
                std::string& plain);

}  // namespace kwo
