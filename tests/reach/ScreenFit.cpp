// Linked beside the reach walk, it runs the same walk on a screen a clerk may have on a laptop (by
// default the smallest, 1280 x 720 at 1.5x; KWO_FIT_SCREEN names the offscreen platform's screen file and
// KWO_FIT_SCALE the scale) and fails the test in which any window the walk opens (page, dialog, notice,
// message box, tooltip) lies outside the available area of its screen once shown. Each window that does
// is saved as a screenshot of the whole screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <set>

#include "ui/kit/testing/ScreenTest.h"

namespace {

#ifndef KWO_FIT_SCREEN
#define KWO_FIT_SCREEN "small-1280x720"
#endif
#ifndef KWO_FIT_SCALE
#define KWO_FIT_SCALE "1.5"
#endif

// Before the test environment makes the application: the screen at its scale.
[[maybe_unused]] const bool gSmallScreen = [] {
    setenv("QT_QPA_PLATFORM",
           "offscreen:configfile=" KWO_SOURCE_DIR "/ui/kit/tests/screens/" KWO_FIT_SCREEN ".json", 1);
    setenv("QT_SCALE_FACTOR", KWO_FIT_SCALE, 1);
    // Beside the walk's screenshots at the usual size, not over them.
    if (!std::getenv("KWO_SCREENSHOT_DIR"))
        setenv("KWO_SCREENSHOT_DIR", KWO_STAGE_DIR "/../screenshots/" KWO_FIT_SCREEN "-x" KWO_FIT_SCALE, 1);
    return true;
}();

QString Describe(QWidget* w) {
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    if (!w->windowTitle().isEmpty())
        text += QStringLiteral(" \"") + w->windowTitle() + QLatin1Char('"');
    return text;
}

class TScreenFit : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move) &&
            watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Looked at once the events of the showing ran, the window placement's last among them.
            if (w->isWindow() && w->windowType() != Qt::Desktop)
                QMetaObject::invokeMethod(
                    this,
                    [this, window = QPointer<QWidget>(w)] {
                        if (window && window->isVisible())
                            Check(window);
                    },
                    Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Check(QWidget* w) {
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        const QRect frame = w->frameGeometry().isValid() ? w->frameGeometry() : w->geometry();
        if (available.contains(frame))
            return;
        const QString what = Describe(w);
        if (!told_.insert(what.toStdString()).second)
            return;  // once per window
        const QString shot =
            kwo::ui::testing::SaveScreenshot(*w, QStringLiteral("fit_outside_%1").arg(told_.size()));
        ADD_FAILURE() << what.toStdString() << " at " << frame.x() << "," << frame.y() << " " << frame.width()
                      << "x" << frame.height() << " lies outside the screen's " << available.width() << "x"
                      << available.height() << " (" << shot.toStdString() << ")";
    }
    std::set<std::string> told_;
};

class TScreenFitListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (qApp && !filter_) {
            filter_ = new TScreenFit(qApp);
            qApp->installEventFilter(filter_);
        }
    }
    QPointer<TScreenFit> filter_;
};

[[maybe_unused]] const bool gListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TScreenFitListener);
    return true;
}();

}  // namespace
