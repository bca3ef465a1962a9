// The client started as a person starts it: the frame loads the shell module, the login form asks for
// the local password, the agent is entered and the home page shows in the frame.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/fenwick/BackupPage.h"
#include "outside/fenwick/DBBackup.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/fenwick/SettingsCentre.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLiftIntf.h"
#include "shell/newshell/tests/InstalledClient.h"
#include "shell/newshell/tests/ShellTestFolder.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/kit/testing/UrlCatcher.h"

namespace fs = std::filesystem;

namespace {

using namespace kwo::ui::testing;

class FrameStartTest : public ::testing::Test {
  protected:
    // Runs before the frame reads its settings.
    virtual void BeforeStart() {}
    void SetUp() override {
        folder_ = std::make_unique<shell_test::ShellTestFolder>(
            "framestart",
            std::initializer_list<const char*>{"corehub.so", "Corvane.so", "SchemaLift.so", "newshell.so",
                                               "libRavelin.so", "filepass.so"},
            // The declaration password's plug-in, which the installation names for its kind.
            std::initializer_list<const char*>{"corehub.so", "SchemaLift.so", "Corvane.so", "filepass.so"});
        dir_ = folder_->root;
        modules_ = folder_->modules;
        BeforeStart();
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices((modules_ / "ServiceConfig.app").string(), error)) << error;
        // The platform bridge from the program's own folder, where the frame's company manager
        // (Modules/Quillon.so) lies beside it.
        ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/StageBridge.so", ""))
            << ServiceFactory()->GetLastErrorText();
        frame_->resize(1200, 760);
        hub_ = ServiceFactory()->Find<kwo::IGlobalVars>();
        ASSERT_TRUE(hub_);
        ASSERT_NO_FATAL_FAILURE(shell_test::PrepareInstalledClient(*hub_, dir_ / "resources"));
        // The second agent some tests add has its declaration security type too.
        ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("91310000MA1FL0CD3H", "cryptType", "0006"));
        frame_->UseQtDialogs();
        frame_->show();
    }
    void TearDown() override {
        hub_ = nullptr;
        frame_.reset();
        folder_.reset();
    }
    // The login opens on the real-name account page: the clerk goes to the local password.
    static void ToLocalPage(QWidget& login) { ASSERT_TRUE(ClickButton(login, QStringLiteral("原本地登录"))); }
    // The navigation's top entry with this caption, null when the frame does not offer it.
    QTreeWidgetItem* NavigationEntry(const QString& caption) const {
        QTreeWidget* navigation = frame_->Navigation();
        for (int i = 0; i < navigation->topLevelItemCount(); ++i)
            if (navigation->topLevelItem(i)->text(0) == caption)
                return navigation->topLevelItem(i);
        return nullptr;
    }
    // The next login is answered with the local password.
    static void AnswerLocalLogin() {
        AnswerNextModal([](QWidget& login) {
            ToLocalPage(login);
            TypeInto(*PasswordField(login), QStringLiteral("Secret#2026"));
            ClickButton(login, QStringLiteral("登录"));
        });
    }
    // The visible password field of the dialog.
    static QLineEdit* PasswordField(QWidget& dialog) {
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->echoMode() == QLineEdit::Password)
                return edit;
        return nullptr;
    }

    std::unique_ptr<shell_test::ShellTestFolder> folder_;
    fs::path dir_, modules_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IGlobalVars> hub_;
};

