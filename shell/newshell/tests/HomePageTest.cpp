// The home page as a person sees and uses it, over the real global services, the client's encrypted
// database with the shipped schema and the client's own outside managers.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/MonthSettings.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/oslayer/NamedEvent.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/NoticeManager.h"
#include "outside/frameinfo/Balloon.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLift.h"
#include "shell/common/DepartmentDialogs.h"
#include "shell/newshell/HomePage.h"
#include "shell/newshell/LoginForms.h"
#include "shell/newshell/LoginViewer.h"
#include "shell/newshell/QuillonView.h"
#include "shell/newshell/ResetPassword.h"
#include "shell/newshell/TokenMode.h"
#include "shell/newshell/tests/ShellTestFolder.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/kit/testing/UrlCatcher.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace fs = std::filesystem;

namespace {

using kwo::shell::CellKind;
using kwo::shell::Tfrm_KWOHomePage;

class HomePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<const char*> loaded =
            WithWithholding() ? std::vector<const char*>{"corehub.so", "Corvane.so", "prepaycore.so"}
                              : std::vector<const char*>{"corehub.so", "Corvane.so"};
        folder_ = std::make_unique<shell_test::ShellTestFolder>(
            "homepage",
            WithWithholding()
                ? std::initializer_list<const char*>{"corehub.so", "Corvane.so", "prepaycore.so"}
                : std::initializer_list<const char*>{"corehub.so", "Corvane.so"},
            std::initializer_list<const char*>{});
        dir_ = folder_->root;
        modules_ = folder_->modules;
        BeforeStart();
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        for (const char* name : loaded)
            ASSERT_TRUE(ServiceFactory()->LoadModule((modules_ / name).string(), ""))
                << ServiceFactory()->GetLastErrorText();
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_);
        kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(
            lift->Execute((dir_ / "resources" / "Configs" / "DBUpgrade.xml").string(), db_.get(), nullptr), 0)
            << lift->GetErrorMsg();
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(1);
        agent->SetKJYWRBM("91310000MA1FL0AB21");
        agent->SetKJYWRMC("上海测试科技有限公司");
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202602", 0, nullptr));
        script_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService());
        ASSERT_TRUE(script_);
        kwo::frame::SetFunctionRunner(
            [this](const std::string&, const std::string& key, std::string& params) {
                opened_.push_back(key + " " + params);
                return 0;
            });
    }
    void TearDown() override {
        page_.reset();
        kwo::frame::SetFunctionRunner(nullptr);
        script_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        folder_.reset();
    }

    // The installation's own settings, written before the client starts.
    virtual void BeforeStart() {}
    // Whether the withholding module is loaded too (the pending tax of the month is its record's).
    virtual bool WithWithholding() const { return false; }

    Tfrm_KWOHomePage& Show() {
        page_ = std::make_unique<Tfrm_KWOHomePage>();
        page_->resize(967, 663);
        page_->show();
        Settle();
        return *page_;
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    std::vector<std::string> Messages() { return kwo_test::ShownTexts(script_.get()); }
    void AddNotices(int count) {
        kwo::Ref<kwo::corvane::TNoticeManager> notices(new kwo::corvane::TNoticeManager(db_, 1));
        for (int i = 1; i <= count; ++i) {
            kwo::NoticeInfo n;
            n.title = "员工对2026年0" + std::to_string(i % 9 + 1) + "月的扣缴申报提出异议";
            n.time = "2026-03-0" + std::to_string(i % 9 + 1) + " 09:30:00";
            n.kind = "ZYSS";
            n.extension = R"({"ssrq":"2026-03-01"})";
            ASSERT_EQ(notices->SaveNotice(n), 0) << notices->GetErrorText();
        }
    }
    kwo::shell::THomeCell* Cell(Tfrm_KWOHomePage& page, CellKind kind) {
        for (auto* cell : page.cells)
            if (cell->Kind() == kind)
                return cell;
        return nullptr;
    }

    std::unique_ptr<shell_test::ShellTestFolder> folder_;
    fs::path dir_, modules_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::IDBMechanism> db_;
    kwo::Ref<kwo::IUIScript> script_;
    std::vector<std::string> opened_;
    std::unique_ptr<Tfrm_KWOHomePage> page_;
};

TEST_F(HomePageTest, ShowsTheIncomeMonthTheNineCellsAndRegistersItself) {
    Tfrm_KWOHomePage& page = Show();
    EXPECT_EQ(page.dtSDYF->text(), QStringLiteral("2026年02月"));
    ASSERT_EQ(page.cells.size(), 9u);
    EXPECT_EQ(page.cells[0]->Title(), QStringLiteral("常用功能"));
    EXPECT_EQ(page.cells[3]->Title(), QStringLiteral("人员信息采集"));
    EXPECT_EQ(page.cells[8]->Title(), QStringLiteral("税款缴纳"));
    // What finds a cell from outside the module (the road test): its type's name and its caption.
    EXPECT_TRUE(page.cells[3]->inherits("kwo::shell::TFlowGridCell"));
    EXPECT_EQ(page.cells[3]->accessibleName(), QStringLiteral("人员信息采集"));
    // The six function cells carry their round picture at the left, the first row none.
    for (size_t i = 0; i < page.cells.size(); ++i) {
        const QImage shot = page.cells[i]->grab().toImage();
        const QColor left = shot.pixelColor(16, shot.height() / 2);  // inside the badge, beside its letter
        EXPECT_EQ(left != QColor(Qt::white), i >= 3) << i << " " << left.name().toStdString();
    }
    EXPECT_EQ(page.labNum->text(), QStringLiteral("(0)"));
    EXPECT_TRUE(page.pnlNewCent->isVisible());
    EXPECT_FALSE(page.labMore->isVisible());
    EXPECT_EQ(hub_->GetSubAppInfo()->GetMainViewHandle(), kwo::ui::ViewHandle(&page));
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_home_page"));

    // The process id for other programs, beside what the declaring module keeps in the same file.
    const fs::path status = dir_ / "data" / "Common" / "dkdjinfo.ini";
    std::ifstream in(status);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[info]"), std::string::npos);
    EXPECT_NE(text.str().find("pid=" + std::to_string(::getpid())), std::string::npos);
    EXPECT_NE(text.str().find("ver=2019"), std::string::npos);
}

