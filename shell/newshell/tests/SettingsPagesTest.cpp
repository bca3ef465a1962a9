// The shell's pages of the settings centre as a clerk uses them, and its start-up repair, over the real
// global services, the client's database with the shipped schema, its menu manager and its user
// configuration.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLift.h"
#include "shell/common/CryptConfig.h"
#include "shell/common/DeclareModeSet.h"
#include "shell/common/LogPwdMgr.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/TaxInfoPages.h"
#include "shell/newshell/TempCode.h"
#include "shell/newshell/tests/ShellTestFolder.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo::shell::Tfrm_PayTaxModelSet;

// The same number stands in the SQL text of SetUp; the row and the current agent must agree on it.
constexpr const char* kAgent = "91310000MA1FL0AB21";

// Runs the pages against real services in a folder of its own, with one agent of KJYWRID 1. The
// tests judge a page by the messages recorded in script_, by the rows in db_ and by the hidden
// state of entries in menus_.
class SettingsPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<shell_test::ShellTestFolder>(
            "settingspages", std::initializer_list<const char*>{"corehub.so", "Corvane.so"},
            std::initializer_list<const char*>{});
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        for (const char* name : {"corehub.so", "Corvane.so"})
            ASSERT_TRUE(ServiceFactory()->LoadModule((folder_->modules / name).string(), ""))
                << ServiceFactory()->GetLastErrorText();
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_);
        kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(
            lift->Execute((folder_->resources / "Configs" / "DBUpgrade.xml").string(), db_.get(), nullptr), 0)
            << lift->GetErrorMsg();
        // This row is what a page's save can update; the object filled below is what the pages
        // show. The row starts with an empty department number, so the company page test can see
        // its own value arrive.
        ASSERT_TRUE(db_->NewCommand()->ExecSQL(
            "INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, BMBH, BMMC) VALUES (1, '91310000MA1FL0AB21', "
            "'上海测试科技有限公司', '', '')"));
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(1);
        agent->SetKJYWRBM(kAgent);
        agent->SetKJYWRMC("上海测试科技有限公司");
        agent->SetZGSWJGMC("国家税务总局上海市浦东新区税务局");
        agent->SetCWFZR("王会计");
        agent->SetFRDB("李总");
        agent->SetHYMC("软件和信息技术服务业");
        agent->SetJJLXMC("有限责任公司");
        agent->SetLXDZ("上海市浦东新区世纪大道100号");
        agent->SetYZBM("200120");
        // Marks the agent as declaring by department, which the company page test needs for its
        // department number field to be visible.
        agent->SetFBMSBBABZ(1);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        script_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService());
        ASSERT_TRUE(script_);
        // A menu manager already registered is reused. Otherwise one is created and registered
        // under its interface id, so that code asking the factory for it gets the same object
        // whose entries Hidden reads.
        menus_ = ServiceFactory()->Find<kwo::IMenuManager>();
        if (!menus_ && (menus_ = ServiceFactory()->Create<kwo::IMenuManager>()))
            ServiceFactory()->RegisterService(kwo::IMenuManager::IID, menus_.get());
        ASSERT_TRUE(menus_);
        ASSERT_EQ(menus_->Init("00"), 0) << menus_->GetErrorText();
    }
    // The members let go of their service objects before the factory is closed, and the folder
    // goes last because the services work in it until then.
    void TearDown() override {
        menus_ = nullptr;
        db_ = nullptr;
        script_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        folder_.reset();
    }
    void Exec(const std::string& sql) {
        ASSERT_TRUE(db_->NewCommand()->ExecSQL(sql)) << db_->GetLastErrorText() << sql;
    }
    // Returns the first field of the first row as text, so counts are compared as strings such as
    // "2". A query without rows gives a marker text instead, which keeps a missing row apart from
    // an empty value.
    std::string Text(const std::string& sql) {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << sql;
        return q->IsEof() ? "<none>" : q->GetFields()->GetField(0)->AsString();
    }
    // An unknown key fails the test but does not end it, so the message names the key and the
    // remaining checks still run.
    bool Hidden(const std::string& key) {
        kwo::MenuEntry entry;
        EXPECT_TRUE(menus_->FindEntry(key, entry)) << key;
        return entry.hidden;
    }

    std::unique_ptr<shell_test::ShellTestFolder> folder_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::IUIScript> script_;
    kwo::Ref<kwo::IMenuManager> menus_;
    kwo::Ref<kwo::IDBMechanism> db_;
};

