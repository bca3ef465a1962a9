// Step 2 as a clerk reaches it from the main view: the calculation on opening, the kinds, the list's
// paging and totals, and a declared month that is only shown.

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/YKYJCalcTax.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/tests/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::Tfrm_YKYJCalcTax;
using kwo::ykyjscreens::Tfrm_YKYJView_Main;

class CalcTaxTest : public ScreensTest {
  protected:
    // The main view with step 2 pressed.
    Tfrm_YKYJCalcTax* OpenStep2() {
        main_ = std::make_unique<Tfrm_YKYJView_Main>(0);
        main_->resize(1280, 720);
        main_->show();
        Settle();
        main_->btnTaxCalc->OnClick();
        Settle();
        return qobject_cast<Tfrm_YKYJCalcTax*>(kwo::ykyjscreens::StepInstance("06-04-00-00"));
    }
    static int Count(const std::vector<std::string>& messages, const std::string& text) {
        return static_cast<int>(std::count(messages.begin(), messages.end(), text));
    }
    std::unique_ptr<Tfrm_YKYJView_Main> main_;
};

TEST_F(CalcTaxTest, AnEmptyMonthShowsTheWageKindAlone) {
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), main_->pnlMain);
    ASSERT_EQ(view->cbxSDXM->count(), 1);
    EXPECT_EQ(view->cbxSDXM->itemText(0), QStringLiteral("正常工资薪金所得"));
    ASSERT_NE(view->CurrentKind(), nullptr);
    EXPECT_EQ(view->CurrentKind()->calcCode, "0100");
    EXPECT_EQ(view->lblPageRecCount->text(), QStringLiteral("共0条记录"));
    EXPECT_TRUE(view->btnReCalc->isEnabled());
    // The wage layout was read: its columns are in the grid.
    EXPECT_GT(view->Grid()->Columns().Count(), 10);
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_empty_month"));
}

TEST_F(CalcTaxTest, TwentyFiveRowsPageByTenWithTotalsOverEveryRow) {
    AddWageRows(25);
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsLocal);
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    // June without earlier figures: the fetch finds none, says so, and the month is calculated.
    kwo::Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    ASSERT_TRUE(calc);
    EXPECT_EQ(calc->UnCalcClerkList()->GetCount(), 0);
    EXPECT_EQ(view->lblRS->text(), QStringLiteral("25"));
    EXPECT_EQ(view->lblSDXMRS->text(), QStringLiteral("25"));
    // 1000 + 1010 + ... + 1240
    EXPECT_EQ(view->lblSDXMSRE->text(), QStringLiteral("28000.00"));

    kwo::ui::testing::TypeInto(*view->edtPageNum, QStringLiteral("10"));
    view->edtPageNum->editingFinished();
    view->DoFilter();
    EXPECT_EQ(view->Grid()->DataList().size(), 10u);
    EXPECT_EQ(view->lblPageInfo->text(), QStringLiteral("1/3"));
    EXPECT_EQ(view->lblPageRecCount->text(), QStringLiteral("共25条记录"));
    EXPECT_TRUE(view->btnPageNext->isEnabled());
    EXPECT_FALSE(view->btnPagePre->isEnabled());
    const QStringList footer = view->Grid()->FooterTexts();
    const int sre = view->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE"));
    const int sskcs = view->Grid()->Columns().IndexOfPropName(QStringLiteral("SSKCS"));
    const int sl = view->Grid()->Columns().IndexOfPropName(QStringLiteral("SL"));
    ASSERT_GE(sre, 0);
    ASSERT_GE(sskcs, 0);
    ASSERT_GE(sl, 0);
    // The total covers every filtered row, not the ten on the page.
    EXPECT_EQ(footer.value(sre), QStringLiteral("28,000.00"));
    EXPECT_EQ(footer.value(sskcs), QStringLiteral("--"));
    EXPECT_EQ(footer.value(sl), QStringLiteral("--"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_page1"));

    QTest::mouseClick(view->btnPageNext, Qt::LeftButton);
    EXPECT_EQ(view->lblPageInfo->text(), QStringLiteral("2/3"));
    EXPECT_EQ(view->FilteredRows()->GetCount(), 25);
    EXPECT_EQ(view->lblPageRecCount->text(), QStringLiteral("共25条记录"));
    EXPECT_EQ(view->Grid()->DataList().size(), 10u);
    QTest::mouseClick(view->btnPageNext, Qt::LeftButton);
    EXPECT_EQ(view->lblPageInfo->text(), QStringLiteral("3/3"));
    EXPECT_EQ(view->Grid()->DataList().size(), 5u);
    EXPECT_FALSE(view->btnPageNext->isEnabled());
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_page3"));
    QTest::mouseClick(view->btnPagePre, Qt::LeftButton);
    EXPECT_EQ(view->lblPageInfo->text(), QStringLiteral("2/3"));

    // The search keeps the rows whose name holds the text, from page 1.
    view->btnFindClick();
    EXPECT_EQ(view->btnFind->text(), QStringLiteral("收折查询条件"));
    kwo::ui::testing::TypeInto(*view->edtEdtGH, QStringLiteral("P001"));
    QTest::mouseClick(view->btnSearch, Qt::LeftButton);
    EXPECT_EQ(view->lblPageRecCount->text(), QStringLiteral("共10条记录"));
    EXPECT_EQ(view->lblPageInfo->text(), QStringLiteral("1/1"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_search"));
}

TEST_F(CalcTaxTest, AFailedEarlierPeriodFetchStopsTheCalculationButTheListLoads) {
    AddWageRows(3);
    // The bureau is out of reach: the earlier months cannot be fetched.
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsOnline);
    script_->ClearScript();
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Messages().empty());
    EXPECT_EQ(kwo::GetYKYJTaxCalcManager()->UnCalcClerkList()->GetCount(), 3);
    // Not totalled either: the month's record keeps what it had.
    EXPECT_EQ(view->lblRS->text(), QStringLiteral("0"));
    EXPECT_EQ(view->CurrentKind()->calcCode, "0100");
    EXPECT_EQ(view->lbl_JJFS->text(), QStringLiteral("在线算税"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_fetch_failed"));
}

TEST_F(CalcTaxTest, ADeclaredMonthIsOnlyShown) {
    AddWageRows(3);
    MarkDeclared(2, 3);
    script_->ClearScript();
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Declared());
    EXPECT_EQ(Count(Messages(), "当前所得月份已申报，数据仅允许查看，请注意！"), 1);
    EXPECT_FALSE(view->btnReCalc->isEnabled());
    // Nothing was calculated: the rows still wait for their tax.
    EXPECT_EQ(kwo::GetYKYJTaxCalcManager()->UnCalcClerkList()->GetCount(), 3);
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_declared"));
}

}  // namespace
}  // namespace ykyj_screens_test
