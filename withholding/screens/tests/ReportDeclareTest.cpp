// Step 4: what the record's state offers, the checks that stop a send, and a January month calculated
// and declared through the screens to the local bureau peer over HTTPS, with its feedback fetched by
// the screen itself.

#include <gmock/gmock.h>

#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <fstream>

#include "framework/core/KeptProgressView.h"
#include "framework/records/RecordCreators.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/YKYJCalcTax.h"
#include "withholding/screens/YKYJReportDeclare.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::Tfrm_YKYJCalcTax;
using kwo::ykyjscreens::Tfrm_YKYJReportDeclare;
using kwo::ykyjscreens::Tfrm_YKYJView_Main;

class ReportDeclareTest : public ScreensTest {
  protected:
    std::unique_ptr<Tfrm_YKYJView_Main> ShowMain() {
        auto view = std::make_unique<Tfrm_YKYJView_Main>(0);
        view->resize(1280, 720);
        view->show();
        Settle();
        return view;
    }
    static Tfrm_YKYJReportDeclare* Step4() {
        return qobject_cast<Tfrm_YKYJReportDeclare*>(kwo::ykyjscreens::StepInstance("06-05-00-00"));
    }
    // Step 4 pressed in the main view, its feedback timer stopped.
    static Tfrm_YKYJReportDeclare* OpenStep4(Tfrm_YKYJView_Main& main) {
        main.btnSBBBSClick();
        Settle();
        Tfrm_YKYJReportDeclare* view = Step4();
        if (view)
            view->tmrFK->stop();
        return view;
    }
    static QStringList Buttons(Tfrm_YKYJReportDeclare& v) {
        QStringList out;
        for (QPushButton* b : {v.btnThree, v.btnOne, v.btnTwo})
            out << (b->isVisibleTo(&v) ? b->text() : QStringLiteral("-"));
        return out;
    }
};

TEST_F(ReportDeclareTest, TheRecordsStateDecidesTheStatusAndTheActions) {
    AddWageRows(2);
    struct Case {
        int sblx, sbbz, sbfkbz, zfbz;
        const char* status;
        QStringList buttons;  // btnThree, btnOne, btnTwo; "-" hidden
    };
    const Case cases[] = {
        {0, 2, 4, -2, "申报失败", {"-", "导出申报表", "发送申报"}},
        {1, 1, 0, -2, "未申报", {"导出申报表", "发送申报", "撤销更正"}},
        {0, 2, 3, 2, "作废处理中", {"-", "导出申报表", "获取反馈"}},
        {0, 2, 0, -2, "已申报未反馈", {"-", "导出申报表", "获取反馈"}},
        {0, 2, 5, -2, "申报处理中", {"-", "导出申报表", "获取反馈"}},
        // Nothing is due in these rows: nothing is left unpaid.
        {0, 2, 3, -2, "申报成功,无需扣款", {"导出申报表", "作废申报", "更正申报"}},
    };
    auto main = ShowMain();
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main);
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        Exec("UPDATE KWO_YKYJ_SBZB SET SBLX = " + std::to_string(c.sblx) +
             ", SBBZ = " + std::to_string(c.sbbz) + ", SBFKBZ = " + std::to_string(c.sbfkbz) +
             ", ZFBZ = " + std::to_string(c.zfbz) + " WHERE KJYWRID = 7 AND SDYF = '202406'");
        view->RefreshView();
        EXPECT_EQ(view->lblStatus->text(), QString::fromUtf8(c.status)) << c.status;
        EXPECT_EQ(Buttons(*view), c.buttons) << c.status;
        if (c.sblx == 1)
            kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_declare_amendment"));
    }
}

// Every caption and figure of the head is whole in the room the frame leaves beside its navigation, on
// a wide screen and on a 1280 x 720 screen at scale 1.5.
TEST_F(ReportDeclareTest, TheHeadsFiguresAreWholeOnASmallScreen) {
    AddWageRows(2);
    auto main = ShowMain();
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main);
    ASSERT_NE(view, nullptr);
    for (const QSize& room : {QSize(1440 - 320, 900 - 120), QSize(853 - 200, 480)}) {
        main->resize(room);
        Settle();
        EXPECT_THAT(kwo::ui::testing::CutCaptions(*view), ::testing::IsEmpty())
            << room.width() << "x" << room.height();
    }
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_declare_small_screen"));
}

