#pragma once
// ServiceConfig.app: the modules the factory loads, in order, and shared parameters set before them.
// The format is described in docs/ServiceConfig.md:
//
//   # comment                 ; comment
//   [Params]
//   DKJEVer = 2024
//   [Modules]
//   corehub.so
//   prepaycore.so | ExecuteType=1;
//
// Errors throw std::runtime_error with a message for the user that names the file and line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ParamText.h"

namespace kwo::ravelin {

struct ModuleEntry {
    std::string file;    // as written, relative to the configuration's folder
    std::string params;  // parameter text passed to the module's init export
    int line = 0;
};

struct ServiceConfig {
    std::vector<ModuleEntry> modules;
    ParamPairs params;
};

ServiceConfig ParseServiceConfig(std::string_view text, const std::string& fileName);
ServiceConfig ReadServiceConfig(const std::filesystem::path& file);

// The module file of an entry below `folder`. Refuses an absolute path, a ".." step and control
// characters, so a configuration names only files of its own folder tree.
std::filesystem::path ResolveModulePath(const std::filesystem::path& folder, const std::string& entry);

}  // namespace kwo::ravelin
