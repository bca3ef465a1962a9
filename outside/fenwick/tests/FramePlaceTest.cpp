// The frame's first size fits the screen it opens on, and the frame opens again where the user left it
// in the same data folder. The binary runs these again on 1280 x 720 and 1366 x 768 screens at scale 1
// and 1.5.

#include "outside/fenwick/FramePlace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QScreen>
#include <filesystem>
#include <memory>

#include "outside/fenwick/MainFrame.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;

TEST(FramePlaceTest, TheFirstSizeFitsEachScreenAClerkMayHave) {
    struct Case {
        QSize screen;  // in the frame's own pixels: a 1.5 scale shows two thirds of them
        QSize expected;
    };
    const Case cases[] = {
        {{1920, 1040}, {1280, 800}}, {{1440, 900}, {1280, 800}}, {{1366, 768}, {1280, 729}},
        {{1280, 720}, {1216, 684}},  {{960, 600}, {912, 570}},  // 1440 x 900 at 1.5
        {{910, 512}, {864, 486}},                               // 1366 x 768 at 1.5
        {{853, 480}, {810, 456}},                               // 1280 x 720 at 1.5
    };
    for (const Case& c : cases) {
        const QRect available(QPoint(0, 0), c.screen);
        const QSize size = kwo::fenwick::FirstFrameSize(available);
        EXPECT_EQ(size, c.expected) << c.screen.width() << "x" << c.screen.height();
        EXPECT_TRUE(available.contains(QRect(QPoint(0, 0), size)));
    }
}

class FrameFirstSize : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenwick-place-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const char* old = getenv("KWO_DATA_DIR");
        oldDataDir_ = old ? old : "";
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (oldDataDir_.empty())
            unsetenv("KWO_DATA_DIR");
        else
            setenv("KWO_DATA_DIR", oldDataDir_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::string oldDataDir_;
};

TEST_F(FrameFirstSize, TheFrameOpensInsideTheScreenAndAgainWhereTheUserLeftIt) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect left;
    {
        kwo::fenwick::TMainFrame frame;
        frame.show();
        EXPECT_TRUE(available.contains(frame.frameGeometry()))
            << frame.frameGeometry().width() << "x" << frame.frameGeometry().height() << " on "
            << available.width() << "x" << available.height();
        EXPECT_EQ(frame.size(), kwo::fenwick::FirstFrameSize(available));
        kwo::ui::testing::SaveScreenshot(
            frame, QStringLiteral("frame_first_%1x%2").arg(available.width()).arg(available.height()));
        // The user makes it smaller and moves it; closing keeps that for the next start.
        frame.setGeometry(QRect(available.topLeft() + QPoint(30, 40), available.size() / 2));
        left = frame.geometry();
        frame.close();
    }
    EXPECT_TRUE(fs::exists(kwo::fenwick::FramePlaceFile()));
    kwo::fenwick::TMainFrame again;
    again.show();
    EXPECT_EQ(again.geometry(), left);
}

}  // namespace
