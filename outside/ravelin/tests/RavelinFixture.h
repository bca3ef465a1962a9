#pragma once
// Each test runs with its own data folder and a fresh factory.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "outside/ravelin/Ravelin.h"
#include "testing/FileText.h"
#include "testing/TestFolder.h"

class RavelinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ravelin-test");
        ASSERT_FALSE(dir_.empty());
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        unsetenv("KWO_TRACE");
        unsetenv("KWO_ROWID_KEY");
        BeforeInit();
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_NE(factory_, nullptr);
    }
    void TearDown() override {
        UnServiceFactory();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Runs before the factory is made (settings read at its start).
    virtual void BeforeInit() {}

    template <class I>
    kwo::Ref<I> Default() {
        return factory_->FindNamed<I>("Default");
    }

    static std::string ReadFile(const std::filesystem::path& file) { return kwo_test::ReadWholeFile(file); }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path dir_;
    kwo::IServiceFactory* factory_ = nullptr;
};
