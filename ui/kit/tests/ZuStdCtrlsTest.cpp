#include "ui/kit/ZuStdCtrls.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

namespace kwo::ui {
namespace {

struct Box : TZuCustomControl {
    using TZuCustomControl::TZuCustomControl;
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

struct Clickable : TZuGraphicControl {
    using TZuGraphicControl::TZuGraphicControl;
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

TZuControl* Child(TZuCustomControl& parent, TAlign align, QRect geometry) {
    auto* c = new TZuGraphicControl(&parent);
    c->setGeometry(geometry);
    c->SetAlign(align);
    c->show();
    return c;
}

TEST(ZuStdCtrlsTest, PaddingAppliesAlsoWithoutMargins) {
    TZuCustomControl parent;
    parent.resize(200, 100);
    parent.Padding().SetLeft(20);
    TZuControl* c = Child(parent, TAlign::alLeft, {0, 0, 30, 10});
    EXPECT_EQ(c->geometry(), QRect(20, 0, 30, 100));
}

TEST(ZuStdCtrlsTest, MarginsLieOutsideTheChildrenWhenAligningWithThem) {
    TZuCustomControl parent;
    parent.resize(200, 100);
    parent.SetAlignWithMargins(true);
    TZuControl* first = Child(parent, TAlign::alTop, {0, 0, 10, 30});
    first->Margins().SetTop(1);
    TZuControl* second = Child(parent, TAlign::alTop, {0, 50, 10, 20});
    EXPECT_EQ(first->geometry(), QRect(0, 1, 200, 30));
    EXPECT_EQ(second->geometry(), QRect(0, 31, 200, 20));
    TZuControl* rest = Child(parent, TAlign::alClient, {});
    EXPECT_EQ(rest->geometry(), QRect(0, 51, 200, 49));
}

TEST(ZuStdCtrlsTest, AlignedChildrenAreOrderedByPosition) {
    TZuCustomControl parent;
    parent.resize(200, 100);
    TZuControl* lower = Child(parent, TAlign::alTop, {0, 40, 10, 10});
    TZuControl* upper = Child(parent, TAlign::alTop, {0, 5, 10, 20});
    EXPECT_EQ(lower->geometry().top(), 0);
    EXPECT_EQ(upper->geometry().top(), 10);
    upper->move(0, -1);
    parent.AlignControls();
    EXPECT_EQ(upper->geometry().top(), 0);
    EXPECT_EQ(lower->geometry().top(), 20);
    TZuControl* b1 = Child(parent, TAlign::alBottom, {0, 0, 10, 10});
    TZuControl* b2 = Child(parent, TAlign::alBottom, {0, 0, 10, 10});
    b1->move(0, 90);
    b2->move(0, 90);
    parent.AlignControls();
    EXPECT_GT(b2->geometry().top(), b1->geometry().top()) << "equal bottoms: the later one lower";
    TZuControl* right = Child(parent, TAlign::alRight, {0, 0, 30, 10});
    EXPECT_EQ(right->geometry().right(), 199);
}

TEST(ZuStdCtrlsTest, ARightAnchoredChildFollowsTheContainersWidth) {
    TZuCustomControl parent;
    parent.resize(200, 100);
    parent.show();
    TZuControl* c = Child(parent, TAlign::alNone, {150, 10, 30, 20});
    c->SetAnchors(akRight | akTop);
    TZuControl* stretched = Child(parent, TAlign::alNone, {10, 40, 100, 20});
    stretched->SetAnchors(akLeft | akRight | akTop);
    parent.resize(260, 100);
    EXPECT_EQ(c->x(), 210);
    EXPECT_EQ(stretched->width(), 160);
}

TEST(ZuStdCtrlsTest, FrozenBoundsApplyOnceOrNotAtAll) {
    TZuGraphicControl c;
    c.setGeometry(0, 0, 50, 20);
    c.BeginUpdateBounds();
    c.SetWidth(200);
    c.SetLeft(10);
    EXPECT_EQ(c.Width(), 200);
    EXPECT_EQ(c.width(), 50);
    c.EndUpdateBounds();
    EXPECT_EQ(c.geometry(), QRect(10, 0, 200, 20));
    c.BeginUpdateBounds();
    c.SetWidth(5);
    c.CancelUpdateBounds();
    EXPECT_EQ(c.geometry(), QRect(10, 0, 200, 20));
}

TEST(ZuStdCtrlsTest, HitTestCanLetClicksThrough) {
    Box parent;
    parent.resize(100, 100);
    auto* child = new Clickable(&parent);
    child->setGeometry(0, 0, 50, 50);
    parent.show();
    QTest::mouseClick(child, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(parent.presses, 0);
    child->OnHitTest = [](QPoint) { return true; };
    QTest::mouseClick(child, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(parent.presses, 1);
}

}  // namespace
}  // namespace kwo::ui
