#pragma once
// Each test runs with its own data folder and resource folder, a fresh service library, and corehub and
// the probe module loaded as real modules. Trace lines are on, so that what the services log can be
// inspected.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "hub/corehub/tests/ProbeIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/FileText.h"
#include "testing/TestFolder.h"

class CorehubTest : public ::testing::Test {
  protected:
    // Distinct key values, so that a leak is found by searching for them.
    static constexpr const char* kCryptKey = "Crypt-Key-7f3a91";
    static constexpr const char* kDBKey = "DB-Key-4c2e88";

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("corehub-test");
        ASSERT_FALSE(dir_.empty());
        data_ = dir_ / "data";
        resources_ = dir_ / "resources";
        std::filesystem::create_directories(resources_);
        // The shipped dictionaries, which the start checks.
        std::filesystem::create_directory_symlink(
            std::filesystem::path(KWO_STAGE_DIR) / "resources" / "Dicts", resources_ / "Dicts");
        setenv("KWO_DATA_DIR", data_.c_str(), 1);
        setenv("KWO_CONFIG_DIR", (dir_ / "config").c_str(), 1);
        setenv("KWO_RESOURCE_DIR", resources_.c_str(), 1);
        setenv("KWO_CRYPT_KEY", kCryptKey, 1);
        setenv("KWO_DBCONFIG_KEY", kDBKey, 1);
        setenv("KWO_TRACE", "1", 1);
        Start();
    }
    void TearDown() override {
        Stop();
        for (const char* name : {"KWO_DATA_DIR", "KWO_CONFIG_DIR", "KWO_RESOURCE_DIR", "KWO_CRYPT_KEY",
                                 "KWO_DBCONFIG_KEY", "KWO_TRACE"})
            unsetenv(name);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Start() {
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_TRUE(factory_->LoadModule(KWO_STAGE_DIR "/corehub.so", "")) << factory_->GetLastErrorText();
        ASSERT_TRUE(factory_->LoadModule(COREHUB_TEST_MODULES "/corehub_probe_module.so", ""))
            << factory_->GetLastErrorText();
        hub_ = kwo::GetGlobalVars();
        ASSERT_NE(hub_, nullptr);
    }
    void Stop() {
        hub_ = nullptr;
        UnServiceFactory();
        factory_ = nullptr;
    }
    // The client closed and started again over the same folders. The test must hold no reference of
    // the old services.
    void Restart() {
        Stop();
        Start();
    }

    // The tables these tests use, until the schema upgrade creates them in the real program.
    void CreateTables() {
        kwo::Ref<kwo::IDBMechanism> db = hub_->GetDBMechanism();
        ASSERT_TRUE(db) << hub_->GetErrorInfo()->GetErrorMsg();
        ASSERT_TRUE(db->NewCommand()->ExecSQL(
            "CREATE TABLE IF NOT EXISTS RZB (KJYWRID INTEGER, YHM TEXT, CZSJ TEXT, CZNR TEXT);"
            "CREATE TABLE IF NOT EXISTS USERPZB (KJYWRID INTEGER, PZMC TEXT, PZMS TEXT, PZLX TEXT, PZVALUE "
            "TEXT)"))
            << db->GetLastErrorText();
    }

    // Makes the agent with this id and code the current one.
    void SetAgent(int id, const std::string& code) {
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(id);
        agent->SetKJYWRBM(code);
        agent->SetKJYWRMC("测试单位" + code);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    }

    kwo::Ref<IHubProbe> Probe() {
        void* p = nullptr;
        EXPECT_TRUE(factory_->CreateService(IHubProbe::IID.ToString(), IHubProbe::IID, &p));
        return kwo::Ref<IHubProbe>::Adopt(static_cast<IHubProbe*>(p));
    }

    static std::string ReadFile(const std::filesystem::path& file) { return kwo_test::ReadWholeFile(file); }
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        kwo_test::WriteWholeFile(file, text);
    }

    std::filesystem::path dir_;
    std::filesystem::path data_;
    std::filesystem::path resources_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
};
