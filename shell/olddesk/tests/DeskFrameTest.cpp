// The old-rules desk started as a clerk starts it: the frame loads sub-application "93", the desk
// module binds the services of its folder, upgrades its own database and shows the main desk in the
// frame; the clerk picks months, reads the cells and the tax notices.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/brisden/SBInfoIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/fenwick/SubAppConfig.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/tessera/BoundStatements.h"
#include "schema/SchemaLiftIntf.h"
#include "shell/common/FlowGridCell.h"
#include "shell/newshell/tests/ShellTestFolder.h"
#include "shell/olddesk/DeskGuide.h"
#include "shell/olddesk/DeskModule.h"
#include "shell/olddesk/MainViewer.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace fs = std::filesystem;

namespace {

using namespace kwo::ui::testing;
using kwo::olddesk::Tfrm_MainViewer;

constexpr const char* kAgentCode = "91310000MA1FL0AB2X";

// The host program's function navigation, offered only while a test sets it up; the flag it was
// asked with.
kwo::Ref<kwo::IFunNavigation> g_navigation;
int g_navigationFlag = -1;

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetFunNavigation(kwo::IFunNavigation** out, intptr_t,
                                                                        const char*, uint8_t flag) {
    g_navigationFlag = flag;
    if (g_navigation) {
        g_navigation->AddRef();
        *out = g_navigation.get();
    }
}

namespace {

class DeskFrameTest : public ::testing::Test {
  protected:
    virtual bool NewClientInstalled() const { return false; }
    // The sub-application's ServiceConfig.app: the shipped one when empty.
    virtual std::string ServiceConfigText() const { return {}; }
    // Before the services start: guide files and their settings. Before the desk starts: the answers
    // to the guides it shows first.
    virtual void LayOutGuides(const fs::path&) {}
    virtual void PrepareGuides(const fs::path&) {}
    // The frame's module list: a few services of the test's own, unless the installation's.
    virtual bool ShippedModules() const { return false; }

