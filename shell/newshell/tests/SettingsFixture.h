/*
 * Gives the settings centre tests a bed built in two steps. SetUp makes the folder and starts the
 * bureau peer with one agent; the test then calls Start, which writes the area and settings to
 * disk, loads the services, lifts the schema and makes that agent current. Until Start has run,
 * hub_, db_ and script_ are null, so the helpers that read messages or settings must come after
 * it. Restart closes the services and runs Start again over the same folders, while the peer keeps
 * running and the database keeps its rows.
 */
#pragma once
// The settings pages' test bed: a test installation of the given area with the services of the client
// loaded over a real encrypted database, the local bureau peer over HTTPS, and one current agent.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/DeclareModeSet.h"
#include "shell/common/DeclareSecuritySet.h"
#include "shell/common/SelectCA.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/TaxInfoPages.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace kwo_settings_test {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo::localbureau::AgentRecord;
using namespace kwo::shell;
using namespace kwo::ui::testing;

constexpr const char* kAgent = "91310000MA1FL0AB21";
constexpr const char* kDjxh = "10113100000000001";
constexpr const char* kOldPassword = "123456";  // the peer keeps its digest

class SettingsCentrePagesTest : public ::testing::Test {
  protected:
    // Only the peer side is built here, because the area and settings are the test's own choice
    // and go through Start. The peer knows the agent by the same number and registration id that
    // Start later gives the client.
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("settings-centre");
        ASSERT_FALSE(dir_.empty());
        const auto resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = kwo_test::StartPeerEnvironment(dir_, "settings", resources);
        AgentRecord record;
        record.fields = {{"djxh", kDjxh},
                         {"kjywrmc", "上海测试科技有限公司"},
                         {"zgswjgmc", "国家税务总局上海市浦东新区税务局"},
                         {"fbmsbbabz", "0"}};
        record.sbmmMd5 = "e10adc3949ba59abbe56e057f20f883e";  // "123456"
        peer_->Accounts().AddAgent(kAgent, record);
        // The digest is that of kOldPassword, so this constant is the old password a test must
        // type to be accepted.
        peer_->SetDeclarationPassword(kDjxh, record.sbmmMd5);
    }
    // The installation's area and settings, then the services and the current agent.
    void Start(const std::string& area, const std::string& sysConfig = "", bool fresh = true) {
        // Kept so that Restart can write the same files again.
        area_ = area;
        sysConfig_ = sysConfig;
        fs::create_directories(dir_ / "app" / "AppComs" / "Main");
        fs::create_directories(dir_ / "app" / "Configs");
        std::ofstream(dir_ / "app" / "Configs" / "Frame.ini") << "[Frame]\n";
        std::ofstream(dir_ / "app" / "AppComs" / "Main" / "KxStatic.cfg")
            << "[StaticInfo]\nareaCode=" << area << "\n";
        fs::create_directories(dir_ / "data" / "KWOKHD");
        std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << "[SysConfig]\n" << sysConfig;
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        // The result is an error text, so an empty string means the modules are loaded.
        ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so", "StageBridge.so", "Corvane.so"}),
                  "");
        std::string error;
        ASSERT_TRUE(kwo::frame::LoadFrameConfig((dir_ / "app").string(), error)) << error;
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_);
        ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "", dir_ / "resources" / "Configs" / "DBUpgrade.xml"), "");
        // On a restart the row with KJYWRID 1 is still in the database, so the insert is skipped
        // when fresh is false.
        ASSERT_TRUE(
            !fresh ||
            db_->NewCommand()->ExecSQL(
                "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, DJXH, SWDJZH, SBMS) VALUES (1, "
                "'91310000MA1FL0AB21', '91310000MA1FL0AB21', '上海测试科技有限公司', '10113100000000001', "
                "'91310000MA1FL0AB21', 1)"))
            << db_->GetLastErrorText();
        // The current agent is an object beside the database row. Both carry the same id, numbers
        // and mode and must be changed together.
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(1);
        agent->SetKJYWRBM(kAgent);
        agent->SetNSRSBH(kAgent);
        agent->SetKJYWRMC("上海测试科技有限公司");
        agent->SetDJXH(kDjxh);
        agent->SetSWDJZH(kAgent);
        agent->SetSBMS(1);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202602", 0, nullptr));
        script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
        ASSERT_TRUE(script_);
    }
    // The services closed and loaded again over the same folders, as after closing the client.
    void Restart() {
        const std::string area = area_, sys = sysConfig_;
        // The references go before the factory that supplied their objects is closed; Start fills
        // them again.
        script_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo::frame::ResetFrame();
        Start(area, sys, false);
    }
    void TearDown() override {
        script_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo::frame::ResetFrame();
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    std::string LastMessage() {
        auto shown = script_->Shown();
        return shown.empty() ? std::string() : shown.back().text;
    }
    // The default differs from an empty or zero value, so a test can tell a key that was never
    // written from one that was set to 0.
    std::string UserValue(const std::string& section, const std::string& key) {
        return hub_->GetUserConfig()->ReadValue(section, key, "<none>");
    }
    void Save(Tfrm_DeclareSecuritySet& page) {
        QTest::mouseClick(page.btnSave, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void Passwords(Tfrm_DeclareSecuritySet& page, const char* old, const char* now,
                          const char* again) {
        page.edtYMM->setText(QString::fromUtf8(old));
        page.edtXMM->setText(QString::fromUtf8(now));
        page.edtQRMM->setText(QString::fromUtf8(again));
    }

    fs::path dir_;
    std::string area_, sysConfig_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    // Borrowed, not owned: set by Start and cleared by Restart and TearDown.
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::IUIScript> script_;
};

}  // namespace kwo_settings_test