TEST_F(HomePageTest, TheStatusFileKeepsTheOtherSections) {
    const fs::path status = dir_ / "data" / "Common" / "dkdjinfo.ini";
    fs::create_directories(status.parent_path());
    std::ofstream(status) << "[91310000MA1FL0AB21]\nK1={\"sbzt\":\"2\"}\n[info]\npid=1\nver=2018\n";
    Show();
    std::ifstream in(status);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("K1={\"sbzt\":\"2\"}"), std::string::npos);
    EXPECT_EQ(text.str().find("pid=1\n"), std::string::npos);
    EXPECT_EQ(text.str().find("ver=2018"), std::string::npos);
    EXPECT_EQ(fs::status(status.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(HomePageTest, TheCurrentMonthLinkPicksTodaysTaxMonth) {
    Tfrm_KWOHomePage& page = Show();
    QTest::mouseClick(page.dtSDYF, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(page.frmRQ->IsDroppedDown());
    kwo::ui::testing::SaveScreenshot(*page.frmRQ, QStringLiteral("shell_home_month_dropdown"));
    QTest::mouseClick(page.frmRQ->lblDQSJ, Qt::LeftButton);
    Settle();
    const std::string today = hub_->GetBaseFuncs()->GetTaxMonth(kwo::DateTime::Today().MonthText());
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), today);
    EXPECT_EQ(page.ShownMonth(), today);
    EXPECT_FALSE(page.frmRQ->IsDroppedDown());
}

// The drop-down opens on the year of the month worked on, not the calendar's; the month the clerk
// was left on last time, where it is another, is one click away.
TEST_F(HomePageTest, TheMonthBoxOpensOnItsMonthsYearWithTheMonthLastWorkedOn) {
    ASSERT_TRUE(
        hub_->GetUserDBConfig()->WriteConfig(1, kwo::kLastWorkedMonthKey, "上次所得月份", "1", "202311"));
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202401", 0, nullptr));
    Tfrm_KWOHomePage& page = Show();
    ASSERT_EQ(page.dtSDYF->text(), QStringLiteral("2024年01月"));
    QTest::mouseClick(page.dtSDYF, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(page.frmRQ->IsDroppedDown());
    EXPECT_EQ(page.frmRQ->ShownYear(), 2024);
    EXPECT_EQ(page.frmRQ->lblNF->text(), QStringLiteral("2024"));
    ASSERT_TRUE(page.frmRQ->lblSCSJ->isVisible());
    EXPECT_EQ(page.frmRQ->lblSCSJ->text(), QStringLiteral("上次2023年11月"));
    kwo::ui::testing::SaveScreenshot(*page.frmRQ, QStringLiteral("shell_home_month_dropdown_last"));
    QTest::mouseClick(page.frmRQ->lblSCSJ, Qt::LeftButton);
    Settle();
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), "202311");
    EXPECT_EQ(page.dtSDYF->text(), QStringLiteral("2023年11月"));
    EXPECT_FALSE(page.frmRQ->IsDroppedDown());

    // On that month the link has nothing to offer; the drop-down opens on its year.
    QTest::mouseClick(page.dtSDYF, Qt::LeftButton);
    Settle();
    EXPECT_EQ(page.frmRQ->ShownYear(), 2023);
    EXPECT_FALSE(page.frmRQ->lblSCSJ->isVisible());
}

TEST_F(HomePageTest, December2018IsRefusedOrOffersTheOldClient) {
    Tfrm_KWOHomePage& page = Show();
    // Browsing years does not choose one.
    page.OpenDropDown();
    const int year = page.frmRQ->ShownYear();
    QTest::mouseClick(page.frmRQ->btnPagePre, Qt::LeftButton);
    EXPECT_EQ(page.frmRQ->ShownYear(), year - 1);
    page.OnMonthSelect(2018, 12);
    Settle();
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), "202602");
    EXPECT_EQ(page.dtSDYF->text(), QStringLiteral("2026年02月"));
    EXPECT_EQ(Messages().back(), "当前版面只用于办理2019年及之后的业务，不支持2018年及之前的业务办理");

    // With the old-rules client installed beside the programs, the user is asked (and says no).
    fs::create_directories(modules_ / "AppComs" / "Main");
    std::ofstream(modules_ / "AppComs" / "Main" / "GRSDSAppComs.app") << "";
    script_->PushAnswer({0, false, ""});
    page.OnMonthSelect(2018, 12);
    EXPECT_EQ(Messages().back(), "当前版面只用于办理2019年及之后的业务，是否需要切换版面？");
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), "202602");
    // The month already chosen does nothing.
    const size_t shown = Messages().size();
    page.OnMonthSelect(2026, 2);
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(HomePageTest, SevenDisputesShowTheirCountAndTheFirstFive) {
    AddNotices(7);
    Tfrm_KWOHomePage& page = Show();
    QCoreApplication::postEvent(&page, new QEvent(kwo::shell::HomeMessage(kwo::shell::kMsgAfterLogin)));
    Settle();
    EXPECT_EQ(page.labNum->text(), QStringLiteral("(7)"));
    EXPECT_TRUE(page.labMore->isVisible());
    EXPECT_FALSE(page.pnlNewCent->isVisible());
    int visible = 0;
    for (auto* label : page.labMess)
        visible += label->isVisible();
    EXPECT_EQ(visible, 5);
    EXPECT_TRUE(page.labMess[0]->text().startsWith(QStringLiteral("【争议申诉】员工对")));
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_home_notices"));

    // Opening one hands its values to the dispute view, escaped.
    QTest::mouseClick(page.labMess[0], Qt::LeftButton);
    ASSERT_FALSE(opened_.empty());
    EXPECT_EQ(opened_.back().substr(0, opened_.back().find(' ')), "KWOKHD300-12-01-04-00");
    EXPECT_NE(opened_.back().find("ywkzzd={\"ssrq\":\"2026-03-01\"}"), std::string::npos) << opened_.back();
}

class DueTaxHomePageTest : public HomePageTest {
  protected:
    bool WithWithholding() const override { return true; }
};

