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

// A cell narrower and lower than its texts (the home page on a small screen at 1.5x): nothing is drawn
// above its top or below its bottom, and the cell shows the whole texts as its tooltip; a cell with room
// has none.
TEST(FlowGridCell, TextsThatDoNotFitAreCutInsideTheCellWithTheWholeTextAsTooltip) {
    struct Case {
        QSize size;
        bool cut;
    };
    for (const Case& c : {Case{{190, 80}, true}, Case{{120, 60}, true}, Case{{480, 200}, false}}) {
        TFlowGridCell cell;
        cell.resize(c.size);
        TFlowCell& model = cell.GetFlowCell();
        model.Title = "专项附加扣除信息采集";
        for (const char* text : {"自然人基础信息登记、报送和公安系统身份验证", "3人身份验证未通过"}) {
            auto e = std::make_shared<TSubElement>();
            e->Text = text;
            model.SubList->Add(e);
        }
        model.OnDrawIcon = [](QPainter&, const std::string&, QRect&) {};
        model.Border = false;  // only the texts paint the cell's top
        cell.show();
        const QImage shot = cell.grab().toImage();
        SCOPED_TRACE(c.size.width());
        for (int i = 0; i < model.SubList->Count(); ++i) {
            const QRect hit = model.SubList->Get(i)->HitRect;
            EXPECT_TRUE(hit.isEmpty() || cell.rect().contains(hit)) << i;
        }
        EXPECT_FALSE(model.SubList->Get(0)->HitRect.isEmpty()) << "the first line is always drawn";
        if (c.cut) {
            EXPECT_TRUE(cell.toolTip().contains(QStringLiteral("专项附加扣除信息采集")));
            EXPECT_TRUE(cell.toolTip().contains(QStringLiteral("公安系统身份验证")));
        } else {
            EXPECT_TRUE(cell.toolTip().isEmpty());
        }
        // The title starts inside the cell: the rows of the cell's margin stay unpainted.
        const QColor ground = shot.pixelColor(shot.width() - 2, 1);
        int painted = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 60; x < shot.width() - 8; ++x)
                painted += shot.pixelColor(x, y) != ground ? 1 : 0;
        EXPECT_EQ(painted, 0);
    }
}

}  // namespace
