#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmColumnSet.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/VSTIteator.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/testing/TestRows.h"

namespace kwo::ui {
namespace {

using testing::MakePayees;
using testing::TPayeeRow;

Ref<IColumnInfos> PayeeColumns() {
    Ref<IColumnInfos> infos(new TColumnInfos);
    const ColumnDef defs[] = {
        {.caption = "姓名",
         .visible = true,
         .isMust = true,
         .isImport = true,
         .propName = "XM",
         .fieldName = "XM",
         .width = 120},
        {.caption = "工号",
         .visible = true,
         .isImport = true,
         .columnType = 0,
         .propName = "GH",
         .fieldName = "GH",
         .width = 100},
        {.caption = "收入额",
         .visible = true,
         .isImport = true,
         .columnType = 2,
         .propName = "SRE",
         .fieldName = "SRE",
         .width = 120},
        {.caption = "天数",
         .visible = true,
         .isImport = true,
         .columnType = 1,
         .propName = "TS",
         .fieldName = "TS",
         .width = 80},
        {.caption = "任职日期",
         .visible = true,
         .isImport = true,
         .columnType = 6,
         .propName = "RZRQ",
         .fieldName = "RZRQ",
         .width = 110},
        {.caption = "是否雇员",
         .visible = false,
         .columnType = 11,
         .propName = "SFGY",
         .fieldName = "SFGY",
         .width = 80},
    };
    for (const auto& d : defs) {
        Ref<IColumnInfo> c(new TColumnInfo);
        c->InitColumn(d);
        infos->Add(c.get());
    }
    return infos;
}

TPayeeRow* Row(IInterface* row) {
    return dynamic_cast<TPayeeRow*>(Query<IBusinessObject>(row).get());
}

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_.resize(900, 500);
        grid_ = new TVSTGridViewer(&host_);
        TVstUtils::InitVst(grid_, false, true);
        grid_->Options().Sortable = true;
        infos_ = PayeeColumns();
        TVstUtils::InitVstHeader(*grid_, *infos_, {}, true);
        grid_->Columns()[2].FooterColumn().SummaryKind = TSummaryKind::Sum;
        grid_->Columns()[3].FooterColumn().SummaryKind = TSummaryKind::Max;
        grid_->Columns()[0].FooterColumn().SummaryKind = TSummaryKind::Count;
        grid_->Columns()[0].FooterColumn().Format = QStringLiteral("合计0人");
        grid_->BuildGrid();
        host_.show();
        QApplication::processEvents();
    }
    QTableView& View() { return *grid_->Frame()->vstMain; }

    QWidget host_;
    TVSTGridViewer* grid_ = nullptr;
    Ref<IColumnInfos> infos_;
};