TEST_F(ReportDeclareTest, OutsideThePeriodNothingMayBeSent) {
    // The current calendar month is not yet declarable.
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kwo::DateTime::Now().MonthText(), 0, nullptr));
    Category()->GetDeclareManager()->ClearCurrentDeclareInfo();
    ASSERT_FALSE(hub_->GetSystemBusinessInfo()->IsInDeclareTime());
    auto main = ShowMain();
    main->btnSBBBSClick();
    Settle();
    Tfrm_YKYJReportDeclare* view = Step4();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->Rows().empty());
    EXPECT_FALSE(view->Rows()[0].canDeclare);
    EXPECT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("今天还未到法定申报期")));
    EXPECT_GT(view->pnlBottom->height(), 1);
    EXPECT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    EXPECT_FALSE(view->btnTwo->isEnabled());
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_declare_outside_period"));
}

TEST_F(ReportDeclareTest, AMonthWithoutRowsIsNotSent) {
    auto main = ShowMain();
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main);
    ASSERT_NE(view, nullptr);
    script_->ClearScript();
    ASSERT_EQ(Tfrm_YKYJReportDeclare::ActionOf(view->btnTwo), QStringLiteral("Declare"));
    if (view->btnTwo->isEnabled())
        QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    else
        view->DoAction("Declare");
    const std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "还未填写报表，请填写后再申报。"), shown.end());
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), "0");
}

TEST(ReadKindFailuresTest, TheFailingKindsAreMarkedAndAnUnknownFailureStillStopsTheSend) {
    struct Case {
        const char* message;
        bool comprehensive;
        std::vector<size_t> cleared;  // positions in IncomeKinds()
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // General labour and severance (upper-case key); equity incentives have no key and stay.
        {R"({"labor":"劳务报酬有误","JCHT":"补偿金有误","wage":""})",
         false,
         {5, 3},
         {"补偿金有误", "劳务报酬有误"}},
        {R"({"qnj":"奖金有误"})", false, {1}, {"奖金有误"}},
        // No kind named: the report as a whole is refused, whatever the text.
        {"{}", false, {}, {"预扣预缴报告表校验不通过。"}},
        {"", false, {}, {"预扣预缴报告表校验不通过。"}},
        {"数据库连接中断", false, {}, {"数据库连接中断"}},
    };
    for (const Case& c : cases) {
        std::array<bool, 10> kinds;
        kinds.fill(true);
        std::vector<std::string> lines;
        EXPECT_EQ(kwo::ykyjscreens::ReadKindFailures(c.message, kinds, lines), c.comprehensive) << c.message;
        for (size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(kinds[i], std::find(c.cleared.begin(), c.cleared.end(), i) == c.cleared.end())
                << c.message << " kind " << i;
        EXPECT_EQ(lines, c.lines) << c.message;
    }
}

TEST_F(ReportDeclareTest, AResultFileReplacesTheResultBox) {
    AddWageRows(1);
    auto main = ShowMain();
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main);
    ASSERT_NE(view, nullptr);
    view->AddInfoText("先前的一行", true);
    const fs::path file = dir_ / "relief-result.txt";
    std::ofstream(file) << "第1行 减免事项附表未填写\n第2行 减免税额不一致\n";
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    error->SetError(2, file.string());
    view->AddResultInfo("减免信息", error.get(), false, false);
    EXPECT_EQ(view->mmoInfo->toPlainText(), QStringLiteral("第1行 减免事项附表未填写\n第2行 减免税额不一致"));
    // A result file that is gone says the data cannot be declared.
    error->SetError(2, (dir_ / "gone.txt").string());
    view->AddResultInfo("减免信息", error.get(), false, true);
    EXPECT_EQ(view->mmoInfo->toPlainText(), QStringLiteral("减免信息数据不正确，不能申报。"));
    error->SetError(1, "");
    view->AddResultInfo("商业健康保险信息", error.get(), false, true);
    EXPECT_EQ(view->mmoInfo->toPlainText(), QStringLiteral("商业健康保险信息数据不正确，请确认。"));
}

TEST_F(ReportDeclareTest, ThePayeeChecksFindingsStopTheSendAndCanBeSaved) {
    // The fixture's identity numbers carry no valid check digit: the payee check finds them.
    AddWageRows(2);
    kwo::ykyjscreens::SetFolderOpener([](const std::string&) {});
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsLocal);
    auto main = ShowMain();
    main->btnTaxCalc->OnClick();
    Settle();
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main);
    ASSERT_NE(view, nullptr);
    script_->ClearScript();
    const fs::path saved = dir_ / "人员校验结果.txt";
    kwo::UIAnswer keep;
    keep.button = 1;  // "保存提示"
    script_->PushAnswer(keep);
    kwo::UIAnswer name;
    name.button = 1;
    name.value = saved.string();
    script_->PushAnswer(name);
    view->DoAction("Declare");
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].buttons, "保存提示;暂不报送;关闭");
    EXPECT_NE(shown[0].text.find("身份证号码无效"), std::string::npos) << shown[0].text;
    EXPECT_FALSE(fs::exists(shown[0].value));
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_NE(Messages().back(), "");
    EXPECT_EQ(Messages().back(), "文件保存成功。");
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), "0");
}

