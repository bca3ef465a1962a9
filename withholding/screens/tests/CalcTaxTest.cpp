// Step 2 as a clerk reaches it from the main view: the calculation on opening, the kinds, the list's
// paging and totals, and a declared month that is only shown.

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <set>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/YKYJCalcItemMX.h"
#include "withholding/screens/YKYJCalcTax.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/testing/ScreensFixture.h"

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

    // On a 1280 x 720 screen at scale 1.5 the kind's box narrows rather than lie under the figures, and
    // every caption and figure of the head is whole: in the room the frame leaves beside its navigation,
    // on that screen and on a wider one.
    for (const QSize& room : {QSize(1440 - 320, 900 - 120), QSize(853 - 200, 480)}) {
        main_->resize(room);
        Settle();
        EXPECT_THAT(kwo::ui::testing::CutCaptions(*view), ::testing::IsEmpty())
            << room.width() << "x" << room.height();
    }
    main_->resize(853, 480);
    Settle();
    const QRect box = view->cbxSDXM->geometry();
    EXPECT_GE(box.width(), 200);
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (label->isVisible() && label->parentWidget() == view->cbxSDXM->parentWidget()) {
            EXPECT_FALSE(box.intersects(label->geometry())) << label->text().toStdString();
        }
    }
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_small_screen"));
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
    EXPECT_EQ(view->lblSDXMSRE->text(), QStringLiteral("28,000.00"));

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
    kwo::ui::testing::TypeInto(*view->QueryBar().edtEdtGH, QStringLiteral("P001"));
    QTest::mouseClick(view->QueryBar().btnSearch, Qt::LeftButton);
    EXPECT_EQ(view->lblPageRecCount->text(), QStringLiteral("共10条记录"));
    EXPECT_EQ(view->lblPageInfo->text(), QStringLiteral("1/1"));
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_search"));
}

// Each calculated row shows its payee as the payee manager knows the payee (job number, name, document
// kind by its name and number), the income item by its name and the income as the row holds it.
TEST_F(CalcTaxTest, TheListShowsEachRowsPayeeAndItemAsTheClerkKnowsThem) {
    AddWageRows(3);
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsLocal);
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Grid()->DataList().size(), 3u);
    QAbstractItemModel* model = view->Grid()->Frame()->vstMain->model();
    auto cell = [&](int row, const char* prop) {
        const int column = view->Grid()->Columns().IndexOfPropName(QString::fromLatin1(prop));
        EXPECT_GE(column, 0) << prop;
        return model->index(row, column).data().toString();
    };
    // The fixture's payees: "P0001".. named 王芳1, 李娜2, 刘洋3 with resident cards 1101051980010100nn.
    const char* const names[] = {"王芳1", "李娜2", "刘洋3"};
    std::set<QString> seen;
    for (int row = 0; row < 3; ++row) {
        const QString gh = cell(row, "GH");
        SCOPED_TRACE(gh.toStdString());
        const int n = gh.mid(1).toInt();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        seen.insert(gh);
        EXPECT_EQ(cell(row, "XM"), QString::fromUtf8(names[n - 1]));
        EXPECT_EQ(cell(row, "ZZHM"), QStringLiteral("11010519800101000") + QString::number(n));
        EXPECT_EQ(cell(row, "ZZLX"), QStringLiteral("居民身份证"));
        EXPECT_EQ(cell(row, "SDXM"), QStringLiteral("正常工资薪金所得"));
        EXPECT_EQ(cell(row, "SRE").remove(','), QString::number(1000 + 10 * (n - 1)) + QStringLiteral(".00"));
    }
    EXPECT_EQ(seen.size(), 3u);
}