// A radio button takes clicks on its circle and text only.
void Choose(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Walks from no stored mode to the voucher and back to the agreement, reading the stored mode and
// three menu entries after each switch. The entries move in opposite directions: two are hidden by
// the voucher and shown by the agreement, the third the other way round.
TEST_F(SettingsPagesTest, PaymentModeDefaultsToTheAgreementAndSavingSwitchesTheMenuEntries) {
    // Menu keys begin with the sub-application's code, so it is put before the fixed part of a key
    // in the checks below.
    const std::string code = kwo::GetSubAppInfo()->GetCode();
    Tfrm_PayTaxModelSet page;
    page.resize(800, 520);
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(page.rbSFXY->isChecked()) << "no stored mode is the three-party agreement";
    EXPECT_EQ(page.Mode(), "SFXY");
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_settings_paytax"));

    Choose(page.rbYHD);
    QTest::mouseClick(page.tbtSave, Qt::LeftButton);
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown().back().text, "修改成功！");
    EXPECT_EQ(kwo::shell::ReadPayTaxModel(), "YHD");
    EXPECT_TRUE(Hidden(code + "300-07-01-00-00"));
    EXPECT_TRUE(Hidden(code + "104-04-02-00-00"));
    EXPECT_FALSE(Hidden(code + "104-04-03-00-00"));
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_settings_paytax_voucher"));

    // A page shown again reads the stored mode; saving without a change still switches and says so.
    Tfrm_PayTaxModelSet again;
    again.show();
    QApplication::processEvents();
    EXPECT_TRUE(again.rbYHD->isChecked());
    Choose(again.rbSFXY);
    QTest::mouseClick(again.tbtSave, Qt::LeftButton);
    EXPECT_EQ(kwo::shell::ReadPayTaxModel(), "SFXY");
    EXPECT_FALSE(Hidden(code + "300-07-01-00-00"));
    EXPECT_FALSE(Hidden(code + "104-04-02-00-00"));
    EXPECT_TRUE(Hidden(code + "104-04-03-00-00"));
    // The previous save showed the same text, so only the count going up by one proves that this
    // click gave a message of its own.
    const size_t shown = script_->Shown().size();
    QTest::mouseClick(again.tbtSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().size(), shown + 1);
    EXPECT_EQ(script_->Shown().back().text, "修改成功！");
}

// Run again on the small screens (1280 x 720 and 1366 x 768, at 1 and 1.5): in the room the settings
// centre leaves a page beside the frame's navigation and its own list of pages, the payment choices and
// their explanations are whole, the page scrolling where it is lower than they need.
TEST_F(SettingsPagesTest, ThePaymentModesAreWholeInTheRoomOfTheSettingsCentre) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Tfrm_PayTaxModelSet page;
    // The fixed amounts stand for the navigation, the list of pages and the frame's height. An
    // available area of 1280 x 720 leaves the page 880 x 610, and one of 1366 x 768 leaves 966 x
    // 658.
    page.resize(screen.width() - 400, screen.height() - 110);
    page.show();
    QApplication::processEvents();
    // The helper returns the captions that are cut off, so the list must be empty; on failure the
    // matcher prints which ones they are.
    EXPECT_THAT(kwo::ui::testing::CutCaptions(page), ::testing::IsEmpty());
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_settings_paytax_small"));
}