// February declared and paid (91,046.66), then amended with 1,000.00 more tax: the month's record holds
// the amended whole (92,046.66), the pending item what is still due of it. A first declaration not yet
// paid is due as a whole.
TEST_F(DueTaxHomePageTest, ThePendingTaxIsWhatTheMonthStillOwes) {
    const std::string paid = "91046.66", amended = "92046.66";
    struct Case {
        int sblx;
        const char* shown;
    } cases[] = {{1, "1,000.00"}, {0, "92,046.66"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sblx);
        auto exec = [this](const std::string& sql) { return db_->NewCommand()->ExecSQL(sql); };
        ASSERT_TRUE(exec("DELETE FROM KWO_YKYJ_SBZB"));
        ASSERT_TRUE(exec("DELETE FROM JKZB"));
        ASSERT_TRUE(
            exec("INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBFKBZ, KKFKBZ, ZFBZ, SBLX, WYSBH, "
                 "YBTSE) VALUES "
                 "(1, '202602', 2, 2, 3, 0, 0, " +
                 std::to_string(c.sblx) + ", 'SB0701W2', " + amended + ")"));
        if (c.sblx == 1) {
            ASSERT_TRUE(
                exec("INSERT INTO JKZB (KJYWRID, WYSBH, SDYF, BBLB, KKFHDM, SJSE) VALUES (1, 'SB0701W1', "
                     "'202602', 'SB0701', '000', " +
                     paid + ")"));
        }
        Tfrm_KWOHomePage& page = Show();
        QCoreApplication::postEvent(&page, new QEvent(kwo::shell::HomeMessage(kwo::shell::kMsgAfterLogin)));
        Settle();
        EXPECT_EQ(
            page.labMess[0]->text(),
            QStringLiteral("【税款缴纳】2026年02月综合所得申报待缴税款%1元").arg(QString::fromUtf8(c.shown)));
        page_.reset();
    }
}

// The notices are fetched in the background after the page shows and again after another agent was
// entered; the panel, the pop-up message view and the flag file follow the refresh.
TEST_F(HomePageTest, TheNewsRefreshBringsTheNoticesUpAfterShowingAndAfterAnAgentSwitch) {
    AddNotices(2);
    Tfrm_KWOHomePage& page = Show();
    const fs::path flag = fs::path(hub_->GetSubAppInfo()->GetTempPath()) / "MessFalg.ini";
    const std::string popup = "KWOKHD300-12-01-01-00 MenuSelect=1;";
    const auto popups = [&] { return std::count(opened_.begin(), opened_.end(), popup); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups() == 1; }, 5000));
    EXPECT_EQ(page.labNum->text(), QStringLiteral("(2)"));
    EXPECT_FALSE(page.TimerDisMess->isActive());
    EXPECT_FALSE(fs::exists(flag));
    EXPECT_TRUE(page.labMess[1]->isVisible());
    EXPECT_FALSE(page.labMess[2]->isVisible());
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_home_news_refreshed"));

    // A new notice arrives; the agent switch brings it a second later, not at once.
    AddNotices(1);
    QCoreApplication::postEvent(&page, new QEvent(kwo::shell::HomeMessage(kwo::shell::kMsgAgentSwitched)));
    Settle();
    EXPECT_TRUE(page.MsgTimer->isActive());
    EXPECT_EQ(page.labNum->text(), QStringLiteral("(2)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups() == 2; }, 5000));
    EXPECT_EQ(page.labNum->text(), QStringLiteral("(3)"));
    EXPECT_FALSE(fs::exists(flag));
}

// Notices that come down while a dialog is open wait until it is closed: their pop-up never opens
// inside another dialog's loop, over the question the clerk is answering.
TEST_F(HomePageTest, TheNoticesPopUpOnlyOnceNoDialogIsOpen) {
    AddNotices(2);
    QDialog question;
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &question; }, 5000));
    Tfrm_KWOHomePage& page = Show();
    const fs::path flag = fs::path(hub_->GetSubAppInfo()->GetTempPath()) / "MessFalg.ini";
    const std::string popup = "KWOKHD300-12-01-01-00 MenuSelect=1;";
    const auto popups = [&] { return std::count(opened_.begin(), opened_.end(), popup); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return kwo::shell::TNewsThread::Finished(flag); }, 60'000));
    // Two ticks of the watch after the refresh ended: it looked and left the notices waiting.
    QSignalSpy watch(page.TimerDisMess, &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.count() >= 2; }, 60'000));
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(page.TimerDisMess->isActive());
    EXPECT_TRUE(fs::exists(flag));
    question.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups() == 1; }, 60'000));
    EXPECT_EQ(page.labNum->text(), QStringLiteral("(2)"));
    EXPECT_FALSE(page.TimerDisMess->isActive());
}

// A flag file left by an earlier run is not taken for this run's refresh.
TEST(NewsThread, MarksTheFlagFileOnlyOnceTheRefreshEnded) {
    char pattern[] = "/tmp/newsflag-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path flag = fs::path(pattern) / "MessFalg.ini";
    EXPECT_FALSE(kwo::shell::TNewsThread::Finished(flag));
    std::ofstream(flag) << "[info]\nfalg=0\n";
    EXPECT_FALSE(kwo::shell::TNewsThread::Finished(flag));
    kwo::shell::TNewsThread::Start(nullptr, flag);
    EXPECT_TRUE(kwo::shell::TNewsThread::Finished(flag));
    EXPECT_FALSE(fs::exists(flag.string() + ".part"));
    fs::remove_all(pattern);
}

// The token file of token mode: the user's alone, the token sealed with the module key, nothing
// written without a token.
TEST_F(HomePageTest, TheTokenFileIsTheUsersAloneAndOpensOnlyWithTheModuleKey) {
    const fs::path folder = dir_ / "token";
    const std::string key = hub_->GetCryptKey();
    EXPECT_FALSE(kwo::shell::WriteTokenFile(
        folder, [](std::string&) { return false; }, key));
    EXPECT_FALSE(fs::exists(kwo::shell::TokenFile(folder)));
    ASSERT_TRUE(kwo::shell::WriteTokenFile(
        folder,
        [](std::string& token) {
            token = "eyJ0b2tlbiI6IjEyMyJ9.sig";
            return true;
        },
        key));
    const fs::path file = kwo::shell::TokenFile(folder);
    EXPECT_EQ(file.filename().string(), "TOKEN_" + kwo::DateTime::Today().Format("yyyyMMdd") + ".ini");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("eyJ0b2tlbiI6"), std::string::npos);  // never in the clear
    EXPECT_EQ(kwo::shell::ReadTokenFile(file, key), "eyJ0b2tlbiI6IjEyMyJ9.sig");
    EXPECT_EQ(kwo::shell::ReadTokenFile(file, key + "x"), "");
}

