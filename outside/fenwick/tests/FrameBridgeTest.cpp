// The frame as the frame library's main window, reached by the real platform bridge: its messages,
// the frame's functions by menu key, and the frame configuration read at start.

#include <gmock/gmock.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/core/ParamText.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr const char* kCode = "90-01-00-00";

class FrameBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenwick-bridge-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("KWO_DATA_DIR", (dir_ / "data").c_str(), 1);
        fs::create_directories(dir_ / "app" / "Configs");
        std::ofstream(dir_ / "app" / "Configs" / "Frame.ini")
            << "[Frame]\nFrameAppCode=A01\nSubApps=KWOKHD\nCurSubAppCode=KWOKHD\n"
               "[SubApp.KWOKHD]\nName=扣缴客户端\nPath=AppModules/KWOKHD\n";
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(std::string(FENWICK_TEST_MODULES) + "/ServiceConfig.app", error,
                                          (dir_ / "app").string()))
            << error;
        ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/StageBridge.so", ""))
            << ServiceFactory()->GetLastErrorText();
        bridge_ = ServiceFactory()->Create<kwo::IStageBridge>();
        ASSERT_TRUE(bridge_);
        frame_->SetFrameMessageHandler(
            [this](int code, const std::string& text) { messages_.emplace_back(code, text); });
        frame_->show();
    }
    void TearDown() override {
        bridge_ = nullptr;
        frame_.reset();
        kwo::frame::ResetFrame();
        unsetenv("KWO_DATA_DIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    intptr_t Open(const std::string& params) {
        intptr_t view = frame_->OpenView(kCode, params);
        QApplication::processEvents();
        return view;
    }

    fs::path dir_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IStageBridge> bridge_;
    std::vector<std::pair<int, std::string>> messages_;
};

TEST_F(FrameBridgeTest, TheFrameIsTheMainWindowAndReadsTheFrameConfigurationOfItsFolder) {
    EXPECT_EQ(kwo::frame::GetMainFrameHandle(), frame_.get());
    EXPECT_EQ(kwo::frame::GetAppPath(), (dir_ / "app").string() + "/");
    EXPECT_EQ(kwo::frame::GetCurSubAppCode(), "KWOKHD");
    EXPECT_EQ(bridge_->GetSubAppName("KWOKHD"), "扣缴客户端");

    bridge_ = nullptr;  // its code goes with the modules
    frame_.reset();
    EXPECT_EQ(kwo::frame::GetMainFrameHandle(), nullptr);
}

TEST_F(FrameBridgeTest, TheBridgesMessagesReachTheFrameWithTheirCodesAndTexts) {
    bridge_->ReStart();
    bridge_->ChangeCompany(7, "KWOKHD");
    EXPECT_THAT(messages_, ElementsAre(Pair(3026, "NeedHint=0"), Pair(1319, "QYID=7;NeedReload=1")));
}

TEST_F(FrameBridgeTest, CloseAllFormsClosesEveryViewThatLetsItself) {
    Open("");
    Open("");
    const intptr_t keeps = Open("CloseAction=0;");  // refuses to close
    ASSERT_EQ(frame_->Views().size(), 3u);
    bridge_->SendFrameCommand("CONST_WM_USER_CloseALLForm", "");
    QApplication::processEvents();
    EXPECT_THAT(frame_->Views(), ElementsAre(keeps));
    EXPECT_THAT(messages_, ElementsAre(Pair(1316, "")));
}

TEST_F(FrameBridgeTest, ClosingTheOtherFormsSparesTheOneNamedAndThoseThatRefuse) {
    Open("");
    const intptr_t named = Open("");
    const intptr_t refuses = Open("CloseAction=0;");
    Open("");
    bridge_->CloseALLOtherForm(named);
    QApplication::processEvents();
    EXPECT_THAT(frame_->Views(), ElementsAre(named, refuses));
    bridge_->CloseALLOtherForm(0);
    QApplication::processEvents();
    EXPECT_THAT(frame_->Views(), ElementsAre(refuses));
}

TEST_F(FrameBridgeTest, AMenuSelectionOpensTheViewOfItsKeyOrSaysWhyNot) {
    std::string params = "Caption=菜单打开;";
    EXPECT_TRUE(bridge_->SelectMenu(0, kCode, params));
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(kwo::ui::ViewFromHandle(frame_->Views()[0])->windowTitle(), QStringLiteral("菜单打开"));

    params.clear();
    EXPECT_FALSE(bridge_->SelectMenu(0, "99-99-99", params));
    EXPECT_EQ(kwo::GetParamValue(params, "ExecuteMsg"), "功能[99-99-99]没有可以打开的界面。");
    EXPECT_EQ(frame_->Views().size(), 1u);
}

TEST_F(FrameBridgeTest, WithTheGlobalServicesTheClientDatabaseIsTheFramesConnectionWhileTheyRun) {
    std::string error;
    EXPECT_FALSE(kwo::frame::GetDBConnection("KxAccountMainCon", error));  // no global services here

    bridge_ = nullptr;
    frame_.reset();
    const fs::path modules = dir_ / "modules";
    fs::create_directories(modules);
    fs::create_symlink(fs::path(KWO_STAGE_DIR) / "corehub.so", modules / "corehub.so");
    std::ofstream(modules / "ServiceConfig.app") << "[Modules]\ncorehub.so\n";
    setenv("KWO_RESOURCE_DIR", (dir_ / "resources").c_str(), 1);
    setenv("KWO_DBCONFIG_KEY", "DB-Key-Frame-7e2", 1);
    frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
    ASSERT_TRUE(
        frame_->StartServices((modules / "ServiceConfig.app").string(), error, (dir_ / "app").string()))
        << error;
    kwo::Ref<kwo::IDBMechanism> db = kwo::frame::GetDBConnection("KxAccountMainCon", error);
    EXPECT_TRUE(db) << error;
    db = nullptr;
    frame_->StopServices();
    EXPECT_FALSE(kwo::frame::GetDBConnection("KxAccountMainCon", error));
    unsetenv("KWO_RESOURCE_DIR");
    unsetenv("KWO_DBCONFIG_KEY");
}

}  // namespace