    void SetUp() override {
        folder_ = std::make_unique<shell_test::ShellTestFolder>(
            "olddesk",
            std::initializer_list<const char*>{"corehub.so", "Corvane.so", "SchemaLift.so", "libRavelin.so"},
            std::initializer_list<const char*>{"corehub.so", "SchemaLift.so", "Corvane.so"});
        root_ = folder_->root;
        // The sub-application's folder as the build lays it out, and the frame's configuration.
        const fs::path grsds = root_ / "AppModules" / "GRSDS";
        fs::create_directories(grsds);
        for (const char* name : {"Brisden.so", "olddesk.so", "libRavelin.so", "Ellery.so", "Configs"})
            fs::create_symlink(fs::canonical(fs::path(KWO_STAGE_DIR) / "AppModules" / "GRSDS" / name),
                               grsds / name);
        if (ServiceConfigText().empty())
            fs::copy_file(fs::path(KWO_STAGE_DIR) / "AppModules" / "GRSDS" / "ServiceConfig.app",
                          grsds / "ServiceConfig.app");
        else if (ServiceConfigText() != "none")
            std::ofstream(grsds / "ServiceConfig.app") << ServiceConfigText();
        fs::create_directories(root_ / "Configs");
        std::ofstream(root_ / "Configs" / "Frame.ini")
            << "[Frame]\nSubApps=93,02\nCurSubAppCode=93\nVersion=V2.0.1\n"
               "[SubApp.93]\nName=代扣代缴\nNumber=93\nPath=AppModules/GRSDS\nModules=olddesk.so\n"
               "[SubApp.02]\nName=产品下载\nPath=AppModules/02\n";
        if (NewClientInstalled()) {
            // The installation's AppComs of its own (the staged one is only linked), with the new client.
            const fs::path appComs = root_ / "resources" / "AppComs";
            fs::remove(appComs);
            fs::create_directories(appComs / "Main");
            fs::create_symlink(fs::path(KWO_STAGE_DIR) / "resources" / "AppComs" / "Difference",
                               appComs / "Difference");
            std::ofstream(appComs / "Main" / "KWOKHDAppComs.app") << "<SUBAPP/>";
        }
        LayOutGuides(grsds);
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(ShippedModules()
                                              ? std::string(KWO_STAGE_DIR "/ServiceConfig.app")
                                              : (folder_->modules / "ServiceConfig.app").string(),
                                          error, root_.string() + "/"))
            << error;
        ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/StageBridge.so", ""))
            << ServiceFactory()->GetLastErrorText();
        hub_ = ServiceFactory()->Find<kwo::IGlobalVars>();
        ASSERT_TRUE(hub_);
        // The agent of the client, and the old-rules database with its declarations.
        auto clientDb = hub_->GetDBMechanism();
        ASSERT_TRUE(clientDb);
        auto lift = ServiceFactory()->Create<kwo::ISchemaLift>();
        const std::string upgrade = (root_ / "resources" / "Configs" / "DBUpgrade.xml").string();
        ASSERT_EQ(lift->Execute(upgrade, clientDb.get(), nullptr), 0) << lift->GetErrorMsg();
        const fs::path deskDb = fs::path(kwo::frame::GetSubAppUserPath("93")) / "Data" / "Data.db";
        fs::create_directories(deskDb.parent_path());
        db_ = kwo::OpenDBMechanism(deskDb.string(), hub_->GetDBConfigKey(), error);
        ASSERT_TRUE(db_) << error;
        ASSERT_EQ(lift->Execute(upgrade, db_.get(), nullptr), 0) << lift->GetErrorMsg();
        for (kwo::IDBMechanism* db : {clientDb.get(), db_.get()})
            ASSERT_TRUE(db->NewCommand()->ExecSQL(
                "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, YXBZ) VALUES "
                "(1, '91310000MA1FL0AB2X', '91310000MA1FL0AB2X', '上海旧税制测试有限公司', 1)"));
        for (const char* month : {"201812", "201810"})
            ASSERT_TRUE(db_->NewCommand()->ExecSQL(
                std::string(
                    "INSERT INTO SBZB (KJYWRID, WYSBH, SBZL, SDYF, SBZT, CLZT, MXS) VALUES (1, 'SB0603_") +
                kAgentCode + "_" + month + "', 'SB0603', '" + month + "', 2, 3, 12)"));
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(1);
        agent->SetKJYWRBM(kAgentCode);
        agent->SetNSRSBH(kAgentCode);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        frame_->UseQtDialogs();
        frame_->resize(1200, 800);
        frame_->show();
        if (!ServiceConfigText().empty()) {
            deskModule_ = (grsds / "olddesk.so").string();
            return;  // the test starts the desk itself
        }
        // The start-up checks run once the desk shows: the application notice was read before, and
        // without the new client installed the offer to upgrade finds this frame too old and says so.
        ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("AppNotice", "NewApp", "1"));
        PrepareGuides(grsds);
        if (!NewClientInstalled())
            AnswerNextModal([](QWidget& box) { ClickButton(box, QStringLiteral("确定")); });
        ASSERT_TRUE(frame_->StartSubApp((grsds / "olddesk.so").string(), error)) << error;
        // An answer left waiting would take the next box a test meets for the offer's.
        ASSERT_TRUE(QTest::qWaitFor(ModalAnswersDone, 60000)) << "the upgrade offer never came";
        // The desk the module made, as the frame hosts it.
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == "Tfrm_MainViewer")
                desk_ = static_cast<Tfrm_MainViewer*>(widget);
        ASSERT_TRUE(desk_);
        QApplication::processEvents();
    }
    void TearDown() override {
        g_navigation = nullptr;
        desk_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        frame_.reset();
        folder_.reset();
    }
    std::string DeskMonth() { return desk_->dtSDYF->text().toStdString(); }
    // Opens the picker, browses to the year and clicks the month, as the clerk does.
    void PickMonth(int year, int month) {
        QTest::mouseClick(desk_->dtSDYF, Qt::LeftButton);
        kwo::shell::TFrmRQ* picker = desk_->MonthPicker();
        ASSERT_TRUE(picker->IsDroppedDown());
        while (picker->ShownYear() > year)
            QTest::mouseClick(picker->btnPagePre, Qt::LeftButton);
        while (picker->ShownYear() < year)
            QTest::mouseClick(picker->btnPageNext, Qt::LeftButton);
        QTest::mouseClick(picker->Month(month), Qt::LeftButton);
        QApplication::processEvents();
    }
    std::vector<std::string> CellNames() const {
        std::vector<std::string> names;
        for (kwo::shell::TFlowGridCell* cell : desk_->FunctionCells())
            names.push_back(cell->GetFlowCell().Name + ":" + cell->GetFlowCell().Title);
        return names;
    }
    // The text of the next message box, answered with `button`.
    static void AnswerBox(std::string& text, const QString& button) {
        AnswerNextModal([&text, button](QWidget& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box))
                text = message->text().toStdString();
            ClickButton(box, button);
        });
    }

    std::unique_ptr<shell_test::ShellTestFolder> folder_;
    fs::path root_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IGlobalVars> hub_;
    kwo::Ref<kwo::IDBMechanism> db_;
    Tfrm_MainViewer* desk_ = nullptr;
    std::string deskModule_;
};