// The old-rules desk's payment page: its agreement road is "104-04-01", and leaving the voucher road
// while a printed voucher is unpaid asks first.
TEST_F(SettingsPagesTest, TheOldDesksPaymentModeAsksBeforeLeavingAnUnpaidVoucher) {
    const std::string code = kwo::GetSubAppInfo()->GetCode();
    // The page learns of an unpaid voucher through the callback given to its constructor. The flag
    // stays true to the end of the test, so whether the question comes up depends on the mode
    // being left and not on the voucher having been paid.
    bool unpaid = true;
    kwo::shell::Tfrm_PayTaxModelSet page(nullptr, kwo::shell::TDesk::OldDesk, [&unpaid] { return unpaid; });
    page.resize(800, 520);
    page.show();
    QApplication::processEvents();
    Choose(page.rbYHD);
    QTest::mouseClick(page.tbtSave, Qt::LeftButton);
    EXPECT_EQ(kwo::shell::ReadPayTaxModel(), "YHD");
    EXPECT_FALSE(Hidden(code + "104-04-03-00-00"));
    EXPECT_TRUE(Hidden(code + "104-04-02-00-00"));

    const std::string question =
        "你已打印了《银行端查询缴税凭证》而未前往银行缴税，变更缴税方式将无法获取欠税信息，确定要变更吗？";
    // Empties the record of shown messages, so that the size check below counts only what this
    // save brings up.
    script_->ClearScript();
    // The answer must be queued before the click, because the page asks its question while the
    // click is being handled.
    script_->PushAnswer(kwo::UIAnswer{2, false, ""});  // "否"
    Choose(page.rbSFXY);
    QTest::mouseClick(page.tbtSave, Qt::LeftButton);
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown().back().text, question);
    EXPECT_EQ(kwo::shell::ReadPayTaxModel(), "YHD") << "nothing saved";

    // The agreement button is not chosen again: the refused save left the selection as it was and
    // only kept it from being stored. The same click with the other answer therefore saves the
    // agreement.
    script_->PushAnswer(kwo::UIAnswer{1, false, ""});  // "是"
    QTest::mouseClick(page.tbtSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "修改成功！");
    EXPECT_EQ(kwo::shell::ReadPayTaxModel(), "SFXY");
    EXPECT_TRUE(Hidden(code + "104-04-03-00-00"));
    EXPECT_FALSE(Hidden(code + "104-04-02-00-00"));
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("olddesk_settings_paytax"));

    // From the agreement the question is never asked.
    script_->ClearScript();
    // No answer is queued here. Exactly one message, the success text, shows that the question was
    // skipped although the voucher still counts as unpaid.
    Choose(page.rbYHD);
    QTest::mouseClick(page.tbtSave, Qt::LeftButton);
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown().back().text, "修改成功！");
}

// After a declaration mode change the payment entry follows the stored payment mode; without one the
// new client counts the agreement and the old-rules desk the bank-side voucher.
TEST_F(SettingsPagesTest, ThePaymentEntryWithoutAStoredModeFollowsEachDesksDefault) {
    // One entry is followed through three refreshes, and the order matters because its state flips
    // each time. With nothing stored the new client shows it and the old desk hides it; with the
    // agreement stored the old desk shows it too, so the hiding came from the desk's default and
    // not from the desk as such.
    const std::string key = menus_->GetPayMenuKey();
    kwo::shell::RefreshPayMenu(kwo::shell::TDesk::NewShell);
    EXPECT_FALSE(Hidden(key));
    kwo::shell::RefreshPayMenu(kwo::shell::TDesk::OldDesk);
    EXPECT_TRUE(Hidden(key));
    // The mode is stored per agent, in the section named by the agent's number.
    ASSERT_TRUE(
        kwo::GetSubAppInfo()->WriteUserConfig(kwo::GetKjywrInfo()->GetKJYWRBM(), "PayTaxModel", "SFXY"));
    kwo::shell::RefreshPayMenu(kwo::shell::TDesk::OldDesk);
    EXPECT_FALSE(Hidden(key));
}

// Covers both ways a bad department number can reach the page: typed keys, which the field
// filters, and text set directly, which the save has to check. Then one good number is followed
// into the row and the current agent.
TEST_F(SettingsPagesTest, CompanyInformationShowsTheAgentAndStoresOnlyADepartmentNumber) {
    kwo::shell::Tfrm_CompanyInfo page;
    page.resize(800, 520);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(page.edtKJYWRBM->text(), QString::fromLatin1(kAgent));
    EXPECT_EQ(page.edtAddr->text(), QStringLiteral("上海市浦东新区世纪大道100号"));
    EXPECT_FALSE(page.edtKJYWRMC->isEnabled());
    EXPECT_TRUE(page.edtBMBH->isVisible()) << "the agent declares by department";
    EXPECT_FALSE(page.edtTelphone->isVisible());

    // Keys: letters do not get in, and no more than three digits.
    QTest::keyClicks(page.edtBMBH, "a12x34");
    // The a and the x are dropped and the 4 is one digit too many, so six keys leave 123.
    EXPECT_EQ(page.edtBMBH->text(), QStringLiteral("123"));
    struct Case {
        const char* number;
        const char* message;
    } refused[] = {{"", "请输入部门编号。"}, {"7a", "部门编号只能为三位以内的数字"}};
    for (const Case& c : refused) {
        // Setting the text goes round the key filter, so 7a really stands in the field and the
        // save must refuse it itself.
        page.edtBMBH->setText(QString::fromUtf8(c.number));  // as pasted
        QTest::mouseClick(page.btnSave, Qt::LeftButton);
        EXPECT_EQ(script_->Shown().back().text, c.message) << c.number;
    }
    // The blanks are trimmed before the number is checked and stored, so the row below holds 7
    // alone.
    page.edtBMBH->setText(QStringLiteral(" 7 "));
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_settings_company"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "保存成功。");
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT BMBH, BMMC, FBMSBSFQY FROM KJYWRXXB WHERE KJYWRID = 1"));
    EXPECT_EQ(q->GetFields()->FieldByName("BMBH")->AsString(), "7");
    // With no separate name on the page the number also serves as the department's name, and the
    // flag beside it is set to 1.
    EXPECT_EQ(q->GetFields()->FieldByName("BMMC")->AsString(), "7");
    EXPECT_EQ(q->GetFields()->FieldByName("FBMSBSFQY")->AsInteger(), 1);
    // The current agent is updated together with the row, so other pages see the number without a
    // new start.
    EXPECT_EQ(kwo::GetKjywrInfo()->GetBMBH(), "7");
}

