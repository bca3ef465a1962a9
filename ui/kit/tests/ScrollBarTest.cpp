#include "ui/kit/KitDrawing.h"
#include "ui/kit/WendrixSclBar.h"
#include "ui/kit/testing/ScreenTest.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace kwo::ui {
namespace {

constexpr TRect kNone{-1, -1, -1, -1};

struct Bar {
    explicit Bar(int height, int max = 100, int pageSize = 0) {
        bar.resize(10, height);
        bar.SetMax(max);
        bar.SetPageSize(pageSize);
        bar.show();
        bar.UpdateGeometry();
    }
    TWendrixScrollBar bar;
};

TEST(ScrollBarTest, GeometryOfButtonsThumbAndSpaces) {
    struct Case {
        const char* name;
        int height, max, pageSize, position;
        TRect first, second, thumb, before, after;
    };
    const Case cases[] = {
        {"page 0 at the top",
         121,
         100,
         0,
         0,
         {0, 0, 10, 10},
         {0, 111, 10, 121},
         {0, 10, 10, 30},
         {0, 10, 10, 10},
         {0, 30, 10, 111}},
        {"page 0 at the end",
         121,
         100,
         0,
         100,
         {0, 0, 10, 10},
         {0, 111, 10, 121},
         {0, 91, 10, 111},
         {0, 10, 10, 91},
         {0, 111, 10, 111}},
        {"page 10 at 91",
         121,
         100,
         10,
         91,
         {0, 0, 10, 10},
         {0, 111, 10, 121},
         {0, 91, 10, 111},
         {0, 10, 10, 91},
         {0, 111, 10, 111}},
        {"page 50 of 201",
         221,
         200,
         50,
         0,
         {0, 0, 10, 10},
         {0, 211, 10, 221},
         {0, 10, 10, 60},
         {0, 10, 10, 10},
         {0, 60, 10, 211}},
        {"15 pixels split 7 and 8", 15, 100, 0, 0, {0, 0, 10, 7}, {0, 7, 10, 15}, kNone, kNone, kNone},
        {"thumb too long for the bar",
         35,
         100,
         0,
         0,
         {0, 0, 10, 10},
         {0, 25, 10, 35},
         kNone,
         kNone,
         {0, 10, 10, 25}},
    };
    for (const Case& c : cases) {
        Bar b(c.height, c.max, c.pageSize);
        b.bar.SetPosition(c.position);
        b.bar.UpdateGeometry();
        EXPECT_EQ(b.bar.FirstButtonRect(), c.first) << c.name;
        EXPECT_EQ(b.bar.SecondButtonRect(), c.second) << c.name;
        EXPECT_EQ(b.bar.ThumbRect(), c.thumb) << c.name;
        EXPECT_EQ(b.bar.SpaceBeforeRect(), c.before) << c.name;
        EXPECT_EQ(b.bar.SpaceAfterRect(), c.after) << c.name;
    }
}

TEST(ScrollBarTest, HorizontalBarLaysOutAlongTheWidth) {
    TWendrixScrollBar bar;
    bar.SetKind(TScrollBarKind::sbHorizontal);
    bar.resize(121, 10);
    bar.UpdateGeometry();
    EXPECT_EQ(bar.FirstButtonRect(), (TRect{0, 0, 10, 10}));
    EXPECT_EQ(bar.SecondButtonRect(), (TRect{111, 0, 121, 10}));
    EXPECT_EQ(bar.ThumbRect(), (TRect{10, 0, 30, 10}));
    EXPECT_EQ(bar.HitTest({115, 5}), TWendrixScrollBar::kSecondButton);
    EXPECT_EQ(bar.HitTest({50, 5}), TWendrixScrollBar::kSpaceAfter);
}

TEST(ScrollBarTest, StepsStopAtMaxMinusPageSizePlusOneWhileThePositionMayBeSetToMax) {
    struct Case {
        int pageSize;
        int lastByStep;
        int afterTenStepsBack;  // the first step back from 100 lands on the last step position
    };
    for (const Case& c : {Case{0, 100, 90}, Case{10, 91, 82}}) {
        Bar b(121, 100, c.pageSize);
        b.bar.SetLargeChange(30);
        for (int i = 0; i < 10; ++i)
            b.bar.ScrollStep(TScrollCode::scLarge, TScrollMode::smAdd);
        EXPECT_EQ(b.bar.Position(), c.lastByStep) << c.pageSize;
        b.bar.SetPosition(100);
        EXPECT_EQ(b.bar.Position(), 100);
        b.bar.SetPosition(150);
        EXPECT_EQ(b.bar.Position(), 100);
        for (int i = 0; i < 10; ++i)
            b.bar.ScrollStep(TScrollCode::scSmall, TScrollMode::smDec);
        EXPECT_EQ(b.bar.Position(), c.afterTenStepsBack);
    }
}

TEST(ScrollBarTest, ValueSettersKeepThePositionInRange) {
    Bar b(121);
    b.bar.SetPosition(80);
    b.bar.SetMax(50);
    EXPECT_EQ(b.bar.Position(), 50);
    b.bar.SetPageSize(10);
    b.bar.SetMax(40);
    EXPECT_EQ(b.bar.Position(), 31);
    b.bar.SetMin(35);
    EXPECT_EQ(b.bar.Position(), 35);
    b.bar.SetMin(60);
    EXPECT_EQ(b.bar.Min(), 40);
    b.bar.SetParams(0, 299, 200, 250);
    EXPECT_EQ(b.bar.Position(), 100);
    EXPECT_EQ(b.bar.Max(), 299);
}

TEST(ScrollBarTest, APageLargerThanTheRangeDisablesAndWithAutoHideHides) {
    Bar b(121, 100, 0);
    b.bar.SetAutoHide(true);
    EXPECT_TRUE(b.bar.isEnabled());
    EXPECT_TRUE(b.bar.isVisible());
    QSignalSpy enabled(&b.bar, &TWendrixScrollBar::OnEnabledChange);
    b.bar.SetPageSize(101);
    EXPECT_FALSE(b.bar.isEnabled());
    EXPECT_FALSE(b.bar.isVisible());
    EXPECT_EQ(enabled.count(), 1);
    b.bar.SetPageSize(20);
    EXPECT_TRUE(b.bar.isEnabled());
    EXPECT_TRUE(b.bar.isVisible());
}

TEST(ScrollBarTest, HoldingTheSecondButtonStepsAtOnceThenAfterTheWaitThenEveryFiftyMs) {
    Bar b(121);
    QSignalSpy scroll(&b.bar, &TWendrixScrollBar::OnScroll);
    QSignalSpy last(&b.bar, &TWendrixScrollBar::OnLastChange);
    QTest::mouseMove(&b.bar, {5, 115});
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, {5, 115});
    EXPECT_EQ(b.bar.Position(), 1);
    ASSERT_EQ(scroll.count(), 1);
    EXPECT_TRUE(scroll.at(0).at(0).toBool());
    EXPECT_TRUE(b.bar.Repeating());
    EXPECT_EQ(b.bar.RepeatTimerInterval(), 500);
    EXPECT_EQ(b.bar.PartState(TDrawScrollBar::dsRightBtn), TButtonState::bsDown);
    EXPECT_EQ(b.bar.PartState(TDrawScrollBar::dsLeftBtn), TButtonState::bsExclusive);

