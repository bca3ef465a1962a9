#pragma once
// The registration wizard's test world: a fresh data folder with the shipped resources, the local bureau
// peer over HTTPS that knows two agents (one of Shanghai with the declaration password "123456", one of
// Zhejiang with its online account), the real global services over a real encrypted database, the
// company manager that brings it to the shipped schema, and the UI service's script of what was shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/newshell/RegisterWizard.h"

namespace wizard_test {

class WizardWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("register-wizard");
        ASSERT_FALSE(dir_.empty());
        const auto resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = kwo_test::StartPeerEnvironment(dir_, "wizard", resources);
        kwo::localbureau::AgentRecord record;
        record.fields = {{"djxh", "10113100000000001"},
                         {"kjywrmc", "上海测试科技有限公司"},
                         {"zgswjgmc", "国家税务总局上海市浦东新区税务局"},
                         {"frdb", "李四"}};
        record.sbmmMd5 = "e10adc3949ba59abbe56e057f20f883e";  // "123456"
        peer_->Accounts().AddAgent("91310000MA1FL0AB21", record);
        kwo::localbureau::AgentRecord zj;
        zj.fields = {{"djxh", "40000000000000001"}, {"kjywrmc", "浙江网税企业"}};
        zj.account = "zjuser01";
        zj.accountPassword = "Zj#2026pass";
        peer_->Accounts().AddAgent("91330100MA1FL0GH50", zj);
    }
    // The settings of this installation, written before the services start.
    void Settings(const std::string& lines) {
        std::filesystem::create_directories(dir_ / "data" / "KWOKHD");
        std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << "[SysConfig]\n" << lines;
    }
    void Start() {
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_EQ(kwo_test::LoadStagedModules(
                      {"corehub.so", "WireLink.so", "SchemaLift.so", "StageBridge.so", "Corvane.so"}),
                  "");
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_);
        // The company manager brings the new database to the shipped schema as it starts.
        companies_ = ServiceFactory()->Create<kwo::IDKDJCompanyManager>();
        ASSERT_TRUE(companies_ && companies_->Init());
        czy_ = ServiceFactory()->Create<kwo::ICZYManager>();
        ASSERT_TRUE(czy_);
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202602", 0, nullptr));
        script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
        ASSERT_TRUE(script_);
    }
    // Starts an installation of Shanghai (area 31), the frame's configuration as the first start there
    // leaves it: its first step asks the most.
    void StartInShanghai() {
        std::filesystem::create_directories(dir_ / "app" / "Configs");
        std::filesystem::create_directories(dir_ / "app" / "AppComs" / "Main");
        std::ofstream(dir_ / "app" / "Configs" / "Frame.ini") << "[Frame]\n";
        std::ofstream(dir_ / "app" / "AppComs" / "Main" / "KxStatic.cfg") << "[StaticInfo]\nareaCode=31\n";
        ASSERT_NO_FATAL_FAILURE(Start());
        std::string error;
        ASSERT_TRUE(kwo::frame::LoadFrameConfig((dir_ / "app").string(), error)) << error;
        frameLoaded_ = true;
    }
    void TearDown() override {
        if (frameLoaded_)
            kwo::frame::ResetFrame();
        script_ = nullptr;
        czy_ = nullptr;
        companies_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    std::string LastMessage() {
        auto shown = script_->Shown();
        return shown.empty() ? std::string() : shown.back().text;
    }
    static void Next(kwo::shell::TFrmRegisteCompany& wizard) {
        QTest::mouseClick(wizard.btnNext, Qt::LeftButton);
        QApplication::processEvents();
    }
    template <class T>
    static T* Current(kwo::shell::TFrmRegisteCompany& wizard) {
        return dynamic_cast<T*>(wizard.Frame(wizard.CurrentIndex()));
    }

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::IDBMechanism> db_;
    kwo::Ref<kwo::IDKDJCompanyManager> companies_;
    kwo::Ref<kwo::ICZYManager> czy_;
    kwo::Ref<kwo::IUIScript> script_;
    bool frameLoaded_ = false;
};

}  // namespace wizard_test
