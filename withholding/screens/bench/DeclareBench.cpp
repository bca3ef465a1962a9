// Step 4 of a January month of 100,000 wage payees (KWO_BENCH_ROWS to choose another count) as the clerk
// meets it, against the local bureau peer over HTTPS: "发送申报" (the payee check, the checks, the
// files and the send, each with its progress shown) and "获取反馈" until the feedback is applied and
// shown; beside it the road's own managers doing the same checks, send and feedback of the same month in
// the same run (the month voided between the two). Run by hand (QT_QPA_PLATFORM=offscreen); not a
// CTest test.

#include <QApplication>
#include <QTest>

#include "payees/testing/PayeesBench.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/YKYJReportDeclare.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo_bench::Clock;
using kwo_bench::Seconds;

class DeclareBench : public ScreensTest {
  protected:
    DeclareBench() { withBureau_ = true; }
    // `count` payees as the clerk's import saves them, each reported to the bureau before and employed
    // in January, with a January wage row.
    void AddDeclarablePayees(int count) {
        Ref<kwo::INsrItems> payees = kwo_bench::MakeBenchPayees(*nsr_, count, kAgent);
        kwo::NsrMonthStateData employed;
        employed.sdyf = "202401";
        employed.sfgy = 10;
        for (int i = 0; i < count; ++i) {
            Ref<kwo::TNsrItem> p = kwo::TNsrItem::From(payees->GetNsrItem(i).get());
            p->SetSFGY(10);
            p->SetZZRDJXH("DJ" + std::to_string(i));
            p->MonthStates().push_back(employed);
        }
        ASSERT_EQ(nsr_->SaveNsrItems(payees.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
            << nsr_->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
            kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(category_->GetTaxItemManagerGZXJ());
        ASSERT_TRUE(wages);
        ASSERT_EQ(wages->Init(), 0) << wages->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = wages->NewTaxItems();
        for (int i = 0; i < count; ++i) {
            Ref<kwo::IKWO_YKYJ_TaxItem> row;
            ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0);
            row->SetNsrItem(payees->GetNsrItem(i).get());
            ASSERT_TRUE(row->SetPropTextByName("SRE", std::to_string(8000 + i % 30000)));
            rows->Add(row.get());
        }
        ASSERT_EQ(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << wages->GetErrorInfo()->GetErrorMsg();
    }
    std::string Status() {
        return Scalar(
            "SELECT SBBZ || '/' || SBFKBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202401'");
    }
};

TEST_F(DeclareBench, HundredThousandWagePayees) {
    const int rows = kwo_bench::SizeFromEnvironment("KWO_BENCH_ROWS", 100000);
    ASSERT_NO_FATAL_FAILURE(SwitchToJanuary());
    kwo::ykyjscreens::SetFolderOpener([](const std::string&) {});
    AddDeclarablePayees(rows);
    ASSERT_FALSE(HasFatalFailure());
    kwo::ykyjscreens::Tfrm_YKYJView_Main main(0);
    main.resize(1280, 720);
    main.show();
    Settle();
    main.btnTaxCalc->OnClick();
    Settle();
    ASSERT_EQ(kwo::GetYKYJTaxCalcManager()->UnCalcClerkList()->GetCount(), 0);

    // The road's managers alone: the payee check, the checks, the files and the send, the feedback.
    Ref<kwo::IYKYJDeclareManager> declare = Category()->GetDeclareManager();
    Ref<kwo::IKWO_DeclareInfo> record = declare->GetCurrentDeclareInfo();
    ASSERT_TRUE(record);
    kwo_bench::PeakSince peak;
    auto start = Clock::now();
    ASSERT_EQ(nsr_->CheckBeforeDeclare("", nullptr), 0) << nsr_->GetErrorInfo()->GetErrorMsg();
    // The whole staff's check names in a file those without income: every payee has some.
    ASSERT_NE(declare->CanDeclare(nullptr, "Check=WholeClerk;"), -1)
        << declare->GetErrorInfo()->GetErrorMsg();
    if (const std::string staff = declare->GetErrorInfo()->GetErrorMsg(); !staff.empty()) {
        ASSERT_EQ(fs::file_size(staff), 0u) << staff;
        fs::remove(staff);
    }
    ASSERT_EQ(declare->Declare(record.get(), nullptr), 0) << declare->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(declare->FeedBack(record.get(), nullptr), 0) << declare->GetErrorInfo()->GetErrorMsg();
    const double managers = Seconds(start);
    const long managersKiB = peak.KiB();
    ASSERT_EQ(Status(), "2/3");

    // Voided, as the clerk voids a month, so that the screen sends it anew (not timed).
    ASSERT_EQ(declare->InvalidDeclare(record.get(), nullptr), 0) << declare->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(declare->FeedBack(record.get(), nullptr), 0) << declare->GetErrorInfo()->GetErrorMsg();
    record = nullptr;
    declare->ClearCurrentDeclareInfo();

    main.btnSBBBSClick();
    Settle();
    auto* view = qobject_cast<kwo::ykyjscreens::Tfrm_YKYJReportDeclare*>(
        kwo::ykyjscreens::StepInstance("06-05-00-00"));
    ASSERT_NE(view, nullptr);
    view->tmrFK->stop();
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("发送申报")) << Status();
    script_->ClearScript();
    peak.Restart();
    start = Clock::now();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    Settle();
    view->tmrFK->stop();
    ASSERT_EQ(view->btnTwo->text(), QStringLiteral("获取反馈")) << view->mmoInfo->toPlainText().toStdString();
    QTest::mouseClick(view->btnTwo, Qt::LeftButton);
    Settle();
    const double screen = Seconds(start);
    const long screenKiB = peak.KiB();
    ASSERT_EQ(Status(), "2/3") << view->mmoInfo->toPlainText().toStdString();

    std::printf("%d wage payees of January declared\n", rows);
    std::printf("%-48s %9s  %9s  %6s\n", "", "screen", "managers", "ratio");
    std::printf("%-48s %7.3f s  %7.3f s  %6.2f\n", "发送申报 + 获取反馈 / checks+Declare+FeedBack", screen,
                managers, managers > 0 ? screen / managers : 0.0);
    kwo_bench::Report("declaration screen, " + std::to_string(rows) + " payees sent to the feedback applied",
                      screen, managers, screenKiB, managersKiB);
}

}  // namespace
}  // namespace ykyj_screens_test