// The whole mode in a process of its own: the file, the event for the waiting program, and the end
// through the event loop with -1.
TEST_F(HomePageTest, TokenModeWritesTheFileSetsTheEventAndEndsTheProcessInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this body again in a folder of its own: it keeps the folder the parent named.
    setenv("KWO_TOKEN_TEST_DIR", (dir_ / "token").c_str(), 0);
    const fs::path folder = getenv("KWO_TOKEN_TEST_DIR");
    kwo::os::TNamedEvent done;
    std::string error;
    ASSERT_TRUE(done.Open("DELVO_TOKEN", true, false, error)) << error;
    ASSERT_TRUE(done.Reset());
    const std::string key = hub_->GetCryptKey();
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [key] {
                kwo::shell::RunTokenMode(
                    getenv("KWO_TOKEN_TEST_DIR"),
                    [](std::string& token) {
                        token = "child-token";
                        return true;
                    },
                    key);
            });
            // The frame's own end: the event loop returns the code, the services stop, the process ends.
            const int code = QApplication::exec();
            TearDown();
            std::_Exit(code & 0xFF);
        },
        ::testing::ExitedWithCode(255), "");
    unsetenv("KWO_TOKEN_TEST_DIR");
    EXPECT_TRUE(done.Wait(0));
    ASSERT_TRUE(fs::exists(kwo::shell::TokenFile(folder)));
    EXPECT_EQ(kwo::shell::ReadTokenFile(kwo::shell::TokenFile(folder), key), "child-token");
    done.Reset();
}

TEST_F(HomePageTest, CellsOpenTheirFunctions) {
    Tfrm_KWOHomePage& page = Show();
    struct Case {
        CellKind kind;
        const char* key;
    } cases[] = {
        {CellKind::ClassifiedDeclare, "KWOKHD300-05-01-00-00"},
        {CellKind::IntegratedDeclare, "KWOKHD300-06-01-00-00"},
        {CellKind::NonResidentDeclare, "KWOKHD300-09-01-00-00"},
        {CellKind::DeductionCollection, "KWOKHD300-08-03-00-00"},
        {CellKind::NaturalPerson, "KWOKHD300-02-01-00-00"},
        {CellKind::PayTax, "KWOKHD300-07-01-00-00"},
    };
    for (const Case& c : cases) {
        opened_.clear();
        QTest::mouseClick(Cell(page, c.kind), Qt::LeftButton);
        ASSERT_EQ(opened_.size(), 1u) << c.key;
        EXPECT_EQ(opened_[0], std::string(c.key) + " MenuSelect=1;");
    }
    opened_.clear();
    QTest::mouseClick(Cell(page, CellKind::Title), Qt::LeftButton);
    EXPECT_TRUE(opened_.empty());

    // Pending payees show their counts instead of the description.
    auto* payees = Cell(page, CellKind::NaturalPerson);
    const kwo::shell::TSubList& lines = *payees->GetFlowCell().SubList;
    payees->SetCounts(3, 5);
    EXPECT_FALSE(lines.Get(0)->Visible);
    EXPECT_TRUE(lines.Get(1)->Visible);
    EXPECT_EQ(lines.Get(1)->Text, "3人身份验证未通过");
    EXPECT_EQ(lines.Get(2)->Text, "5人未报送");
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_home_pending_payees"));
    payees->SetCounts(0, 0);
    EXPECT_TRUE(lines.Get(0)->Visible);
    EXPECT_FALSE(lines.Get(1)->Visible);
    EXPECT_FALSE(lines.Get(2)->Visible);
}

class ResetPasswordTest : public HomePageTest {
  protected:
    void AddPayees() {
        idCard_ = kwo::GetZZLXCodeDict()->GetCodeByName("居民身份证");
        ASSERT_FALSE(idCard_.empty());
        const char* people[][2] = {{"张三", "11010119900307123X"},
                                   {"李四", "110101198805061234"},
                                   {"王五", "110101197712113456"},
                                   {"赵六", "110101196601014567"},
                                   {"钱七", "110101195502025678"}};
        int n = 0;
        for (auto& p : people) {
            kwo::Ref<kwo::IDBCommand> cmd = db_->NewCommand();
            cmd->SetSQL(
                "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM) VALUES (1, :ID, :XM, :ZZLX, :ZZHM)");
            cmd->GetParams()->ParamByName("ID")->SetAsString("N" + std::to_string(++n));
            cmd->GetParams()->ParamByName("XM")->SetAsString(p[0]);
            cmd->GetParams()->ParamByName("ZZLX")->SetAsString(idCard_);
            cmd->GetParams()->ParamByName("ZZHM")->SetAsString(p[1]);
            ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
        }
    }
    void Fill(kwo::shell::TfrmResetPassword& dialog, int row, const char* name, const char* number) {
        kwo::ui::testing::TypeInto(*dialog.rows[row].edtXM, QString::fromUtf8(name));
        dialog.rows[row].cboZZLX->setCurrentText(QStringLiteral("居民身份证"));
        kwo::ui::testing::TypeInto(*dialog.rows[row].edtZZHM, QString::fromUtf8(number));
    }
    kwo::Ref<kwo::ICZYManager> Operator() {
        void* out = nullptr;
        EXPECT_TRUE(
            ServiceFactory()->CreateService(kwo::ICZYManager::IID.ToString(), kwo::ICZYManager::IID, &out));
        return kwo::Ref<kwo::ICZYManager>::Adopt(static_cast<kwo::ICZYManager*>(out));
    }
    std::string idCard_;
};

TEST_F(ResetPasswordTest, WithoutPayeesThePasswordCannotBeReset) {
    kwo::shell::TfrmResetPassword dialog(Operator());
    dialog.show();
    dialog.LoadData();
    EXPECT_EQ(Messages().back(), "系统中还没有人员信息，无法验证身份，不能重置登录密码。");
    EXPECT_FALSE(dialog.btnNext->isEnabled());
    EXPECT_EQ(dialog.Step(), 0);
}

TEST_F(ResetPasswordTest, ThreeStoredPayeesProveTheUserAndTheNewPasswordLogsIn) {
    AddPayees();
    ASSERT_EQ(Operator()->SetPassword("Forgotten#1"), 0);
    kwo::shell::TfrmResetPassword dialog(Operator());
    dialog.show();
    dialog.LoadData();
    Settle();
    for (const auto& row : dialog.rows)
        EXPECT_TRUE(row.edtXM->isVisible());

    // The same payee twice needs two stored payees with the same data.
    Fill(dialog, 0, "张三", "11010119900307123X");
    Fill(dialog, 1, "张三", "11010119900307123X");
    Fill(dialog, 2, "王五", "110101197712113456");
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(Messages().back(),
              "姓名：张三 证照类型：居民身份证 证照号码：11010119900307123X\n\r在系统中不存在，请重新输入！");
    // Letter case counts.
    Fill(dialog, 1, "张三", "11010119900307123x");
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(dialog.Step(), 0);
    Fill(dialog, 1, "李四", "");
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(Messages().back(), "姓名、证照类型、证照号码不能为空！");
    Fill(dialog, 1, "钱七", "110101195502025678");
    kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("shell_reset_identity"));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    ASSERT_EQ(dialog.Step(), 1);

    kwo::ui::testing::TypeInto(*dialog.edtXMM, QStringLiteral("NewPass#2026"));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(Messages().back(), "两次输入的密码不一致。");
    kwo::ui::testing::TypeInto(*dialog.edtQRMM, QStringLiteral("NewPass#2026"));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    ASSERT_EQ(dialog.Step(), 2);
    EXPECT_TRUE(dialog.btnOk->isVisible());
    EXPECT_FALSE(dialog.btnNext->isVisible());
    kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("shell_reset_done"));

    kwo::Ref<kwo::ICZYManager> later = Operator();
    EXPECT_EQ(later->VerifyPassword("Forgotten#1"), -1);
    EXPECT_EQ(later->VerifyPassword("NewPass#2026"), 0);
}

