// The normal-wage fill list of 100,000 rows (KWO_BENCH_ROWS to choose another count) as the clerk meets
// it: opening it (the first page of 1,000 shown), the next page, sorting by the income, and searching by
// a name, beside the wage manager's own LoadObjects and QueryObjects of the same rows in the same run.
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

    // The manager alone: the month's rows loaded with the payee check, then a query by name.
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
    ASSERT_EQ(wages->QueryObjects(found.get(), loaded.get(), nullptr, condition.get(), false, false), 0);
    const double query = Seconds(start);
    condition->ResetTaxCondition(false);

    // The screen: open (the deferred load included), next page, sort by income, search by name.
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
    form->edtEdtXM->setText(QStringLiteral("王芳1"));
    start = Clock::now();
    QTest::mouseClick(form->btnSearch, Qt::LeftButton);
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
    line("search by name / Load + Query", search, load + query);
    kwo_bench::Report("fill list open", open, load);
    kwo_bench::Report("fill list search", search, load + query);
    std::printf("peak memory %ld KiB\n", kwo_bench::PeakKiB());
}

}  // namespace
}  // namespace ykyj_screens_test
