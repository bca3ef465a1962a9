#include "ui/kit/testing/ScreenTest.h"

#include "ui/kit/QtTranslations.h"
#include "ui/kit/WheelRule.h"
#include "ui/kit/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <vector>

namespace kwo::ui::testing {

namespace {

std::unique_ptr<QApplication> gApp;
int gArgc = 1;
char gArg0[] = "kwo_screen_test";
char* gArgv[] = {gArg0, nullptr};

}  // namespace

void QtApplicationEnvironment::SetUp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
#ifdef KWO_TEST_SCREEN
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KWO_TEST_SCREEN);
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    if (QApplication::instance() == nullptr)
        gApp = std::make_unique<QApplication>(gArgc, gArgv);
    // Windows open where the shipped program opens them, and the wheel acts as it does there.
    InstallWindowPlacement();
    InstallWheelRule();
    InstallQtTranslations();
    if (CjkFontFamily().isEmpty())
        std::fprintf(stderr, "warning: no CJK font found (fonts-noto-cjk)\n");
}

void QtApplicationEnvironment::TearDown() {
    gApp.reset();
}

QString CjkFontFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei"}) {
            if (families.contains(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        }
        // Not known to fontconfig: load Debian's file directly.
        const int id =
            QFontDatabase::addApplicationFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        const QStringList loaded = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return loaded.isEmpty() ? QString() : loaded.first();
    }();
    return family;
}

QImage Render(QWidget& widget) {
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QString ScreenshotFolder() {
    const QString env = qEnvironmentVariable("KWO_SCREENSHOT_DIR");
    if (!env.isEmpty())
        return env;
#ifdef KWO_SCREENSHOT_DIR
    return QStringLiteral(KWO_SCREENSHOT_DIR);
#else
    return QDir::current().filePath("screenshots");
#endif
}

namespace {

int OwnerDepth(const QWidget* window) {
    int depth = 0;
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        ++depth;
    return depth;
}

}  // namespace

QImage ScreenImage(QWidget& widget) {
    widget.ensurePolished();
    QWidget* own = widget.window();
    QScreen* screen = own->screen() ? own->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return Render(widget);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::processEvents();
        return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    const QRect area = screen->geometry();
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(QColor(58, 110, 165));
    // Stacking, bottom up: other windows, the widget's window, the windows it owns, the modal dialog,
    // drop-downs and tips; owners under what they own within each layer.
    QWidget* modal = QApplication::activeModalWidget();
    auto layer = [own, modal](QWidget* w) {
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return 4;
        if (w == modal && w != own)
            return 3;
        if (w == own)
            return 1;
        return own->isAncestorOf(w) ? 2 : 0;
    };
    std::vector<QWidget*> windows{own};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Desktop && w != own)
            windows.push_back(w);
    std::stable_sort(windows.begin(), windows.end(), [&layer](QWidget* a, QWidget* b) {
        const int la = layer(a), lb = layer(b);
        return la != lb ? la < lb : OwnerDepth(a) < OwnerDepth(b);
    });
    QPainter p(&image);
    for (QWidget* w : windows) {
        const QRect frame = w->frameGeometry().translated(-area.topLeft());
        if (frame != w->geometry().translated(-area.topLeft())) {
            p.fillRect(frame, QColor(204, 212, 224));
            p.setPen(QColor(120, 130, 145));
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        }
        p.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    }
    return image;
}

QString SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = ScreenshotFolder();
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + ".png");
    return ScreenImage(widget).save(path, "PNG") ? QFileInfo(path).absoluteFilePath() : QString();
}

}  // namespace kwo::ui::testing
