// The wait for the bureau's verdict: each kind shows its own words, fills its bar over the ticks it was
// given and closes at 100 %; a length of 0 or less is the kind's own fallback, which may end the wait at
// once.

#include <gtest/gtest.h>

#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/FrmAutoFeedback.h"

namespace kwo::ui {
namespace {

constexpr TAutoFeedbackKind kEndsAtOnce{"已接收。", "稍候（%1%）", {500, 200}, {300, 16}, true, 0};
constexpr TAutoFeedbackKind kFallsBack{"已收到。", "请等（%1%）", {520, 220}, {471, 14}, false, 30};

TEST(AutoFeedback, EachKindShowsItsWordsAndClosesAtTheEndOfItsTicks) {
    struct Case {
        const TAutoFeedbackKind& kind;
        int given;
        int total;
        int ticksToClose;
        const char* last;
    } const cases[] = {
        {kEndsAtOnce, 4, 4, 5, "稍候（100%）"},
        {kEndsAtOnce, -2, 0, 1, "稍候（100%）"},
        {kFallsBack, -3, 30, 31, "请等（100%）"},
        {kFallsBack, 3, 3, 4, "请等（100%）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.percent) + " given " + std::to_string(c.given));
        Tfrm_AutoFeedback wait(c.kind, nullptr, c.given);
        wait.tmr1->stop();
        wait.show();
        EXPECT_EQ(wait.Total(), c.total);
        EXPECT_EQ(wait.lbl2->text().toStdString(), c.kind.message);
        EXPECT_EQ(wait.lbl3->text(), QString::fromUtf8(c.kind.percent).arg(0));
        EXPECT_EQ(wait.btn_Close->isVisible(), c.kind.closeButton);
        EXPECT_EQ(wait.imgProcessOuter->size(), c.kind.bar);
        // The whole bar shows, however wide the kind draws it.
        const QRect bar(wait.imgProcessOuter->mapTo(wait.Body(), QPoint(0, 0)), c.kind.bar);
        EXPECT_TRUE(wait.Body()->rect().contains(bar));
        EXPECT_TRUE(wait.imgProcessOuter->parentWidget()->rect().contains(wait.imgProcessOuter->geometry()));
        EXPECT_EQ(wait.windowTitle().toStdString(), "提示");
        if (c.given == 4) {
            EXPECT_FALSE(testing::SaveScreenshot(wait, QStringLiteral("auto_feedback_wait")).isEmpty());
        }
        int ticks = 0;
        while (wait.isVisible() && ticks < 100) {
            wait.Tick();
            ++ticks;
            if (wait.isVisible()) {
                EXPECT_LT(wait.imgProcessInner->width(), wait.imgProcessOuter->width());
            }
        }
        EXPECT_EQ(ticks, c.ticksToClose);
        EXPECT_EQ(wait.result(), QDialog::Accepted);
        EXPECT_EQ(wait.lbl3->text().toStdString(), c.last);
        EXPECT_EQ(wait.imgProcessInner->width(), wait.imgProcessOuter->width());
    }
}

}  // namespace
}  // namespace kwo::ui
