// The flow grid's cell model and the cell on screen: defaults and bounds, line cutting, and where a
// click goes.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "shell/common/FlowGridCell.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using namespace kwo::shell;

TEST(FlowCell, DefaultsAndBounds) {
    TFlowCell cell;
    ASSERT_TRUE(cell.SubList);
    EXPECT_EQ(cell.SubList->Count(), 0);
    EXPECT_EQ(cell.TitleColor, QColor(51, 51, 51));
    EXPECT_TRUE(cell.Refreshable && cell.HandCursor && cell.Border);

    auto e = std::make_shared<TSubElement>();
    EXPECT_TRUE(e->Visible && e->HotTrack && !e->Hot);
    EXPECT_EQ(e->GetFontSize(), 9);
    EXPECT_EQ(e->FontColor, QColor(194, 194, 194));
    e->SetFontSize(5);
    EXPECT_EQ(e->GetFontSize(), 9);
    e->SetFontSize(12);
    EXPECT_EQ(e->GetFontSize(), 12);

    cell.SubList->Add(e);
    EXPECT_EQ(cell.SubList->Get(0), e);
    EXPECT_EQ(cell.SubList->Get(1), nullptr);
    EXPECT_EQ(cell.SubList->Get(-1), nullptr);
    auto other = std::make_shared<TSubElement>();
    cell.SubList->Put(0, other);
    cell.SubList->Put(5, e);  // outside: nothing
    EXPECT_EQ(cell.SubList->Get(0), other);
    EXPECT_EQ(cell.SubList->Count(), 1);
}

TEST(FlowGridCell, LinesAreCutAtWholeCharacters) {
    QFont font(kwo::ui::testing::CjkFontFamily());
    font.setPointSize(10);
    const QFontMetrics m(font);
    QString rest = "ABC";
    const int ab = m.horizontalAdvance("AB");
    EXPECT_EQ(CutLine(m, rest, ab), "AB");
    EXPECT_EQ(rest, "C");
    EXPECT_EQ(LineCount(m, "ABC", ab), 2);
    // Not even the first character fits: nothing is drawn and nothing is counted.
    rest = "税务";
    EXPECT_EQ(CutLine(m, rest, m.horizontalAdvance("税") - 1), "");
    EXPECT_EQ(rest, "税务");
    EXPECT_EQ(LineCount(m, "税务", 0), 0);
    EXPECT_EQ(LineCount(m, "税务通知", m.horizontalAdvance("税务通知")), 1);
}

TEST(FlowGridCell, ACellClickWinsOverTheElementsClick) {
    TFlowGridCell cell;
    cell.resize(300, 120);
    auto e = std::make_shared<TSubElement>();
    e->Text = "商业健康保险附表";
    int elementClicks = 0, cellClicks = 0;
    e->OnClick = [&](QWidget*) { ++elementClicks; };
    cell.GetFlowCell().Title = "附表填写";
    cell.GetFlowCell().SubList->Add(e);
    cell.show();
    cell.grab();  // painted once: the element knows where its text lies
    ASSERT_FALSE(e->HitRect.isEmpty());
    cell.ClickAt(e->HitRect.center());
    EXPECT_EQ(elementClicks, 1);
    cell.ClickAt(QPoint(1, 1));  // beside every line
    EXPECT_EQ(elementClicks, 1);
    cell.GetFlowCell().OnClick = [&](QWidget*) { ++cellClicks; };
    cell.ClickAt(e->HitRect.center());
    EXPECT_EQ(cellClicks, 1);
    EXPECT_EQ(elementClicks, 1);
}

}  // namespace
