// The kit panel under a frame controller, and the border setters that repaint only on a real change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/QombPanel.h"

namespace kwo::ui {
namespace {

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kGreen = RGBColor(0, 160, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kYellow = RGBColor(255, 255, 0);

// Brings a colour into the form QImage::pixel returns, so that the two can be compared directly.
QRgb Rgb(TColor c) {
    return ToQColor(c).rgb();
}

// One panel goes through the whole sequence, and later steps rest on what earlier ones left. The
// host is yellow, so a yellow panel pixel can only be the parent's colour showing.
TEST(QombPanelFraming, AControllerChangeReachesTheRegisteredPanel) {
    TQombPanel host;
    host.SetColor(kYellow);
    auto* panel = new TQombPanel(&host);
    panel->resize(40, 30);
    // Held by a pointer because the controller is destroyed halfway through, while the panel lives
    // on.
    auto controller = std::make_unique<TQombFrameController>();
    controller->SetFrameVisible(true);
    controller->SetFrameStyle(TFrameStyleEx::fsFlat);
    controller->SetFrameColor(kRed);
    controller->SetColor(kGreen);

    // Registering hands over at once the settings made before it; no further change of the
    // controller is needed. The highlight and shadow checked below are worked out from the
    // controller's green.
    panel->SetFrameController(controller.get());
    EXPECT_EQ(controller->ControlCount(), 1);
    EXPECT_EQ(panel->BorderOuter(), TFrameStyleEx::fsFlat);
    EXPECT_EQ(panel->FlatColorAdjustment(), 0);
    EXPECT_EQ(panel->BorderHighlight(), LightenColor(kGreen, 100));
    EXPECT_EQ(panel->BorderShadow(), DarkenColor(kGreen, 50));
    QImage shown = testing::Render(*panel);
    // The panel is 40 by 30: row 0 is its top border and row 15 its inside.
    EXPECT_EQ(shown.pixel(20, 0), Rgb(kRed));
    EXPECT_EQ(shown.pixel(20, 15), Rgb(kGreen));

    controller->SetFrameColor(kBlue);
    // With the bottom side alone, row 0 shows the panel's fill and the frame is left on row 29,
    // the last one.
    controller->SetFrameSides(sdBottom);
    shown = testing::Render(*panel);
    EXPECT_EQ(shown.pixel(20, 0), Rgb(kGreen));
    EXPECT_EQ(shown.pixel(20, 29), Rgb(kBlue));

    controller->SetParentColor(true);
    EXPECT_TRUE(panel->ParentColor());
    EXPECT_EQ(testing::Render(*panel).pixel(20, 15), Rgb(kYellow));
    host.SetColor(kGreen);  // the parent's colour is followed, not copied once
    EXPECT_EQ(testing::Render(*panel).pixel(20, 15), Rgb(kGreen));

    // With the frame hidden the controller still hands over its colour, but not its framing.
    controller->SetFrameVisible(false);
    // A colour set on the controller ends the following of the parent's colour. The raised style
    // set next stays with the controller, so the panel still has the flat one from the start.
    controller->SetColor(kRed);
    controller->SetFrameStyle(TFrameStyleEx::fsRaised);
    EXPECT_FALSE(panel->ParentColor());
    EXPECT_EQ(panel->Color(), kRed);
    EXPECT_EQ(panel->BorderOuter(), TFrameStyleEx::fsFlat);

    // A freed controller is forgotten; a freed panel leaves the controller's list.
    TQombFrameController other;
    // Registering with a second controller takes the panel off the first one's list, so it is
    // counted by one controller at a time.
    panel->SetFrameController(&other);
    EXPECT_EQ(controller->ControlCount(), 0);
    EXPECT_EQ(other.ControlCount(), 1);
    panel->SetFrameController(controller.get());
    controller.reset();
    EXPECT_EQ(panel->FrameController(), nullptr);
    panel->SetFrameController(&other);
    // Deleting a child widget also takes it out of its parent, so the host does not delete it
    // again.
    delete panel;
    EXPECT_EQ(other.ControlCount(), 0);
}

// Counts the panel's paints and collects what they covered.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;
    QRegion region;

    // Clears the counts first and then delivers the waiting events, so what is found afterwards is
    // what was pending since the last flush. A test calls its setter, flushes and then reads
    // paints or region.
    void Flush() {
        paints = 0;
        region = {};
        QApplication::processEvents();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(event)->region();
        }
        // False lets the event go on to the panel, which paints as usual.
        return false;
    }
};

class QombPanelShown : public ::testing::Test {
  protected:
    // A window that is not exposed gets no paint events, so the fixture waits for that. The first
    // paints are flushed away after the watch is in place, and a test starts with nothing pending.
    // When the wait fails, the test body is not run.
    void SetUp() override {
        host.resize(200, 200);
        panel = new TQombPanel(&host);
        panel->setGeometry(0, 0, 60, 40);
        panel->SetColor(clWhite);
        panel->SetBorderOuter(TFrameStyleEx::fsPopup);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        watch = std::make_unique<PaintWatch>(*panel);
        watch->Flush();
    }

