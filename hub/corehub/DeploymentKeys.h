#pragma once
// The keys of the deployment. They are never traced, shown or written to a settings file.
//
//   file key (IGlobalVars.GetCryptKey)         KWO_CRYPT_KEY when set, else kClientFileKey
//                                              (files the bureau and other installations must read)
//   database key (IGlobalVars.GetDBConfigKey)  KWO_DBCONFIG_KEY when set, else the installation's own
//                                              random key, made at the first start and kept in
//                                              "database.key" (0600) in the configuration folder
//
// Databases made before an installation had a key of its own are enciphered with the built-in
// kFormerDatabaseKey; they are rekeyed to the installation's key the first time they are opened. The
// built-in keys are those of framework/core/BuiltInKeys.h.

#include <filesystem>
#include <string>

namespace kwo {

std::string DeploymentCryptKey();
std::string DeploymentDBConfigKey();
// The key every database had before; only for rekeying such a database.
std::string BuiltInDBConfigKey();
// Whether the database key is the installation's own (no KWO_DBCONFIG_KEY given).
bool UsesInstallationKey();
// KWO_CONFIG_DIR when set, else $XDG_CONFIG_HOME/kwo-withholding, else ~/.config/kwo-withholding.
std::filesystem::path ConfigFolder();

}  // namespace kwo