// Rows without a unique id get one per agent, payee, month and item across the related tables; a
// failure leaves every row as it was and the repair runs again at the next start.
TEST_F(SettingsPagesTest, RowsWithoutAUniqueIdGetOnePerPayeeMonthAndItemAllOrNothing) {
    // N1 and N2 agree in agent, month and item and differ only in the payee, so they must end with
    // different ids. N3 already has an id, which the repair must leave alone.
    const char* income = "(KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, WYID) VALUES ";
    for (const char* table : {"KWO_YKYJ_FGZXJB", "KWO_YKYJ_FGZXJBBG"})
        Exec(std::string("INSERT INTO ") + table + income +
             "(1, 'N1', '2026-02-01', '2026-02-28', '202602', '0400', ''), "
             "(1, 'N2', '2026-02-01', '2026-02-28', '202602', '0400', ''), "
             "(1, 'N3', '2026-02-01', '2026-02-28', '202602', '0400', 'KEEP')");
    for (const char* table : {"KWO_YKYJ_FGZXJJSB", "KWO_YKYJ_FGZXJJSBGB"})
        Exec(std::string("INSERT INTO ") + table +
             " (KJYWRID, SDYF, NSRID, SDXM, WYID) VALUES (1, '202602', 'N1', '0400', ''), "
             "(1, '202602', 'N2', '0400', '')");
    // Here the id is NULL, where the rows above have an empty string; both count as missing.
    Exec(
        "INSERT INTO KWO_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES (1, 'F1', '202602', '0101', "
        "NULL)");
    Exec(
        "INSERT INTO KWO_FJM_LDSDBBG (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES (1, 'F1', '202602', '0101', "
        "NULL)");

    // A table that cannot be written: nothing changes, no marker.
    Exec("ALTER TABLE KWO_YKYJ_FGZXJJSBGB RENAME TO KWO_YKYJ_AWAY");
    kwo::shell::MutilNonWage();
    // This table could be written, yet the rows of N1 and N2 are still without an id. That shows
    // the repair is undone as a whole and not only in the table that failed.
    EXPECT_EQ(Text("SELECT COUNT(1) FROM KWO_YKYJ_FGZXJB WHERE WYID = ''"), "2");
    EXPECT_FALSE(kwo::shell::TMutilNonWage().IsDone());
    Exec("ALTER TABLE KWO_YKYJ_AWAY RENAME TO KWO_YKYJ_FGZXJJSBGB");

    // The first run left no marker, so the repair does its work now. The id of a payee in the
    // first table is then the yardstick: the three related tables must hold the same one.
    kwo::shell::MutilNonWage();
    EXPECT_TRUE(kwo::shell::TMutilNonWage().IsDone());
    const std::string n1 = Text("SELECT WYID FROM KWO_YKYJ_FGZXJB WHERE NSRID = 'N1'");
    const std::string n2 = Text("SELECT WYID FROM KWO_YKYJ_FGZXJB WHERE NSRID = 'N2'");
    EXPECT_FALSE(n1.empty());
    EXPECT_NE(n1, n2);
    for (const char* table : {"KWO_YKYJ_FGZXJBBG", "KWO_YKYJ_FGZXJJSB", "KWO_YKYJ_FGZXJJSBGB"}) {
        EXPECT_EQ(Text(std::string("SELECT WYID FROM ") + table + " WHERE NSRID = 'N1'"), n1) << table;
        EXPECT_EQ(Text(std::string("SELECT WYID FROM ") + table + " WHERE NSRID = 'N2'"), n2) << table;
    }
    EXPECT_EQ(Text("SELECT WYID FROM KWO_YKYJ_FGZXJB WHERE NSRID = 'N3'"), "KEEP");
    const std::string f1 = Text("SELECT WYID FROM KWO_FJM_LDSDB");
    EXPECT_FALSE(f1.empty());
    EXPECT_EQ(Text("SELECT WYID FROM KWO_FJM_LDSDBBG"), f1);

    // Done once: a new row without an id stays so.
    Exec("UPDATE KWO_FJM_LDSDB SET WYID = NULL");
    kwo::shell::MutilNonWage();
    // COALESCE turns NULL into a visible word, so an id that is still missing is told apart from
    // an empty string.
    EXPECT_EQ(Text("SELECT COALESCE(WYID, 'null') FROM KWO_FJM_LDSDB"), "null");
}