TEST_F(DeskFrameTest, TheDeskShowsItsMonthCellsAndNoticesInTheFrame) {
    EXPECT_EQ(frame_->HostOf(kwo::ui::ViewHandle(desk_)) != nullptr, true);
    EXPECT_EQ(DeskMonth(), "2018年12月");
    EXPECT_TRUE(desk_->dtSDYF->isVisible());
    EXPECT_FALSE(desk_->lblWXTS->isVisible());  // no new client to switch to
    const std::vector<std::string> names = CellNames();
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"Title:常用功能", ":", ":", "Clerk:人员信息采集",
                                        "IncomeFill:扣缴所得税报告表填写", "Suffix:附表填写",
                                        "Declare:申报表报送"}));
    // Nobody pending: the personnel cell shows its general line only.
    auto& clerk = *desk_->FunctionCells()[3]->GetFlowCell().SubList;
    EXPECT_TRUE(clerk.Get(0)->Visible);
    EXPECT_FALSE(clerk.Get(1)->Visible);
    EXPECT_EQ(clerk.Get(2)->Text, "0人未报送");
    // The withholding report of the month was declared.
    EXPECT_EQ(desk_->Business().GetDeclareState("SB0603"), "已报送");
    EXPECT_EQ(desk_->Business().GetTotalDeclareState(), 2);

    ASSERT_EQ(desk_->NewsCells().size(), 10u);
    EXPECT_EQ(desk_->NewsCells()[0]->GetFlowCell().Title, "税务通知");
    EXPECT_EQ(desk_->NewsCells()[2]->GetFlowCell().SubList->Get(0)->Text,
              "关于科技人员取得职务科技成果转化现金奖励有关个人所得税征管问题的公告");
    EXPECT_TRUE(desk_->NewsCells()[2]->GetFlowCell().SubList->Get(0)->OnDrawIcon);  // the "new" tag
    EXPECT_FALSE(desk_->NewsCells()[6]->GetFlowCell().SubList->Get(0)->OnDrawIcon);
    EXPECT_EQ(desk_->NewsCells()[3]->GetFlowCell().SubList->Get(0)->Text, "2018.06.11");
    EXPECT_EQ(desk_->NewsCells()[9]->GetFlowCell().SubList->Get(0)->Text, "2018.04.28");
    SaveScreenshot(*frame_, "olddesk_main_desk");
}

// While the desk is active the application's hints are balloons; once the desk is gone (its module
// may be unloaded next) the plain hints are back.
TEST_F(DeskFrameTest, TheDesksHintsAreBalloonsWhileItLives) {
    auto balloon = []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("kwo::ui::TCustomHint") && w->isVisible())
                return w;
        return nullptr;
    };
    auto balloonShown = [&balloon] { return balloon() != nullptr; };
    auto hover = [](QWidget* w) {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &help);
    };
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    QApplication::processEvents();
    desk_->dtSDYF->setToolTip(QStringLiteral("选择所得月份"));
    hover(desk_->dtSDYF);
    QTRY_VERIFY_WITH_TIMEOUT(balloonShown(), 2000);
    SaveScreenshot(*balloon(), "olddesk_balloon_hint");

    // The frame closes with the desk in it and lets its modules go.
    desk_ = nullptr;
    frame_.reset();
    QApplication::processEvents();
    EXPECT_FALSE(balloonShown());
    QLabel plain(QStringLiteral("x"));
    plain.setToolTip(QStringLiteral("普通提示"));
    plain.show();
    hover(&plain);
    // The help event reached the label itself, which showed the ordinary tooltip: no balloon filter
    // took it, so no balloon can follow.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("普通提示"));
    EXPECT_FALSE(balloonShown());
}

