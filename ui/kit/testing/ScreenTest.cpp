#include "ui/kit/testing/ScreenTest.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

#include <memory>

namespace kwo::ui::testing {

namespace {

std::unique_ptr<QApplication> gApp;
int gArgc = 1;
char gArg0[] = "kwo_screen_test";
char* gArgv[] = {gArg0, nullptr};

}  // namespace

void QtApplicationEnvironment::SetUp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QApplication::instance() == nullptr)
        gApp = std::make_unique<QApplication>(gArgc, gArgv);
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

QString SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = ScreenshotFolder();
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + ".png");
    return widget.grab().save(path, "PNG") ? QFileInfo(path).absoluteFilePath() : QString();
}

}  // namespace kwo::ui::testing
