/*
 * Builds the whole platform for one test and takes it down again. SetUp makes the folders, sets
 * the environment variables and writes the frame configuration, then lets the test change it in
 * BeforeStart before Start loads anything. Start goes from the service factory over the hub and
 * the database to the bridge, each step using the one before. Tests then work through bridge_,
 * hub_ and db_ and check the stored rows with Column. Environment, service factory and frame
 * belong to the process, so TearDown has to undo them before the next test.
 */
#pragma once
// Each test runs with its own data folder, a frame configured from real files in its own application
// folder, a fresh service library with corehub, the schema upgrade and the bridge loaded as real
// modules, and the client's database brought to the shipped schema.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLiftIntf.h"
#include "testing/FileText.h"
#include "testing/TestFolder.h"

class PlatformTest : public ::testing::Test {
  protected:
    static constexpr const char* kDBKey = "DB-Key-Platform-5d1";

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("platform-test");
        // With an empty path the folders below would be relative to the working directory, so the
        // set-up ends here.
        ASSERT_FALSE(dir_.empty());
        data_ = dir_ / "data";
        app_ = dir_ / "app";
        std::filesystem::create_directories(dir_ / "resources");
        setenv("KWO_DATA_DIR", data_.c_str(), 1);
        setenv("KWO_RESOURCE_DIR", (dir_ / "resources").c_str(), 1);
        setenv("KWO_DBCONFIG_KEY", kDBKey, 1);
        setenv("KWO_COMMON_DIR", (dir_ / "common").c_str(), 1);
        setenv("KWO_TRACE", "1", 1);
        WriteFrameConfig(FrameIni(""));
        BeforeStart();
        Start();
    }
    // Stops the services first, so that the folder is removed only after they have let go of their
    // files. GoogleTest calls this after a failed SetUp too. The error code overload keeps a
    // failed removal from throwing.
    void TearDown() override {
        Stop();
        for (const char* name :
             {"KWO_DATA_DIR", "KWO_RESOURCE_DIR", "KWO_DBCONFIG_KEY", "KWO_COMMON_DIR", "KWO_TRACE"})
            unsetenv(name);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Runs before the services start (a test's own frame configuration).
    virtual void BeforeStart() {}

    // The frame of the tests: the client "KWOKHD" and the sub-application "M9" with the bureau's
    // communication configuration; `extra` goes into the [Frame] section.
    static std::string FrameIni(const std::string& extra) {
        // The extra lines stand just before the first [SubApp] heading, which makes them part of
        // [Frame]. The line break after them keeps the heading on its own line even when the extra
        // text ends without one.
        return "[Frame]\n"
               "FrameAppCode=A01\nFrameInnerVer=1\nVersion=V3.1.200\nMicroPortalInfo=M9\nChannelID=CH-09\n"
               "SubApps=KWOKHD,M9\nProductCodes=07400100010000,03\n" +
               extra +
               "\n[SubApp.KWOKHD]\nName=扣缴客户端\nNumber=22660100010000\nVersion=1.2.0\nVersionText=V1.2\n"
               "Path=AppModules/KWOKHD\nDBConfigFile=Configs/DBConfig.ini\nModules=StageBridge.so\n"
               "List=甲,乙\n"
               "[SubApp.M9]\nName=自然人电子税务局(扣缴端)\nPath=AppModules/M9\nCanUse=1\n";
    }
    // The folder AppModules/M9 has to match the Path that FrameIni gives for M9. A test that calls
    // this again from BeforeStart replaces Frame.ini and writes the same communication file once
    // more.
    void WriteFrameConfig(const std::string& frameIni) {
        WriteFile(app_ / "Configs" / "Frame.ini", frameIni);
        WriteFile(
            app_ / "AppModules" / "M9" / "Configs" / "CommuniConfig.ini",
            "[Configs]\nNames=GRSDSFSJSCOMMUNICATION,PORTAL\n"
            "[GRSDSFSJSCOMMUNICATION]\nServerIP=https://bureau.test\nPort=8443\nServerAction=/gateway\n"
            "TimeOut=45\nCaption=自然人税收管理系统\nProtocol=https\nVersion=3\nValues=AppKey\nAppKey=K-1\n"
            "[PORTAL]\nServerIP=http://portal.test\nPort=80\n");
    }

    // A failed ASSERT leaves this function at once, so later members stay null; Stop has to cope
    // with that and only assigns null to them. The schema is upgraded before the frame and the
    // bridge get to use the database.
    void Start() {
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        for (const char* module : {"corehub.so", "SchemaLift.so", "StageBridge.so"})
            ASSERT_TRUE(factory_->LoadModule(std::string(KWO_STAGE_DIR) + "/" + module, ""))
                << factory_->GetLastErrorText();
        hub_ = kwo::GetGlobalVars();
        ASSERT_NE(hub_, nullptr);
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_) << hub_->GetErrorInfo()->GetErrorMsg();
        kwo::Ref<kwo::ISchemaLift> lift = factory_->Create<kwo::ISchemaLift>();
        ASSERT_TRUE(lift);
        ASSERT_EQ(lift->Execute(KWO_SOURCE_DIR "/resources/Configs/DBUpgrade.xml", db_.get(), nullptr), 0)
            << lift->GetErrorMsg();
        std::string error;
        ASSERT_TRUE(kwo::frame::LoadFrameConfig(app_.string(), error)) << error;
        // Both names lead to the same database, so tests find the frame's account rows and the
        // client's rows through db_. SingleCompanyTest later registers null under the second name
        // to provoke a failure.
        kwo::frame::RegisterDBConnection("GRSDSMainCon", db_);
        kwo::frame::RegisterDBConnection("KxAccountMainCon", db_);
        bridge_ = hub_->GetStageBridge();
        ASSERT_TRUE(bridge_) << hub_->GetErrorInfo()->GetErrorMsg();
    }
    // The references go before UnServiceFactory, because their objects come from modules that the
    // factory loaded. References held in a test body are already gone by then, as the body ends
    // before TearDown.
    void Stop() {
        bridge_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        kwo::frame::ResetFrame();
        UnServiceFactory();
        factory_ = nullptr;
    }

    // One column of the rows a statement selects, as texts.
    std::vector<std::string> Column(const std::string& sql) {
        kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        std::vector<std::string> values;
        for (; !q->IsEof(); q->Next())
            values.push_back(q->GetFields()->GetField(0)->AsString());
        return values;
    }
    kwo::Ref<kwo::IStringList> NewList() { return kwo::GetListService()->NewStringList(); }

    static std::string ReadFile(const std::filesystem::path& file) { return kwo_test::ReadWholeFile(file); }
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        kwo_test::WriteWholeFile(file, text);
    }

    std::filesystem::path dir_;
    std::filesystem::path data_;
    std::filesystem::path app_;
    // Factory and hub are plain pointers that Stop merely clears, while assigning null to the Ref
    // members below releases what they hold.
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::IDBMechanism> db_;
    kwo::Ref<kwo::IStageBridge> bridge_;
};