TEST_F(DeskFrameTest, TheMonthPickerKeepsTheOldRulesMonths) {
    // The picker opens under the month and shows the year of the desk's month.
    QTest::mouseClick(desk_->dtSDYF, Qt::LeftButton);
    ASSERT_TRUE(desk_->MonthPicker()->IsDroppedDown());
    EXPECT_EQ(desk_->MonthPicker()->ShownYear(), 2018);
    SaveScreenshot(*desk_->MonthPicker(), "olddesk_month_picker");
    QTest::mouseClick(desk_->dtSDYF, Qt::LeftButton);
    EXPECT_FALSE(desk_->MonthPicker()->IsDroppedDown());
    // The desk's own month again: nothing happens, no message.
    PickMonth(2018, 12);
    EXPECT_EQ(DeskMonth(), "2018年12月");
    EXPECT_TRUE(ModalAnswersDone());

    // A month with declarations becomes the desk's month, kept for the next start.
    PickMonth(2018, 10);
    EXPECT_EQ(DeskMonth(), "2018年10月");
    kwo::Ref<kwo::ISBInfo> info = ServiceFactory()->Find<kwo::ISBInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetSDYF(), "201810");

    // A month without declarations, the dialog that adds them not taken: the month stays.
    AnswerNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Tfrm_AddWSB"));
        SaveScreenshot(dialog, "olddesk_add_month");
        ClickButton(dialog, QStringLiteral("取消"));
    });
    PickMonth(2018, 9);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(DeskMonth(), "2018年10月");

    // 2019 on without the new client: refused with its message.
    std::string told;
    AnswerBox(told, QStringLiteral("确定"));
    kwo::shell::TFrmRQ* picker = desk_->MonthPicker();
    PickMonth(2019, 1);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(told, "抱歉，系统尚不支持计算该属期税款。");
    EXPECT_EQ(DeskMonth(), "2018年10月");
    EXPECT_FALSE(picker->IsDroppedDown());
    SaveScreenshot(*frame_, "olddesk_month_refused");
}

TEST_F(DeskFrameTest, OnlyTheFramesOwnWindowEndsTheProcess) {
    int ended = 0;
    desk_->SetEndProcess([&] { ++ended; });
    kwo::frame::TFrameMessageEvent fromElsewhere(0x4A, "21586", 12345);
    QCoreApplication::sendEvent(desk_, &fromElsewhere);
    kwo::frame::TFrameMessageEvent other(0x4A, "21587", kwo::ui::ViewHandle(frame_.get()));
    QCoreApplication::sendEvent(desk_, &other);
    EXPECT_EQ(ended, 0);
    kwo::frame::TFrameMessageEvent fromFrame(0x4A, "21586", kwo::ui::ViewHandle(frame_.get()));
    QCoreApplication::sendEvent(desk_, &fromFrame);
    EXPECT_EQ(ended, 1);
}

TEST_F(DeskFrameTest, TheWarningsReplaceTheGeneralLineWhilePayeesArePendingAndTheFrameShowsTheDeskAgain) {
    auto& clerk = *desk_->FunctionCells()[3]->GetFlowCell().SubList;
    int unreported = 3;
    clerk.Get(2)->OnGetText = [&](int, const std::string& templ, std::string& text) {
        text = QString::fromStdString(templ).replace("%d", QString::number(unreported)).toStdString();
    };
    QEvent refresh(kwo::olddesk::DeskMessage(kwo::olddesk::kMsgRefreshCells));
    QCoreApplication::sendEvent(desk_, &refresh);
    EXPECT_FALSE(clerk.Get(0)->Visible);
    EXPECT_TRUE(clerk.Get(1)->Visible);
    EXPECT_TRUE(clerk.Get(2)->Visible);
    EXPECT_EQ(clerk.Get(2)->Text, "3人未报送");
    SaveScreenshot(*frame_, "olddesk_payees_pending");
    // Both counts back to 0: the general caption again.
    unreported = 0;
    QCoreApplication::sendEvent(desk_, &refresh);
    EXPECT_TRUE(clerk.Get(0)->Visible);
    EXPECT_FALSE(clerk.Get(2)->Visible);

    // The frame asks for the desk again (0x5451 with 4): the desk is built anew for the month it keeps.
    const kwo::shell::TFlowGridCell* before = desk_->FunctionCells()[3];
    kwo::frame::TFrameMessageEvent again(kwo::olddesk::kMsgFrameShow, "4", kwo::ui::ViewHandle(frame_.get()));
    QCoreApplication::sendEvent(desk_, &again);
    QApplication::processEvents();
    ASSERT_GE(desk_->FunctionCells().size(), 4u);
    EXPECT_NE(desk_->FunctionCells()[3], before);
    EXPECT_EQ(DeskMonth(), "2018年12月");
}

