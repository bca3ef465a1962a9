// One frame per data folder: a second start finds the first and brings its window forward.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "outside/fenwick/SingleFrame.h"

namespace {

namespace fs = std::filesystem;
using kwo::fenwick::TSingleFrame;

// Checks that TSingleFrame lets one holder at a time acquire a data folder. A second Acquire on
// the same folder fails and signals the holder, which brings forward the window it registered with
// RaiseOnRequest. The claim ends with the object, so the tests use inner scopes to decide when a
// holder goes away.
class SingleFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/single-frame-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(SingleFrameTest, ASecondStartRaisesTheRunningFrame) {
    TSingleFrame first;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir_, error)) << error;
    EXPECT_FALSE(first.RaiseRequested());
    QWidget window;
    window.resize(300, 200);
    window.showMinimized();
    first.RaiseOnRequest(window);
    QApplication::processEvents();
    ASSERT_TRUE(window.isMinimized());

    {
        TSingleFrame second;
        EXPECT_FALSE(second.Acquire(dir_, error));
        // An empty error tells "already running" apart from a real failure, such as the missing
        // folder in the next test.
        EXPECT_EQ(error, "");
    }
    // The request is handled in the event loop, so the wait has to process events, for up to three
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized() && window.isVisible(); }, 3000));

    // Another folder has a frame of its own.
    fs::create_directories(dir_ / "other");
    TSingleFrame other;
    EXPECT_TRUE(other.Acquire(dir_ / "other", error)) << error;
    EXPECT_NE(TSingleFrame::EventName(dir_), TSingleFrame::EventName(dir_ / "other"));
}

TEST_F(SingleFrameTest, TheFolderIsFreeOnceTheFrameEnds) {
    std::string error;
    {
        TSingleFrame first;
        ASSERT_TRUE(first.Acquire(dir_, error)) << error;
    }
    TSingleFrame next;
    EXPECT_TRUE(next.Acquire(dir_, error)) << error;
    // A folder that cannot hold the lock file is reported.
    TSingleFrame nowhere;
    EXPECT_FALSE(nowhere.Acquire(dir_ / "missing", error));
    EXPECT_NE(error, "");
}

}  // namespace
