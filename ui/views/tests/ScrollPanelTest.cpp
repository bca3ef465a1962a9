/*
 * Tests a scroll panel and the dialog in which a clerk chooses how a month's data is brought in.
 * The scroll tests resize one child of a 300 by 200 panel, send its bars settings or scroll
 * requests, and compare range, position and the child's place. The dialog tests either fill the
 * form directly and read its controls, or call a prompt function that blocks while the dialog is
 * open. For those, the clicks are queued with WhenDialogOpens before the call, since nothing after
 * it runs until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmImportConfig.h"
#include "ui/views/QombScrollPanel.h"

namespace kwo::ui {
namespace {

// The child of 200 by 100 fits, so a test starts without bars and brings them up by resizing it.
// The panel is declared first because the child is created inside it, and it owns the child.
struct Panel {
    TQombScrollPanel panel;
    QWidget* child;
    Panel() : child(new QWidget(&panel)) {
        panel.resize(300, 200);
        child->setGeometry(0, 0, 200, 100);
        panel.show();
        QApplication::processEvents();
    }
};

TEST(ScrollPanel, BarsAppearWhenTheContentOutgrowsThePanel) {
    Panel p;
    EXPECT_FALSE(p.panel.HorzScrollBar().Shown());
    EXPECT_FALSE(p.panel.VertScrollBar().Shown());
    p.child->resize(500, 100);
    EXPECT_TRUE(p.panel.HorzScrollBar().Shown());
    EXPECT_FALSE(p.panel.VertScrollBar().Shown());
    // Range is the full width of the content, while ScrollRange is how far it can move. With bars
    // 16 px thick, for example, 300 - 16 = 284 px count as visible and 500 - 284 = 216 are left to
    // scroll.
    EXPECT_EQ(p.panel.HorzScrollBar().Range(), 500);
    EXPECT_EQ(p.panel.HorzScrollBar().Maximum(), 500);
    // The bar that is needed takes the other as shown.
    EXPECT_EQ(p.panel.HorzScrollBar().ScrollRange(), 500 - (300 - p.panel.VertScrollBar().Thickness()));
}

TEST(ScrollPanel, PositionIsClampedAndMovesTheChildren) {
    Panel p;
    p.child->resize(200, 1000);
    TQombScrollBar& bar = p.panel.VertScrollBar();
    const int scrollRange = bar.ScrollRange();
    ASSERT_EQ(scrollRange, 1000 - (200 - p.panel.HorzScrollBar().Thickness()));
    // Positions outside 0 to ScrollRange are pulled to the nearer end, and the child's y is the
    // position with its sign turned: 5000 stops at the range's end, -7 at 0.
    bar.SetPosition(5000);
    EXPECT_EQ(bar.Position(), scrollRange);
    EXPECT_EQ(p.child->y(), -scrollRange);
    bar.SetPosition(-7);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(p.child->y(), 0);
    // Moving the children does not change the range they span.
    bar.SetPosition(100);
    // The child now reaches from -100 to 900, but the range must stay at its height of 1000, or
    // scrolling would shorten the way left to scroll.
    EXPECT_EQ(bar.Range(), 1000);
}

TEST(ScrollPanel, RangeByHandAndAutoScrollOff) {
    Panel p;
    // Setting a range by hand takes this bar off automatic sizing, so the child growing to 1200
    // leaves it at 900.
    p.panel.HorzScrollBar().SetRange(900);
    EXPECT_FALSE(p.panel.HorzScrollBar().AutoScroll());
    p.child->resize(1200, 100);
    EXPECT_EQ(p.panel.HorzScrollBar().Range(), 900);
    // Switching it off for the whole panel clears both ranges, the one set by hand included.
    p.panel.SetAutoScroll(false);
    EXPECT_EQ(p.panel.HorzScrollBar().Range(), 0);
    EXPECT_EQ(p.panel.VertScrollBar().Range(), 0);
    EXPECT_FALSE(p.panel.HorzScrollBar().Shown());
}

TEST(ScrollPanel, SmoothStepsInParts) {
    Panel p;
    p.child->resize(200, 2000);
    TQombScrollBar& bar = p.panel.VertScrollBar();
    bar.SetSmooth(true);
    // No wait between the steps, which keeps the test quick.
    bar.SetDelay(0);
    std::vector<int> steps;
    // Moving down shifts the content up, so dy is negative and its sign is turned before it is
    // kept.
    p.panel.OnScrolled = [&steps](int, int dy) { steps.push_back(-dy); };
    const struct {
        int increment;
        std::vector<int> steps;
    } cases[] = {{8, {2, 2, 2, 2}}, {10, {2, 2, 2, 2, 2}}, {3, {3}}};
    // The steps add up to the increment: 8 is four steps of 2, 10 is five, and 3 goes in one. The
    // position runs on from case to case, to 8, 18 and 21, far from the end, so no step is cut
    // short.
    for (const auto& c : cases) {
        steps.clear();
        bar.SetIncrement(c.increment);
        bar.Scroll(TScrollRequest::LineDown);
        EXPECT_EQ(steps, c.steps) << c.increment;
    }
}

TEST(ScrollPanel, ThumbTrackOnlyWithTracking) {
    Panel p;
    p.child->resize(200, 1000);
    TQombScrollBar& bar = p.panel.VertScrollBar();
    // A drag in progress moves nothing until tracking is on, while the final position of the thumb
    // counts either way.
    bar.Scroll(TScrollRequest::ThumbTrack, 120);
    EXPECT_EQ(bar.Position(), 0);
    bar.Scroll(TScrollRequest::ThumbPosition, 120);
    EXPECT_EQ(bar.Position(), 120);
    bar.SetTracking(true);
    bar.Scroll(TScrollRequest::ThumbTrack, 50);
    EXPECT_EQ(bar.Position(), 50);
    bar.Scroll(TScrollRequest::Bottom);
    EXPECT_EQ(bar.Position(), bar.ScrollRange());
    bar.Scroll(TScrollRequest::Top);
    EXPECT_EQ(bar.Position(), 0);
}

TEST(ScrollPanel, SystemSizesReadBackAsZero) {
    Panel p;
    TQombScrollBar& bar = p.panel.HorzScrollBar();
    // Taken before any change, as the measure for what a size of 0 has to give back.
    const int system = bar.Thickness();
    bar.SetButtonSize(0);
    EXPECT_EQ(bar.ButtonSize(), 0);
    // 0 stands for the system's size: Size returns the 0 that was set, and Thickness the pixels in
    // use.
    bar.SetSize(0);
    EXPECT_EQ(bar.Size(), 0);
    EXPECT_EQ(bar.Thickness(), system);
    bar.SetSize(9);
    EXPECT_EQ(bar.Thickness(), 9);
    // Giving the bar a colour of its own switches the parent colour off. Switching it on again
    // drops that colour for the default one.
    bar.SetColor(0x123456);
    EXPECT_FALSE(bar.ParentColor());
    bar.SetParentColor(true);
    EXPECT_EQ(bar.Color(), TQombScrollBar::kDefaultColor);
}

TEST(ScrollPanel, ScrollInViewBringsADeepControlIn) {
    Panel p;
    p.child->resize(200, 1000);
    auto* edit = new QWidget(p.child);
    edit->setGeometry(10, 700, 100, 30);
    p.panel.ScrollInView(edit);
    // Scrolls just far enough: the control ends at 700 + 30 = 730, and at 530 that lower end meets
    // the panel's at 200. Moved to 100 below, it lies above the view, so now its top sets the
    // position.
    EXPECT_EQ(p.panel.VertScrollBar().Position(), 730 - 200);
    EXPECT_EQ(edit->mapTo(&p.panel, QPoint(0, 0)).y() + 30, 200);
    edit->move(10, 100);
    p.panel.ScrollInView(edit);
    EXPECT_EQ(p.panel.VertScrollBar().Position(), 100);
}

// Clicks the buttons of the dialog that opens next.
void WhenDialogOpens(std::function<void(TFrm_ImportConfig&)> act) {
    // The timer fires once an event loop runs, which is the dialog's own while the prompt function
    // blocks. If no such dialog is active yet, it queues itself again.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TFrm_ImportConfig*>(QApplication::activeModalWidget());
        if (!dialog)
            return WhenDialogOpens(act);
        act(*dialog);
        // A dialog left open would keep the prompt function from returning, so it is reported and
        // closed.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
}

TEST(ImportChoice, WagesWithoutHistoryOfferTemplateAndZeroRows) {
    TFrm_ImportConfig dialog;
    dialog.InitImportForm({"正常工资薪金", ""}, "202403");
    EXPECT_EQ(dialog.Title(), QString("正常工资薪金"));
    // Asks isHidden because the dialog itself is never shown here: isVisible would be false for
    // the panel in any case.
    EXPECT_TRUE(dialog.pnlTop->isHidden());
    EXPECT_TRUE(dialog.rbTemplate->isChecked());
    EXPECT_EQ(dialog.Kind(), icTemplate);
    EXPECT_EQ(dialog.btnOK->Caption(), QString("导入"));
    EXPECT_EQ(dialog.rbZero->text(), QString("  生成零工资记录，用户手工修改"));
}

TEST(ImportChoice, CopyingAnEarlierMonth) {
    TFrm_ImportConfig dialog;
    // The months are separated by line breaks here and by commas further down; both are accepted.
    dialog.InitImportForm({"正常工资薪金", "2024年03月\n2024年02月\n2024年01月"}, "202403");
    EXPECT_FALSE(dialog.pnlTop->isHidden());
    // With earlier months to copy the dialog still opens on the template import: the copy is the
    // clerk's to choose.
    EXPECT_TRUE(dialog.rbTemplate->isChecked());
    EXPECT_FALSE(dialog.rbCopy->isChecked());
    EXPECT_EQ(dialog.Kind(), icTemplate);
    EXPECT_EQ(dialog.btnOK->Caption(), QString("导入"));
    // The month being filled is not offered.
    ASSERT_EQ(dialog.cbbMonth->count(), 3);
    EXPECT_EQ(dialog.cbbMonth->itemText(0), QString("－请选择－"));
    EXPECT_EQ(dialog.cbbMonth->currentText(), QString("2024年02月"));
    dialog.rbCopy->click();
    EXPECT_TRUE(dialog.rbCopy->isChecked());
    EXPECT_FALSE(dialog.rbTemplate->isChecked());
    EXPECT_EQ(dialog.Kind(), icCopyHistory);
    EXPECT_EQ(dialog.btnOK->Caption(), QString("立即生成数据"));
    // The caption "立即生成数据" has six characters, each reckoned as wide as the font is high, plus 24
    // px. The button is sized anew as the choice changes its caption.
    EXPECT_EQ(dialog.btnOK->width(), 6 * QFontMetrics(dialog.btnOK->font()).height() + 24);
    dialog.SelectChoice(icZeroRecords);
    EXPECT_FALSE(dialog.rbCopy->isChecked());
    EXPECT_TRUE(dialog.rbZero->isChecked());
}

TEST(ImportChoice, PromptReturnsTheChoiceOrLeavesTheMonth) {
    QString month = "202403";
    int kind = -1;
    WhenDialogOpens([](TFrm_ImportConfig& d) {
        d.rbCopy->click();
        // Entry 0 is the prompt and entry 1 February, so this picks January, which comes back in
        // month as 202401. The month passed in is overwritten when copying.
        d.cbbMonth->setCurrentIndex(2);
        d.btnOK->Click();
    });
    ASSERT_TRUE(ShowPromtImp(month, kind, {"正常工资薪金", "2024年02月,2024年01月"}));
    EXPECT_EQ(kind, icCopyHistory);
    EXPECT_EQ(month, QString("202401"));

    month = "202403";
    WhenDialogOpens([](TFrm_ImportConfig& d) { d.btnCancel->Click(); });
    EXPECT_FALSE(ShowPromtImp(month, kind, {"正常工资薪金", "2024年02月"}));
    EXPECT_EQ(month, QString("202403"));

    // Copying without a month chosen is refused with a message; the dialog stays.
    WhenDialogOpens([](TFrm_ImportConfig& d) {
        d.rbCopy->click();
        d.cbbMonth->setCurrentIndex(0);
        // Refused, so the same callback goes on in the open dialog: it checks the hint, then picks
        // another choice that can be confirmed. That choice returns the month as it was passed in.
        d.btnOK->Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.cbbMonth->CustomedHintText(), QString("请选择要复制的历史月份"));
        d.rbZero->click();
        d.btnOK->Click();
    });
    ASSERT_TRUE(ShowPromtImp(month, kind, {"正常工资薪金", "2024年02月"}));
    EXPECT_EQ(kind, icZeroRecords);
    EXPECT_EQ(month, QString("202403"));
}

TEST(ImportChoice, LabourHasNoCopyChoice) {
    QString month = "202403";
    int kind = 0;
    // The checks run inside the callback because the dialog exists only during the call below.
    // February is passed in, yet the panel for copying stays hidden, and confirming without a
    // click gives the template import.
    WhenDialogOpens([](TFrm_ImportConfig& d) {
        EXPECT_TRUE(d.pnlTop->isHidden());
        EXPECT_EQ(d.rbZero->text(), QString("  生成零报酬记录，用户手工修改"));
        d.btnOK->Click();
    });
    ASSERT_TRUE(ShowLaborPromtImp(month, kind, {"劳务报酬（累计）", "2024年02月"}));
    EXPECT_EQ(kind, icTemplate);
}

}  // namespace
}  // namespace kwo::ui