TEST_F(DeskFrameTest, TheManualIsSavedAndAnExistingFileIsReplacedOnlyWhenTheClerkSaysSo) {
    // The installation's help folder of its own, with the manual.
    const fs::path help = root_ / "resources" / "Help";
    fs::remove(help);
    fs::create_directories(help);
    std::ofstream(help / "Quenmoor用户手册.docx") << "manual";
    const fs::path target = root_ / "manual-copy.docx";
    auto chooseTarget = [&] {
        AnswerNextModal([&](QWidget& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_TRUE(files);
            files->selectFile(QString::fromStdString(target.string()));
            static_cast<QDialog*>(files)->done(QDialog::Accepted);
        });
    };
    std::string told;
    chooseTarget();
    AnswerBox(told, QStringLiteral("确定"));
    kwo::olddesk::SaveUserManual();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(told, "用户手册已保存到：" + target.string());

    // The file is there now: the clerk is asked; "否" keeps the file as it is and nothing is told.
    std::ofstream(target, std::ios::trunc) << "mine";
    std::string asked;
    chooseTarget();
    AnswerBox(asked, QStringLiteral("否"));
    kwo::olddesk::SaveUserManual();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(asked, "文件[" + target.string() + "]已存在，是否替换？");
    std::ifstream kept(target);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "mine");

    // Without the manual the clerk is told where it should be.
    fs::remove(help / "Quenmoor用户手册.docx");
    AnswerBox(told, QStringLiteral("确定"));
    kwo::olddesk::SaveUserManual();
    EXPECT_EQ(told.rfind("系统文件丢失，请联系服务提供商：", 0), 0u) << told;
}

TEST_F(DeskFrameTest, TheDownloadToolGetsOnlyAnHttpsAddressAndItsParametersFile) {
    // A recording stand-in for the download tool the project does not ship.
    const fs::path tool = root_ / "AppModules" / "Orvanta" / "PelletierTool";
    fs::create_directories(tool);
    const fs::path record = root_ / "pelletier-args.txt";
    {
        std::ofstream script(tool / "Pelletier");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record.string() << ".part'\nmv '"
               << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(tool / "Pelletier", fs::perms::owner_all);

    kwo::olddesk::StartPelletierDownload("10", "http://dl.example.test/tool.zip", "tool.zip");
    kwo::olddesk::StartPelletierDownload("10", "https://dl.example.test/tool.zip", "../../outside.zip");
    kwo::olddesk::StartPelletierDownload("10", "https://dl.example.test/tool.zip", "tool.zip");
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(record), 5000);
    std::ifstream in(record);
    std::string line, args;
    while (std::getline(in, line))
        args += line + "\n";
    const std::string common = kwo::fenwick::GetSubAppCommonUserConfigFile("02");
    ASSERT_FALSE(common.empty());
    EXPECT_EQ(args, "NewProParamFile=" + common + "\n");  // started once, with one argument
    std::ifstream config(common);
    std::string text((std::istreambuf_iterator<char>(config)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Downurl=https://dl.example.test/tool.zip"), std::string::npos) << text;
    EXPECT_NE(text.find("cpbm=10"), std::string::npos) << text;
    EXPECT_NE(text.find("LocalFile=" + (tool / "tool.zip").string()), std::string::npos) << text;
}

// A sub-application folder without its service configuration, or with one that fails its check.
class DeskConfigTest : public DeskFrameTest, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string ServiceConfigText() const override { return GetParam(); }
};

TEST_P(DeskConfigTest, TheStartStopsWithItsMessage) {
    std::string told, error;
    AnswerBox(told, QStringLiteral("确定"));
    EXPECT_FALSE(frame_->StartSubApp(deskModule_, error));
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(told, std::string(GetParam()) == "none" ? "初始化服务组件出错，请检查安装环境是否完整。"
                                                      : "初始化服务组件出错，解析服务配置文件出错。");
}

INSTANTIATE_TEST_SUITE_P(Configs, DeskConfigTest,
                         ::testing::Values("none", "0123456789ABCDEF0123456789ABCDEFgarbage"));

class DeskWithNewClientTest : public DeskFrameTest {
  protected:
    bool NewClientInstalled() const override { return true; }
};

TEST_F(DeskWithNewClientTest, From2019TheDeskOffersTheNewClient) {
    EXPECT_TRUE(desk_->lblWXTS->isVisible());
    EXPECT_EQ(CellNames().back(), "SwitchVersion:专项附加扣除信息采集(新上线)");
    std::string asked;
    AnswerBox(asked, QStringLiteral("否"));
    PickMonth(2019, 1);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(asked, "当前版面只用于办理2018年及之前的业务，是否需要切换到新版面？");
    EXPECT_EQ(DeskMonth(), "2018年12月");
    SaveScreenshot(*frame_, "olddesk_main_desk_new_client");
}

// A login password set in the desk's own settings: the agent's data open only once the login form got
// it (without one, as in every other test here, nothing is asked).
class DeskLoginPasswordTest : public DeskFrameTest {
  protected:
    static constexpr const char* kPassword = "Desk#2018ok";
    void PrepareGuides(const fs::path&) override {
        kwo::Ref<kwo::ICZYManager> czy = ServiceFactory()->Create<kwo::ICZYManager>();
        ASSERT_TRUE(czy);
        ASSERT_EQ(czy->SetPassword(kPassword), 0) << czy->GetErrorText();
        // The login's one-time tips were read at an earlier start.
        ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("LoginTips", "TypeChange", "1"));
        AnswerNextModal([this](QWidget& login) {
            asked_ = login.objectName().toStdString();
            ClickButton(login, QStringLiteral("原本地登录"));
            for (QLineEdit* edit : login.findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->echoMode() == QLineEdit::Password)
                    TypeInto(*edit, QString::fromLatin1(kPassword));
            SaveScreenshot(login, "olddesk_login_password");
            ClickButton(login, QStringLiteral("登录"));
        });
    }
    std::string asked_;
};