TEST_F(HomePageTest, TheLoginTipsShowOnceTheWelcomeClosesItselfAndTheAppCodeNeedsItsAddress) {
    bool shown = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& tips) {
        shown = true;
        kwo::ui::testing::SaveScreenshot(tips, QStringLiteral("shell_login_tips"));
        EXPECT_TRUE(kwo::ui::testing::ClickButton(tips, QStringLiteral("我知道了")));
    });
    kwo::shell::ShowLoginTips(nullptr);
    EXPECT_TRUE(shown);
    // The second time the tips return at once: a dialog brought up instead fails the test and is closed.
    {
        const auto guard = kwo::ui::testing::GuardUnansweredModals(2000);
        kwo::shell::ShowLoginTips(nullptr);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    kwo::shell::TfrmDkdjWelcome welcome;
    // Named where windows are listed (the start-up rows of the benchmarks find it so).
    EXPECT_EQ(welcome.windowTitle(), QStringLiteral("欢迎使用扣缴客户端"));
    welcome.ShowWelcome();
    EXPECT_EQ(welcome.Ticks(), 180);

    kwo::shell::ShowDownloadAppView(nullptr);
    EXPECT_EQ(Messages().back(), "加载APP二维码失败，请联系服务提供商。");
}

class IdentifiedHomePageTest : public HomePageTest {
  protected:
    void BeforeStart() override {
        fs::create_directories(folder_->root / "data" / "KWOKHD");
        std::ofstream(folder_->root / "data" / "KWOKHD" / "SysConfig.ini")
            << "[SysConfig]\nIdentifyURL=https://etax.example.test\n";
    }
};

TEST_F(IdentifiedHomePageTest, TheAppDownloadCodeIsAQRCodeOfTheAddress) {
    std::string file;
    ASSERT_TRUE(kwo::shell::GenerateQRCode(file));
    QImage code(QString::fromStdString(file));
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.width() % 5, 0);
    EXPECT_EQ((code.width() / 5 - 4 - 21) % 4, 0);  // a whole QR version with its quiet zone
    EXPECT_EQ(code.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(code.pixelColor(12, 12), QColor(Qt::black));  // the finder pattern's corner
    kwo::ui::testing::AnswerNextModal([](QWidget& dialog) {
        kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("shell_download_app"));
        dialog.close();
    });
    kwo::shell::ShowDownloadAppView(nullptr);
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
}

// The login of an installation that offers the real-name login only, with or without the address of
// the identity service's pages.
class LoginLinksTest : public HomePageTest {
  protected:
    virtual std::string Address() const { return ""; }
    void BeforeStart() override {
        fs::create_directories(folder_->root / "data" / "KWOKHD");
        std::ofstream(folder_->root / "data" / "KWOKHD" / "SysConfig.ini")
            << "[SysConfig]\nLoginMode=1\n"
            << (Address().empty() ? "" : "IdentifyURL=" + Address() + "\n");
    }
    // "忘记密码" and "立即注册" of the account page, then "立即注册" of the QR page once its code could
    // not be had, clicked as the clerk clicks them; what each click told.
    std::vector<std::string> ClickTheLinks() {
        std::vector<std::string> told;
        kwo::shell::Tfrm_LoginViewer form;
        form.show();
        Settle();
        EXPECT_EQ(form.CurrentPage(), kwo::shell::Tfrm_LoginViewer::Page::Account);
        const auto click = [&](QPushButton* link) {
            const size_t before = Messages().size();
            QTest::mouseClick(link, Qt::LeftButton);
            Settle();
            const std::vector<std::string> now = Messages();
            told.push_back(now.size() > before ? now.back() : std::string());
        };
        click(form.lblResetIdentityPassword);
        click(form.lblRegiste);
        form.ShowPage(kwo::shell::Tfrm_LoginViewer::Page::QRCode);
        // No bureau here: the code is refused, and the page is the clerk's again.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<std::string> shown = Messages();
                return form.lblRegister->isEnabled() &&
                       std::find(shown.begin(), shown.end(), "获取二维码失败，请点击刷新进行重试。") !=
                           shown.end();
            },
            10000));
        click(form.lblRegister);
        form.hide();
        return told;
    }
};

TEST_F(LoginLinksTest, WithoutTheIdentityAddressTheLinksSayWhy) {
    kwo::ui::testing::UrlCatcher browser(QStringLiteral("https"));
    const std::vector<std::string> told = ClickTheLinks();
    EXPECT_EQ(told, (std::vector<std::string>{"当前修改密码URL为空，无法打开对应网站。",
                                              "当前注册URL为空，无法打开对应网站。",
                                              "当前注册URL为空，无法打开对应网站。"}));
    EXPECT_TRUE(browser.opened.empty());
}

class IdentifiedLoginLinksTest : public LoginLinksTest {
  protected:
    std::string Address() const override { return "https://etax.example.test"; }
};

TEST_F(IdentifiedLoginLinksTest, TheLinksOpenTheIdentityServicesPages) {
    kwo::ui::testing::UrlCatcher browser(QStringLiteral("https"));
    const std::vector<std::string> told = ClickTheLinks();
    EXPECT_EQ(told, (std::vector<std::string>{"", "", ""}));
    ASSERT_EQ(browser.opened.size(), 3u);
    EXPECT_EQ(browser.opened[0].toString(), QStringLiteral("https://etax.example.test/wjmm.html"));
    EXPECT_EQ(browser.opened[1].toString(), QStringLiteral("https://etax.example.test/yhzc.html"));
    EXPECT_EQ(browser.opened[2].toString(), QStringLiteral("https://etax.example.test/yhzc.html"));
}

