#include "ui/kit/WindowTitles.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace kwo::ui {

namespace {

constexpr char kInstalledProperty[] = "kwoWindowTitles";

class TWindowTitler : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the window is mapped, so that the window manager never sees it untitled.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowTitle().isEmpty())
                if (const QString caption = WindowCaptionOf(*widget); !caption.isEmpty())
                    widget->setWindowTitle(caption);
        }
        return false;
    }
};

}  // namespace

QString WindowCaptionOf(const QWidget& window) {
    if (const auto* label = window.findChild<QLabel*>(QStringLiteral("lblSysTitle"));
        label && !label->text().trimmed().isEmpty())
        return label->text().trimmed();
    for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget())
        if (const QWidget* top = owner->window(); !top->windowTitle().isEmpty())
            return top->windowTitle();
    return {};
}

void InstallWindowTitles() {
    auto* app = qApp;
    if (app == nullptr || app->property(kInstalledProperty).toBool())
        return;
    app->setProperty(kInstalledProperty, true);
    app->installEventFilter(new TWindowTitler(app));
}

}  // namespace kwo::ui
