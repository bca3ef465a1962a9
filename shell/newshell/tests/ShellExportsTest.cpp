// The shell module's exports, loaded as the frame loads them: from a folder of their own with the
// service library, the global services and a service configuration beside them.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"
#include "shell/newshell/ShellExports.h"
#include "shell/newshell/tests/ShellTestFolder.h"

namespace fs = std::filesystem;

namespace {

class ShellExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<shell_test::ShellTestFolder>(
            "newshell", std::initializer_list<const char*>{"corehub.so", "newshell.so", "libRavelin.so"},
            std::initializer_list<const char*>{"corehub.so"});
        dir_ = folder_->root;
        modules_ = folder_->modules;
        resources_ = folder_->resources;
    }
    void TearDown() override {
        if (shell_) {
            if (auto free = Export<KwoFreeDLLProcFn>("FreeDLLProc"))
                free(0, 0);
        }
        kwo::frame::ResetFrame();
        UnServiceFactory();
        if (shell_)
            dlclose(shell_);
        folder_.reset();
    }

    void WriteFrame(const std::string& versionType) {
        fs::create_directories(dir_ / "app" / "Configs");
        std::ofstream(dir_ / "app" / "Configs" / "Frame.ini")
            << "[Frame]\nAppVerTypeCode=" << versionType << "\n";
        std::string error;
        ASSERT_TRUE(kwo::frame::LoadFrameConfig((dir_ / "app").string(), error)) << error;
    }

    // The module started as the frame starts it.
    void Start() {
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        WriteFrame("11");
        ASSERT_TRUE(ServiceFactory()->LoadModule((modules_ / "newshell.so").string(), ""))
            << ServiceFactory()->GetLastErrorText();
        shell_ = dlopen((modules_ / "newshell.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(shell_, nullptr);
        ASSERT_TRUE(Export<KwoInitSubAppFn>("InitSubApp")(0, 0));
        hub_ = ServiceFactory()->Find<kwo::IGlobalVars>();
        ASSERT_TRUE(hub_);
    }
    template <class F>
    F Export(const char* name) {
        return reinterpret_cast<F>(dlsym(shell_, name));
    }
    // The answer of a buffer export to `text`, with a buffer of `capacity` bytes.
    std::string Ask(const char* name, const std::string& text, size_t capacity = 4096) {
        std::string buffer(capacity, '\0');
        text.copy(buffer.data(), std::min(text.size(), capacity - 1));
        Export<KwoChannelQueryFn>(name)(0, 0, buffer.data(), capacity);
        return buffer.c_str();
    }

    std::unique_ptr<shell_test::ShellTestFolder> folder_;
    fs::path dir_, modules_, resources_;
    void* shell_ = nullptr;
    kwo::Ref<kwo::IGlobalVars> hub_;
};

TEST_F(ShellExportsTest, BusinessIncomeChannelOnlyForWholeListedTypes) {
    Start();
    struct Case {
        const char* jjlx;
        const char* visible;
    } cases[] = {{"410", "1"}, {"390", "1"}, {"41", "0"}, {"4100", "0"}, {"", "0"}, {"410,411", "0"}};
    for (const Case& c : cases) {
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
        ASSERT_TRUE(agent);
        agent->SetJJLX(c.jjlx);
        EXPECT_EQ(Ask("ShowSCJY_CL", "a=1;"), std::string("a=1;ChannelCanVisible=") + c.visible + ";")
            << c.jjlx;
    }
}

TEST_F(ShellExportsTest, MultiCompanyChannelHiddenOnlyForTheSingleCompanyFrame) {
    Start();
    EXPECT_EQ(Ask("IsShowMutiCompany", ""), "ChannelCanVisible=1;");
    WriteFrame("10");
    EXPECT_EQ(Ask("IsShowMutiCompany", "ChannelCanVisible=1;"), "ChannelCanVisible=0;");
    WriteFrame("100");
    EXPECT_EQ(Ask("IsShowMutiCompany", ""), "ChannelCanVisible=1;");
    // An answer that does not fit is not written: the caller's text stays.
    EXPECT_EQ(Ask("IsShowMutiCompany", "ab", 8), "ab");
}

TEST_F(ShellExportsTest, TheNoticeChannelFollowsTheAgentsStatusWithoutTheProgramInstalled) {
    Start();
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
    ASSERT_TRUE(agent);
    agent->SetKJYWRBM("91310000MA1FL0AB21");
    EXPECT_EQ(Ask("IsShowSBFSB_CL", ""), "ChannelCanVisible=0;");
    const fs::path folder = fs::path(hub_->GetSubAppInfo()->GetPath()) / "Startup" / "SBFSB";
    fs::create_directories(folder);
    std::ofstream(folder / "status.ini") << "[91310000MA1FL0AB21]\nEnable=1\nFilename=../../../../bin/sh\n"
                                         << "[91310000MA1FL0CD3H]\nEnable=0\n";
    EXPECT_EQ(Ask("IsShowSBFSB_CL", "ChannelCanVisible=0;"), "ChannelCanVisible=1;");
    // A program named outside the installation is not run; the action ends quietly.
    Export<KwoChannelActionFn>("DoSBFSBClick")(0, 0, 0);
    agent->SetKJYWRBM("91310000MA1FL0CD3H");
    EXPECT_EQ(Ask("IsShowSBFSB_CL", ""), "ChannelCanVisible=0;");
}

TEST_F(ShellExportsTest, ALateExtraInitOfThePortalStartDoesNothing) {
    Start();
    hub_->GetSubAppInfo()->SetSFNSGLRJ(true);
    EXPECT_EQ(Ask("ExtraInit", ""), "ExecuteRet=True;");
    EXPECT_EQ(Ask("ExtraInit", "ExecuteType=2;"), "ExecuteType=2;ExecuteRet=True;");
}

TEST_F(ShellExportsTest, AnUnfinishedVersionSwitchAnswersSuccessWithoutALogin) {
    std::ofstream(resources_ / "ESwitch.ini") << "[app]\nRun=kxswitch_dir=Dorrance\n";
    fs::create_directories(modules_ / "Dorrance");
    std::ofstream(modules_ / "Dorrance" / "ShiftTool.cfg") << "[Record]\nShiftFinishDKDJ=0\n";
    std::ofstream(modules_ / "Dorrance" / "Dorrance") << "";
    Start();
    EXPECT_EQ(Ask("ExtraInit", "ExecuteType=1;"), "ExecuteType=1;ExecuteRet=True;");
}

TEST_F(ShellExportsTest, WithoutACompanyManagerTheLoginFails) {
    Start();
    EXPECT_EQ(Ask("ExtraInit", "ExecuteType=0;"), "ExecuteType=0;ExecuteRet=False;returncode=1;");
}

}  // namespace