// Stores a declarer first and gives the page the same manager object, so the page opens with saved
// values to compare against. An unchanged save, three refusals and a good save follow in that
// order.
TEST_F(SettingsPagesTest, TheDeclarerPageSavesOnlyAChangeAndRefusesMissingFields) {
    kwo::Ref<kwo::ICZYManager> czy = ServiceFactory()->Create<kwo::ICZYManager>();
    ASSERT_TRUE(czy);
    czy->SetXM("王会计");
    czy->SetSJ("13812345678");
    czy->SetGW("办税人员");
    czy->SetUpdateFlag(1);
    ASSERT_EQ(czy->Save(), 0) << czy->GetErrorText();
    kwo::shell::Tfrm_TaxDeclarerInfoMgr page(czy);
    page.resize(800, 520);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(page.edtName->text(), QStringLiteral("王会计"));
    EXPECT_EQ(page.cbbJob->currentText(), QStringLiteral("办税人员"));
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("shell_settings_declarer"));

    // Nothing changed: nothing is said or stored.
    const size_t shown = script_->Shown().size();
    // The success text would add a message; an unchanged count shows that the save ended without
    // one.
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().size(), shown);

    // A name of one blank counts as missing. The second and third cases carry a good name, so that
    // the check of the mobile number is reached.
    struct Case {
        const char* name;
        const char* mobile;
        const char* message;
    } refused[] = {{" ", "13812345678", "姓名必须填写。"},
                   {"李会计", "", "手机号必须填写。"},
                   {"李会计", "1381234x678", "手机号码包含非数值型字符。"}};
    for (const Case& c : refused) {
        page.edtName->setText(QString::fromUtf8(c.name));
        page.edtMobilePhone->setText(QString::fromUtf8(c.mobile));  // as pasted
        QTest::mouseClick(page.btnSave, Qt::LeftButton);
        EXPECT_EQ(script_->Shown().back().text, c.message) << c.name << c.mobile;
    }
    page.edtName->setText(QStringLiteral("李会计"));
    page.edtMobilePhone->setText(QStringLiteral("13912345678"));
    QTest::keyClicks(page.edtTelePhone, "021-5x8");
    // The field takes digits and the hyphen and drops the x, so 021-5x8 becomes 021-58.
    EXPECT_EQ(page.edtTelePhone->text(), QStringLiteral("021-58"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "保存成功。");
    // A newly created manager has to read the stored values, so these checks prove the save and
    // not just the state of the object the page holds.
    kwo::Ref<kwo::ICZYManager> later = ServiceFactory()->Create<kwo::ICZYManager>();
    EXPECT_EQ(later->GetXM(), "李会计");
    EXPECT_EQ(later->GetSJ(), "13912345678");
    EXPECT_EQ(later->GetGDDH(), "021-58");
}

// One page for both desks; the old-rules desk's check dialog says "取消启用登录密码" with "确认" and "取消".
class LoginPasswordOfBothDesks : public SettingsPagesTest,
                                 public ::testing::WithParamInterface<kwo::shell::TDesk> {};

