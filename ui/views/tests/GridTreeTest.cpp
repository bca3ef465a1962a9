// Child rows, fixed columns, the read-only cell viewer and the kit scroll bars of the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/testing/TestRows.h"

namespace kwo::ui {
namespace {

using testing::MakePayees;
using testing::TPayeeRow;

std::string NameOf(IInterface* row) {
    return row ? Query<IBusinessObject>(row)->GetPropTextByName("XM") : std::string();
}

class GridTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_.resize(600, 400);
        grid_ = new TVSTGridViewer(&host_);
        const struct {
            const char* caption;
            const char* prop;
            bool fixed;
            int sortKind;
        } columns[] = {{"姓名", "XM", true, 1},
                       {"工号", "GH", false, 1},
                       {"收入额", "SRE", true, 0},
                       {"天数", "TS", false, 0},
                       {"任职日期", "RZRQ", false, 0}};
        for (const auto& d : columns) {
            auto* c = grid_->Columns().Add();
            c->Caption = QString::fromUtf8(d.caption);
            c->PropName = QString::fromLatin1(d.prop);
            c->Fixed = d.fixed;
            c->SortKind = d.sortKind;
            c->Width = 150;
        }
        grid_->Columns()[2].FooterColumn().SummaryKind = TSummaryKind::Sum;
    }
    void Load(int rows) {
        grid_->BuildGrid();
        grid_->DataList() = MakePayees(rows);
        grid_->LoadData();
        host_.show();
        QApplication::processEvents();
    }
    // Every first-level row but the second has two children named after it.
    void WithChildren() {
        grid_->Events().OnInitNode = [this](IInterface* parent, Ref<IInterface>& row, bool& hasChildren,
                                            int index, int level) {
            if (!parent) {
                hasChildren = index != 1;
                return;
            }
            auto* child = new TPayeeRow;
            child->xm = NameOf(parent) + "-" + std::to_string(index);
            row = Ref<IInterface>(static_cast<IBusinessObject*>(child));
            hasChildren = false;
            levels_.push_back(level);
        };
        grid_->Events().OnInitChildren = [](IInterface*, IInterface*, int& count) { count = 2; };
    }
    TVSTTable& View() { return *grid_->Frame()->vstMain; }

    QWidget host_;
    TVSTGridViewer* grid_ = nullptr;
    std::vector<int> levels_;
};

TEST_F(GridTreeTest, ChildRowsOpenBelowTheirParentAndTravelWithItWhenSorted) {
    WithChildren();
    Load(3);
    TVSTGridModel& m = grid_->Model();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_TRUE(m.HasChildren(0));
    EXPECT_FALSE(m.HasChildren(1));
    const std::string first = NameOf(m.RowObject(0));

    grid_->SetExpanded(0, true);
    ASSERT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.Level(1), 1);
    EXPECT_EQ(NameOf(m.ParentObject(1)), first);
    EXPECT_EQ(m.CellText(2, 0).toStdString(), first + "-1");
    EXPECT_EQ(m.SourceRow(1), -1);
    EXPECT_EQ(m.ViewRow(1), 3);
    EXPECT_EQ(levels_, (std::vector<int>{1, 1}));
    // The kit's ticks and footer are of the first-level rows.
    EXPECT_EQ(m.RootCount(), 3);
    EXPECT_EQ(grid_->Frame()->ContentHeight(), 5 * grid_->GetRowHeight());
    QApplication::processEvents();
    EXPECT_FALSE(ui::testing::SaveScreenshot(host_, QStringLiteral("uiviews_grid_tree")).isEmpty());

    for (bool ascending : {true, false}) {
        grid_->HeaderClicked(0);
        ASSERT_EQ(m.SortAscending(), ascending);
        const int parent = m.ViewRow(0);
        ASSERT_GE(parent, 0);
        EXPECT_EQ(NameOf(m.RowObject(parent + 1)), first + "-0");
        EXPECT_EQ(NameOf(m.RowObject(parent + 2)), first + "-1");
    }

    grid_->SetExpanded(m.ViewRow(0), false);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(grid_->Frame()->ContentHeight(), 3 * grid_->GetRowHeight());
}

TEST_F(GridTreeTest, TheButtonAndTheArrowKeysOpenAndCloseARow) {
    WithChildren();
    Load(3);
    TVSTGridModel& m = grid_->Model();
    // The first column is fixed: its cells and buttons are in the fixed view.
    QTableView* fixed = View().FixedView();
    const QRect cell = fixed->visualRect(m.index(0, 0));
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_TRUE(m.Expanded(0));
    EXPECT_EQ(m.rowCount(), 5);

    View().setFocus();
    View().setCurrentIndex(m.index(0, 1));
    QTest::keyClick(&View(), Qt::Key_Left);
    EXPECT_FALSE(m.Expanded(0));
    QTest::keyClick(&View(), Qt::Key_Right);
    EXPECT_TRUE(m.Expanded(0));
}

