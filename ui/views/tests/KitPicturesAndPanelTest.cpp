#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/QombPanel.h"
#include "ui/views/TaxNsrManagerAccess.h"

namespace kwo::ui {
namespace {

QImage Filled(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(QombPanel, DisablingRemembersWhichChildrenWereEnabled) {
    TQombPanel panel;
    auto* on = new QCheckBox(&panel);
    auto* off = new QCheckBox(&panel);
    off->setEnabled(false);
    panel.show();

    panel.setEnabled(false);
    EXPECT_FALSE(on->isEnabledTo(&panel));
    EXPECT_FALSE(off->isEnabledTo(&panel));

    // Changes made while disabled do not count: the remembered states are restored.
    off->setEnabled(true);
    auto* added = new QCheckBox(&panel);
    added->setEnabled(false);
    panel.setEnabled(true);
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(added->isEnabled());  // not known when the panel was disabled

    // Each disabling records anew.
    off->setEnabled(true);
    panel.setEnabled(false);
    panel.setEnabled(true);
    EXPECT_TRUE(off->isEnabled());
}

TEST(QombPanel, AChildFreedWhileDisabledIsForgotten) {
    TQombPanel panel;
    auto* gone = new QCheckBox(&panel);
    gone->setEnabled(false);
    panel.setEnabled(false);
    delete gone;
    auto* fresh = new QCheckBox(&panel);
    panel.setEnabled(true);
    EXPECT_TRUE(fresh->isEnabled());
}

TEST(PNGImageState, StateIndexPicksOnlyPicturesThatExist) {
    TPNGImageState state;
    const QImage red = Filled(10, 10, Qt::red), blue = Filled(10, 10, Qt::blue);
    state.SetPngState1(red);
    state.SetPngState2(blue);
    EXPECT_EQ(state.StateIndex(), 1);

    struct Case {
        int index;
        int expected;
        QRgb colour;
    };
    for (const Case& c :
         {Case{2, 2, qRgb(0, 0, 255)}, Case{3, 2, qRgb(0, 0, 255)}, Case{7, 1, qRgb(255, 0, 0)},
          Case{2, 2, qRgb(0, 0, 255)}, Case{0, 1, qRgb(255, 0, 0)}}) {
        state.SetStateIndex(c.index);
        EXPECT_EQ(state.StateIndex(), c.expected) << c.index;
        EXPECT_EQ(testing::Render(state).pixel(5, 5), c.colour) << c.index;
    }
}

TEST(PNGImageState, SizingAndDisabledPicture) {
    TPNGImageState state;
    QSignalSpy changed(&state, &TPNGImageState::OnPictureChange);
    state.SetPngState1(Filled(20, 10, Qt::red));
    EXPECT_EQ(state.size(), QSize(20, 10));
    state.SetPngState2(Filled(8, 30, Qt::blue));
    EXPECT_EQ(state.size(), QSize(8, 30));
    // The disabled picture only makes the control grow.
    state.SetStateDisabled(Filled(12, 12, Qt::green));
    EXPECT_EQ(state.size(), QSize(12, 30));
    EXPECT_EQ(changed.count(), 3);

    state.SetStateIndex(1);
    state.setEnabled(false);
    EXPECT_EQ(testing::Render(state).pixel(6, 15), qRgb(0, 255, 0));
    state.SetStateDisabled(QImage());
    EXPECT_EQ(testing::Render(state).pixel(6, 15), qRgb(255, 0, 0));  // no disabled copy is made
    state.setEnabled(true);

    state.SetFixedWidth(-5);
    EXPECT_EQ(state.FixedWidth(), 0);
}

TEST(PNGImageState, WithoutPicturesShowsTheOutlineAndClicksOnlyWhileEnabled) {
    TPNGImageState state;
    state.resize(20, 20);
    const QImage shot = testing::Render(state);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(state.Current(), nullptr);

    state.SetPngState1(Filled(20, 20, Qt::red));
    state.show();
    QSignalSpy clicks(&state, &TPNGImageState::OnClick);
    QTest::mouseClick(&state, Qt::LeftButton);
    state.setEnabled(false);
    QTest::mouseClick(&state, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

class TaxNsrManagerAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/uiviews-nsr-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    }
    void TearDown() override {
        UnServiceFactory();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(TaxNsrManagerAccess, FoundOnceTriedAgainAfterFailureAndForgottenAtShutdown) {
    EXPECT_EQ(GetTaxNsrManager(), nullptr);  // no payee module in this process
    EXPECT_EQ(GetTaxNsrManager(), nullptr);

    Ref<ITaxNsrManager> manager(new TTaxNsrManager);
    ServiceFactory()->RegisterService(ITaxNsrManager::IID, manager.get());
    EXPECT_EQ(GetTaxNsrManager(), manager.get());
    ServiceFactory()->UnregisterService(ITaxNsrManager::IID, "");
    EXPECT_EQ(GetTaxNsrManager(), manager.get());  // kept for the module's life

    // The factory clears the kept pointer when it shuts down; a new factory is asked anew.
    UnServiceFactory();
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    EXPECT_EQ(GetTaxNsrManager(), nullptr);
}

}  // namespace
}  // namespace kwo::ui
