#pragma once
// Screen tests without a display: Qt's offscreen platform, the CJK fonts the screens are written in, and
// screenshots for people to look at.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace kwo::ui::testing {

// Makes the one QApplication of a test binary (offscreen unless a platform was chosen) and checks that
// a CJK font is there. Register it once per binary:
//   testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;
};

// The family the screens' Chinese text is drawn in; empty when no CJK font is installed.
QString CjkFontFamily();

// What the widget shows, as a 32-bit image (laid out and polished first).
QImage Render(QWidget& widget);

// The whole screen that shows `widget`'s window, with every window where it stands, so that placement
// shows as well as content. Under a real display the screen itself; on the offscreen platform, which
// keeps no screen image, the visible windows drawn at their places over the desktop (owners under the
// windows they own, the widget's window and the modal dialog on top). A widget whose window is not
// shown is drawn where its window would be.
QImage ScreenImage(QWidget& widget);

// Saves the screen that shows the widget (ScreenImage) as <screenshot folder>/<name>.png and returns
// the path (empty on failure). The folder is the build tree's "screenshots", or $KWO_SCREENSHOT_DIR.
QString SaveScreenshot(QWidget& widget, const QString& name);
QString ScreenshotFolder();

// The captions under `root` that the clerk cannot read whole: each shown label and button with a text
// that is narrower or lower than its text needs (a word-wrapped label: lower than its lines need at its
// width), or that lies partly outside `root`, except where a scroll area shows it (the clerk scrolls to
// it). A label that elides its text itself is left out by the caller. Each is described by its text and
// its size against what it needs; empty when every caption is whole.
std::vector<std::string> CutCaptions(QWidget& root);

}  // namespace kwo::ui::testing
