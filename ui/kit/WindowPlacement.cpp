#include "ui/kit/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define KWO_HAVE_XCB 1
#endif

namespace kwo::ui {

namespace {

constexpr char kInstalledProperty[] = "kwoWindowPlacement";

QRect Shrunk(const QRect& frame, const QRect& available) {
    QRect r = frame;
    r.setWidth(std::min(frame.width(), available.width()));
    r.setHeight(std::min(frame.height(), available.height()));
    return r;
}

// The rectangle the window takes on screen: its frame when the window system reports one.
QRect FrameOf(QWidget* window) {
    const QRect frame = window->frameGeometry();
    return frame.isValid() ? frame : window->geometry();
}

// A window's pos() and move() are those of its frame; its size is that of its face.
void MoveFrameTo(QWidget* window, const QRect& target) {
    const QSize decoration = FrameOf(window).size() - window->size();
    const QSize face = target.size() - decoration;
    if (face != window->size()) {
        // A window larger than the screen gives way rather than hang over its edge.
        window->setMinimumSize(std::min(window->minimumWidth(), face.width()),
                               std::min(window->minimumHeight(), face.height()));
        window->resize(face);
    }
    window->move(target.topLeft());
}

QWidget* OwnerOf(QWidget* window) {
    if (QWidget* parent = window->parentWidget())
        return parent->window();
    QWidget* active = QApplication::activeWindow();
    return active != window ? active : nullptr;
}

bool PlacesItself(QWidget* window) {
    switch (window->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
        case Qt::SubWindow:
            return true;
        default:
            return false;
    }
}

class TWindowPlacer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the window's own show handling (a dialog's default position, a message box's final
        // size), so the correction is the last word.
        if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !PlacesItself(widget))
                PlaceWindow(widget);
        }
        return false;
    }
};

}  // namespace

QRect KeptWithin(const QRect& frame, const QRect& available) {
    if (!available.isValid())
        return frame;
    QRect r = Shrunk(frame, available);
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

QRect CentredWithin(const QRect& frame, const QRect& anchor, const QRect& available) {
    QRect r = Shrunk(frame, available.isValid() ? available : frame);
    if (anchor.isValid())
        r.moveCenter(anchor.center());
    return KeptWithin(r, available);
}

QRect AvailableAround(const QRect& rect) {
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize SizeForScreen(const QSize& wanted, const QWidget* window) {
    const QScreen* shown = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr)
        return wanted;
    return wanted.boundedTo(shown->availableGeometry().size() - QSize(2 * kScreenRoom, 2 * kScreenRoom));
}

void PlaceWindow(QWidget* window) {
    if (window == nullptr || !window->isWindow())
        return;
    const QRect frame = FrameOf(window);
    QRect target;
    if (qobject_cast<QDialog*>(window) && !window->isMaximized() && !window->isFullScreen()) {
        QWidget* owner = OwnerOf(window);
        const QRect anchor = owner && owner->isVisible() ? FrameOf(owner) : QRect();
        const QRect available = AvailableAround(anchor.isValid() ? anchor : frame);
        target = CentredWithin(frame, anchor.isValid() ? anchor : available, available);
    } else {
        target = KeptWithin(frame, AvailableAround(frame));
    }
    if (target != frame)
        MoveFrameTo(window, target);
}

bool CompositorRunning() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
#ifdef KWO_HAVE_XCB
    if (platform == QLatin1String("xcb")) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (c == nullptr)
            return false;
        // The compositing manager of a screen owns the selection "_NET_WM_CM_S<n>".
        int screen = 0;
        if (QScreen* primary = QGuiApplication::primaryScreen())
            screen = std::max(0, static_cast<int>(QGuiApplication::screens().indexOf(primary)));
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.constData()), nullptr);
        if (atom == nullptr)
            return false;
        bool owned = false;
        if (atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
        std::free(atom);
        return owned;
    }
#endif
    return false;
}

void InstallWindowPlacement() {
    auto* app = qApp;
    if (app == nullptr || app->property(kInstalledProperty).toBool())
        return;
    app->setProperty(kInstalledProperty, true);
    app->installEventFilter(new TWindowPlacer(app));
}

}  // namespace kwo::ui