TEST_F(FrameStartTest, ALocalLoginEntersTheAgentAndTheHomePageShowsInTheFrame) {
    AnswerNextModal([](QWidget& login) {
        SaveScreenshot(login, QStringLiteral("shell_start_login_account"));
        ToLocalPage(login);
        SaveScreenshot(login, QStringLiteral("shell_start_login"));
        QLineEdit* password = PasswordField(login);
        ASSERT_NE(password, nullptr);
        TypeInto(*password, QStringLiteral("wrong#2026"));
        ASSERT_TRUE(ClickButton(login, QStringLiteral("登录")));
        TypeInto(*password, QStringLiteral("Secret#2026"));
        ASSERT_TRUE(ClickButton(login, QStringLiteral("登录")));
    });
    // The wrong password's message, answered by its button in the frame's own message box.
    AnswerNextModal([](QWidget& box) {
        SaveScreenshot(box, QStringLiteral("shell_start_wrong_password"));
        EXPECT_TRUE(ClickButton(box, QStringLiteral("确定")));
    });
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    EXPECT_TRUE(ModalAnswersDone());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(frame_->Views().size(), 1u);
    QWidget* home = kwo::ui::ViewFromHandle(frame_->Views()[0]);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRID(), 1);
    EXPECT_EQ(hub_->GetSubAppInfo()->GetMainViewHandle(), frame_->Views()[0]);
    EXPECT_GT(frame_->Navigation()->topLevelItemCount(), 3);
    SaveScreenshot(*frame_, QStringLiteral("shell_start_frame_home"));
}

TEST_F(FrameStartTest, TheNoticeEntryIsOfferedOnlyWhileTheAgentsChannelIsEnabled) {
    AnswerLocalLogin();
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    EXPECT_EQ(NavigationEntry(QStringLiteral("消息通知")), nullptr);  // no channel state at all
    const fs::path folder = fs::path(hub_->GetSubAppInfo()->GetPath()) / "Startup" / "SBFSB";
    fs::create_directories(folder);
    // Another agent's channel, and this agent's switched off, offer nothing.
    std::ofstream(folder / "status.ini")
        << "[91310000MA1FL0CD3H]\nEnable=1\n[91310000MA1FL0AB21]\nEnable=0\n";
    frame_->RefreshNavigation();
    EXPECT_EQ(NavigationEntry(QStringLiteral("消息通知")), nullptr);
    std::ofstream(folder / "status.ini") << "[91310000MA1FL0AB21]\nEnable=1\n";
    frame_->RefreshNavigation();
    QTreeWidgetItem* entry = NavigationEntry(QStringLiteral("消息通知"));
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(NavigationEntry(QStringLiteral("多企业管理")), nullptr);
    frame_->Navigation()->scrollToItem(entry);
    SaveScreenshot(*frame_, QStringLiteral("shell_frame_notice_entry"));
    // Without the notice program installed the entry does nothing a clerk would notice, and stays.
    emit frame_->Navigation()->itemClicked(entry, 0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_NE(NavigationEntry(QStringLiteral("消息通知")), nullptr);
    ASSERT_EQ(frame_->Views().size(), 1u);
}

TEST_F(FrameStartTest, TheMultiCompanyEntryEntersAnotherAgent) {
    auto db = hub_->GetDBMechanism();
    ASSERT_TRUE(db->NewCommand()->ExecSQL(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, FBMSBBABZ, FBMSBSFQY, BMBH, BMMC) VALUES "
        "(2, '91310000MA1FL0CD3H', '91310000MA1FL0CD3H', '上海第二贸易有限公司', 1, 1, '001', '财务部')"));
    // The second agent's income month, as its own earlier use of the client left it.
    for (int id : {2, 1}) {
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(id);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202603", 0, nullptr));
    }
    AnswerLocalLogin();
    // Two agents: the login asks which one to enter; the clerk enters the one of the last start.
    AnswerNextModal([](QWidget& manager) {
        SaveScreenshot(manager, QStringLiteral("shell_start_choose_agent"));
        QTableWidget* grid = manager.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(FindButton(manager, QStringLiteral("删除")), nullptr);  // not at the first showing
        QTest::mouseClick(qobject_cast<QPushButton*>(grid->cellWidget(0, 8)), Qt::LeftButton);
    });
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRID(), 1);
    QTreeWidget* navigation = frame_->Navigation();
    QTreeWidgetItem* entry = NavigationEntry(QStringLiteral("多企业管理"));
    ASSERT_NE(entry, nullptr);
    AnswerNextModal([](QWidget& manager) {
        SaveScreenshot(manager, QStringLiteral("shell_start_multi_company"));
        QTableWidget* grid = manager.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 2);
        auto* enter = qobject_cast<QPushButton*>(grid->cellWidget(1, 8));
        ASSERT_NE(enter, nullptr);
        QTest::mouseClick(enter, Qt::LeftButton);
    });
    emit navigation->itemClicked(entry, 0);
    EXPECT_TRUE(ModalAnswersDone());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRID(), 2);
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(kwo::ui::ViewFromHandle(frame_->Views()[0])->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
}