// At a tax hall's computer the clerk is reminded to clear the data as the home page opens; elsewhere not.
TEST_F(HomePageTest, TheHallEditionRemindsToClearTheDataAsTheHomePageOpens) {
    {
        Tfrm_KWOHomePage& page = Show();
        EXPECT_TRUE(page.lblWXTS->isVisible());
        EXPECT_FALSE(page.TimerHallEdition->isActive());
    }
    page_.reset();
    const fs::path tool = fs::path(hub_->GetSubAppInfo()->GetPath()) / "Data" / "HallEditionTool.exe";
    fs::create_directories(tool.parent_path());
    std::ofstream(tool) << "tool";
    ASSERT_TRUE(hub_->IsHallEdition());
    script_->ClearScript();
    const auto reminders = [&] {
        std::vector<kwo::UIRequest> found;
        for (const kwo::UIRequest& r : script_->Shown())
            if (r.kind == kwo::UIKind::Remind)
                found.push_back(r);
        return found;
    };
    Tfrm_KWOHomePage& page = Show();
    EXPECT_FALSE(page.lblWXTS->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reminders().empty(); }, 10000));
    const std::vector<kwo::UIRequest> shown = reminders();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "提醒");
    EXPECT_EQ(shown[0].text,
              "为了保证数据的安全，关闭系统后请务必使用【澜衡数据清除】工具清除客户端全部本地数据。"
              "如有需要备份数据的，请在清除数据前备份好。");
    EXPECT_EQ(shown[0].buttons, "知道了");
}

// A frame of inner version 1 in area 44: the payees' bureau registration is reset once.
class RepairHomePageTest : public HomePageTest {
  protected:
    // The frame of the installation, read once the service library runs.
    void LoadFrame() {
        fs::create_directories(dir_ / "app" / "Configs");
        fs::create_directories(dir_ / "app" / "AppComs" / "Main");
        std::ofstream(dir_ / "app" / "Configs" / "Frame.ini") << "[Frame]\nFrameInnerVer=1\n";
        std::ofstream(dir_ / "app" / "AppComs" / "Main" / "KxStatic.cfg") << "[StaticInfo]\nareaCode=4401\n";
        std::string error;
        ASSERT_TRUE(kwo::frame::LoadFrameConfig((dir_ / "app").string(), error)) << error;
    }
    void TearDown() override {
        HomePageTest::TearDown();
        kwo::frame::ResetFrame();
    }
};

TEST_F(RepairHomePageTest, TheMergerRepairResetsThePayeesOncePerAgent) {
    LoadFrame();
    ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/StageBridge.so", ""))
        << ServiceFactory()->GetLastErrorText();
    ASSERT_TRUE(db_->NewCommand()->ExecSQL(
        "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZRDJXH, ZZRDZDAH, SBZT, RZZT) VALUES "
        "(1, 'N1', '张三', 'DJ001', 'DA001', 2, 2), (2, 'N2', '李四', 'DJ002', 'DA002', 2, 2)"));
    Tfrm_KWOHomePage& page = Show();
    auto messages = Messages();
    EXPECT_NE(
        std::find(
            messages.begin(), messages.end(),
            "由于国地税机构的合并，【人员信息采集】中已报送过的员工需要重新报送，请尽快进行报送以免影响相关"
            "业务办理。"),
        messages.end());
    kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT KJYWRID, ZZRDJXH, SBZT, RZZT FROM NSRJCXXZB ORDER BY KJYWRID"));
    EXPECT_EQ(q->GetFields()->GetField(1)->AsString(), "");
    EXPECT_EQ(q->GetFields()->GetField(2)->AsInteger(), 0);
    q->Next();
    // Another agent's payees stay as they are.
    EXPECT_EQ(q->GetFields()->GetField(1)->AsString(), "DJ002");
    EXPECT_EQ(q->GetFields()->GetField(2)->AsInteger(), 2);
    // Once only.
    EXPECT_EQ(hub_->GetSubAppInfo()->ReadUserConfig("91310000MA1FL0AB21", "IsShowCXBS", ""), "1");
    EXPECT_FALSE(page.RefreshRYXX());
}

// The installation's notice program is started once per agent with the notice action.
TEST_F(RepairHomePageTest, TheNoticeProgramShowsItsNoticeOncePerAgent) {
    LoadFrame();
    ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/StageBridge.so", ""))
        << ServiceFactory()->GetLastErrorText();
    const fs::path folder = fs::path(hub_->GetSubAppInfo()->GetPath()) / "Startup" / "SBFSB";
    fs::create_directories(folder);
    const fs::path heard = dir_ / "notice-arguments.txt";
    {
        std::ofstream program(folder / "Marlowe");
        program << "#!/bin/sh\necho \"$1\" >> '" << heard.string() << "'\n";
    }
    fs::permissions(folder / "Marlowe", fs::perms::owner_all);
    Tfrm_KWOHomePage& page = Show();
    auto lines = [&heard] {
        std::ifstream in(heard);
        std::vector<std::string> read;
        for (std::string line; std::getline(in, line);)
            read.push_back(line);
        return read;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines().empty(); }, 60'000));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], "Areacode=4401;Action=notice;nsrsbh=91310000MA1FL0AB21");
    EXPECT_EQ(hub_->GetSubAppInfo()->ReadUserConfig("91310000MA1FL0AB21", "IsShowSBFNotice", ""), "1");
    EXPECT_FALSE(page.ShowSBFNotice());
    fs::remove_all(folder.parent_path());
}