TEST_F(GridTest, AHundredThousandRowsScrollSortPageAndEdit) {
    grid_->DataList() = MakePayees(100000);
    grid_->LoadData();
    TVSTGridModel& model = grid_->Model();
    ASSERT_EQ(model.rowCount(), 100000);

    // Scrolling to the end shows the last rows.
    View().scrollToBottom();
    QApplication::processEvents();
    EXPECT_GE(View().rowAt(2), 99950);
    EXPECT_EQ(View().verticalScrollBar()->value(), View().verticalScrollBar()->maximum());
    EXPECT_EQ(grid_->Frame()->RangeBar1->Position(), View().verticalScrollBar()->value());  // the kit bar

    // Sorting by the income, both ways.
    grid_->HeaderClicked(2);
    ASSERT_EQ(model.SortColumn(), 2);
    for (int r = 1; r < 2000; ++r)
        ASSERT_LE(Row(model.RowObject(r - 1))->sre, Row(model.RowObject(r))->sre);
    grid_->HeaderClicked(2);
    EXPECT_FALSE(model.SortAscending());
    EXPECT_GE(Row(model.RowObject(0))->sre, Row(model.RowObject(99999))->sre);
    // Names sort in pinyin order of their GBK bytes: 陈 (chen) before 张 (zhang).
    grid_->HeaderClicked(0);
    EXPECT_TRUE(Row(model.RowObject(0))->xm.starts_with("陈"));
    EXPECT_TRUE(Row(model.RowObject(99999))->xm.starts_with("周"));

    // Pages of 1000 rows; the last page holds the rest.
    grid_->SetPageSize(1000);
    EXPECT_EQ(grid_->PageCount(), 100);
    EXPECT_EQ(model.rowCount(), 1000);
    grid_->SetPageIndex(100);
    EXPECT_EQ(model.rowCount(), 1000);
    grid_->SetPageSize(300);
    grid_->SetPageIndex(334);
    EXPECT_EQ(model.rowCount(), 100000 - 333 * 300);
    IInterface* onLastPage = model.RowObject(0);
    EXPECT_EQ(model.SourceRow(0), model.SourceRow(0));
    EXPECT_NE(onLastPage, nullptr);

    // Editing a cell of the income column through its editor writes the row object.
    grid_->SetEditable(true);
    grid_->Columns()[2].Editable = true;
    grid_->SetPageSize(0);
    grid_->BuildGrid();
    QApplication::processEvents();
    const QModelIndex cell = model.index(5, 2);
    View().setCurrentIndex(cell);
    View().edit(cell);
    QApplication::processEvents();
    auto* editor = qobject_cast<TKWOEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("8888.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Row(model.RowObject(5))->sre, Amount::FromUnits(88885000));
    EXPECT_EQ(model.CellText(5, 2), QStringLiteral("8888.50"));
}

TEST_F(GridTest, AmountsShowGroupedAsTheirSumsAndJobNumbersSortByValue) {
    auto rows = MakePayees(3);
    const char* jobNumbers[] = {"10", "9", "100"};
    const int64_t cents[] = {2000000, 12345, -123456789};
    for (size_t i = 0; i < rows.size(); ++i) {
        Row(rows[i].get())->gh = jobNumbers[i];
        Row(rows[i].get())->sre = Amount::FromUnits(cents[i] * 100);
    }
    grid_->DataList() = rows;
    grid_->LoadData();
    TVSTGridModel& model = grid_->Model();
    // Shown as the footer shows sums; edited from the plain text.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("20,000.00"));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("20000.00"));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("123.45"));
    EXPECT_EQ(model.data(model.index(2, 2), Qt::DisplayRole).toString(), QStringLiteral("-1,234,567.89"));
    // Job numbers are texts, but a column of whole numbers sorts by their value.
    grid_->HeaderClicked(1);
    ASSERT_EQ(model.SortColumn(), 1);
    QStringList order;
    for (int r = 0; r < 3; ++r)
        order << model.data(model.index(r, 1), Qt::DisplayRole).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    // A caption is never cut: the column is at least as wide as it.
    const QFontMetrics metrics(View().horizontalHeader()->font());
    for (int c = 0; c < 5; ++c)
        EXPECT_GE(View().columnWidth(c), metrics.horizontalAdvance(grid_->Columns()[c].Caption)) << c;
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("收入额"));
}

// A name longer than its column was given (a foreign employee's, or any at a larger scale) is read
// whole: the column widens to it, though never past twice its width for a name beyond reason.
TEST_F(GridTest, ANameColumnIsAsWideAsItsLongestNameWithinReason) {
    auto rows = MakePayees(3);
    Row(rows[0].get())->xm = "JOHN SMITH ANDERSON";
    Row(rows[1].get())->xm = "张三";
    grid_->DataList() = rows;
    grid_->LoadData();
    QApplication::processEvents();
    const QFontMetrics metrics(View().font());
    const int given = 120;
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("JOHN SMITH ANDERSON")), given)
        << "the name is longer";
    const QAbstractItemView& list = View();
    EXPECT_GE(View().columnWidth(0), list.sizeHintForColumn(0));
    EXPECT_GT(View().columnWidth(0), metrics.horizontalAdvance(QStringLiteral("JOHN SMITH ANDERSON")));
    Row(rows[0].get())->xm = std::string(80, 'W');
    grid_->LoadData();
    QApplication::processEvents();
    EXPECT_EQ(View().columnWidth(0), 2 * given);
}

