// Step 2 of a January month of 100,000 payees with wage rows (KWO_BENCH_ROWS to choose another count) as
// the clerk meets it: opening it calculates, totals and shows the first page; beside it the calculation
// manager's own Init, CalcTax, Summarize and LoadData of the same rows in the same run. Run by hand
// (QT_QPA_PLATFORM=offscreen); not a CTest test.

#include <QApplication>
#include <cstdlib>

#include "testing/BenchSupport.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/YKYJCalcTax.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo_bench::Clock;
using kwo_bench::Seconds;

class CalcTaxBench : public ScreensTest {};

TEST_F(CalcTaxBench, HundredThousandWagePayees) {
    const int rows = kwo_bench::SizeFromEnvironment("KWO_BENCH_ROWS", 100000);
    // January: no earlier months to fetch, in both runs.
    ASSERT_NO_FATAL_FAILURE(SwitchToJanuary());
    AddWageRows(rows);
    ASSERT_FALSE(HasFatalFailure());

    // The manager alone.
    Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    kwo_bench::PeakSince peak;
    auto start = Clock::now();
    ASSERT_TRUE(calc->Init(nullptr));
    ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(calc->Summarize(nullptr));
    Ref<kwo::IYKYJCalcItems> items, invalid;
    ASSERT_EQ(calc->LoadData("0100", items, invalid, nullptr, ""), 0);
    const double manager = Seconds(start);
    ASSERT_EQ(items->GetCount(), rows);
    items = nullptr;
    invalid = nullptr;
    const long managerKiB = peak.KiB();

    // The screen, with every row to calculate again.
    Exec("UPDATE KWO_YKYJ_GZXJB SET GXBZ = 1");
    kwo::ykyjscreens::Tfrm_YKYJView_Main main(0);
    main.resize(1280, 720);
    main.show();
    Settle();
    peak.Restart();
    start = Clock::now();
    main.btnTaxCalc->OnClick();
    Settle();
    const double screen = Seconds(start);
    auto* view =
        qobject_cast<kwo::ykyjscreens::Tfrm_YKYJCalcTax*>(kwo::ykyjscreens::StepInstance("06-04-00-00"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->FilteredRows()->GetCount(), rows);
    ASSERT_EQ(calc->UnCalcClerkList()->GetCount(), 0);

    std::printf("%d wage payees of January\n", rows);
    std::printf("%-48s %9s  %9s  %6s\n", "", "screen", "manager", "ratio");
    std::printf("%-48s %7.3f s  %7.3f s  %6.2f\n", "open step 2 / Init+CalcTax+Summarize+LoadData", screen,
                manager, manager > 0 ? screen / manager : 0.0);
    const long screenKiB = peak.KiB();
    kwo_bench::Report("tax calculation open", screen, manager, screenKiB, managerKiB);
    std::printf("peak memory %ld KiB (the manager's side %ld KiB)\n", screenKiB, managerKiB);
}

}  // namespace
}  // namespace ykyj_screens_test