TEST_F(FrameStartTest, AnAgentFiledByDepartmentsIsAskedForItsNumber) {
    auto db = hub_->GetDBMechanism();
    ASSERT_TRUE(db->NewCommand()->ExecSQL("UPDATE KJYWRXXB SET FBMSBBABZ = 1 WHERE KJYWRID = 1"));
    AnswerLocalLogin();
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    // The welcome has closed; the number dialog comes with the home page's start-up jobs.
    bool asked = false;
    AnswerNextModal([&](QWidget& dialog) {
        asked = dialog.objectName() == QStringLiteral("TfrmSetBMBH");
        QLineEdit* number = dialog.findChild<QLineEdit*>();
        ASSERT_NE(number, nullptr);
        TypeInto(*number, QStringLiteral("7"));
        ClickButton(dialog, QStringLiteral("确定"));
    });
    AnswerNextModal([](QWidget& box) { ClickButton(box, QStringLiteral("确定")); });
    for (int i = 0; i < 300 && !ModalAnswersDone(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(asked);
    kwo::Ref<kwo::IDBQuery> q = db->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT BMBH, FBMSBSFQY FROM KJYWRXXB WHERE KJYWRID = 1"));
    EXPECT_EQ(q->GetFields()->GetField(0)->AsString(), "7");
    EXPECT_EQ(q->GetFields()->GetField(1)->AsInteger(), 1);
    EXPECT_EQ(hub_->GetKjywrInfo()->GetBMBH(), "7");
}

TEST_F(FrameStartTest, ANumberDeclaredByDepartmentsAsksWhichDepartmentToEnter) {
    auto db = hub_->GetDBMechanism();
    ASSERT_TRUE(db->NewCommand()->ExecSQL(
        "UPDATE KJYWRXXB SET FBMSBBABZ = 1, FBMSBSFQY = 1, BMBH = '001', BMMC = '财务部' WHERE KJYWRID = 1"));
    ASSERT_TRUE(db->NewCommand()->ExecSQL(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, FBMSBBABZ, FBMSBSFQY, BMBH, BMMC) VALUES "
        "(2, '91310000MA1FL0AB21', '91310000MA1FL0AB21', '上海测试科技有限公司', 1, 1, '002', '销售部')"));
    // The department's income month, as its own earlier use of the client left it.
    for (int id : {2, 1}) {
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(id);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202602", 0, nullptr));
    }
    AnswerLocalLogin();
    AnswerNextModal([](QWidget& manager) {
        QTableWidget* grid = manager.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        QTest::mouseClick(qobject_cast<QPushButton*>(grid->cellWidget(0, 8)), Qt::LeftButton);
    });
    AnswerNextModal([](QWidget& departments) {
        EXPECT_EQ(departments.objectName(), QStringLiteral("Tfrm_SelectBM"));
        SaveScreenshot(departments, QStringLiteral("shell_start_choose_department"));
        auto* grid = departments.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("销售部"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(1, 3)).center());
    });
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRID(), 2);
    EXPECT_EQ(hub_->GetKjywrInfo()->GetBMMC(), "销售部");
}

