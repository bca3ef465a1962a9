#pragma once
// The keys of the deployment. Each is a setting: the environment variable when set, else the built-in
// default below. They are never traced, shown or written to a settings file.
//
//   file key (IGlobalVars.GetCryptKey)                KWO_CRYPT_KEY     default "KWO#FileKey@2019"
//   database key (IGlobalVars.GetDBConfigKey)         KWO_DBCONFIG_KEY  default "KWO#DBKey@KWOKHD"

#include <string>

namespace kwo {

std::string DeploymentCryptKey();
std::string DeploymentDBConfigKey();

}  // namespace kwo