    QWidget host;
    TQombPanel* panel = nullptr;
    // Declared after host, so it is destroyed before the panel it watches.
    std::unique_ptr<PaintWatch> watch;
};

TEST_F(QombPanelShown, BorderSettersRepaintOnlyWhenTheValueChanges) {
    struct Case {
        const char* name;
        std::function<void(TQombPanel&)> setCurrent, setNew;
        QPoint at;
        TColor expected;
    };
    // The order matters: the bevel case expects red because the highlight case has set it. In the
    // 60 by 40 panel row 0 is the top border and row 39 the bottom one. Row 2 belongs to the
    // border once the bevel is 3 wide, with rings on rows 0, 1 and 2.
    const Case cases[] = {
        {"highlight",
         [](TQombPanel& p) { p.SetBorderHighlight(p.BorderHighlight()); },
         [](TQombPanel& p) { p.SetBorderHighlight(kRed); },
         {30, 0},
         kRed},
        {"shadow",
         [](TQombPanel& p) { p.SetBorderShadow(p.BorderShadow()); },
         [](TQombPanel& p) { p.SetBorderShadow(kBlue); },
         {30, 39},
         kBlue},
        // fsPopup draws BevelWidth rings of the highlight at the top.
        {"bevel width",
         [](TQombPanel& p) { p.SetBevelWidth(1); },
         [](TQombPanel& p) { p.SetBevelWidth(3); },
         {30, 2},
         kRed},
    };
    for (const Case& c : cases) {
        c.setCurrent(*panel);
        watch->Flush();
        EXPECT_EQ(watch->paints, 0) << c.name;
        c.setNew(*panel);
        watch->Flush();
        // Checks for some paint, not for a number, since Qt may merge several updates into one
        // event.
        EXPECT_GT(watch->paints, 0) << c.name;
        EXPECT_EQ(testing::Render(*panel).pixel(c.at), Rgb(c.expected)) << c.name;
    }
}

TEST_F(QombPanelShown, ABevelWidthChangeMovesTheLaidOutChildren) {
    auto* layout = new QVBoxLayout(panel);
    // Without margins of its own the layout fills what the border leaves, so the child's rectangle
    // shows the border's width: one ring gives 60 - 2 by 40 - 2, four rings give 60 - 8 by 40 - 8.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget;
    layout->addWidget(child);
    QApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(1, 1, 58, 38));
    panel->SetBevelWidth(4);
    // The layout is redone from a posted event, so the child has its new place once the events
    // have run.
    QApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(4, 4, 52, 32));
    panel->SetBevelWidth(0);  // never below one ring
    EXPECT_EQ(panel->BevelWidth(), 1);
}

TEST_F(QombPanelShown, WithoutFullRepaintASizeChangeRepaintsOnlyTheBorderStrips) {
    // With two rings, the right border of the 60 px wide panel covers columns 58 and 59, and 78
    // and 79 once it is 80 wide. The bottom border goes from rows 38 and 39 to 48 and 49. The
    // points checked below lie on the inner line of each.
    panel->SetBevelWidth(2);
    struct Case {
        bool fullRepaint;
        QString caption;
        bool wholePanel;
    };
    // With full repaint off, a caption still makes the whole panel repaint; just the panel without
    // one gets away with the strips.
    const Case cases[] = {{true, {}, true}, {false, {}, false}, {false, QStringLiteral("标题"), true}};
    for (const Case& c : cases) {
        panel->SetFullRepaint(c.fullRepaint);
        panel->SetCaption(c.caption);
        // Goes back to the starting size and flushes that, so the region collected next holds
        // nothing but the growth to 80 by 50.
        panel->resize(60, 40);
        watch->Flush();
        panel->resize(80, 50);
        watch->Flush();
        const auto tag = ::testing::Message() << c.fullRepaint << " '" << c.caption.toStdString() << "'";
        // The point (10, 10) is well inside the border at either size, so it is covered when the
        // whole panel is repainted.
        EXPECT_EQ(watch->region.contains(QPoint(10, 10)), c.wholePanel) << tag;
        // Where the right and bottom borders were and where they are now.
        for (QPoint p : {QPoint(58, 20), QPoint(78, 20), QPoint(20, 38), QPoint(20, 48)})
            EXPECT_TRUE(watch->region.contains(p)) << tag << " " << p.x() << "," << p.y();
    }
    // After shrinking, the border is drawn at the new edges.
    panel->SetFullRepaint(false);
    // The last case left a caption, which would bring the whole panel into the region.
    panel->SetCaption({});
    watch->Flush();
    panel->resize(50, 30);
    watch->Flush();
    // At 50 by 30 the right border covers columns 48 and 49, which were inside the panel before it
    // shrank from 80. They have to be painted anew, while the inside can stay.
    EXPECT_TRUE(watch->region.contains(QPoint(48, 10)));
    EXPECT_FALSE(watch->region.contains(QPoint(10, 10)));
}

// Unlocking brings the answer back, so the lock can be undone without a trace here.
TEST(QombPanelLocked, ALockedPanelIsNoToolControl) {
    TQombPanel panel;
    EXPECT_TRUE(panel.IsToolControl());
    panel.SetLocked(true);
    EXPECT_FALSE(panel.IsToolControl());
    panel.SetLocked(false);
    EXPECT_TRUE(panel.IsToolControl());
}

}  // namespace
}  // namespace kwo::ui