// One page object goes through its whole life: first setting, refused and accepted changes, a
// cancelled and a confirmed switching off. The steps build on each other, since each password is
// the old one of the next step.
TEST_P(LoginPasswordOfBothDesks, SetFirstThenChangedAndSwitchedOffWithItsCheck) {
    const kwo::shell::TDesk desk = GetParam();
    const bool old = desk == kwo::shell::TDesk::OldDesk;
    const QString close = old ? QStringLiteral("取消") : QStringLiteral("关闭");
    const QString shots =
        old ? QStringLiteral("olddesk_settings_logpwd") : QStringLiteral("shell_settings_logpwd");
    kwo::Ref<kwo::ICZYManager> czy = ServiceFactory()->Create<kwo::ICZYManager>();
    ASSERT_TRUE(czy);
    // The run must begin without a login password, otherwise the page would not open in its first
    // setting.
    ASSERT_FALSE(czy->GetQDDLMM());
    auto page = std::make_unique<kwo::shell::Tfrm_LogPwdMgr>(czy, nullptr, desk);
    page->resize(800, 520);
    page->show();
    QApplication::processEvents();
    // The first setting: no old password, the rows wait for the box.
    EXPECT_TRUE(page->FirstSetting());
    EXPECT_FALSE(page->edtYMM->isVisible());
    EXPECT_FALSE(page->edtXMM->isEnabled());
    EXPECT_FALSE(page->btnSave->isEnabled());
    EXPECT_EQ(page->lblXMM->text(), QStringLiteral("请输入登录密码："));
    kwo::ui::testing::SaveScreenshot(*page, shots + QStringLiteral("_first"));
    // Only the left end of the check box takes the click, as with the radio buttons.
    QTest::mouseClick(page->chkLogPwd, Qt::LeftButton, {}, QPoint(8, page->chkLogPwd->height() / 2));
    EXPECT_TRUE(page->edtXMM->isEnabled());
    QTest::mouseClick(page->btnSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "请输入登录密码。");
    kwo::ui::testing::TypeInto(*page->edtXMM, QStringLiteral("Secret#2026"));
    kwo::ui::testing::TypeInto(*page->edtQRMM, QStringLiteral("Secret#2026"));
    QTest::mouseClick(page->btnSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "保存密码成功。");
    // Saving turns the page round by itself: the row for the old password appears without the page
    // being opened again.
    EXPECT_FALSE(page->FirstSetting());
    EXPECT_TRUE(page->edtYMM->isVisible());
    EXPECT_TRUE(czy->GetQDDLMM());

    // The change: the same password again is refused before the rule, a wrong old one after it.
    struct Case {
        const char* old;
        const char* now;
        const char* message;
    } refused[] = {{"", "Other#2026", "请输入原密码。"},
                   {"Secret#2026", "Secret#2026", "新密码不能等于原密码。"},
                   {"Wrong#2026", "Other#2026", "原密码错误。"}};
    for (const Case& c : refused) {
        page->edtYMM->setText(QString::fromUtf8(c.old));
        page->edtXMM->setText(QString::fromUtf8(c.now));
        page->edtQRMM->setText(QString::fromUtf8(c.now));
        QTest::mouseClick(page->btnSave, Qt::LeftButton);
        EXPECT_EQ(script_->Shown().back().text, c.message) << c.now;
    }
    page->edtYMM->setText(QStringLiteral("Secret#2026"));
    page->edtXMM->setText(QStringLiteral("Other#2026"));
    page->edtQRMM->setText(QStringLiteral("Other#2026"));
    kwo::ui::testing::SaveScreenshot(*page, shots + QStringLiteral("_change"));
    QTest::mouseClick(page->btnSave, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "修改密码成功。");
    // Zero means that the password matches, which shows the new one is in force and not merely
    // reported as saved.
    EXPECT_EQ(czy->VerifyPassword("Other#2026"), 0);

    // Switching off asks for the password; cancelling keeps it on.
    kwo::ui::testing::AnswerNextModal([old, close](QWidget& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(),
                  old ? QStringLiteral("取消启用登录密码") : QStringLiteral("关闭登录密码"));
        kwo::ui::testing::SaveScreenshot(dialog, old ? QStringLiteral("olddesk_settings_cancel_logpwd")
                                                     : QStringLiteral("shell_settings_cancel_logpwd"));
        kwo::ui::testing::ClickButton(dialog, close);
    });
    QTest::mouseClick(page->chkLogPwd, Qt::LeftButton, {}, QPoint(8, page->chkLogPwd->height() / 2));
    // Tells that the dialog really came up; without this check a click that opened nothing would
    // look like a cancelled one.
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    // The click itself had cleared the box, so the page must tick it again once the dialog is
    // cancelled.
    EXPECT_TRUE(page->chkLogPwd->isChecked());
    EXPECT_TRUE(czy->GetQDDLMM());
    // Typed and closed with "是" to the save question: verified, switched off.
    script_->PushAnswer(kwo::UIAnswer{1, false, ""});
    kwo::ui::testing::AnswerNextModal([close](QWidget& dialog) {
        kwo::ui::testing::TypeInto(*dialog.findChild<QLineEdit*>(QStringLiteral("edtPwd")),
                                   QStringLiteral("Other#2026"));
        kwo::ui::testing::ClickButton(dialog, close);
    });
    QTest::mouseClick(page->chkLogPwd, Qt::LeftButton, {}, QPoint(8, page->chkLogPwd->height() / 2));
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_EQ(script_->Shown().back().text, "登录密码验证功能已取消，请注意系统使用安全！");
    EXPECT_FALSE(page->chkLogPwd->isChecked());
    // The page is back where it began and would ask for a new password without an old one. The new
    // manager below confirms that the switching off was stored.
    EXPECT_TRUE(page->FirstSetting());
    EXPECT_FALSE(ServiceFactory()->Create<kwo::ICZYManager>()->GetQDDLMM());
}