TEST_F(FrameStartTest, AFirstStartAsksTheOperatorRegistersTheAgentAndShowsTheHomePage) {
    // A client never used: no agent, no operator data yet (only the password of the installation).
    auto db = hub_->GetDBMechanism();
    ASSERT_TRUE(db->NewCommand()->ExecSQL("DELETE FROM KJYWRXXB"));
    ASSERT_TRUE(db->NewCommand()->ExecSQL("UPDATE CZYXXB SET XM = ''"));
    AnswerLocalLogin();
    AnswerNextModal([](QWidget& collect) {
        EXPECT_EQ(collect.objectName(), QStringLiteral("Tfrm_CZYDataCollect"));
        auto edits = collect.findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 2);
        TypeInto(*edits[0], QStringLiteral("王会计"));
        TypeInto(*edits[1], QStringLiteral("13812345678"));
        SaveScreenshot(collect, QStringLiteral("shell_first_start_operator"));
        ClickButton(collect, QStringLiteral("保存"));
    });
    // The new agent has no declaration security type yet: the home page asks for one (the progress
    // views and the welcome before it go by themselves).
    std::function<void(QWidget&)> choose = [&choose](QWidget& choice) {
        if (choice.objectName() != QStringLiteral("Tfrm_CustomDlgSelectCA")) {
            AnswerNextModal(choose, 30000);
            return;
        }
        SaveScreenshot(choice, QStringLiteral("shell_first_start_select_ca"));
        AnswerNextModal([](QWidget& box) { ClickButton(box, QStringLiteral("确定")); });
        ClickButton(choice, QStringLiteral("保存"));
    };
    AnswerNextModal([&choose](QWidget& wizard) {
        EXPECT_EQ(wizard.objectName(), QStringLiteral("TFrmRegisteCompany"));
        // Media mode: the client registers the agent without the bureau.
        auto* media = wizard.findChild<QRadioButton*>();
        for (QRadioButton* option : wizard.findChildren<QRadioButton*>())
            if (option->text() == QStringLiteral("介质申报模式"))
                media = option;
        ASSERT_NE(media, nullptr);
        QTest::mouseClick(media, Qt::LeftButton);
        for (const char* name : {"edtNSRSBH", "edtQRNSRSBH"})
            TypeInto(*wizard.findChild<QLineEdit*>(QString::fromLatin1(name)),
                     QStringLiteral("91310000MA1FL0XY1D"));
        TypeInto(*wizard.findChild<QLineEdit*>(QStringLiteral("edtKJYWRMC")),
                 QStringLiteral("上海首用科技有限公司"));
        SaveScreenshot(wizard, QStringLiteral("shell_first_start_wizard"));
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));  // registered and entered
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));  // tax information
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));  // the officer as collected
        // The login password: switched off by the clerk, who is warned.
        AnswerNextModal([](QWidget& box) {
            SaveScreenshot(box, QStringLiteral("shell_first_start_password_off"));
            ClickButton(box, QStringLiteral("确定"));
        });
        for (QCheckBox* box : wizard.findChildren<QCheckBox*>())
            if (box->text() == QStringLiteral("启用登录密码") && box->isVisible())
                QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        SaveScreenshot(wizard, QStringLiteral("shell_first_start_backup"));
        AnswerNextModal(choose, 30000);
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("开始使用")));
    });
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    for (int i = 0; i < 1000 && !ModalAnswersDone(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(ModalAnswersDone());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(hub_->GetKjywrInfo());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRMC(), "上海首用科技有限公司");
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(kwo::ui::ViewFromHandle(frame_->Views()[0])->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    SaveScreenshot(*frame_, QStringLiteral("shell_first_start_home"));
}

}  // namespace