    b.bar.RepeatTick();
    EXPECT_EQ(b.bar.Position(), 2);
    EXPECT_EQ(b.bar.RepeatTimerInterval(), TWendrixScrollBar::kRepeatInterval);
    EXPECT_FALSE(scroll.at(1).at(0).toBool());

    // Away from the button the repeat pauses; back on it, it resumes at 50 ms.
    QTest::mouseMove(&b.bar, {5, 60});
    EXPECT_FALSE(b.bar.Repeating());
    QTest::mouseMove(&b.bar, {5, 115});
    EXPECT_TRUE(b.bar.Repeating());
    EXPECT_EQ(b.bar.RepeatTimerInterval(), TWendrixScrollBar::kRepeatInterval);

    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, {5, 115});
    EXPECT_FALSE(b.bar.Repeating());
    EXPECT_EQ(b.bar.PressedPart(), TWendrixScrollBar::kNone);
    EXPECT_EQ(last.count(), 1);
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, {5, 5});
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(b.bar.Position(), 0);
    EXPECT_EQ(last.count(), 3) << "every release reports, also when nothing changed";
}

TEST(ScrollBarTest, PagingIntoTheTrackStopsWhenTheThumbReachesTheMouse) {
    Bar b(121, 100, 0);
    b.bar.SetLargeChange(20);
    QTest::mouseMove(&b.bar, {5, 60});
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, {5, 60});
    EXPECT_EQ(b.bar.PressedPart(), TWendrixScrollBar::kSpaceAfter);
    EXPECT_EQ(b.bar.Position(), 20);
    for (int i = 0; i < 10; ++i)
        b.bar.RepeatTick();
    // The thumb (20 px over 81 px of travel for 100) covers y = 60 at positions 38..61.
    EXPECT_GE(b.bar.Position(), 40);
    EXPECT_LE(b.bar.Position(), 60);
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, {5, 60});
}