TEST(AmountText, RowsSumsAndListHeadsReadOneWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.00"},       {"999.99", "999.99"},          {"1000", "1,000.00"},
        {"-12.3", "-12.30"}, {"1234567.5", "1,234,567.50"}, {"-100000", "-100,000.00"},
    };
    for (const auto& [amount, shown] : cases)
        EXPECT_EQ(FormatAmountText(*Amount::Parse(amount)), QString::fromLatin1(shown)) << amount;
    // Texts that are no amounts stay as they are.
    for (const char* text : {"3%", "未扣款", "12a45.00", "", "-"})
        EXPECT_EQ(GroupedNumberText(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
}

TEST(ShownColumnOrder, StatesMoveTogetherToTheLatestPlaceWithinTheFirstWidth) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        std::vector<bool> keep;
        int fixed;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"all within the width: as defined", {100, 200, 100}, {false, false, true}, 1, {0, 1, 2}},
        {"one beyond: the states move together behind what fits",
         {30, 200, 200, 300, 100, 100, 100},
         {false, false, true, false, false, true, false},
         1,
         {0, 1, 2, 5, 3, 4, 6}},
        {"nothing fits beside them: right after the frozen run",
         {300, 400, 400, 200},
         {false, false, false, true},
         1,
         {0, 3, 1, 2}},
        {"a hidden state stays where it is",
         {400, 400, 0, 100},
         {false, false, true, false},
         0,
         {0, 1, 2, 3}},
        {"never into the frozen run", {500, 500, 100}, {true, false, true}, 2, {0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownColumnOrder(c.widths, c.keep, c.fixed, 760), c.order) << c.name;
}

TEST_F(GridTest, AStateBeyondTheFirstWidthIsShownWithinItWithItsSumUnderIt) {
    grid_->Columns()[0].Fixed = true;
    grid_->Columns()[1].Width = 400;
    grid_->Columns()[2].Width = 400;
    grid_->Columns()[4].KeepInSight = true;
    grid_->Columns()[4].FooterColumn().SummaryKind = TSummaryKind::Count;
    grid_->BuildGrid();
    grid_->DataList() = MakePayees(3);
    grid_->LoadData();
    QHeaderView* rows = View().horizontalHeader();
    QHeaderView* sums = grid_->Frame()->vstFooter->horizontalHeader();
    auto check = [&] {
        ASSERT_EQ(grid_->FixedCount(), 1);
        const std::vector<int> shown = {0, 1, 4, 2, 3};
        for (int v = 0; v < static_cast<int>(shown.size()); ++v)
            EXPECT_EQ(rows->logicalIndex(v), shown[static_cast<size_t>(v)]) << v;
        EXPECT_LE(rows->sectionPosition(4) + rows->sectionSize(4), kSightWidth);
        for (int c = 0; c < grid_->Columns().Count(); ++c)
            EXPECT_EQ(sums->visualIndex(c), rows->visualIndex(c)) << c;
        // The definitions keep their order: screens and exports read them by index.
        EXPECT_EQ(grid_->Columns()[4].Caption, QStringLiteral("任职日期"));
    };
    check();
    // Sorted and reloaded: still there.
    grid_->HeaderClicked(2);
    check();
    grid_->LoadData();
    check();
    EXPECT_FALSE(testing::SaveScreenshot(host_, QStringLiteral("grid_state_in_sight")).isEmpty());
}

TEST_F(GridTest, FooterTotalsOverAllRows) {
    auto rows = MakePayees(3);
    Row(rows[0].get())->sre = Amount::FromUnits(10000);
    Row(rows[1].get())->sre = Amount::FromUnits(25050);
    Row(rows[2].get())->sre = Amount::FromUnits(1000000);
    Row(rows[0].get())->ts = 5;
    Row(rows[1].get())->ts = 3;
    Row(rows[2].get())->ts = 8;
    grid_->DataList() = rows;
    grid_->LoadData();
    const QStringList footer = grid_->FooterTexts();
    EXPECT_EQ(footer[0], QStringLiteral("合计3人"));
    EXPECT_EQ(footer[1], QStringLiteral("--"));
    EXPECT_EQ(footer[2], QStringLiteral("￥103.51"));
    EXPECT_EQ(footer[3], QStringLiteral("MAX=8.00"));
    // An empty grid shows zeros in the formats and the row count 0.
    grid_->DataList().clear();
    grid_->LoadData();
    EXPECT_EQ(grid_->FooterTexts()[0], QStringLiteral("合计0人"));
    EXPECT_EQ(grid_->FooterTexts()[3], QStringLiteral("MAX=0.00"));
}