namespace {

// After the day's first login the frame has backed the database up; the settings centre the shell opens
// lists the shell's pages and the frame's backup page, and the clerk goes through them.
TEST_F(FrameStartTest, TheDaysFirstStartBacksUpAndTheSettingsCentreShowsTheShellsPages) {
    const fs::path backups = dir_ / "backups";
    ASSERT_TRUE(kwo::fenwick::StoreBackupSettings("Enable=1;HintWhenBak=0;BackupPath=" + backups.string() +
                                                  ";AutoDelete=1;SaveLastCnt=3;"));
    AnswerNextModal([](QWidget& login) {
        ToLocalPage(login);
        QLineEdit* password = PasswordField(login);
        ASSERT_NE(password, nullptr);
        TypeInto(*password, QStringLiteral("Secret#2026"));
        ASSERT_TRUE(ClickButton(login, QStringLiteral("登录")));
    });
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);

    void* shell = dlopen((modules_ / "newshell.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(shell, nullptr);
    dlclose(shell);
    auto show = reinterpret_cast<void (*)(intptr_t, intptr_t, intptr_t)>(dlsym(shell, "ShowSystemSetting"));
    ASSERT_NE(show, nullptr);
    show(frame_->Handle(), 0, 0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The centre opens beside the home page, which stays (with its month picker) and cannot be closed;
    // asked for again, it opens in place of the first: one centre, in front.
    ASSERT_EQ(frame_->Views().size(), 2u);
    QWidget* home = kwo::ui::ViewFromHandle(frame_->Views()[0]);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    auto* pages = frame_->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
        EXPECT_EQ(pages->tabBar()->tabButton(0, side), nullptr);
    auto* centre = dynamic_cast<kwo::fenwick::TSettingsCentre*>(kwo::ui::ViewFromHandle(frame_->Views()[1]));
    ASSERT_NE(centre, nullptr);
    pages->setCurrentIndex(0);
    show(frame_->Handle(), 0, 0);
    QApplication::processEvents();
    ASSERT_EQ(frame_->Views().size(), 2u);
    EXPECT_EQ(pages->currentIndex(), 1);
    centre = dynamic_cast<kwo::fenwick::TSettingsCentre*>(kwo::ui::ViewFromHandle(frame_->Views()[1]));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(centre->Listed(),
              (std::vector<std::string>{"01003-01-01-00-00", "01003-01-03-00-00", "01003-01-02-00-00",
                                        "01003-01-04-00-00", "01003-01-05-00-00", "01003-01-06-00-00",
                                        "01003-01-07-00-00", "01003-01-08-00-00", "01003-01-09-00-00",
                                        "01010-01-10-00-00"}));
    const char* shots[] = {"shell_settings_centre_taxinfo", "shell_settings_centre_declarer",
                           "shell_settings_centre_logpwd",  "shell_settings_centre_security",
                           "shell_settings_centre_mode",    "shell_settings_centre_paytax",
                           "shell_settings_centre_company", "shell_settings_centre_zxfjkc",
                           "shell_settings_centre_taxbase", "shell_settings_centre_backup"};
    for (int row = 0; row < 10; ++row) {
        centre->lstEntries->setCurrentRow(row);
        QApplication::processEvents();
        EXPECT_FALSE(centre->CurrentPage()->children().isEmpty()) << row;
        SaveScreenshot(*frame_, QString::fromLatin1(shots[row]));
    }
    kwo::fenwick::TDBBackupPage* page = nullptr;  // not a meta-object class: found by its C++ type
    for (QWidget* child : centre->findChildren<QWidget*>())
        if (!page)
            page = dynamic_cast<kwo::fenwick::TDBBackupPage*>(child);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lstBackups->count(), 1);
}

// The navigation's settings group: "系统设置" opens the centre the shell opens, "修改密码" the centre on
// the login password's page.
TEST_F(FrameStartTest, TheSettingsEntriesOfTheNavigationOpenTheCentreOnTheirPage) {
    AnswerLocalLogin();
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    QTreeWidgetItem* group = NavigationEntry(QStringLiteral("系统设置"));
    ASSERT_NE(group, nullptr);
    struct Case {
        const char* caption;
        const char* page;  // the centre's page shown
        const char* shot;
    } cases[] = {
        {"系统设置", "01003-01-01-00-00", "shell_frame_nav_settings"},
        {"修改密码", "01003-01-02-00-00", "shell_frame_nav_password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QTreeWidgetItem* entry = nullptr;
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(0) == QString::fromUtf8(c.caption))
                entry = group->child(i);
        ASSERT_NE(entry, nullptr);
        frame_->Navigation()->setCurrentItem(entry);
        emit frame_->Navigation()->itemClicked(entry, 0);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        kwo::fenwick::TSettingsCentre* centre = nullptr;
        for (intptr_t view : frame_->Views())
            if (auto* found = dynamic_cast<kwo::fenwick::TSettingsCentre*>(kwo::ui::ViewFromHandle(view)))
                centre = found;
        ASSERT_NE(centre, nullptr);
        const std::vector<std::string> listed = centre->Listed();
        const int row = centre->lstEntries->currentRow();
        ASSERT_GE(row, 0);
        ASSERT_LT(static_cast<size_t>(row), listed.size());
        EXPECT_EQ(listed[static_cast<size_t>(row)], c.page);
        EXPECT_FALSE(centre->CurrentPage()->children().isEmpty());
        SaveScreenshot(*frame_, QString::fromLatin1(c.shot));
    }
}

// The navigation follows the menu as the settings leave it: built after the home page applied the
// installation's hides, built again when the payment mode changes what it offers, and kept through
// the home page's next showing. An entry the installation hides never shows.
TEST_F(FrameStartTest, TheNavigationFollowsThePaymentModeAndNeverShowsAHiddenEntry) {
    AnswerLocalLogin();
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    QApplication::processEvents();
    // Whether the navigation offers the entry of a key ("税款缴纳" is also the business-income group's).
    const auto offered = [this](const char* key) {
        for (QTreeWidgetItemIterator it(frame_->Navigation()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().endsWith(QString::fromLatin1(key)))
                return true;
        return false;
    };
    constexpr const char* kVoucher = "104-04-03-00-00";  // 打印缴税凭证
    constexpr const char* kPayment = "300-07-01-00-00";  // 税款缴纳
    EXPECT_FALSE(offered(kVoucher));
    EXPECT_TRUE(offered(kPayment));
    const intptr_t home = frame_->Views().front();

    struct Step {
        const char* mode;  // the button the clerk chooses on the payment mode page
        bool payment;      // whether the agreement's payment entry is offered after it (else the voucher)
        const char* shot;
    } steps[] = {{"YHD", false, "shell_navigation_voucher_mode"},
                 {"SFXY", true, "shell_navigation_agreement_mode"}};
    // The installation hides the voucher from clerks who pay by agreement; one who pays by the voucher
    // is offered it, and it stays offered when the home page shows again.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mode);
        frame_->OpenSettingsFromNavigation("KWOKHD01003-01-06-00-00");
        QApplication::processEvents();
        // The page's own controls, by their names.
        const auto shown = [this](const QString& name) -> QWidget* {
            for (QWidget* w : frame_->findChildren<QWidget*>(name))
                if (w->isVisible())
                    return w;
            return nullptr;
        };
        QWidget* choice = shown(QStringLiteral("rb") + QString::fromLatin1(step.mode));
        ASSERT_NE(choice, nullptr);
        QWidget* save = shown(QStringLiteral("tbtSave"));  // the centre shows one page at a time
        ASSERT_NE(save, nullptr);
        // The mode's explanation names the menu that pays in it: "【组】——【项】" or "【项】".
        QString named;
        QWidget* panel = shown(QStringLiteral("pnl") + QString::fromLatin1(step.mode));
        ASSERT_NE(panel, nullptr);
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("请点击【")))
                named = label->text();
        ASSERT_FALSE(named.isEmpty());
        const QRegularExpressionMatch menu =
            QRegularExpression(QStringLiteral("请点击((【([^】]+)】——)?【([^】]+)】)菜单")).match(named);
        ASSERT_TRUE(menu.hasMatch()) << named.toStdString();
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));  // on its circle
        QString told;
        AnswerNextModal([&told](QWidget& box) {
            for (QLabel* label : box.findChildren<QLabel*>())
                told += label->text();
            EXPECT_TRUE(ClickButton(box, QStringLiteral("确定")));
        });
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(ModalAnswersDone());
        EXPECT_TRUE(told.contains(QStringLiteral("修改成功！"))) << told.toStdString();
        QApplication::processEvents();
        EXPECT_EQ(offered(kPayment), step.payment);
        EXPECT_EQ(offered(kVoucher), !step.payment);
        // The menu the explanation names is there, under the group it names.
        bool found = false;
        for (QTreeWidgetItemIterator it(frame_->Navigation()); *it; ++it)
            found = found || ((*it)->text(0) == menu.captured(4) &&
                              (menu.captured(3).isEmpty() ||
                               ((*it)->parent() && (*it)->parent()->text(0) == menu.captured(3))));
        EXPECT_TRUE(found) << "the explanation names " << menu.captured(1).toStdString()
                           << ", which the navigation does not offer";
        SaveScreenshot(*frame_, QString::fromLatin1(step.shot));
        // Back on the home page, which reads the menu again.
        frame_->EmbedView(home);
        QApplication::processEvents();
        EXPECT_EQ(offered(kPayment), step.payment);
        EXPECT_EQ(offered(kVoucher), !step.payment);
    }
}

