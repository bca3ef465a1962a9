#pragma once
// A private folder for a shell test: a modules folder with links to the staged modules it names and a
// service configuration of its own, the staged resources linked under "resources", and the environment
// the global services read. Header only (each test target has its own KWO_STAGE_DIR).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "testing/TestFolder.h"

namespace shell_test {

namespace fs = std::filesystem;

class ShellTestFolder {
  public:
    // `modules` are linked into <folder>/modules; `config` names those the service configuration loads.
    ShellTestFolder(const std::string& prefix, std::initializer_list<const char*> links,
                    std::initializer_list<const char*> config) {
        root = kwo_test::NewTestFolder(prefix);
        EXPECT_FALSE(root.empty());
        modules = root / "modules";
        resources = root / "resources";
        fs::create_directories(modules);
        fs::create_directories(resources);
        for (const char* name : links)
            fs::create_symlink(fs::path(KWO_STAGE_DIR) / name, modules / name);
        std::ofstream app(modules / "ServiceConfig.app");
        app << "[Modules]\n";
        for (const char* name : config)
            app << name << "\n";
        for (const auto& entry : fs::directory_iterator(fs::path(KWO_STAGE_DIR) / "resources"))
            fs::create_symlink(entry.path(), resources / entry.path().filename());
        setenv("KWO_DATA_DIR", (root / "data").c_str(), 1);
        setenv("KWO_RESOURCE_DIR", resources.c_str(), 1);
        setenv("KWO_CRYPT_KEY", (prefix + "-crypt-key").c_str(), 1);
        setenv("KWO_DBCONFIG_KEY", (prefix + "-db-key").c_str(), 1);
    }
    ~ShellTestFolder() {
        for (const char* name : {"KWO_DATA_DIR", "KWO_RESOURCE_DIR", "KWO_CRYPT_KEY", "KWO_DBCONFIG_KEY"})
            unsetenv(name);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    ShellTestFolder(const ShellTestFolder&) = delete;
    ShellTestFolder& operator=(const ShellTestFolder&) = delete;

    fs::path root, modules, resources;
};

}  // namespace shell_test