TEST(FooterFormats, DefaultAndGivenFormats) {
    TVSTColumn column;
    TVSTFooterColumn& f = column.FooterColumn();
    struct Case {
        TSummaryKind kind;
        SummaryValue value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {TSummaryKind::Sum, 1234567.891, "", "1234567.89"},
        {TSummaryKind::Sum, Amount::FromUnits(-12345678), "", "-￥1,234.57"},
        {TSummaryKind::Min, -2.0, "", "MIN=-2.00"},
        {TSummaryKind::Count, 4.0, "", "4"},
        {TSummaryKind::Count, 4.0, "合计", "合计"},
        {TSummaryKind::Average, 2.5, "", "AVG=2.50"},
        {TSummaryKind::Sum, 1234.5, "#,##0.0", "1,234.5"},
    };
    for (const Case& c : cases) {
        f.SummaryKind = c.kind;
        f.Format = QString::fromUtf8(c.format);
        EXPECT_EQ(f.FormatValue(c.value), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(GridTest, ShowKindAndSearchByPinyin) {
    auto rows = MakePayees(4);
    Row(rows[0].get())->xm = "长城";
    Row(rows[1].get())->xm = "张三";
    Row(rows[2].get())->xm = "重庆";
    Row(rows[3].get())->xm = "王五";
    grid_->DataList() = rows;
    grid_->LoadData();
    struct Case {
        const char* query;
        int matches;
    };
    for (const Case& c : {Case{"cc", 1}, Case{"zc", 1}, Case{"ZS", 1}, Case{"cq", 1}, Case{"z", 3},
                          Case{"王", 1}, Case{"", 4}}) {
        grid_->SetSearch(QString::fromUtf8(c.query), {QStringLiteral("XM")});
        EXPECT_EQ(grid_->Model().rowCount(), c.matches) << c.query;
    }
    grid_->SetSearch(QStringLiteral("zc"), {QStringLiteral("XM")});
    EXPECT_EQ(Row(grid_->Model().RowObject(0))->xm, "长城");
}

TEST_F(GridTest, MultiSelectionTicksFollowTheSelection) {
    grid_->Options().MultiSelect = true;
    grid_->Options().ShowSelectAll = true;
    TVstUtils::InitVstHeader(*grid_, *infos_);
    grid_->BuildGrid();
    grid_->DataList() = MakePayees(3);
    grid_->LoadData();
    auto* sel = View().selectionModel();
    sel->select(grid_->Model().index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(grid_->Model().index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(grid_->Model().Checked(0));
    EXPECT_FALSE(grid_->Model().Checked(1));
    EXPECT_TRUE(grid_->Model().Checked(2));
    EXPECT_FALSE(grid_->Frame()->chkSelectAll->isChecked());
    EXPECT_EQ(grid_->GetSelectedList().size(), 2u);
    sel->select(grid_->Model().index(1, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(grid_->Frame()->chkSelectAll->isChecked());
    // Unticking a row's box deselects it.
    grid_->Model().setData(grid_->Model().index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(grid_->GetSelectedList().size(), 2u);
}

TEST_F(GridTest, TheIteratorStepsThroughTheRowsAndStopsAtEitherEnd) {
    grid_->DataList() = MakePayees(3);
    grid_->LoadData();
    TVSTIteator rows(*grid_);
    EXPECT_EQ(rows.Current(), nullptr);
    EXPECT_EQ(rows.Next(), nullptr) << "nothing focused, nothing to move from";
    ASSERT_EQ(rows.First(), grid_->DataList()[0].get());
    EXPECT_FALSE(rows.HasPrior());
    EXPECT_EQ(rows.Prior(), nullptr);
    EXPECT_EQ(rows.Next(), grid_->DataList()[1].get());
    EXPECT_EQ(rows.Next(), grid_->DataList()[2].get());
    EXPECT_FALSE(rows.HasNext());
    EXPECT_EQ(rows.Next(), nullptr);
    EXPECT_EQ(rows.Current(), grid_->DataList()[2].get());
    EXPECT_EQ(grid_->GetFocusedData(), grid_->DataList()[2].get());
    ASSERT_EQ(grid_->GetSelectedList().size(), 1u) << "the move selects the row alone";
    EXPECT_EQ(grid_->GetSelectedList()[0], grid_->DataList()[2].get());
    EXPECT_EQ(rows.Prior(), grid_->DataList()[1].get());
    EXPECT_TRUE(rows.HasPrior());

    grid_->DataList().clear();
    grid_->LoadData();
    EXPECT_EQ(rows.First(), nullptr);
}

TEST_F(GridTest, ColumnSettingsAreSavedAndRestored) {
    TMemorySettingsStore store;
    TColumnSetManager manager(store);
    {
        Tfrm_ColumnSet dialog(manager);
        dialog.Prepare(infos_.get(), "GZXJ_LIST", true, nullptr);
        EXPECT_TRUE(dialog.SumColumnShown());
        // Hide 工号, move 收入额 up, total it; the must-show 姓名 cannot be hidden.
        dialog.ToggleShown(1);
        dialog.ToggleShown(0);
        dialog.Grid()->setCurrentCell(2, 1);
        dialog.MoveUp();
        dialog.ToggleSum(1);
        dialog.Confirm();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The caller's definitions follow at once.
    EXPECT_EQ(infos_->GetItem(1)->GetPropName(), "SRE");
    EXPECT_FALSE(infos_->GetItem(2)->GetVisible());
    // A new screen reads the saved setting back.
    TColumnSetManager later(store);
    Ref<IColumnInfos> fresh = PayeeColumns();
    later.ApplyColumnSet("GZXJ_LIST", fresh.get());
    ASSERT_EQ(fresh->GetCount(), 6);
    EXPECT_EQ(fresh->GetItem(0)->GetPropName(), "XM");
    EXPECT_TRUE(fresh->GetItem(0)->GetVisible());
    EXPECT_EQ(fresh->GetItem(1)->GetPropName(), "SRE");
    EXPECT_EQ(fresh->GetItem(2)->GetPropName(), "GH");
    EXPECT_FALSE(fresh->GetItem(2)->GetVisible());
    auto sre = later.GetCurrentItems()->FindByFieldName("SRE");
    ASSERT_TRUE(sre);
    EXPECT_EQ(sre->GetSFHJ(), 1);
    // The grid built from them shows 收入额 second and leaves out the hidden 工号.
    TVstUtils::InitVstHeader(*grid_, *fresh, {}, true);
    grid_->BuildGrid();
    ASSERT_EQ(grid_->Columns().Count(), 4);
    EXPECT_EQ(grid_->Columns()[1].Caption, QStringLiteral("收入额"));
    EXPECT_EQ(grid_->Columns()[2].Caption, QStringLiteral("天数"));
}

TEST_F(GridTest, ColumnSetRules) {
    TMemorySettingsStore store;
    TColumnSetManager manager(store);
    Tfrm_ColumnSet dialog(manager);
    dialog.Prepare(infos_.get(), "X", true, nullptr);
    auto items = dialog.Items();
    // A column with a total loses it when hidden.
    dialog.ToggleSum(2);
    EXPECT_EQ(items->GetSetItem(2)->GetSFHJ(), 1);
    dialog.ToggleShown(2);
    EXPECT_EQ(items->GetSetItem(2)->GetSFHJ(), 0);
    // A text column cannot carry one.
    dialog.ToggleSum(1);
    EXPECT_EQ(items->GetSetItem(1)->GetSFHJ(), -1);
    // Without summable columns the sum column is not shown.
    Ref<IColumnInfos> texts(new TColumnInfos);
    texts->Add(infos_->GetItem(0).get());
    Tfrm_ColumnSet other(manager);
    other.Prepare(texts.get(), "Y", true, nullptr);
    EXPECT_FALSE(other.SumColumnShown());
}

TEST_F(GridTest, Screenshot) {
    grid_->Columns()[2].Editable = true;
    grid_->SetEditable(true);
    grid_->BuildGrid();
    grid_->DataList() = MakePayees(40);
    grid_->LoadData();
    grid_->HeaderClicked(2);
    View().selectRow(2);
    QApplication::processEvents();
    EXPECT_FALSE(ui::testing::SaveScreenshot(host_, QStringLiteral("uiviews_grid")).isEmpty());
}

}  // namespace
}  // namespace kwo::ui