// Run again on the small screens (1280 x 720 and 1366 x 768, at 1 and 1.5): in the page the frame leaves
// beside its navigation and under its tabs as it first opens on that screen, a month of twenty-five payees
// shows the rows the screen asks for (five on the lowest, ten on the others) above its 合计 row, its head's
// captions and figures whole and every button inside the page.
TEST_F(CalcTaxTest, TheListKeepsItsRowsInSightOnTheScreen) {
    AddWageRows(25);
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsLocal);
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    main_->resize(screen.width() * 95 / 100 - 180, screen.height() * 95 / 100 - 30);
    Settle();
    ASSERT_EQ(view->lblSRZE->text(), QStringLiteral("28,000.00"));
    ASSERT_EQ(view->lblSDXMSRE->text(), QStringLiteral("28,000.00"));
    const int keep = screen.height() < 600 ? 5 : 10;
    auto* rows = view->findChild<QTableView*>(QStringLiteral("vstMain"));
    auto* footer = view->findChild<QTableView*>(QStringLiteral("vstFooter"));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(footer, nullptr);
    const int rowHeight = rows->verticalHeader()->defaultSectionSize();
    ASSERT_GT(rowHeight, 0);
    const QRect seen = QRect(rows->viewport()->mapTo(main_.get(), QPoint()), rows->viewport()->size())
                           .intersected(main_->rect());
    EXPECT_GE(seen.height() / rowHeight, keep) << seen.height() << " for rows of " << rowHeight;
    EXPECT_GE(footer->mapTo(main_.get(), QPoint()).y(), seen.bottom()) << "the 合计 row lies over the rows";
    EXPECT_THAT(kwo::ui::testing::CutCaptions(*view), ::testing::IsEmpty());
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        const QRect at(button->mapTo(main_.get(), QPoint()), button->size());
        EXPECT_TRUE(main_->rect().contains(at)) << button->text().toStdString();
    }
    kwo::ui::testing::SaveScreenshot(*main_, QStringLiteral("ykyj_calc_rows_on_the_screen"));
}

// Step 2 against the local bureau peer, which keeps the earlier months.
class CalcTaxAtTheBureauTest : public CalcTaxTest {
  protected:
    CalcTaxAtTheBureauTest() { withBureau_ = true; }
};

TEST_F(CalcTaxAtTheBureauTest, AFailedEarlierPeriodFetchStopsTheCalculationButTheListLoads) {
    AddWageRows(3);
    // The bureau refuses the earlier months: they cannot be fetched.
    peer_->SetJsonRefusal("J078", "服务暂停使用");
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsOnline);
    script_->ClearScript();
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Count(Messages(), "往期申报数据获取失败：服务暂停使用"), 1)
        << ::testing::PrintToString(Messages());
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

TEST_F(CalcTaxTest, TheRowsAreExportedToAWorkbook) {
    AddWageRows(3);
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsLocal);
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    // A name without the workbook suffix gets it; one with it in capitals keeps its name.
    for (const char* name : {"六月算税", "六月算税备份.XLSX"}) {
        script_->ClearScript();
        kwo::UIAnswer answer;
        answer.button = 1;
        answer.value = (dir_ / name).string();
        script_->PushAnswer(answer);
        QTest::mouseClick(view->btnExport, Qt::LeftButton);
        ASSERT_FALSE(script_->Shown().empty());
        EXPECT_EQ(script_->Shown()[0].value, "202406_综合所得申报.xlsx");
        EXPECT_EQ(Messages().back(), "导出成功!") << name;
    }
    EXPECT_TRUE(fs::exists(dir_ / "六月算税.xlsx"));
    EXPECT_TRUE(fs::exists(dir_ / "六月算税备份.XLSX"));
}

TEST_F(CalcTaxTest, ADoubleClickedWageRowShowsHowItsTaxWasReached) {
    AddWageRows(3);
    kwo::GetYKYJPreviousTaxManager()->SetTaxBaseSource(kwo::TTaxBaseSource::tbsLocal);
    Tfrm_YKYJCalcTax* view = OpenStep2();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Grid()->DataList().size(), 3u);
    // Nothing focused: nothing opens.
    EXPECT_FALSE(view->VSTDblClickEvent());
    view->Grid()->Frame()->vstMain->setCurrentIndex(view->Grid()->Frame()->vstMain->model()->index(0, 1));
    bool seen = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto* detail = qobject_cast<kwo::ykyjscreens::Tfrm_CalcItemMX*>(&dialog);
        ASSERT_NE(detail, nullptr);
        seen = true;
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("工资薪金明细查看"));
        EXPECT_EQ(detail->FieldText(QStringLiteral("姓名")), QStringLiteral("王芳1"));
        EXPECT_EQ(detail->FieldText(QStringLiteral("累计减除费用")), QStringLiteral("30000.00"));
        EXPECT_EQ(detail->FieldText(QStringLiteral("应补(退)税额")), QStringLiteral("0.00"));
        QTableWidget* income = detail->Grid(QStringLiteral("VSTMSSR"));
        ASSERT_NE(income, nullptr);
        ASSERT_EQ(income->rowCount(), 1);
        EXPECT_EQ(income->item(0, 0)->text(), QStringLiteral("正常工资薪金所得"));
        EXPECT_EQ(income->item(0, 1)->text(), QStringLiteral("1000.00"));
        kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("ykyj_calc_detail_wages"));
        EXPECT_TRUE(kwo::ui::testing::ClickButton(dialog, QStringLiteral("关闭")));
    });
    EXPECT_TRUE(view->VSTDblClickEvent());
    EXPECT_TRUE(seen);
}