TEST_F(DeskLoginPasswordTest, TheDeskOpensOnlyAfterTheLoginPasswordWasGiven) {
    EXPECT_EQ(asked_, "Tfrm_LoginViewer");
    EXPECT_TRUE(desk_->isVisible());
}

// A clerk who starts the desk after an update: the update steps come first, then the host's function
// guide from the file the system settings name, and the start-up checks (the upgrade notice answered in
// SetUp) only once it is closed; each guide is paged through and finished, and neither comes back at
// the next showing.
class DeskGuidesTest : public DeskFrameTest {
  protected:
    void LayOutGuides(const fs::path& grsds) override {
        // The update steps lie in the folder of sub-application "93", the function guide under the
        // desk's own folder, which also holds the system settings (a copy here, not the staged file).
        const fs::path steps = grsds / "help";
        const fs::path desk = root_ / "resources";
        fs::create_directories(steps);
        fs::create_directories(desk / "Guide");
        std::ofstream(steps / "updateStep.xml")
            << "<Guide Caption=\"升级说明\"><Step "
               "Title=\"第一步：确认税款所属月份\">本版面只用于办理2018年及以前的申报业务。"
               "</Step><Step Title=\"第二步：报送申报\">在“申报表报送”中发送申报并获取反馈。</Step></Guide>";
        std::ofstream(desk / "Guide" / "deskGuide.XML")
            << "<Guide Caption=\"功能向导\"><Step "
               "Title=\"常用功能\">从这里进入人员信息采集、报表填写和申报表报送。"
               "</Step><Step Title=\"税务通知\">税务机关的最新通知。</Step><Step Title=\"\"></Step></Guide>";
        const fs::path sysConfig = desk / "SysConfig.ini";
        std::stringstream shipped;
        shipped << std::ifstream(sysConfig).rdbuf();
        fs::remove(sysConfig);
        std::string text = shipped.str();
        text.insert(text.find("[SysConfig]\n") + 12, "ShowUpgrade=1\nDKDJGuidFileName= deskGuide.XML \n");
        std::ofstream(sysConfig) << text;
    }
    void PrepareGuides(const fs::path&) override {
        g_navigation =
            kwo::Ref<kwo::IFunNavigation>(new kwo::olddesk::TDeskNavigation("DKDJ", hub_->GetUserConfig()));
        for (std::vector<std::string>* seen : {&updateSteps_, &guideSteps_})
            AnswerNextModal([this, seen](QWidget& window) {
                // The window is the desk module's own class: known here by its names.
                ASSERT_EQ(window.objectName(), "TDeskGuideWindow");
                QWidget* guide = &window;
                auto text = [guide](const char* name) {
                    return guide->findChild<QLabel*>(name)->text().toStdString();
                };
                if (guide->geometry() == frame_->geometry())
                    seen->push_back("over the frame");
                for (;;) {
                    seen->push_back(text("lblPage") + " " + text("lblTitle"));
                    SaveScreenshot(*guide, QStringLiteral("%1_%2")
                                               .arg(seen == &updateSteps_ ? "olddesk_update_steps"
                                                                          : "olddesk_desk_guide")
                                               .arg(seen->size() - 1));
                    if (!FindButton(*guide, QStringLiteral("下一步")))
                        break;
                    ClickButton(*guide, QStringLiteral("下一步"));
                }
                ClickButton(*guide, QStringLiteral("完成"));
            });
    }
    std::vector<std::string> updateSteps_, guideSteps_;
};

