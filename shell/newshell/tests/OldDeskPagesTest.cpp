// The old-rules desk's settings pages and exports as a clerk uses them: the department page with its
// checks, the application mode with its start entry, every page the desk shows through the shared
// implementation, and the settings centre's and the data months' answers.

#include <QLabel>

#include "framework/corehub/SHCAManagerIntf.h"
#include "outside/certdevice/tests/DeviceCertificates.h"
#include "shell/common/AppModeSet.h"
#include "shell/common/DeptSet.h"
#include "shell/common/LogPwdMgr.h"
#include "shell/common/OldDeskSettings.h"
#include "shell/common/SHCAOverdue.h"
#include "shell/common/ShellParams.h"
#include "shell/newshell/tests/SettingsFixture.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace {

using namespace kwo_settings_test;
using kwo::CompanyEntry;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A person clicks a check box or a radio button on its mark: a box stretched over a row does not take
// clicks beyond its text.
void ClickMark(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

TEST(OldDeskExports, TheSettingsCentreHidesTheEntriesOfTheArea) {
    struct Case {
        const char *area, *ticket;
        bool token;
        const char* hidden;
    } cases[] = {
        {"4401", "0", false, "93100-04-07-00-00|93100-04-06-00-00|93100-04-03-00-00|"},
        {"3301", "0", false, "93100-04-04-00-00|93100-04-07-00-00|93100-04-06-00-00|93100-04-03-00-00|"},
        {"3302", "0", false, "93100-04-07-00-00|93100-04-06-00-00|93100-04-03-00-00|"},
        {"1100", "1", false,
         "93100-04-05-00-00|93100-04-03-00-00|93100-04-04-00-00|93100-04-07-00-00|93100-04-06-00-00|"
         "93100-04-03-00-00|"},
        {"1100", "0", true, "93100-04-05-00-00|93100-04-07-00-00|93100-04-06-00-00|01003-01-02-00-00|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OldDeskHiddenMenus(c.area, "93", c.ticket, c.token), c.hidden) << c.area;
    const std::string params = OldDeskSettingsCentreParams("93100-04-07-00-00|", "93");
    EXPECT_EQ(params.rfind("FunTitle=系统设置;", 0), 0u) << params;
    EXPECT_EQ(kwo::shell::GetParamValueNoCase(params, "NoVisibleMenus"), "93100-04-07-00-00|");
    EXPECT_EQ(kwo::shell::GetParamValueNoCase(params, "curSubApp"), "93");
}

// Declarations as a test gives them.
class FixedSBInfo : public kwo::Implements<FixedSBInfo, kwo::ISBInfo> {
  public:
    std::vector<kwo::TOldDeclare> declares;
    int Load() override { return 0; }
    std::string GetSDYF() override { return "201812"; }
    int SetSDYF(const std::string&) override { return 0; }
    std::string GetReferenceMonth() override { return "201901"; }
    std::vector<kwo::TOldDeclare> GetDeclareInfos() override { return declares; }
    int GetCount() override { return static_cast<int>(declares.size()); }
    std::optional<kwo::TOldDeclare> FindDeclare(const std::string&, const std::string&) override {
        return {};
    }
    std::optional<kwo::TOldDeclare> GetCurrentDeclare() override { return {}; }
    int CreateMonth(const std::string&, const std::string&, int) override { return -1; }
    int SaveDeclare(const kwo::TOldDeclare&) override { return -1; }
    std::string GetErrorText() override { return {}; }
};

TEST(OldDeskExports, ThePagesFactsComeFromTheDeclarations) {
    EXPECT_FALSE(OldDeskFacts(nullptr).declarationsExist);
    kwo::Ref<FixedSBInfo> info(new FixedSBInfo);
    TOldDeskFacts facts = OldDeskFacts(info);
    EXPECT_FALSE(facts.declarationsExist);
    EXPECT_FALSE(facts.hasUnpaidVoucher());
    auto declare = [](const char* month, int state, bool paid, const char* voucher) {
        kwo::TOldDeclare d;
        d.sdyf = month;
        d.processState = state;
        d.paid = paid;
        d.voucher = voucher;
        return d;
    };
    // Another month's voucher, a paid one, one without a voucher, one not yet declared: none counts.
    info->declares = {declare("201811", 3, false, "V1"), declare("201812", 3, true, "V2"),
                      declare("201812", 3, false, ""), declare("201812", 1, false, "V3")};
    facts = OldDeskFacts(info);
    EXPECT_TRUE(facts.declarationsExist);
    EXPECT_EQ(facts.declarationCount, 4);
    EXPECT_FALSE(facts.hasUnpaidVoucher());
    // Asked when the page saves: a voucher printed since counts.
    info->declares.push_back(declare("201812", 3, false, "V4"));
    EXPECT_TRUE(facts.hasUnpaidVoucher());
}

class OldDeskPagesTest : public SettingsCentrePagesTest {
  protected:
    // The current agent files by department; another record of the same number declares as department
    // "101".
    void WithDepartments() {
        Ref<kwo::IKjywrInfo> agent = kwo::GetKjywrInfo();
        agent->SetFBMSBBABZ(1);
        ASSERT_TRUE(db_->NewCommand()->ExecSQL(
            "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, DJXH, SWDJZH, SBMS, FBMSBBABZ, "
            "FBMSBSFQY, "
            "BMBH, BMMC) VALUES (2, '91310000MA1FL0AB21', '91310000MA1FL0AB21', '上海测试科技有限公司', "
            "'10113100000000001', '91310000MA1FL0AB21', 1, 1, 1, '101', '销售部')"))
            << db_->GetLastErrorText();
    }
    std::string Stored(const char* column) {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(std::string("SELECT ") + column + " FROM KJYWRXXB WHERE KJYWRID = 1"))
            << q->GetLastErrorText();
        return q->IsEof() ? "<none>" : q->GetFields()->GetField(0)->AsString();
    }
};

TEST_F(OldDeskPagesTest, DealBMXXChecksNumberAndNameBeforeTheRecordChanges) {
    Start("4401");
    WithDepartments();
    CompanyEntry other;
    other.id = 2;
    other.code = kAgent;
    other.departmentFiling = 1;
    other.departmentEnabled = true;
    other.departmentNo = "101";
    const std::vector<CompanyEntry> others = {other};
    struct Case {
        bool on;
        const char *number, *name, *field, *message;
    } cases[] = {
        {true, "1", "财务部", "", ""},
        {true, "999", "一二三四五六七八九十", "", ""},
        {true, "0101", "财务部", "BMBH", "请输入3位以内数字，如: 1，101"},
        {true, "1a", "财务部", "BMBH", "请输入3位以内数字，如: 1，101"},
        {true, "", "财务部", "BMBH", "请输入3位以内数字，如: 1，101"},
        {true, "2", "一二三四五六七八九十一", "BMMC", "请输入10位以内汉字、数字、字母"},
        {true, "101", "财务部", "BMBH", "当前部门编号已被本企业使用，请输入其他部门编号。"},
        {false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->AssignFrom(kwo::GetKjywrInfo().get());
        agent->SetBMBH("7");
        const TDealBMXXResult dealt = DealBMXX(agent.get(), others, c.on, c.number, c.name);
        EXPECT_EQ(dealt.ok, *c.field == '\0' && *c.message == '\0') << c.number << " " << c.name;
        EXPECT_EQ(dealt.field, c.field) << c.number;
        EXPECT_EQ(dealt.message, c.message) << c.number;
        // A refused value leaves the record as it was, flag included.
        EXPECT_EQ(agent->GetFBMSBSFQY(), dealt.ok && c.on) << c.number;
        EXPECT_EQ(agent->GetBMBH(), dealt.ok ? std::string(c.on ? c.number : "") : "7") << c.number;
    }
    // Switched off while another record of the number declares without departments.
    other.departmentEnabled = false;
    Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
    agent->AssignFrom(kwo::GetKjywrInfo().get());
    agent->SetFBMSBSFQY(true);
    TDealBMXXResult dealt = DealBMXX(agent.get(), {other}, false, "", "");
    EXPECT_EQ(dealt.field, "FBMSBSFQY");
    EXPECT_EQ(dealt.message, "已存在同税号未分部门申报的企业，请勿取消当前企业的分部门申报功能。");
    EXPECT_TRUE(agent->GetFBMSBSFQY());
    // An agent that did not file for department declaration is told so.
    agent->SetFBMSBBABZ(0);
    dealt = DealBMXX(agent.get(), {}, true, "1", "财务部");
    EXPECT_FALSE(dealt.ok);
    EXPECT_EQ(dealt.message, "当前企业未进行分部门申报备案，不能设置部门信息。");
}

TEST_F(OldDeskPagesTest, TheDepartmentPageStoresTheDepartmentAfterItsChecks) {
    Start("4401");
    WithDepartments();
    TFrmDeptSet page(false);
    page.resize(820, 520);
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.chkSFQYFBM->isChecked());
    EXPECT_TRUE(page.edtBMBH->isReadOnly());
    SaveScreenshot(page, QStringLiteral("olddesk_settings_department"));

    ClickMark(page.chkSFQYFBM);
    EXPECT_FALSE(page.edtBMBH->isReadOnly());
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "请输入部门编号。");
    TypeInto(*page.edtBMBH, QStringLiteral("101"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "请输入部门名称。");
    TypeInto(*page.edtBMMC, QStringLiteral("财务部"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "当前部门编号已被本企业使用，请输入其他部门编号。");
    EXPECT_FALSE(kwo::GetKjywrInfo()->GetFBMSBSFQY()) << "nothing changes before the checks pass";
    EXPECT_EQ(Stored("FBMSBSFQY"), "0");

    page.edtBMBH->clear();
    TypeInto(*page.edtBMBH, QStringLiteral("102"));
    SaveScreenshot(page, QStringLiteral("olddesk_settings_department_filled"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "保存成功。");
    EXPECT_EQ(Stored("BMBH"), "102");
    EXPECT_EQ(Stored("BMMC"), "财务部");
    EXPECT_EQ(Stored("FBMSBSFQY"), "1");
    Ref<kwo::IKjywrInfo> agent = kwo::GetKjywrInfo();
    EXPECT_TRUE(agent->GetFBMSBSFQY());
    EXPECT_EQ(DepartmentCaption(*agent), "上海测试科技有限公司-财务部[91310000MA1FL0AB21-102]");

    // Once the agent declared, department declaration can no longer be switched off.
    TFrmDeptSet declared(true);
    EXPECT_TRUE(declared.chkSFQYFBM->isChecked());
    EXPECT_FALSE(declared.chkSFQYFBM->isEnabled());
    EXPECT_TRUE(declared.edtBMBH->isReadOnly());
    EXPECT_FALSE(declared.edtBMMC->isReadOnly());
    EXPECT_EQ(declared.edtBMBH->text(), QStringLiteral("102"));
}

TEST_F(OldDeskPagesTest, TheMultiCompanyModeKeepsAStartEntryOnTheDesktopAndInTheApplications) {
    Start("4401");
    const TStartEntryPlaces places{(dir_ / "home" / "Desktop").string(),
                                   (dir_ / "home" / ".local" / "share" / "applications").string()};
    const std::string program = (dir_ / "app dir" / "portalgate").string();
    // No mode stored: the entry on the desktop tells the multi-company mode.
    ASSERT_TRUE(CreateStartEntry({places.desktop, ""}, program));
    {
        TfrmAppModeSet page(places, program);
        EXPECT_TRUE(page.rbMultyMode->isChecked());
    }
    RemoveStartEntry(places);
    TfrmAppModeSet page(places, program);
    page.resize(820, 520);
    EXPECT_TRUE(page.rbSimpleMode->isChecked());
    page.show();
    QApplication::processEvents();
    SaveScreenshot(page, QStringLiteral("olddesk_settings_appmode"));

    ClickMark(page.rbMultyMode);
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "保存成功。");
    EXPECT_EQ(UserValue("SysConfig", "AppMode"), "2");
    const std::string entry = ReadFile(fs::path(places.desktop) / "Veldane.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exec=\"" + program + "\"\n"), std::string::npos) << entry;
    EXPECT_EQ(ReadFile(fs::path(places.applications) / "Veldane.desktop"), entry);

    ClickMark(page.rbSimpleMode);
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(UserValue("SysConfig", "AppMode"), "1");
    EXPECT_FALSE(HasStartEntry(places));

    // Multi-company stored but the entry gone: the page offers it once shown; "no" leaves it away,
    // "yes" makes it.
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("SysConfig", "AppMode", "2"));
    for (int answer : {2, 1}) {
        script_->PushAnswer(kwo::UIAnswer{answer, false, ""});
        TfrmAppModeSet again(places, program);
        again.show();
        QTRY_COMPARE_WITH_TIMEOUT(script_->PendingAnswers(), 0, 2000);
        EXPECT_EQ(LastMessage(),
                  "系统检测当前为多企业模式，是否需要在桌面为您生成多企业管理版软件快捷方式？");
        EXPECT_EQ(HasStartEntry(places), answer == 1);
    }
}

// The desk's company page: the listed-company flag, the e-mail and the share capital are the user's,
// stored by the company manager; a save without a change does nothing, a capital the manager refuses
// changes nothing.
TEST_F(OldDeskPagesTest, TheCompanyPageStoresTheUsersValues) {
    Start("4401");
    Tfrm_CompanyInfo page(nullptr, TDesk::OldDesk);
    page.resize(820, 560);
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.edtBMBH->isVisible());
    EXPECT_TRUE(page.cbbIsListed->isEnabled());
    EXPECT_TRUE(page.edtEmail->isEnabled());
    EXPECT_FALSE(page.edtKJYWRMC->isEnabled());
    EXPECT_EQ(page.edtTotalCapitalStock->text(), QStringLiteral("0.00"));
    EXPECT_EQ(page.cbbIsListed->currentText(), QStringLiteral("否"));
    script_->ClearScript();
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_TRUE(script_->Shown().empty()) << "nothing changed, nothing said";

    page.cbbIsListed->setFocus();
    QTest::keyClick(page.cbbIsListed, Qt::Key_Up);  // "否" to "是"
    EXPECT_EQ(page.cbbIsListed->currentText(), QStringLiteral("是"));
    page.edtEmail->setFocus();
    QTest::keyClicks(page.edtEmail, QStringLiteral(" finance@example.com "));
    page.edtTotalCapitalStock->selectAll();
    // Letters and a third decimal are not taken by the field.
    QTest::keyClicks(page.edtTotalCapitalStock, QStringLiteral("12a3456.789"));
    EXPECT_EQ(page.edtTotalCapitalStock->text(), QStringLiteral("123456.78"));
    SaveScreenshot(page, QStringLiteral("olddesk_settings_company"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "保存成功。");
    EXPECT_EQ(Stored("SFSS"), "1");
    EXPECT_EQ(Stored("DZYX"), "finance@example.com");
    EXPECT_EQ(Stored("ZGB"), "123456.78");
    EXPECT_TRUE(kwo::GetKjywrInfo()->GetSFSS());
    EXPECT_EQ(kwo::GetKjywrInfo()->GetZGB().Format(2), "123456.78");
    script_->ClearScript();
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_TRUE(script_->Shown().empty()) << "the stored values are the agent's now";

    // A pasted capital the field's filter let pass is refused by the manager, nothing stored.
    page.edtTotalCapitalStock->setValidator(nullptr);
    page.edtTotalCapitalStock->setText(QStringLiteral("-5"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "公司股本总额[-5]不是有效的金额。");
    EXPECT_EQ(Stored("ZGB"), "123456.78");
    EXPECT_EQ(Stored("DZYX"), "finance@example.com");
}

// The desk's certificate check: an agent of area 31 keeps its type (the new client's move to the
// declaration password is not the desk's); a type list without "CRYPT" entries is told, not passed
// over in silence; the expiry notice shows its date and opens only web addresses.
TEST_F(OldDeskPagesTest, TheCertificateDialogsOfTheDesk) {
    Start("3100");
    hub_->GetUserConfig()->WriteValue(kAgent, "cryptType", "0013");
    SelectCertType();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(UserValue(kAgent, "cryptType"), "0013");

    // No stored type and several in the file: the first is set, then the user chooses.
    hub_->GetUserConfig()->WriteValue(kAgent, "cryptType", "");
    AnswerNextModal([](QWidget& dialog) {
        SaveScreenshot(dialog, QStringLiteral("olddesk_select_ca"));
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("cbxCertType"));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(0);  // "申报密码"
        ClickButton(dialog, QStringLiteral("保存"));
    });
    SelectCertType();
    EXPECT_TRUE(ModalAnswersDone());
    // A password is no certificate: the message says what was set.
    EXPECT_EQ(LastMessage(), "设置申报安全方式成功：申报密码。");

    std::vector<CryptType> types;
    std::string message;
    const fs::path bad = dir_ / "bad.xml";
    std::ofstream(bad) << "<CRYPTS><TYPE><NAME>0006</NAME></TYPE></CRYPTS>";
    EXPECT_FALSE(ReadCryptTypes(bad.string(), types, message));
    EXPECT_EQ(message, "配置cryptConfig.xml文件非法，请检查！");

    Tfrm_SHCAOverdue notice("20190630");
    EXPECT_EQ(notice.lblDate->text(), QStringLiteral("2019年06月30日"));
    notice.setWindowState(Qt::WindowMinimized);
    notice.show();
    QApplication::processEvents();
    EXPECT_FALSE(notice.isMinimized()) << "the notice comes to the front";
    SaveScreenshot(notice, QStringLiteral("olddesk_ca_overdue"));
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://ca.example.cn/", "", "https://"})
        EXPECT_FALSE(Tfrm_SHCAOverdue::OpenLink(QString::fromLatin1(address))) << address;
    ClickButton(notice, QStringLiteral("知道了"));
    EXPECT_EQ(notice.result(), QDialog::Accepted);
}

// The certificate manager reads the end of the certificate's validity from the device and the desk's
// notice names that day: due for an ended certificate and for one ending within a month, not for one
// ending later.
TEST_F(OldDeskPagesTest, TheExpiryNoticeNamesTheDayTheCertificateOfTheDeviceEnds) {
    Start("3100");
    ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/CertDevice.so", ""))
        << ServiceFactory()->GetLastErrorText();
    using kwo::certdevice_test::DeviceCert;
    struct Case {
        const char* what;
        DeviceCert cert;
        bool due;
        QString shown;
    };
    const Case cases[] = {
        {"ended", {0, "20190630120000Z", true}, true, QStringLiteral("2019年06月30日")},
        {"ends in 12 days",
         {12, "", true},
         true,
         QDate::currentDate().addDays(12).toString(QStringLiteral("yyyy年MM月dd日"))},
        {"ends in 90 days", {90, "", true}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwo::certdevice_test::InstallDeviceCertificate("filer.p12", "Pin-5521", c.cert);
        Ref<kwo::ISHCAManager> sh = ServiceFactory()->Create<kwo::ISHCAManager>();
        ASSERT_TRUE(sh);
        ASSERT_EQ(sh->GetExpiryWarningDue(), c.due) << sh->GetErrorInfo()->GetErrorMsg();
        if (!c.due)
            continue;
        AnswerNextModal([&](QWidget& dialog) {
            auto* date = dialog.findChild<QLabel*>(QStringLiteral("lblDate"));
            ASSERT_NE(date, nullptr);
            EXPECT_EQ(date->text(), c.shown);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("过期提醒"));
            SaveScreenshot(dialog, c.cert.validTo.empty() ? QStringLiteral("olddesk_ca_expiring")
                                                          : QStringLiteral("olddesk_ca_expired"));
            ClickButton(dialog, QStringLiteral("知道了"));
        });
        EXPECT_TRUE(ShowSHCAOverdue(sh->GetExpiryWarning()));
        EXPECT_TRUE(ModalAnswersDone());
    }
}

// The desk's tax information page: its manager is asked when the page opens and its answer shown; the
// update numbers the rows and says "更新成功".
TEST_F(OldDeskPagesTest, TheTaxInformationPageOfTheDeskAsksItsManagerAndNumbersTheRows) {
    Start("4401");
    ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/Brisden.so", ""))
        << ServiceFactory()->GetLastErrorText();
    script_->ClearScript();
    Tfrm_TaxInfoMgr page(nullptr, TDesk::OldDesk, 3);
    page.resize(820, 520);
    page.show();
    QApplication::processEvents();
    auto shown = script_->Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().caption, "结果显示");
    EXPECT_EQ(shown.back().buttons, "关闭");
    EXPECT_FALSE(shown.back().text.empty()) << "the manager's reason is told";
    EXPECT_EQ(page.btnDownLoad->text(), QStringLiteral("更新"));
    EXPECT_EQ(page.VSTGrid->rowCount(), 0);

    QTest::mouseClick(page.btnDownLoad, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "办税信息更新成功！");
    ASSERT_EQ(page.VSTGrid->rowCount(), 9);
    EXPECT_FALSE(page.VSTGrid->isColumnHidden(0));
    EXPECT_EQ(page.VSTGrid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(page.VSTGrid->item(8, 0)->text(), QStringLiteral("9"));
    SaveScreenshot(page, QStringLiteral("olddesk_settings_taxinfo"));
    // Showing the page again asks nothing more.
    const size_t told = script_->Shown().size();
    page.hide();
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(script_->Shown().size(), told);
}

// ShowConfigInfoMgr has the frame open its settings centre with the desk's hidden entries.
TEST_F(OldDeskPagesTest, TheSettingsCentreOpensWithTheDesksHiddenEntries) {
    Start("3301");
    std::string code, params;
    kwo::frame::SetFunctionRunner([&](const std::string& c, const std::string& key, std::string& p) {
        code = key.empty() ? c : key;
        params = p;
        return 0;
    });
    const bool opened = ShowConfigInfoMgr();
    kwo::frame::SetFunctionRunner(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_NE(code.find("01010-01-09"), std::string::npos) << code;
    const std::string sub = kwo::GetSubAppInfo()->GetCode();
    EXPECT_EQ(GetParamValueNoCase(params, "NoVisibleMenus"),
              OldDeskHiddenMenus("3301", sub, kwo::GetGlobalVars()->GetTicketMode(), false))
        << params;
    EXPECT_EQ(params.rfind("FunTitle=系统设置;", 0), 0u) << params;
}

// Every page the desk shows, made through its entry into a host control as the frame hands it.
TEST_F(OldDeskPagesTest, EveryPageOfTheDeskOpensThroughItsEntry) {
    Start("4401");
    struct Case {
        TOldDeskPage page;
        const char* shot;
    } cases[] = {
        {TOldDeskPage::DeclareSecurity, "olddesk_page_declare_security"},
        {TOldDeskPage::DeclareMode, "olddesk_page_declare_mode"},
        {TOldDeskPage::PayTaxMode, "olddesk_page_pay_tax_mode"},
        {TOldDeskPage::LoginPassword, "olddesk_page_login_password"},
        {TOldDeskPage::Department, "olddesk_page_department"},
        {TOldDeskPage::AppMode, "olddesk_page_app_mode"},
        {TOldDeskPage::CompanyInfo, "olddesk_page_company_info"},
        {TOldDeskPage::TaxInfo, "olddesk_page_tax_info"},
    };
    for (const Case& c : cases) {
        QWidget host;
        host.resize(860, 540);
        host.show();
        ASSERT_TRUE(ShowOldDeskSetting(c.page, kwo::ui::ViewHandle(&host))) << c.shot;
        QApplication::processEvents();
        ASSERT_EQ(host.findChildren<Tfrm_CustomEx*>(Qt::FindDirectChildrenOnly).size(), 1) << c.shot;
        SaveScreenshot(host, QString::fromLatin1(c.shot));
        while (!script_->Shown().empty() && script_->PendingAnswers() == 0)
            script_->ClearScript();
    }
    auto* security = new Tfrm_DeclareSecuritySet(nullptr, kwo::auth::SystemClock(), TDesk::OldDesk);
    EXPECT_FALSE(security->chkQZAQYZ->isVisibleTo(security));
    delete security;
    EXPECT_FALSE(ShowOldDeskSetting(TOldDeskPage::Department, 0)) << "no live control";
}

}  // namespace