// The first seventeen digits with the check digit of the standard weights.
std::string IdentityNumber(const std::string& first17) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i)
        sum += (first17[i] - '0') * weights[i];
    return first17 + "10X98765432"[sum % 11];
}

// The January month over the local bureau peer.
class DeclareThroughScreensTest : public ReportDeclareTest {
  protected:
    DeclareThroughScreensTest() { withBureau_ = true; }
    void SetUp() override {
        ReportDeclareTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(SwitchToJanuary());
        kwo::ykyjscreens::SetFolderOpener([](const std::string&) {});
    }
    // Wages 10,000.00 with special deductions 1,000.00 and cumulative special additional deductions
    // 1,000.00 for each of three payees.
    void JanuaryWages() {
        Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
            kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(category_->GetTaxItemManagerGZXJ());
        ASSERT_TRUE(wages);
        ASSERT_EQ(wages->Init(), 0) << wages->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = wages->NewTaxItems();
        const char* names[] = {"张伟", "王芳", "李娜"};
        for (int i = 0; i < 3; ++i) {
            Ref<kwo::INsrItem> payee = Employee(i, names[i]);
            Ref<kwo::IKWO_YKYJ_TaxItem> row;
            ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0);
            row->SetNsrItem(payee.get());
            ASSERT_TRUE(row->SetPropTextByName("SRE", "10000"));
            ASSERT_TRUE(row->SetPropTextByName("BQZXKC.JBYLAOBXF", "1000"));
            ASSERT_TRUE(row->SetPropTextByName("LJZXFJKC.ZNJYZC", "1000"));
            rows->Add(row.get());
        }
        ASSERT_EQ(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << wages->GetErrorInfo()->GetErrorMsg();
        Registered();
    }
    // The i-th employee, complete as the bureau wants a payee.
    Ref<kwo::INsrItem> Employee(int i, const char* name) {
        const std::string nsrid = "P000" + std::to_string(i + 1);
        Ref<kwo::INsrItem> payee = AddPayee(nsrid, name);
        // A resident identity number with its check digit.
        const std::string number =
            IdentityNumber("11010519800101" + std::string("00") + std::to_string(2 * i + 1));
        payee->SetZZHM(number);
        payee->SetXB("1");
        payee->SetLXDH("1381234567" + std::to_string(i));
        payee->SetCSNY(*kwo::DateTime::FromParts(1980, 1, 1));
        Exec("UPDATE NSRJCXXZB SET ZZHM = '" + number + "' WHERE KJYWRID = 7 AND NSRID = '" + nsrid + "'");
        return payee;
    }
    // The payees were reported to the bureau, which gave each its registration number.
    void Registered() {
        Exec("UPDATE NSRJCXXZB SET ZZRDJXH = 'DJ' || NSRID WHERE KJYWRID = 7");
        Ref<kwo::INsrItems> all = nsr_->GetAllNsrItems();
        for (int i = 0; i < all->GetCount(); ++i)
            all->GetNsrItem(i)->SetZZRDJXH("DJ" + all->GetNsrItem(i)->GetNSRID());
    }
    Tfrm_YKYJReportDeclare* ReadyToSend();
    // January sent with "发送申报" and its feedback fetched with "获取反馈": declared successfully.
    Tfrm_YKYJReportDeclare* Declared();
    std::string Status() {
        return Scalar("SELECT SBBZ || '/' || SBFKBZ FROM KWO_YKYJ_SBZB WHERE SDYF = '202401'");
    }
    std::unique_ptr<Tfrm_YKYJView_Main> main_;
};

// The January month calculated and step 4 shown, ready to send.
Tfrm_YKYJReportDeclare* DeclareThroughScreensTest::ReadyToSend() {
    JanuaryWages();
    main_ = ShowMain();
    main_->btnTaxCalc->OnClick();
    Settle();
    return OpenStep4(*main_);
}

Tfrm_YKYJReportDeclare* DeclareThroughScreensTest::Declared() {
    Tfrm_YKYJReportDeclare* view = ReadyToSend();
    if (!view || view->btnTwo->text() != QStringLiteral("发送申报"))
        return nullptr;
    script_->ClearScript();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    if (view->btnTwo->text() != QStringLiteral("获取反馈"))
        return nullptr;
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    return Status() == "2/3" ? view : nullptr;
}