// The last argument names the runs after the desk instead of by number, so a failure tells which
// desk it belongs to.
INSTANTIATE_TEST_SUITE_P(Desks, LoginPasswordOfBothDesks,
                         ::testing::Values(kwo::shell::TDesk::NewShell, kwo::shell::TDesk::OldDesk),
                         [](const ::testing::TestParamInfo<kwo::shell::TDesk>& desk) {
                             return desk.param == kwo::shell::TDesk::OldDesk ? "OldDesk" : "NewShell";
                         });

// Both forms of the types' file read alike; anything but a list of types is refused with one text.
TEST(CryptConfigTest, TypesAreReadFromAttributesOrChildElements) {
    // The reader needs only a path, so this test runs without the services. The cases overwrite
    // one file in turn.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kwo-cryptconfig-test";
    std::filesystem::create_directories(dir);
    // The second case mixes in an XML comment and a lower-case tag, both of which are accepted.
    // The third is well-formed but has a foreign element beside the types, and the fourth breaks
    // off inside a tag; they get the same text.
    struct Case {
        const char* xml;
        bool ok;
        const char* message;
    } cases[] = {
        {R"(<CRYPTS><CRYPT NAME="0006" DESC="申报密码"/><CRYPT NAME="0013" DESC="CA证书"/></CRYPTS>)", true,
         ""},
        {"<CRYPTS><!-- x --><CRYPT><NAME>0006</NAME><DESC>申报密码</DESC></CRYPT>"
         "<crypt><NAME>0013</NAME><DESC>CA证书</DESC></crypt></CRYPTS>",
         true, ""},
        {"<CRYPTS><CRYPT NAME=\"0006\" DESC=\"申报密码\"/><OTHER/></CRYPTS>", false,
         "配置cryptConfig.xml文件非法，请检查！"},
        {"<CRYPTS><CRYPT", false, "配置cryptConfig.xml文件非法，请检查！"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "cryptConfig.xml") << c.xml;
        std::vector<kwo::shell::CryptType> types;
        std::string message;
        EXPECT_EQ(kwo::shell::ReadCryptTypes((dir / "cryptConfig.xml").string(), types, message), c.ok)
            << c.xml;
        EXPECT_EQ(message, c.message) << c.xml;
        if (c.ok) {
            // Stops here if the count is wrong, because the lines below read the second type.
            ASSERT_EQ(types.size(), 2u) << c.xml;
            EXPECT_EQ(types[1].name, "0013");
            EXPECT_EQ(types[1].desc, "CA证书");
        }
    }
    std::vector<kwo::shell::CryptType> types;
    std::string message;
    // A missing file has a text of its own, apart from the one for a file that cannot be used.
    EXPECT_FALSE(kwo::shell::ReadCryptTypes((dir / "none.xml").string(), types, message));
    EXPECT_EQ(message, "申报设置文件不存在");
    std::filesystem::remove_all(dir);
}