TEST_F(DeskGuidesTest, TheUpdateStepsAndTheFunctionGuideAreShownOnceEach) {
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(updateSteps_, (std::vector<std::string>{"over the frame", "1/2 第一步：确认税款所属月份",
                                                      "2/2 第二步：报送申报"}));
    EXPECT_EQ(guideSteps_, (std::vector<std::string>{"over the frame", "1/2 常用功能", "2/2 税务通知"}));
    EXPECT_EQ(g_navigationFlag, 1);
    kwo::Ref<kwo::IUserConfig> user = hub_->GetUserConfig();
    EXPECT_EQ(user->ReadValue("StartUpgrade", "DKDJUpdateShowed", ""), "1");
    EXPECT_EQ(user->ReadValue("FunNavigation", "DKDJ", ""), "1");
    EXPECT_TRUE(desk_->StudyTimerActive());  // the update steps closed

    // The frame shows the desk again: the start-up runs again (the host is asked for its guide), the
    // guides do not come back.
    g_navigationFlag = -1;
    kwo::frame::TFrameMessageEvent again(kwo::olddesk::kMsgFrameShow, "4", kwo::ui::ViewHandle(frame_.get()));
    QCoreApplication::sendEvent(desk_, &again);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(desk_);
    EXPECT_EQ(g_navigationFlag, 1);
    EXPECT_EQ(updateSteps_.size(), 3u);
    EXPECT_EQ(guideSteps_.size(), 3u);
}

// Guide files the desk refuses: another extension, a path out of its folder, no step at all.
TEST(DeskGuide, GuideFilesAndNamesThatAreRefused) {
    const fs::path folder = fs::temp_directory_path() / "kwo_desk_guide";
    fs::create_directories(folder / "Guide");
    std::ofstream(folder / "Guide" / "empty.xml") << "<Guide><Step Title=\"\"> </Step></Guide>";
    std::ofstream(folder / "Guide" / "broken.xml") << "<Guide><Step>";
    kwo::olddesk::TGuide guide;
    std::string error;
    EXPECT_FALSE(kwo::olddesk::LoadGuide(folder / "Guide" / "empty.xml", guide, error));
    EXPECT_EQ(error, "向导文件[" + (folder / "Guide" / "empty.xml").string() + "]中没有向导步骤。");
    EXPECT_FALSE(kwo::olddesk::LoadGuide(folder / "Guide" / "broken.xml", guide, error));
    EXPECT_FALSE(kwo::olddesk::LoadGuide(folder / "Guide" / "missing.xml", guide, error));

    // A navigation that is never handed a usable name is neither loaded nor shown.
    struct Recording : kwo::Implements<Recording, kwo::IFunNavigation> {
        bool HasShown() override { return false; }
        void SetMainForm(intptr_t) override {}
        bool LoadFile(const std::string&, const std::string& path) override {
            loaded.push_back(path);
            return true;
        }
        void Show() override { ++shown; }
        std::string GetErrorText() override { return {}; }
        std::vector<std::string> loaded;
        int shown = 0;
    };
    kwo::Ref<Recording> navigation(new Recording);
    for (const char* name : {"guide.txt", "../guide.xml", "  ", "a\\b.xml"})
        kwo::olddesk::ShowDKDJGuid(navigation.get(), folder, name, 0);
    EXPECT_TRUE(navigation->loaded.empty());
    EXPECT_EQ(navigation->shown, 0);
    kwo::olddesk::ShowDKDJGuid(navigation.get(), folder, " myGuide.xml ", 0);
    EXPECT_EQ(navigation->loaded, std::vector<std::string>{"Guide/myGuide.xml"});
    EXPECT_EQ(navigation->shown, 1);
    kwo::olddesk::ShowDKDJGuid(nullptr, folder, "myGuide.xml", 0);  // a host without a guide
    fs::remove_all(folder);
}

// The desk in the installed client, with every module of its ServiceConfig.app. Its navigation and its
// cells are the old rules' own: the navigation offers the old-rules client's functions and none of the
// client's from 2019 on; the personnel cell opens the payee screen, and a cell whose function this client
// has no screen for tells the clerk so by the function's name, opening no screen of the new rules.
class DeskReachTest : public DeskFrameTest {
  protected:
    bool ShippedModules() const override { return true; }
    // The installation as shipped carries the new client (the desk offers the switch to it), so no
    // offer to upgrade comes up at the start.
    bool NewClientInstalled() const override { return true; }
};