TEST(MultiCompany, DeclaredCountsAndEnteringFollowTheirRules) {
    using kwo::DeclareState;
    struct Case {
        DeclareState state;
        bool declared;
    } cases[] = {{{1, 2, 3, 2}, false}, {{1, 2, 3, 1}, true},  {{1, 2, 3, 0}, true}, {{1, 2, 3, 3}, true},
                 {{1, 2, 1, 2}, true},  {{1, 1, 0, 0}, false}, {{1, 0, 0, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(kwo::shell::IsDeclared(c.state), c.declared)
            << c.state.sbbz << c.state.sbfkbz << c.state.kkfkbz;
    std::vector<kwo::CompanyEntry> shown(1);
    shown[0].id = 2;
    // Agent 1 is declared but not displayed: it does not lower the displayed ones' count.
    EXPECT_EQ(kwo::shell::CountDeclared({{1, 2, 1, 0}, {2, 2, 3, 2}}, shown), 0);
    EXPECT_EQ(kwo::shell::CountDeclared({{1, 2, 1, 0}, {2, 2, 1, 0}}, shown), 1);
    EXPECT_FALSE(kwo::shell::EnterSwitches(1, 1, ""));
    EXPECT_TRUE(kwo::shell::EnterSwitches(1, 1, "UnLocalInit"));
    EXPECT_TRUE(kwo::shell::EnterSwitches(2, 1, ""));
}

class MultiCompanyTest : public HomePageTest {
  protected:
    void Exec(const std::string& sql) {
        kwo::Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        ASSERT_TRUE(cmd->ExecSQL(sql)) << cmd->GetLastErrorText() << sql;
    }
    std::string Remark(int id) {
        kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT BZ, FBMSBSFQY FROM KJYWRXXB WHERE KJYWRID = " + std::to_string(id)));
        return q->GetFields()->GetField(0)->AsString() + "|" + q->GetFields()->GetField(1)->AsString();
    }
    kwo::Ref<kwo::IDKDJCompanyManager> Companies() {
        return ServiceFactory()->Create<kwo::IDKDJCompanyManager>();
    }
};

TEST_F(MultiCompanyTest, TheManagerListsCountsSearchesRemarksAndEnters) {
    Exec(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC) VALUES (1, '91310000MA1FL0AB21', "
        "'91310000MA1FL0AB21', '上海测试科技有限公司')");
    Exec(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, FBMSBBABZ, FBMSBSFQY, BMBH, BMMC) VALUES "
        "(2, "
        "'91310000MA1FL0CD3H', '91310000MA1FL0CD3H', '上海第二贸易有限公司', 1, 1, '001', '财务部')");
    Exec(
        "INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBFKBZ, KKFKBZ) VALUES (1, '202602', 1, 2, 3, "
        "1)");
    Exec(
        "INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBFKBZ, KKFKBZ) VALUES (2, '202602', 1, 2, 3, "
        "2)");
    kwo::shell::TFrmQuillonView view(Companies());
    view.show();
    Settle();
    ASSERT_EQ(view.VSTMain->rowCount(), 2);
    EXPECT_FALSE(view.btnDelete->isVisible());  // not at the first showing
    EXPECT_EQ(view.lbl_QYZS->text(), QStringLiteral("2"));
    EXPECT_EQ(view.lbl_YSB->text(), QStringLiteral("1"));
    EXPECT_EQ(view.lbl_WSB->text(), QStringLiteral("1"));
    EXPECT_EQ(view.VSTMain->item(1, 4)->text(), QStringLiteral("财务部[001]"));
    EXPECT_EQ(view.VSTMain->item(1, 5)->text(), QStringLiteral("已启用"));
    EXPECT_EQ(view.VSTMain->item(0, 5)->text(), QStringLiteral("未备案"));
    EXPECT_EQ(view.VSTMain->item(0, 6)->text(), QStringLiteral("已申报"));
    EXPECT_EQ(view.VSTMain->item(1, 6)->text(), QStringLiteral("未申报"));
    kwo::ui::testing::SaveScreenshot(view, QStringLiteral("shell_multi_company"));

    // A remark that looks like another key stays a remark.
    view.VSTMain->item(0, 7)->setText(QStringLiteral("x;FBMSBSFQY=1"));
    EXPECT_EQ(Remark(1), "x;FBMSBSFQY=1|0");
    // The remark shows in a balloon under the pointer; a row without remark, or another column, has
    // none.
    view.HoverCell(0, 7);
    QWidget* balloon = kwo::frame::ShownBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->findChild<QLabel*>(QStringLiteral("BalloonText"))->text(),
              QStringLiteral("x;FBMSBSFQY=1"));
    kwo::ui::testing::SaveScreenshot(*balloon, QStringLiteral("shell_multi_company_remark_balloon"));
    view.HoverCell(0, 7);  // the same cell again keeps the balloon it has
    EXPECT_EQ(kwo::frame::ShownBalloon(), balloon);
    view.HoverCell(1, 7);
    EXPECT_EQ(kwo::frame::ShownBalloon(), nullptr);
    view.HoverCell(0, 7);
    view.HoverCell(0, 3);
    EXPECT_EQ(kwo::frame::ShownBalloon(), nullptr);

    kwo::ui::testing::TypeInto(*view.edtNSRMC, QStringLiteral("第二"));
    QTest::mouseClick(view.btnSearch, Qt::LeftButton);
    ASSERT_EQ(view.VSTMain->rowCount(), 1);
    EXPECT_EQ(view.lbl_QYZS->text(), QStringLiteral("1"));
    EXPECT_EQ(view.lbl_YSB->text(), QStringLiteral("0"));
    EXPECT_EQ(view.lbl_WSB->text(), QStringLiteral("1"));
    EXPECT_TRUE(view.btnDelete->isVisible());
    view.hide();

    // Entering the current agent ends without a result; another agent is the result.
    kwo::ui::testing::AnswerNextModal([&](QWidget&) { view.Enter(0); });
    EXPECT_EQ(view.Select(), std::optional<int>(2));
    view.edtNSRMC->clear();
    kwo::ui::testing::AnswerNextModal([&](QWidget&) { view.Enter(0); });
    EXPECT_EQ(view.Select(), std::nullopt);
    EXPECT_TRUE(kwo::shell::CompanySwitching());
    kwo::shell::SetCompanySwitching(false);
}

TEST_F(MultiCompanyTest, DeletionSkipsTheCurrentAgentAndIsHiddenWithOneAgent) {
    Exec("INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC) VALUES (1, 'A1', 'A1', '甲公司')");
    Exec("INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC) VALUES (2, 'B2', 'B2', '乙公司')");
    kwo::shell::TFrmQuillonView view(Companies());
    view.show();
    view.hide();
    view.show();
    Settle();
    ASSERT_TRUE(view.btnDelete->isVisible());
    view.VSTMain->item(0, 0)->setCheckState(Qt::Checked);
    view.VSTMain->item(1, 0)->setCheckState(Qt::Checked);
    script_->PushAnswer({1, false, ""});
    QTest::mouseClick(view.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Messages().back(), "不能删除当前登录的企业。");
    ASSERT_EQ(view.VSTMain->rowCount(), 1);
    EXPECT_EQ(view.VSTMain->item(0, 2)->text(), QStringLiteral("A1"));
    EXPECT_FALSE(view.btnDelete->isVisible());
    EXPECT_FALSE(Companies()->DeleteCompany(2));
    EXPECT_EQ(Companies()->GetCompanies().size(), 1u);
}

TEST_F(MultiCompanyTest, TheTicksFollowTheSelectedRows) {
    for (const char* row :
         {"(1, 'A1', 'A1', '甲公司')", "(2, 'B2', 'B2', '乙公司')", "(3, 'C3', 'C3', '丙公司')"})
        Exec(std::string("INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC) VALUES ") + row);
    kwo::shell::TFrmQuillonView view(Companies());
    view.show();
    Settle();
    QTableWidget& grid = *view.VSTMain;
    ASSERT_EQ(grid.rowCount(), 3);
    // Per row "T" ticked and "S" selected, "+" when "全选" is ticked.
    auto state = [&] {
        std::string s;
        for (int r = 0; r < grid.rowCount(); ++r)
            s += std::string(r ? " " : "") + (grid.item(r, 0)->checkState() == Qt::Checked ? "T" : "-") +
                 (grid.selectionModel()->isRowSelected(r, QModelIndex()) ? "S" : "-");
        return s + (view.chbAll->isChecked() ? "+" : "");
    };
    auto click = [&](int row, int column, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys,
                          grid.visualItemRect(grid.item(row, column)).center());
        Settle();
    };
    EXPECT_EQ(state(), "TS -- --");  // the first row comes selected and ticked
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_TRUE(grid.hasFocus());
    click(2, 3);
    EXPECT_EQ(state(), "-- -- TS");  // a click on a row selects only it
    click(0, 0);
    EXPECT_EQ(state(), "TS -- TS");  // a tick adds its row to the selection
    click(1, 2, Qt::ControlModifier);
    EXPECT_EQ(state(), "TS TS TS+");
    kwo::ui::testing::SaveScreenshot(view, QStringLiteral("shell_multi_company_ticks"));
    click(2, 0);
    EXPECT_EQ(state(), "TS TS --");  // unticking deselects
    QTest::mouseClick(view.chbAll, Qt::LeftButton);
    Settle();
    EXPECT_EQ(state(), "TS TS TS+");
    QTest::mouseClick(view.chbAll, Qt::LeftButton);
    Settle();
    EXPECT_EQ(state(), "-- -- --");
    // A search shows its rows with the first one selected and ticked again.
    kwo::ui::testing::TypeInto(*view.edtNSRMC, QStringLiteral("公司"));
    QTest::mouseClick(view.btnSearch, Qt::LeftButton);
    Settle();
    EXPECT_EQ(state(), "TS -- --");
}

