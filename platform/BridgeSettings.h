#pragma once
// The bridge's settings. Each is an environment variable when set, else the built-in default. Keys and
// passwords are never traced, shown or written anywhere.
//
//   proxy password key (AES-128 of proxy.ini)   KWO_PROXY_PASSWORD_KEY   default kProxyPasswordKey
//   micro-application switch login             KWO_SWITCH_USER          default "admin"
//                                               KWO_SWITCH_PASSWORD      default "908172"
//   string encryption key (24 bytes) and        KWO_STRING_KEY           default kBridgeStringKey
//   initialisation vector (8 bytes)             KWO_STRING_IV            default kBridgeStringIV
//   folder of the portal's shared files         KWO_COMMON_DIR           default "<data folder>/Common"
//     (proxy.ini)
//
// (the k… defaults are those of framework/core/BuiltInKeys.h)

#include <filesystem>
#include <string>

namespace kwo::stage {

std::string ProxyPasswordKey();
std::string SwitchUser();
std::string SwitchPassword();
std::string StringCryptKey();  // exactly 24 bytes: cut or padded with zero bytes
std::string StringCryptIV();   // exactly 8 bytes
std::filesystem::path CommonFolder();

}  // namespace kwo::stage