TEST_F(CalcTaxTest, TheDetailsOfTheOtherKinds) {
    kwo::Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    struct Case {
        const char* code;
        bool generalLabour;
        const char* jcfy;
        const char* sl;
        const char* title;
        std::vector<std::pair<const char*, const char*>> fields;  // label, text
    };
    const Case cases[] = {
        {"0111",
         false,
         "120000",
         "10",
         "提前退休一次性补贴所得明细查看",
         {{"分摊年度数", "2"},
          {"年均应纳税所得额", "25000.00"},
          {"年均减除费用", "60000.00"},
          {"税率/预扣率", "10%"}}},
        {"0111",
         false,
         "50000",
         "3",
         "提前退休一次性补贴所得明细查看",
         {{"分摊年度数", "0"}, {"年均应纳税所得额", "0.00"}, {"税率/预扣率", "3%"}}},
        {"0601",
         false,
         "800",
         "20",
         "特许权使用费明细查看",
         {{"减除费用", "800.00"}, {"应纳税所得额", "50000.00"}}},
        {"0501", false, "800", "20", "稿酬所得明细查看", {{"减除费用", "800.00"}}},
        {"0109", false, "0", "10", "个人股权激励收入明细查看", {{"本年累计股权激励收入(不含本月)", "0.00"}}},
        {"0401", true, "800", "20", "劳务报酬所得明细查看", {{"减除费用", "800.00"}}},
        {"0401",
         false,
         "5000",
         "3",
         "劳务报酬所得(保险营销员、证券经纪人)明细查看",
         {{"累计应纳税所得额", "50000.00"}}},
    };
    for (const Case& c : cases) {
        const kwo::ykyjscreens::DetailKind* kind = kwo::ykyjscreens::DetailKindOf(c.code, c.generalLabour);
        ASSERT_NE(kind, nullptr) << c.code;
        kwo::Ref<kwo::IYKYJCalcItem> row = calc->NewCalcItem(c.code == std::string("0401") ? "0401" : c.code);
        ASSERT_TRUE(row) << c.code;
        row->SetJCFY(*Amount::Parse(c.jcfy));
        row->SetYNSSDE(*Amount::Parse("50000"));
        row->SetSL(*Amount::Parse(c.sl));
        row->SetSDZM(c.code == std::string("0401") && !c.generalLabour ? "0402" : "");
        row->SetNSRID("P9999");
        kwo::ykyjscreens::Tfrm_CalcItemMX dialog(*kind, row.get());
        dialog.DoLoadData();
        dialog.InitUIData();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title)) << c.code;
        for (const auto& [label, text] : c.fields)
            EXPECT_EQ(dialog.FieldText(QString::fromUtf8(label)), QString::fromUtf8(text))
                << c.code << " " << label;
        // A payee the payee manager does not know leaves the payee block empty.
        EXPECT_EQ(dialog.FieldText(QStringLiteral("姓名")), QString()) << c.code;
        if (kwo::ykyjscreens::DetailKindOf("0401", false) == kind) {
            // No labour record of the month: the grids stay empty.
            ASSERT_NE(dialog.Grid(QStringLiteral("VSTOther")), nullptr);
            EXPECT_EQ(dialog.Grid(QStringLiteral("VSTOther"))->rowCount(), 0);
        }
        dialog.resize(860, 620);
        kwo::ui::testing::SaveScreenshot(
            dialog, QStringLiteral("ykyj_calc_detail_") + QString::fromUtf8(c.code) +
                        (c.generalLabour ? QStringLiteral("_general") : QString()) + QStringLiteral("_") +
                        QString::fromUtf8(c.jcfy));
    }
}

}  // namespace
}  // namespace ykyj_screens_test