TEST_F(GridTreeTest, OnlyTheLeadingRunOfFixedColumnsStaysWhileTheRestScrolls) {
    Load(20);
    EXPECT_EQ(grid_->FixedCount(), 1);  // fixed, not fixed, fixed: only the first
    QTableView* fixed = View().FixedView();
    ASSERT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->width(), 150);
    EXPECT_FALSE(fixed->isColumnHidden(0));
    EXPECT_TRUE(fixed->isColumnHidden(1));

    TVSTFrame& frame = *grid_->Frame();
    ASSERT_TRUE(frame.RangeBar2->isVisible());  // 750 px of columns in 600
    EXPECT_EQ(frame.RangeBar2->Max(), 750);
    frame.RangeBar2->SetPosition(120);
    EXPECT_EQ(View().horizontalScrollBar()->value(), 120);
    EXPECT_EQ(frame.vstFooter->horizontalScrollBar()->value(), 120);
    EXPECT_EQ(fixed->x(), View().frameWidth());
    EXPECT_EQ(frame.GetHorzPosition(), 120);

    // A click on a fixed cell is a click on its row.
    IInterface* clicked = nullptr;
    grid_->Events().OnClick = [&](IInterface* row, int) { clicked = row; };
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {},
                      fixed->visualRect(grid_->Model().index(3, 0)).center());
    EXPECT_EQ(clicked, grid_->Model().RowObject(3));

    // The selected row looks the same in the fixed part as in the rest.
    QApplication::processEvents();
    const QImage shot = ui::testing::Render(host_);
    const QRect fixedCell = fixed->visualRect(grid_->Model().index(3, 0));
    const QPoint inFixed =
        fixed->viewport()->mapTo(&host_, fixedCell.topLeft() + QPoint(fixedCell.width() - 4, 3));
    const QRect mainCell = View().visualRect(grid_->Model().index(3, 3));
    const QPoint inMain =
        View().viewport()->mapTo(&host_, mainCell.topLeft() + QPoint(mainCell.width() - 4, 3));
    EXPECT_EQ(shot.pixel(inFixed), shot.pixel(inMain));
}

TEST_F(GridTreeTest, KitBarsTakeThePlaceOfTheTablesOwn) {
    Load(3);
    TVSTFrame& frame = *grid_->Frame();
    EXPECT_FALSE(frame.VBarPanel->isVisible());
    EXPECT_FALSE(View().verticalScrollBar()->isVisible());
    EXPECT_FALSE(View().horizontalScrollBar()->isVisible());

    grid_->DataList() = MakePayees(500);
    grid_->LoadData();
    QApplication::processEvents();
    ASSERT_TRUE(frame.VBarPanel->isVisible());
    EXPECT_EQ(frame.RangeBar1->Max(), 500 * grid_->GetRowHeight());
    EXPECT_EQ(frame.RangeBar1->PageSize(), View().viewport()->height());
    frame.RangeBar1->SetPosition(400);
    EXPECT_EQ(View().verticalScrollBar()->value(), 400);
    // The table's own scrolling moves the bar.
    View().scrollToBottom();
    EXPECT_EQ(frame.RangeBar1->Position(), View().verticalScrollBar()->value());
    EXPECT_GT(frame.RangeBar1->Position(), 400);
}

TEST_F(GridTreeTest, TheReadOnlyViewerShowsTheCellAndWritesNothing) {
    grid_->Columns()[1].Editable = true;
    grid_->Columns()[1].EditorKind = TPropertyEditLink::kReadOnlyViewer;
    grid_->SetEditable(true);
    Load(5);
    IInterface* doubleClicked = nullptr;
    grid_->Events().OnDblClick = [&](IInterface* row, int) { doubleClicked = row; };
    const QModelIndex index = grid_->Model().index(2, 1);
    const QString before = grid_->Model().CellText(2, 1);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().visualRect(index).center());
    auto* viewer = qobject_cast<TKWOEdit*>(QApplication::focusWidget());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isReadOnly());
    EXPECT_EQ(viewer->text(), before);
    QTest::keyClicks(viewer, "x");
    QTest::mouseDClick(viewer, Qt::LeftButton);
    EXPECT_EQ(doubleClicked, grid_->Model().RowObject(2));
    QTest::keyClick(viewer, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(View().Editing());
    EXPECT_EQ(grid_->Model().CellText(2, 1), before);
}

}  // namespace
}  // namespace kwo::ui