// "作废申报" asks first and goes only on "是"; the pane then says the request went out, and the
// feedback what the bureau did, never that the data were wrong.
TEST_F(DeclareThroughScreensTest, ADeclarationIsVoidedOnlyWhenTheClerkSaysSo) {
    Tfrm_YKYJReportDeclare* view = Declared();
    ASSERT_NE(view, nullptr) << Status();
    ASSERT_EQ(view->btnOne->text(), QStringLiteral("作废申报"));
    for (int button : {2, 1}) {
        script_->ClearScript();
        kwo::UIAnswer answer;
        answer.button = button;
        script_->PushAnswer(answer);
        QTest::mouseClick(view->btnOne, Qt::LeftButton);
        ASSERT_FALSE(script_->Shown().empty()) << button;
        EXPECT_EQ(script_->Shown()[0].text, "确定要作废2024年01月的综合所得预扣预缴申报吗？");
        ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
        EXPECT_EQ(peer_->Declarations().Received()[0].zfpch.empty(), button == 2) << button;
    }
    const QString pane = view->mmoInfo->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("已成功发送作废申请"))) << pane.toStdString();
    EXPECT_FALSE(pane.contains(QStringLiteral("数据不正确"))) << pane.toStdString();
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_declare_void_sent"));
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("获取反馈"));
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    EXPECT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("作废成功")))
        << view->mmoInfo->toPlainText().toStdString();
    EXPECT_FALSE(view->mmoInfo->toPlainText().contains(QStringLiteral("数据不正确")));
    EXPECT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_declare_voided"));
}

// The month paid in the payment tab while step 4 stayed open in its own: back on it, the clerk sees the
// month paid, and asking to void it is refused, nothing sent.
TEST_F(DeclareThroughScreensTest, AMonthPaidInAnotherTabIsShownPaidOnReturnAndIsNotVoided) {
    Tfrm_YKYJReportDeclare* view = Declared();
    ASSERT_NE(view, nullptr) << Status();
    ASSERT_EQ(view->lblStatus->text(), QStringLiteral("申报成功,未扣款"));
    QTabWidget tabs;
    tabs.resize(1280, 760);
    tabs.addTab(main_.release(), QStringLiteral("预扣预缴主界面"));
    tabs.addTab(new QWidget, QStringLiteral("税款缴纳"));
    tabs.show();
    Settle();
    view->tmrFK->stop();
    const auto clickTab = [&tabs](int index) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
        Settle();
    };
    clickTab(1);
    ASSERT_FALSE(view->isVisible());
    // What the payment writes there: three payees of 10,000.00 less 5,000.00, 1,000.00 and 1,000.00,
    // 3% of 3,000.00 each.
    const std::string wysbh = Scalar("SELECT WYSBH FROM KWO_YKYJ_SBZB WHERE SDYF = '202401'");
    peer_->Declarations().RecordPayment(wysbh, 1, "270.00", "扣款成功");
    Exec(
        "UPDATE KWO_YKYJ_SBZB SET KKFKBZ = 1, KKFKXX = '缴款成功，扣款金额[270.00]！' WHERE SDYF = '202401'");
    clickTab(0);
    ASSERT_TRUE(view->isVisible());
    view->tmrFK->stop();
    EXPECT_EQ(view->lblStatus->text(), QStringLiteral("申报成功,扣款成功"));
    kwo::ui::testing::SaveScreenshot(tabs, QStringLiteral("ykyj_declare_paid_elsewhere"));

    ASSERT_EQ(view->btnOne->text(), QStringLiteral("作废申报"));
    script_->ClearScript();
    QTest::mouseClick(view->btnOne, Qt::LeftButton);
    // A void that could only be refused is refused at once with its reason, not asked first.
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.starts_with("当前申报记录不可执行作废操作。")) << shown[0].text;
    EXPECT_NE(shown[0].text.find("税款已缴纳"), std::string::npos) << shown[0].text;
    kwo::ui::testing::SaveScreenshot(tabs, QStringLiteral("ykyj_declare_paid_not_voided"));
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_TRUE(peer_->Declarations().Received()[0].zfpch.empty());
    EXPECT_EQ(Scalar("SELECT SBBZ || '/' || SBFKBZ || '/' || KKFKBZ || '/' || ZFBZ FROM KWO_YKYJ_SBZB WHERE "
                     "SDYF = '202401'"),
              "2/3/1/-2");
    EXPECT_EQ(view->lblStatus->text(), QStringLiteral("申报成功,扣款成功"));
}

