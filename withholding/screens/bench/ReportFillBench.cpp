// The normal-wage fill list of 100,000 rows (KWO_BENCH_ROWS to choose another count) as the clerk meets
// it: opening it (the first page of 1,000 shown), the next page, sorting by the income, and searching by
// a name, beside the wage manager's own LoadObjects of the same rows in the same run: the whole month for
// the open, and for the search the same load under the same name condition that the screen makes.
// Run by hand (QT_QPA_PLATFORM=offscreen); not a CTest test.

#include <QApplication>
#include <cstdlib>

#include "testing/BenchSupport.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo_bench::Clock;
using kwo_bench::Seconds;

class ReportFillBench : public ScreensTest {};

TEST_F(ReportFillBench, HundredThousandWageRows) {
    const int rows = kwo_bench::SizeFromEnvironment("KWO_BENCH_ROWS", 100000);
    AddWageRows(rows);
    ASSERT_FALSE(HasFatalFailure());
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
        kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(Category()->GetTaxItemManagerGZXJ());

    // The manager alone: the month's rows loaded with the payee check, then loaded again under the
    // name condition the screen's search sets.
    kwo_bench::PeakSince rawPeak;
    auto start = Clock::now();
    Ref<kwo::IKWO_YKYJ_TaxItems> loaded = wages->NewTaxItems();
    Ref<kwo::IKWO_YKYJ_TaxItems> rejected = wages->NewTaxItems();
    ASSERT_EQ(wages->LoadObjects(loaded.get(), true, rejected.get(), nullptr, nullptr, true), 0);
    const double load = Seconds(start);
    ASSERT_EQ(loaded->GetCount(), rows);
    Ref<kwo::IKWO_YKYJ_TaxQueryCondition> condition = wages->GetQueryCondition();
    condition->ResetTaxCondition(false);
    condition->SetXM("王芳1");
    start = Clock::now();
    Ref<kwo::IKWO_YKYJ_TaxItems> found = wages->NewTaxItems();
    ASSERT_EQ(wages->LoadObjects(found.get(), true, rejected.get(), nullptr, condition.get(), true), 0);
    const double conditioned = Seconds(start);
    ASSERT_GT(found->GetCount(), 0);
    ASSERT_LT(found->GetCount(), rows);
    const long rawKiB = rawPeak.KiB();
    condition->ResetTaxCondition(false);
    found = nullptr;
    loaded = nullptr;

    // The screen: open (the deferred load included), next page, sort by income, search by name.
    kwo_bench::PeakSince oursPeak;
    start = Clock::now();
    auto form = OpenFillList();
    const double open = Seconds(start);
    ASSERT_EQ(form->Grid()->DataList().size(), 1000u);
    start = Clock::now();
    QTest::mouseClick(form->btnPageNext, Qt::LeftButton);
    Settle();
    const double next = Seconds(start);
    QTest::mouseClick(form->btnPagePre, Qt::LeftButton);
    start = Clock::now();
    form->Grid()->HeaderClicked(form->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE")));
    Settle();
    const double sort = Seconds(start);
    form->QueryBar().edtEdtXM->setText(QStringLiteral("王芳1"));
    start = Clock::now();
    QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
    Settle();
    const double search = Seconds(start);
    ASSERT_FALSE(form->Grid()->DataList().empty());

    std::printf("%d wage rows of one month\n", rows);
    std::printf("%-34s %9s  %9s  %6s\n", "", "screen", "manager", "ratio");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-34s %7.3f s  %7.3f s  %6.2f\n", what, a, b, b > 0 ? a / b : 0.0);
    };
    line("open (first page shown) / Load", open, load);
    line("next page / Load", next, load);
    line("sort by income / Load", sort, load);
    line("search by name / conditioned Load", search, conditioned);
    const long oursKiB = oursPeak.KiB();
    kwo_bench::Report("fill list open", open, load, oursKiB, rawKiB);
    kwo_bench::Report("fill list search", search, conditioned, oursKiB, rawKiB);
    std::printf("peak memory %ld KiB (the manager's side %ld KiB)\n", oursKiB, rawKiB);
}

}  // namespace
}  // namespace ykyj_screens_test