// Area 32: the stored type 0017 becomes 0006 once, by its lines, and the settings object keeps the
// rewritten lines when it writes its marker.
TEST_F(SettingsPagesTest, TheCryptTypeLinesOfArea32AreRewrittenOnce) {
    // The order matters: both rounds share one settings file. Area 3301 must change nothing and
    // leave no marker, so that area 3201 still has its rewriting to do.
    for (const char* area : {"3301", "3201"}) {
        std::filesystem::create_directories(folder_->root / "app" / "AppComs" / "Main");
        std::filesystem::create_directories(folder_->root / "app" / "Configs");
        std::ofstream(folder_->root / "app" / "Configs" / "Frame.ini") << "[Frame]\n";
        std::ofstream(folder_->root / "app" / "AppComs" / "Main" / "KxStatic.cfg")
            << "[StaticInfo]\nareaCode=" << area << "\n";
        std::string error;
        ASSERT_TRUE(kwo::frame::LoadFrameConfig((folder_->root / "app").string(), error)) << error;
        // The factory lives through both rounds, so the module is loaded only when no bridge is
        // found.
        if (!ServiceFactory()->Find<kwo::IStageBridge>()) {
            ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/StageBridge.so", ""))
                << ServiceFactory()->GetLastErrorText();
        }
        kwo::Ref<kwo::IUserConfig> config = hub_->GetUserConfig();
        // A is the plain case. B merely begins with the old value and C has its key in capitals,
        // and both must stay as they are.
        ASSERT_TRUE(config->WriteValue("A", "cryptType", "0017"));
        ASSERT_TRUE(config->WriteValue("B", "cryptType", "00170"));
        ASSERT_TRUE(config->WriteValue("C", "CRYPTTYPE", "0017"));
        // The line for D is appended to the file directly, to have blanks before the key and after
        // the value; it must still be recognised. The inner braces close the stream, so the text
        // is on disk before the reload below.
        const std::string file = kwo::GetSubAppInfo()->GetUserConfigFile();
        { std::ofstream(file, std::ios::app) << "[D]\n  cryptType=0017 \n"; }
        // Without the reload the settings object would not know the appended section.
        config->Reload();
        kwo::shell::ModifyCryptType_JS();
        const bool area32 = std::string(area) == "3201";
        EXPECT_EQ(config->ReadValue("A", "cryptType", ""), area32 ? "0006" : "0017") << area;
        EXPECT_EQ(config->ReadValue("D", "cryptType", ""), area32 ? "0006" : "0017") << area;
        EXPECT_EQ(config->ReadValue("B", "cryptType", ""), "00170");
        EXPECT_EQ(config->ReadValue("C", "CRYPTTYPE", ""), "0017");
        // The marker is written only where the rewriting applies. In the other area it still reads
        // as the default 0.
        EXPECT_EQ(config->ReadValue("ModifyCryptType_JS", "Modified", "0"), area32 ? "1" : "0") << area;
        if (area32) {
            // Done: a later 0017 stays.
            config->WriteValue("A", "cryptType", "0017");
            // The second call finds the marker and returns without touching the value written just
            // before.
            kwo::shell::ModifyCryptType_JS();
            EXPECT_EQ(config->ReadValue("A", "cryptType", ""), "0017");
        }
        // Drops the loaded configuration so that the next round reads its own area from the file
        // written at its start.
        kwo::frame::ResetFrame();
    }
}

// A server is accepted with blanks around it, a port, a path or a closing slash, and the slash is
// not doubled. An empty text, one without a scheme, a file scheme and one with a query are
// refused.
TEST(UserManualTest, TheManualLiesUnderTheServersUploads) {
    struct Case {
        const char* server;
        const char* url;  // empty: refused
    } cases[] = {
        {"https://help.example.invalid", "https://help.example.invalid/uploads/澜衡用户操作手册.doc"},
        {" http://10.0.0.1:8080/kwo/ ", "http://10.0.0.1:8080/kwo/uploads/澜衡用户操作手册.doc"},
        {"", ""},
        {"help.example.invalid", ""},
        {"file:///etc/passwd", ""},
        {"https://help.example.invalid/?x=1", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = kwo::shell::UserManualUrl(c.server);
        // A refused server gives an invalid URL, which is turned into an empty string to match the
        // table. The readable form of the URL keeps the Chinese file name as it is written in the
        // expected text.
        EXPECT_EQ(url.isValid() ? url.toString().toStdString() : std::string(), c.url) << c.server;
    }
}

// The two settings work independently: a token start hides the first entry and a missing voucher
// setting hides the entry passed in. Each hidden key ends with a bar, so with both the list is
// simply one after the other, and with neither it is empty.
TEST(SettingsCentreParamsTest, HiddenEntriesFollowTheTokenStartAndTheVoucherSetting) {
    struct Case {
        bool token, voucher;
        const char* hidden;
    } cases[] = {
        {false, true, ""},
        {true, true, "01003-01-02-00-00|"},
        {false, false, "104-04-03-00-00|"},
        {true, false, "01003-01-02-00-00|104-04-03-00-00|"},
    };
    for (const Case& c : cases) {
        const std::string params =
            kwo::shell::SettingsCentreParams(c.token, c.voucher, "104-04-03-00-00", "KWOKHD");
        // Searching from position 0 and expecting 0 checks that the text starts with the title.
        EXPECT_EQ(params.rfind("FunTitle=系统设置;", 0), 0u) << params;
        // The list is read back through the general parameter reader, so its bars must not disturb
        // the separation of the parameters by semicolons.
        EXPECT_EQ(kwo::GetParamValue(params, "NoVisibleMenus"), c.hidden) << params;
        EXPECT_EQ(kwo::GetParamValue(params, "curSubApp"), "KWOKHD");
    }
}

}  // namespace