TEST(Department, NumbersNamesAndNumbersInUse) {
    kwo::CompanyEntry agent;
    agent.id = 3;
    agent.code = "91310000MA1FL0CD3H";
    agent.departmentFiling = 1;
    agent.departmentEnabled = true;
    kwo::CompanyEntry other = agent;
    other.id = 2;
    other.code = "91310000ma1fl0cd3h";
    other.departmentNo = "001";
    const std::vector<kwo::CompanyEntry> all{other, agent};
    struct Case {
        const char *number, *name;
        bool enabled, agentEnabled;
        const char* message;
    } cases[] = {
        {"", "人事部", true, true, "部门编号不能为空。"},
        {"请输入3位以内数字", "人事部", true, true, "部门编号只能为三位以内的数字"},
        {"1234", "人事部", true, true, "部门编号只能为三位以内的数字"},
        {"12a", "人事部", true, true, "部门编号只能为三位以内的数字"},
        {"002", "", true, true, "部门名称不能为空。"},
        {"002", "一二三四五六七八九十一", true, true, "部门名称只能为10位以内的汉字、数字、字母。"},
        {"001", "人事部", true, true, "当前部门编号已被本企业使用，请输入其他部门编号。"},
        {" 001 ", "人事部", true, true, "当前部门编号已被本企业使用，请输入其他部门编号。"},
        {"001", "人事部", false, true, ""},  // the other record is enabled, the box is not
        {"001", "人事部", true, false, ""},  // a record not enabled is not compared
        {"002", "一二三四五六七八九十", true, true, ""},
    };
    for (const Case& c : cases) {
        agent.departmentEnabled = c.agentEnabled;
        EXPECT_EQ(kwo::shell::CheckDepartmentSetting(agent, all, c.number, c.name, c.enabled), c.message)
            << c.number << "/" << c.name;
    }
}

TEST_F(MultiCompanyTest, DepartmentsAreSetAndNumbered) {
    Exec(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, FBMSBBABZ, FBMSBSFQY, BMBH, BMMC) VALUES "
        "(2, "
        "'91310000MA1FL0CD3H', '91310000MA1FL0CD3H', '上海第二贸易有限公司', 1, 1, '001', '财务部')");
    Exec(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, FBMSBBABZ, FBMSBSFQY) VALUES (3, "
        "'91310000MA1FL0CD3H', '91310000MA1FL0CD3H', '上海第二贸易有限公司', 1, 1)");
    Exec(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, FBMSBBABZ) VALUES (1, 'A1', 'A1', "
        "'甲公司', 1)");
    auto department = [this](int id) {
        kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(
            q->OpenSQL("SELECT BMBH, BMMC, FBMSBSFQY FROM KJYWRXXB WHERE KJYWRID = " + std::to_string(id)));
        auto f = q->GetFields();
        return f->GetField(0)->AsString() + "|" + f->GetField(1)->AsString() + "|" +
               f->GetField(2)->AsString();
    };
    kwo::shell::TFrmAddCompanyBMXX setting(Companies());
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("shell_department_setting"));
        kwo::ui::testing::TypeInto(*setting.edtBMBH, QStringLiteral("001"));
        kwo::ui::testing::TypeInto(*setting.edtBMMC, QStringLiteral("人事部"));
        kwo::ui::testing::ClickButton(dialog, QStringLiteral("保存"));
        EXPECT_EQ(Messages().back(), "当前部门编号已被本企业使用，请输入其他部门编号。");
        kwo::ui::testing::TypeInto(*setting.edtBMBH, QStringLiteral("0a02"));
        EXPECT_EQ(setting.edtBMBH->text(), QStringLiteral("002"));
        kwo::ui::testing::ClickButton(dialog, QStringLiteral("保存"));
    });
    EXPECT_TRUE(setting.BranchSet(3));
    EXPECT_EQ(Messages().back(), "部门设置成功。");
    EXPECT_EQ(department(3), "002|人事部|1");

    kwo::shell::TfrmSetBMBH number(Companies());
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("shell_department_number"));
        kwo::ui::testing::ClickButton(dialog, QStringLiteral("确定"));
        EXPECT_EQ(Messages().back(), "部门编号不能为空。");
        kwo::ui::testing::TypeInto(*number.edtBMBH, QStringLiteral("12"));
        kwo::ui::testing::ClickButton(dialog, QStringLiteral("确定"));
    });
    EXPECT_EQ(number.exec(), QDialog::Accepted);
    EXPECT_EQ(department(1), "12|12|1");
    // Only the remark and the department can be changed this way.
    EXPECT_EQ(Companies()->UpdateCompanyInfo(1, "KJYWRMC=乙公司;"), -1);
}

}  // namespace