// June of an agent whose January to May were declared here, while the bureau answers no earlier
// figures: the month is not calculated from the gap, nor sent, until the clerk says the agent is new.
class EarlierGapScreensTest : public DeclareThroughScreensTest {
  protected:
    void SetUp() override {
        DeclareThroughScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202406", 0, nullptr));
        Category()->GetDeclareManager()->SetSDYF("202406");
        for (int m = 1; m <= 5; ++m)
            Exec(
                "INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, KJYF, WYSBH, SBCS, SBBZ, SBFKBZ) VALUES (7, "
                "'20240" +
                std::to_string(m) + "', '20240" + std::to_string(m) + "', 'W" + std::to_string(m) +
                "', 1, 2, 3)");
        JanuaryWages();
    }
    Tfrm_YKYJCalcTax* OpenStep2(kwo::TTaxBaseSource source, int answer) {
        kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(source);
        script_->ClearScript();
        kwo::UIAnswer a;
        a.button = answer;
        script_->PushAnswer(a);
        main_ = ShowMain();
        main_->btnTaxCalc->OnClick();
        Settle();
        return qobject_cast<Tfrm_YKYJCalcTax*>(kwo::ykyjscreens::StepInstance("06-04-00-00"));
    }
    // The gap's question as it was shown, empty when none was.
    std::string GapQuestion() {
        for (const kwo::UIRequest& r : script_->Shown())
            if (r.caption == "往期申报数据缺失")
                return r.text + "|" + r.buttons;
        return {};
    }
};

TEST_F(EarlierGapScreensTest, TheMonthIsCalculatedOnlyOnceTheClerkSaysTheAgentIsNew) {
    // "暂不算税": nothing calculated, nothing totalled.
    Tfrm_YKYJCalcTax* calc = OpenStep2(kwo::TTaxBaseSource::tbsOnline, 2);
    ASSERT_NE(calc, nullptr);
    const std::string question = GapQuestion();
    EXPECT_NE(question.find("未获取到1月至5月的申报信息"), std::string::npos) << question;
    EXPECT_NE(question.find("|新登记注册单位，继续算税;暂不算税"), std::string::npos) << question;
    EXPECT_EQ(kwo::GetYKYJTaxCalcManager()->UnCalcClerkList()->GetCount(), 3);
    EXPECT_EQ(calc->lblRS->text(), QStringLiteral("0"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_earlier_gap"));
    // "重新计算" asks again; the clerk's word that the agent is new calculates the month.
    script_->ClearScript();
    kwo::UIAnswer yes;
    yes.button = 1;
    script_->PushAnswer(yes);
    QTest::mouseClick(calc->btnReCalc, Qt::LeftButton);
    EXPECT_FALSE(GapQuestion().empty());
    EXPECT_EQ(kwo::GetYKYJTaxCalcManager()->UnCalcClerkList()->GetCount(), 0);
    EXPECT_EQ(calc->lblRS->text(), QStringLiteral("3"));
}

TEST_F(EarlierGapScreensTest, AMonthCalculatedOfflineIsNotSentOnlineOverTheGap) {
    // Calculated from the agent's own results, every month before declared: no gap there.
    Tfrm_YKYJCalcTax* calc = OpenStep2(kwo::TTaxBaseSource::tbsLocal, 2);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(GapQuestion(), "");
    ASSERT_EQ(kwo::GetYKYJTaxCalcManager()->UnCalcClerkList()->GetCount(), 0);
    // Switched to the bureau's figures, which answer nothing: the send stops and says why, whatever a
    // later question would be answered.
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsOnline);
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main_);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    ASSERT_TRUE(view->btnTwo->isEnabled()) << view->mmoInfo->toPlainText().toStdString();
    script_->ClearScript();
    for (int i = 0; i < 3; ++i) {
        kwo::UIAnswer yes;
        yes.button = 1;
        script_->PushAnswer(yes);
    }
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    EXPECT_TRUE(peer_->Declarations().Received().empty());
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().rfind("本月申报表不能报送：未获取到1月至5月的申报信息", 0), 0u) << shown.back();
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_YKYJ_SBZB WHERE SDYF = '202406'"), "0");
}

