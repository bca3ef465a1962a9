#include "ui/kit/testing/ScreenTest.h"

#include "ui/kit/QtTranslations.h"
#include "ui/kit/WheelRule.h"
#include "ui/kit/WindowPlacement.h"
#include "ui/kit/WindowTitles.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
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
    InstallWindowTitles();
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
    // A person sees the screen once its layouts have taken the texts just set: a label's new text
    // asks for its room by a posted request, and a picture taken before it is handled shows the new
    // text cut to the old text's width.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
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

std::vector<std::string> CutCaptions(QWidget& root) {
    std::vector<std::string> cut;
    const auto inScrollArea = [&root](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != &root; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p))
                return true;
        return false;
    };
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || !w->isVisible())
            continue;
        QString text;
        QSize needs;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;  // rich texts lay themselves out (links, coloured parts)
            needs = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            // A choice needs its mark and its text; a push button only its text (its style's least
            // width is no part of the caption).
            if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
                needs = button->sizeHint();
            else
                needs = QSize(button->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&'))),
                              button->fontMetrics().height());
        } else {
            continue;
        }
        QString why;
        if (w->width() < needs.width() || w->height() < needs.height())
            why = QStringLiteral("%1x%2 of %3x%4")
                      .arg(w->width())
                      .arg(w->height())
                      .arg(needs.width())
                      .arg(needs.height());
        else if (!inScrollArea(w) && !root.rect().contains(QRect(w->mapTo(&root, QPoint(0, 0)), w->size())))
            why = QStringLiteral("outside");
        if (!why.isEmpty())
            cut.push_back((text + QStringLiteral(" (") + why + QLatin1Char(')')).toStdString());
    }
    return cut;
}

}  // namespace kwo::ui::testing