// The installation names its manual server: the entry hands the manual's address to the desktop.
class ManualServerTest : public FrameStartTest {
  protected:
    void BeforeStart() override {
        fs::create_directories(dir_ / "data" / "KWOKHD");
        std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini")
            << "[Help]\nManualServer=https://manual.kwo.test/help/\n";
    }
};

TEST_F(FrameStartTest, TheManualEntryTellsTheClerkWhenNoServerIsSet) {
    AnswerLocalLogin();
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    QTreeWidgetItem* entry = NavigationEntry(QStringLiteral("用户操作手册"));
    ASSERT_NE(entry, nullptr);
    frame_->Navigation()->scrollToItem(entry);
    frame_->Navigation()->setCurrentItem(entry);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    SaveScreenshot(*frame_, QStringLiteral("shell_frame_manual_entry"));
    QString told;
    AnswerNextModal([&told](QWidget& box) {
        for (QLabel* label : box.findChildren<QLabel*>())
            told += label->text();
        SaveScreenshot(box, QStringLiteral("shell_frame_manual_no_server"));
        EXPECT_TRUE(ClickButton(box, QStringLiteral("确定")));
    });
    emit frame_->Navigation()->itemClicked(entry, 0);
    for (int i = 0; i < 50 && !ModalAnswersDone(); ++i)
        QApplication::processEvents();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_TRUE(told.contains(QStringLiteral("未设置用户手册的服务器地址，请联系服务提供商。")))
        << told.toStdString();
    EXPECT_EQ(frame_->Views().size(), 1u);  // the home page stays
}

TEST_F(ManualServerTest, TheManualEntryOpensTheManualOnTheServer) {
    UrlCatcher catcher(QStringLiteral("https"));
    AnswerLocalLogin();
    std::string error;
    ASSERT_TRUE(frame_->StartSubApp((modules_ / "newshell.so").string(), error)) << error;
    QTreeWidgetItem* entry = NavigationEntry(QStringLiteral("用户操作手册"));
    ASSERT_NE(entry, nullptr);
    emit frame_->Navigation()->itemClicked(entry, 0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0].toString(),
              QStringLiteral("https://manual.kwo.test/help/uploads/澜衡用户操作手册.doc"));
}

}  // namespace