TEST(ScrollBarTest, DraggingTheThumbToTheEndReachesTheRange) {
    struct Case {
        int pageSize;
        int end;
    };
    for (const Case& c : {Case{0, 100}, Case{10, 91}}) {
        Bar b(121, 100, c.pageSize);
        QSignalSpy scroll(&b.bar, &TWendrixScrollBar::OnScroll);
        QTest::mouseMove(&b.bar, {5, 15});
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, {5, 15});
        ASSERT_EQ(b.bar.PressedPart(), TWendrixScrollBar::kThumb);
        EXPECT_EQ(b.bar.PartState(TDrawScrollBar::dsTrack), TButtonState::bsDown);
        QTest::mouseMove(&b.bar, {5, 50});
        QTest::mouseMove(&b.bar, {5, 300});
        EXPECT_EQ(b.bar.Position(), c.end) << c.pageSize;
        EXPECT_EQ(b.bar.ThumbRect(), (TRect{0, 91, 10, 111}));
        ASSERT_EQ(scroll.count(), 2);
        EXPECT_TRUE(scroll.at(0).at(0).toBool());
        EXPECT_FALSE(scroll.at(1).at(0).toBool());
        EXPECT_EQ(scroll.at(1).at(1).value<TScrollCode>(), TScrollCode::scTrackMove);
        QTest::mouseMove(&b.bar, {5, -50});
        EXPECT_EQ(b.bar.Position(), 0);
        EXPECT_EQ(scroll.last().at(2).value<TScrollMode>(), TScrollMode::smDec);
        QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, {5, -50});
    }
}

TEST(ScrollBarTest, DisablingReleasesThePressedPart) {
    Bar b(121);
    QTest::mouseMove(&b.bar, {5, 115});
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, {5, 115});
    b.bar.setEnabled(false);
    EXPECT_EQ(b.bar.PressedPart(), TWendrixScrollBar::kNone);
    EXPECT_FALSE(b.bar.Repeating());
    EXPECT_EQ(b.bar.PartState(TDrawScrollBar::dsTrack), TButtonState::bsDisabled);
}

TEST(ScrollBarTest, PicturesComeFromTheResourcesInTheirSizes) {
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c :
         {Case{"SCROLLBAR_ARROWUP_NORMAL", {10, 9}}, Case{"SCROLLBAR_ARROWDOWN_DOWN", {10, 9}},
          Case{"SCROLLBAR_ARROWLEFT_HIGHLIGHT", {9, 10}}, Case{"SCROLLBAR_ARROWRIGHT_NORMAL", {9, 10}},
          Case{"SCROLLBAR_BAR_NORMAL", {10, 42}}, Case{"SCROLLBAR_HORZBAR_DOWN", {34, 10}},
          Case{"SCROLLBAR_BKG", {10, 62}}, Case{"SCROLLBAR_HORZ_BKG", {34, 10}}}) {
        EXPECT_EQ(LoadKitPicture(c.name).size(), c.size) << c.name;
    }
}

TEST(ScrollBarTest, PaintsTrackAndThumbOrLetsTheOwnerDraw) {
    Bar b(121);
    const QImage image = testing::Render(b.bar);
    EXPECT_GT(qAlpha(image.pixel(5, 60)), 0) << "track";
    EXPECT_NE(image.pixel(5, 20), image.pixel(5, 60)) << "thumb differs from the track";
    int parts = 0;
    b.bar.SetOwnerDraw(true);
    b.bar.OnDrawControl = [&](QPainter&, TScrollBarKind, TDrawScrollBar, const TRect&, TButtonState, bool) {
        ++parts;
    };
    testing::Render(b.bar);
    EXPECT_EQ(parts, 7);
}

}  // namespace
}  // namespace kwo::ui