TEST_F(DeskReachTest, TheNavigationAndTheCellsAreTheOldRulesOwn) {
    // The navigation's entries, by group.
    std::vector<std::string> entries;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it; ++it)
        entries.push_back((*it)->text(0).toStdString());
    EXPECT_TRUE(frame_->Navigation()->isVisible());
    EXPECT_EQ(entries, (std::vector<std::string>{"人员信息", "人员信息采集", "系统设置", "系统设置",
                                                 "修改密码", "用户操作手册"}));
    SaveScreenshot(*frame_, "olddesk_navigation");
    // The desk's cells for functions this client has: no payment (none listed) and no report query; the
    // installation has the new client, which the last cell offers.
    EXPECT_EQ(CellNames(),
              (std::vector<std::string>{"Title:常用功能", ":", ":", "Clerk:人员信息采集",
                                        "IncomeFill:扣缴所得税报告表填写", "Suffix:附表填写",
                                        "Declare:申报表报送", "SwitchVersion:专项附加扣除信息采集(新上线)"}));

    std::vector<std::string> boxes;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&boxes] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QString text;
        for (QLabel* label : modal->findChildren<QLabel*>())
            text += label->text();
        boxes.push_back(text.toStdString());
        if (!ClickButton(*modal, QStringLiteral("确定")) && !ClickButton(*modal, QStringLiteral("我知道了")))
            modal->close();
    });
    watch.start(50);
    const intptr_t deskHandle = kwo::ui::ViewHandle(desk_);
    // The desk builds its cells anew whenever it shows again: each is looked up afresh by its name.
    const auto cell = [&](const std::string& name) -> kwo::shell::TFlowGridCell* {
        frame_->EmbedView(deskHandle);
        QApplication::processEvents();
        for (kwo::shell::TFlowGridCell* c : desk_->FunctionCells())
            if (c->GetFlowCell().Name == name)
                return c;
        return nullptr;
    };
    // A line of a cell, clicked where the cell painted it.
    const auto clickLine = [&](const std::string& name, int line) {
        kwo::shell::TFlowGridCell* shown = cell(name);
        ASSERT_NE(shown, nullptr);
        shown->repaint();
        const QRect hit = shown->GetFlowCell().SubList->Get(line)->HitRect;
        ASSERT_FALSE(hit.isEmpty());
        QTest::mouseClick(shown, Qt::LeftButton, {}, hit.center());
    };
    struct Case {
        const char* what;
        std::function<void()> click;
        const char* opens;  // the object name of the screen it opens, or null
        const char* told;   // what the clerk is told (in part), or null
    };
    const Case cases[] = {
        // The payee screen greets with its notice, which a clerk answers before clicking on.
        {"Clerk", [&] { QTest::mouseClick(cell("Clerk"), Qt::LeftButton); }, "frmNsrMgrView",
         "【人员信息采集】功能说明"},
        {"IncomeFill", [&] { QTest::mouseClick(cell("IncomeFill"), Qt::LeftButton); }, nullptr,
         "功能[扣缴所得税报告表填写]没有可以打开的界面。"},
        {"Suffix_health", [&] { clickLine("Suffix", 0); }, nullptr,
         "功能[商业健康保险附表]没有可以打开的界面。"},
        {"Suffix_relief", [&] { clickLine("Suffix", 1); }, nullptr, "功能[减免事项附表]没有可以打开的界面。"},
        {"Declare", [&] { QTest::mouseClick(cell("Declare"), Qt::LeftButton); }, nullptr,
         "功能[申报表报送]没有可以打开的界面。"},
        // It asks whether to switch to the new client (declined: the watch closes the question).
        {"SwitchVersion", [&] { QTest::mouseClick(cell("SwitchVersion"), Qt::LeftButton); }, nullptr,
         "需要切换到新版面进行采集"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<intptr_t> before = frame_->Views();
        boxes.clear();
        c.click();
        QWidget* opened = nullptr;
        // A box a screen shows by itself as it opens (the payee list's notice) may come later.
        const auto told = [&] {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const std::string& box) { return box.find(c.told) != std::string::npos; });
        };
        const auto settled = [&] {
            for (intptr_t view : frame_->Views())
                if (std::find(before.begin(), before.end(), view) == before.end())
                    opened = kwo::ui::ViewFromHandle(view);
            return (!c.opens || opened != nullptr) && (!c.told || told());
        };
        EXPECT_TRUE(QTest::qWaitFor(settled, 60000)) << ::testing::PrintToString(boxes);
        SaveScreenshot(*frame_, QString::fromStdString(std::string("olddesk_cell_") + c.what));
        if (c.opens) {
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->objectName().toStdString(), c.opens);
        } else {
            EXPECT_EQ(opened, nullptr) << opened->objectName().toStdString();
        }
        if (c.told) {
            EXPECT_TRUE(told()) << ::testing::PrintToString(boxes);
        }
    }
}

}  // namespace