TEST_F(DeclareThroughScreensTest, TheWholeStaffWarningsCanStopTheSend) {
    Tfrm_YKYJReportDeclare* view = ReadyToSend();
    ASSERT_NE(view, nullptr);
    // An employee without wages this month: the whole-staff check lists her.
    Employee(3, "赵敏");
    Registered();
    ASSERT_TRUE(view->btnTwo->isEnabled()) << view->mmoInfo->toPlainText().toStdString();
    // "取消" stops; "导出" saves the warnings where the clerk chooses and stops too.
    for (int button : {1, 3}) {
        script_->ClearScript();
        const fs::path saved = dir_ / ("全员校验" + std::to_string(button) + ".txt");
        kwo::UIAnswer answer;
        answer.button = button;
        script_->PushAnswer(answer);
        kwo::UIAnswer name;
        name.button = 1;
        name.value = saved.string();
        script_->PushAnswer(name);
        QTest::mouseClick(view->btnTwo, Qt::LeftButton);
        const std::vector<kwo::UIRequest> shown = script_->Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].buttons, "取消;确认申报;导出");
        EXPECT_FALSE(fs::exists(shown[0].value)) << button;
        EXPECT_EQ(fs::exists(saved), button == 3);
        if (button == 3) {
            EXPECT_EQ(Messages().back(), "文件保存成功。");
        }
        EXPECT_TRUE(peer_->Declarations().Received().empty());
        EXPECT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    }
}

// The show's feedback fetch coming due while the clerk's send runs (its progress lets events through)
// waits for the send's end and then fetches the feedback of what was just sent.
TEST_F(DeclareThroughScreensTest, AFeedbackFetchDueDuringTheSendRunsAfterIt) {
    Tfrm_YKYJReportDeclare* view = ReadyToSend();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    // Due at once from the moment the button goes down, before the send begins.
    view->tmrFK->setInterval(0);
    QMetaObject::Connection due =
        QObject::connect(view->btnTwo, &QPushButton::pressed, view->tmrFK, qOverload<>(&QTimer::start));
    script_->ClearScript();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    QObject::disconnect(due);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Settle();
            return !view->tmrFK->isActive() &&
                   Scalar("SELECT SBFKBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202401'") == "3";
        },
        120'000))
        << view->mmoInfo->toPlainText().toStdString();
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")))
        << view->lblStatus->text().toStdString();
    EXPECT_EQ(view->btnTwo->text(), QStringLiteral("更正申报"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_declare_feedback_after_send"));
}

// "撤销更正" asks first, naming the month and what is lost: "否" keeps the amendment as it stands,
// "是" takes the month back to what was declared.
TEST_F(DeclareThroughScreensTest, RevokingAnAmendmentAsksFirstAndGoesOnlyOnYes) {
    Tfrm_YKYJReportDeclare* view = Declared();
    ASSERT_NE(view, nullptr) << Status();
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("更正申报"));
    script_->ClearScript();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("撤销更正"));
    ASSERT_EQ(view->lblSBLX->text(), QStringLiteral("更正申报"));
    for (int button : {2, 1}) {
        script_->ClearScript();
        kwo::UIAnswer answer;
        answer.button = button;
        script_->PushAnswer(answer);
        QTest::mouseClick(view->btnTwo, Qt::LeftButton);
        const std::vector<kwo::UIRequest> shown = script_->Shown();
        ASSERT_FALSE(shown.empty()) << button;
        EXPECT_EQ(shown[0].text,
                  "撤销更正后，2024年01月综合所得预扣预缴申报更正中修改的申报数据将无法还原，是否继续？");
        EXPECT_EQ(view->lblSBLX->text(),
                  button == 2 ? QStringLiteral("更正申报") : QStringLiteral("正常申报"))
            << button;
        EXPECT_EQ(view->btnTwo->text(), button == 2 ? QStringLiteral("撤销更正") : QStringLiteral("更正申报"))
            << button;
    }
    EXPECT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")))
        << view->lblStatus->text().toStdString();
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_declare_amendment_revoked"));
}

