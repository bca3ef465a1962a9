#include "ui/kit/QombCommon.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace kwo::ui {
namespace {

// A control with some of the controller's properties; counts what it was given.
class Framed : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(uint FocusColor READ FocusColor WRITE SetFocusColor)
    Q_PROPERTY(bool FrameVisible READ FrameVisible WRITE SetFrameVisible)

  public:
    uint Color() const { return color; }
    void SetColor(uint v) {
        color = v;
        ++writes;
    }
    uint FocusColor() const { return focus; }
    void SetFocusColor(uint v) {
        focus = v;
        ++writes;
    }
    bool FrameVisible() const { return visible; }
    void SetFrameVisible(bool v) {
        visible = v;
        ++writes;
    }
    uint color = 0, focus = 0;
    bool visible = false;
    int writes = 0;
};

class SelfFramed : public QWidget, public IQombFrameControlled {
    Q_OBJECT
    Q_INTERFACES(kwo::ui::IQombFrameControlled)
  public:
    void ApplyFrameSettings() override { ++pulls; }
    int pulls = 0;
};

TEST(FrameControllerTest, RegisteringTwiceKeepsOneEntryAndAppliesOnce) {
    TQombFrameController controller;
    Framed control;
    controller.AddControl(&control);
    controller.AddControl(&control);
    EXPECT_EQ(controller.ControlCount(), 1);
    EXPECT_EQ(control.writes, 3) << "Color, FocusColor, FrameVisible; the rest it does not have";
    EXPECT_EQ(control.color, clWindow);
    controller.RemoveControl(&control);
    EXPECT_FALSE(controller.HasControlList());
    controller.AddControl(&control);
    EXPECT_TRUE(controller.HasControlList());
}

TEST(FrameControllerTest, ANewColourCarriesTheFocusColourButSendsOnlyTheColour) {
    TQombFrameController controller;
    Framed control;
    controller.AddControl(&control);
    controller.SetColor(RGBColor(1, 2, 3));
    EXPECT_EQ(controller.FocusColor(), RGBColor(1, 2, 3));
    EXPECT_EQ(control.color, RGBColor(1, 2, 3));
    EXPECT_EQ(control.focus, clWindow) << "the focus colour arrives with the next full apply";
    controller.Loaded();
    EXPECT_EQ(control.focus, RGBColor(1, 2, 3));
}

TEST(FrameControllerTest, SettingsGoOnlyWhereThePropertyExists) {
    TQombFrameController controller;
    Framed control;
    SelfFramed self;
    controller.AddControl(&control);
    controller.AddControl(&self);
    const int before = control.writes;
    controller.SetFrameStyle(TFrameStyleEx::fsRaised);
    EXPECT_EQ(control.writes, before);
    controller.SetFrameHotTrack(true);
    EXPECT_TRUE(control.visible);
    EXPECT_EQ(controller.FrameSides(), kAllSides);
    EXPECT_EQ(self.pulls, 4) << "pulls instead of being set, on every change";
}

TEST(FrameControllerTest, AssignCopiesSettingsAndAppliesOnce) {
    TQombFrameController a, b;
    b.SetColor(RGBColor(9, 9, 9));
    b.SetFrameVisible(true);
    Framed control;
    a.AddControl(&control);
    const int before = control.writes;
    a.Assign(b);
    EXPECT_EQ(a.Color(), RGBColor(9, 9, 9));
    EXPECT_EQ(control.writes, before + 3);
    EXPECT_TRUE(control.visible);
    EXPECT_FALSE(b.HasControlList());
}

TEST(FrameControllerTest, OlderFormsStillLoad) {
    TQombFrameController controller;
    controller.ReadObsoleteProperty("FrameFlat", true);
    EXPECT_TRUE(controller.FrameHotTrack());
    EXPECT_EQ(controller.FrameStyle(), TFrameStyleEx::fsStatus);
    EXPECT_EQ(controller.FrameHotStyle(), TFrameStyleEx::fsLowered);
    controller.ReadObsoleteProperty("FrameFocusStyle", "fsRaised");
    EXPECT_EQ(controller.FrameHotStyle(), TFrameStyleEx::fsRaised);
    controller.ReadObsoleteProperty("FrameFocusStyle", "fsFlatRounded");
    EXPECT_EQ(controller.FrameHotStyle(), TFrameStyleEx::fsRaised);
}

TEST(FrameControllerTest, SettingsStoreDefaultsAndChangedFlag) {
    TQombRegIniFile store;
    EXPECT_TRUE(store.Changed());
    EXPECT_EQ(store.PathType(), TQombPathType::ptIniFile);
    EXPECT_EQ(store.RegKey(), TQombRegKey::hkeyCurrentUser);
    EXPECT_EQ(store.RegAccess(), keyAllAccess);
    store.ClearChanged();
    store.SetPath("");
    EXPECT_FALSE(store.Changed());
    store.SetPath("kit.ini");
    EXPECT_TRUE(store.Changed());
}

}  // namespace
}  // namespace kwo::ui

#include "FrameControllerTest.moc"