// While the send runs (its progress shows), no send button can be pressed a second time; once the
// bureau has answered, the step offers the feedback, not another send.
TEST_F(DeclareThroughScreensTest, TheSendButtonsStayDisabledWhileTheSendRuns) {
    Tfrm_YKYJReportDeclare* view = ReadyToSend();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    ASSERT_TRUE(view->btnTwo->isEnabled()) << view->mmoInfo->toPlainText().toStdString();
    // What the clerk could press whenever the progress window tells something during the send.
    std::vector<std::string> pressable;
    int told = 0;
    class Watched : public kwo::TKeptProgressView {
      public:
        std::function<void()> onChange;

      protected:
        void Changed(bool) override {
            if (onChange)
                onChange();
        }
    };
    class Presenter : public kwo::Implements<Presenter, kwo::IUIPresenter> {
      public:
        Ref<kwo::IProgressView> progress;
        kwo::UIAnswer Present(const kwo::UIRequest&) override { return {}; }
        Ref<kwo::IProgressView> NewProgressView() override { return progress; }
    };
    Ref<Watched> watched(new Watched);
    watched->onChange = [&] {
        ++told;
        for (QPushButton* b : {view->btnThree, view->btnOne, view->btnTwo})
            if (b->isVisible() && b->isEnabled() &&
                Tfrm_YKYJReportDeclare::ActionOf(b) == QStringLiteral("Declare"))
                pressable.push_back(b->text().toStdString());
    };
    Ref<Presenter> presenter(new Presenter);
    presenter->progress = Ref<kwo::IProgressView>(watched.get());
    Ref<kwo::IUIService> ui = kwo::GetUIService();
    ASSERT_TRUE(ui);
    ui->SetPresenter(presenter.get());
    script_->ClearScript();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    ui->SetPresenter(nullptr);
    EXPECT_GT(told, 0);
    EXPECT_TRUE(pressable.empty()) << pressable.size() << " " << (pressable.empty() ? "" : pressable[0]);
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_EQ(view->btnTwo->text(), QStringLiteral("获取反馈"));
    EXPECT_TRUE(view->btnTwo->isEnabled());
}

// Figures gone stale are told the same way whatever made them so, a payee changed after the month's
// calculation as a wage row changed: the report marked ✘, the send disabled, and the payees to
// calculate listed; calculating again clears it.
TEST_F(DeclareThroughScreensTest, StaleFiguresAreToldTheSameWayWhateverMadeThemStale) {
    Tfrm_YKYJReportDeclare* view = ReadyToSend();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->btnTwo->isEnabled()) << view->mmoInfo->toPlainText().toStdString();
    const std::string wageTable = category_->GetTaxItemManagerGZXJ()->GetTableName();
    const std::pair<const char*, std::function<void()>> causes[] = {
        {"payee",
         [&] {
             Ref<kwo::INsrItems> all = nsr_->GetAllNsrItems();
             Ref<kwo::INsrItem> payee = all->GetNsrItem(all->IndexOfNSRID("P0001"));
             ASSERT_TRUE(payee);
             payee->SetGXSJ(kwo::DateTime::Now());
         }},
        {"wage", [&] { Exec("UPDATE " + wageTable + " SET GXBZ = 1 WHERE NSRID = 'P0001'"); }},
    };
    for (const auto& [cause, stale] : causes) {
        SCOPED_TRACE(cause);
        stale();
        // Away to step 1 and back, as the clerk returns to the send.
        main_->btnTXBBClick();
        view = OpenStep4(*main_);
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->Rows().empty());
        EXPECT_FALSE(view->Rows()[0].canDeclare);
        ASSERT_GT(view->VSTMain->topLevelItemCount(), 0);
        EXPECT_EQ(view->VSTMain->topLevelItem(0)->text(6), QStringLiteral("✘"));
        EXPECT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
        EXPECT_FALSE(view->btnTwo->isEnabled());
        const QString box = view->mmoInfo->toPlainText();
        EXPECT_TRUE(box.contains(QStringLiteral("未计算税款"))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("姓名【张伟】"))) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("姓名【王芳】"))) << box.toStdString();
        EXPECT_EQ(box.count(QStringLiteral("姓名【张伟】")), 1) << box.toStdString();
        kwo::ui::testing::SaveScreenshot(*main_,
                                         QStringLiteral("ykyj_declare_stale_") + QString::fromUtf8(cause));
        // Calculated again, the month may be sent.
        main_->btnTaxCalc->OnClick();
        Settle();
        view = OpenStep4(*main_);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->btnTwo->isEnabled()) << view->mmoInfo->toPlainText().toStdString();
    }
    EXPECT_TRUE(peer_->Declarations().Received().empty());
}

TEST_F(DeclareThroughScreensTest, TheFormsAreExportedWholeOrNotAtAll) {
    Tfrm_YKYJReportDeclare* view = ReadyToSend();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->btnOne->text(), QStringLiteral("导出申报表"));
    const fs::path target = dir_ / "2024年01月_综合所得申报.xlsx";
    std::ofstream(target) << "earlier export";
    auto exportTo = [&] {
        script_->ClearScript();
        kwo::UIAnswer name;
        name.button = 1;
        name.value = target.string();
        script_->PushAnswer(name);
        kwo::UIAnswer replace;
        replace.button = 1;
        script_->PushAnswer(replace);
        QTest::mouseClick(view->btnOne, Qt::LeftButton);
    };
    // Another program holds the file: nothing is written.
    const fs::path lock = dir_ / ".~lock.2024年01月_综合所得申报.xlsx#";
    std::ofstream(lock) << "clerk";
    exportTo();
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown()[0].value, "2024年01月_综合所得申报.xlsx");
    EXPECT_EQ(Messages().back(), "\"" + target.string() + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
    std::ifstream earlier(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier export");
    // Released: the forms take the old file's place, and nothing is left beside it.
    fs::remove(lock);
    exportTo();
    EXPECT_EQ(Messages().back(), "导出申报表成功！");
    EXPECT_GT(fs::file_size(target), 100u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_declare_exported"));
}

TEST_F(DeclareThroughScreensTest, AJanuaryMonthIsCalculatedSentAndItsFeedbackFetched) {
    JanuaryWages();
    auto main = ShowMain();
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_road_step1"));

    // Step 2: January needs no earlier months; each row's tax is 90.00.
    main->btnTaxCalc->OnClick();
    Settle();
    auto* calc = qobject_cast<Tfrm_YKYJCalcTax*>(kwo::ykyjscreens::StepInstance("06-04-00-00"));
    ASSERT_NE(calc, nullptr);
    // One step on the panel, painted whole: the first step does not show through or beside it.
    EXPECT_TRUE(calc->isVisible());
    EXPECT_TRUE(calc->autoFillBackground());
    if (QWidget* first = kwo::ykyjscreens::StepInstance("06-02-00-00")) {
        EXPECT_FALSE(first->isVisible());
    }
    ASSERT_EQ(calc->FilteredRows()->GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(calc->FilteredRows()->GetCalcItem(i)->GetYBTSE(), *Amount::Parse("90")) << i;
    EXPECT_EQ(calc->lblYNSE->text(), QStringLiteral("270.00"));
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_road_step2_calculated"));

    // Step 4: the head, the tree, and the send (the feedback timer stopped: nothing is sent yet).
    Tfrm_YKYJReportDeclare* view = OpenStep4(*main);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lblYNSE->text(), QStringLiteral("270.00"));
    EXPECT_EQ(view->lblRS->text(), QStringLiteral("3"));
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("正常申报"));
    ASSERT_FALSE(view->Rows().empty());
    EXPECT_TRUE(view->Rows()[0].canDeclare) << view->mmoInfo->toPlainText().toStdString();
    ASSERT_EQ(view->Rows()[0].children.size(), 1u);
    EXPECT_EQ(view->Rows()[0].children[0].name, QStringLiteral("正常工资薪金所得"));
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("发送申报"));
    ASSERT_TRUE(view->btnTwo->isEnabled()) << view->mmoInfo->toPlainText().toStdString();
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_road_step4_ready"));
    script_->ClearScript();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    Settle();
    // Every employee has wages: the whole-staff check has nothing to show, so nothing is asked and no
    // empty window stands in the way.
    EXPECT_TRUE(script_->Shown().empty());
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202401'"), "2");
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_EQ(view->btnTwo->text(), QStringLiteral("获取反馈"));
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_road_step4_sent"));

    // The screen shown anew fetches the feedback by itself, a second later.
    main->btnTXBBClick();
    main->btnSBBBSClick();
    view = Step4();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->tmrFK->isActive());
    // However late a busy machine lets the timer fire: the fetch it runs is what counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->tmrFK->isActive(); }, 120'000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Scalar("SELECT SBFKBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202401'") == "3";
        },
        120'000))
        << view->mmoInfo->toPlainText().toStdString();
    Settle();
    EXPECT_EQ(Scalar("SELECT SBFKBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202401'"), "3");
    EXPECT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")))
        << view->lblStatus->text().toStdString();
    EXPECT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")))
        << view->mmoInfo->toPlainText().toStdString();
    EXPECT_EQ(view->btnOne->text(), QStringLiteral("作废申报"));
    EXPECT_EQ(view->btnTwo->text(), QStringLiteral("更正申报"));
    EXPECT_TRUE(view->Rows()[0].canDeclare);
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_road_step4_feedback"));

    // On a 1280 x 720 screen at scale 1.5 the result column is still in sight, and the name readable.
    main->resize(853, 480);
    Settle();
    QHeaderView* header = view->VSTMain->header();
    EXPECT_LE(header->sectionViewportPosition(6) + header->sectionSize(6),
              view->VSTMain->viewport()->width());
    EXPECT_GE(header->sectionSize(0),
              view->VSTMain->fontMetrics().horizontalAdvance(QStringLiteral("综合所得预扣预缴表")));
    kwo::ui::testing::SaveScreenshot(*main, QStringLiteral("ykyj_road_step4_small_screen"));
}

}  // namespace
}  // namespace ykyj_screens_test
