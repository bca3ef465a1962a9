/*
 * Splits the dock panel's contents rectangle into equal zones, one per docked client, and uses
 * each zone for a grabber bar and the client beside or below it. No zone is stored: layout,
 * painting and hit testing compute them again from the live clients and the panel's current size,
 * so a bar is drawn where a press is tested for it. InsertControl and RemoveControl change the
 * client list and end in ResetBounds, which sets the clients' geometry. The event filter on the
 * panel turns a press on a close button into hiding and removal.
 */
#include "ui/views/QombPanelDockManager.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/WendrixCommon.h"

namespace kwo::ui {

// The panel's widget is the QObject parent, so Qt deletes the manager along with it. The site is
// kept as a plain pointer and has to stay valid just as long.
TQombPanelDockManager::TQombPanelDockManager(IQombDockSite* site)
    : QObject(site->DockSiteWidget()),
      site_(site),
      panel_(site->DockSiteWidget()),
      captionFont_(QStringLiteral("Verdana")) {
    captionFont_.setPointSize(8);
    panel_->installEventFilter(this);
    // A click anywhere in the panel or a change of focus may change which caption is active.
    connect(qApp, &QApplication::focusChanged, this, [this] { panel_->update(); });
}

// Zones counts this same filtered list, so index i here and in Zones means the same client even
// after another client was freed.
std::vector<QWidget*> TQombPanelDockManager::Clients() const {
    std::vector<QWidget*> out;
    for (const auto& c : clients_)
        if (c)
            out.push_back(c.data());
    return out;
}

bool TQombPanelDockManager::Horizontal() const {
    return site_->Align() == TAlign::alTop || site_->Align() == TAlign::alBottom;
}

void TQombPanelDockManager::InsertControl(QWidget* client, const QRect& dockRect) {
    if (!client || std::find(clients_.begin(), clients_.end(), client) != clients_.end())
        return;
    // A collapsed panel aligned to an edge opens to the size the client asks for, towards the inside.
    const QRect g = panel_->geometry();
    // Only a size of exactly 0 is opened; otherwise the clients share the room there is. For the
    // bottom and right edges the origin moves too: a panel at y 600 with height 0 and a wanted
    // height of 120 goes to y 480, so its bottom edge stays at 600.
    switch (site_->Align()) {
        case TAlign::alTop:
            if (g.height() == 0)
                panel_->setGeometry(g.x(), g.y(), g.width(), dockRect.height());
            break;
        case TAlign::alBottom:
            if (g.height() == 0)
                panel_->setGeometry(g.x(), g.y() - dockRect.height(), g.width(), dockRect.height());
            break;
        case TAlign::alLeft:
            if (g.width() == 0)
                panel_->setGeometry(g.x(), g.y(), dockRect.width(), g.height());
            break;
        case TAlign::alRight:
            if (g.width() == 0)
                panel_->setGeometry(g.x() - dockRect.width(), g.y(), dockRect.width(), g.height());
            break;
        default:
            break;
    }
    client->setParent(panel_);
    clients_.emplace_back(client);
    client->installEventFilter(this);
    // Qt hides a widget whose parent changes, so it has to be shown again here.
    client->show();
    ResetBounds();
}

// The client stays a child of the panel and keeps its visibility; only its zone goes, and the
// others spread over the room. A null client can match an entry whose widget was freed, hence the
// check before the filter is removed.
void TQombPanelDockManager::RemoveControl(QWidget* client) {
    auto it = std::find(clients_.begin(), clients_.end(), client);
    if (it == clients_.end())
        return;
    clients_.erase(it);
    if (client)
        client->removeEventFilter(this);
    ResetBounds();
}

std::vector<QRect> TQombPanelDockManager::Zones() const {
    std::vector<QRect> zones;
    const auto clients = Clients();
    if (clients.empty())
        return zones;
    const QRect area = panel_->contentsRect();
    const int n = static_cast<int>(clients.size());
    // Edges are computed from the whole extent rather than by adding a rounded width, so
    // neighbours meet without gaps and the last zone ends at the panel's edge: a width of 100 for
    // three clients gives edges 0, 33, 66 and 100, that is widths of 33, 33 and 34.
    for (int i = 0; i < n; ++i) {
        if (Horizontal()) {
            const int left = area.left() + area.width() * i / n;
            const int right = area.left() + area.width() * (i + 1) / n;
            zones.emplace_back(left, area.top(), right - left, area.height());
        } else {
            const int top = area.top() + area.height() * i / n;
            const int bottom = area.top() + area.height() * (i + 1) / n;
            zones.emplace_back(area.left(), top, area.width(), bottom - top);
        }
    }
    return zones;
}

QRect TQombPanelDockManager::ZoneRect(const QWidget* client) const {
    const auto clients = Clients();
    const auto zones = Zones();
    for (size_t i = 0; i < clients.size(); ++i)
        if (clients[i] == client)
            return zones[i];
    return {};
}

QRect TQombPanelDockManager::AdjustDockRect(const QRect& zone) const {
    return Horizontal() ? zone.adjusted(kGrabberSize, 0, 0, 0) : zone.adjusted(0, kGrabberSize, 0, 0);
}

QRect TQombPanelDockManager::GrabberRect(const QWidget* client) const {
    const QRect zone = ZoneRect(client);
    if (zone.isNull())
        return {};
    return Horizontal() ? QRect(zone.left(), zone.top(), kGrabberSize, zone.height())
                        : QRect(zone.left(), zone.top(), zone.width(), kGrabberSize);
}

QRect TQombPanelDockManager::CloseButtonRect(const QWidget* client) const {
    const QRect bar = GrabberRect(client);
    if (bar.isNull())
        return {};
    // GDI rectangles: (left, top, right, bottom) with the right and bottom edges outside.
    if (Horizontal())
        return QRect(QPoint(bar.left() + 1, bar.top() + 1), QPoint(bar.left() + 11, bar.top() + 11));
    const int right = bar.left() + bar.width();
    return QRect(QPoint(right - 15, bar.top() + 1), QPoint(right - 3, bar.top() + 11));
}

// The event filter does not react to a resize of the panel, so the code that resizes it has to
// call this.
void TQombPanelDockManager::ResetBounds() {
    const auto clients = Clients();
    const auto zones = Zones();
    for (size_t i = 0; i < clients.size(); ++i)
        clients[i]->setGeometry(AdjustDockRect(zones[i]));
    panel_->update();
}

void TQombPanelDockManager::PaintDockFrames(QPainter& painter) {
    const auto clients = Clients();
    const auto zones = Zones();
    for (size_t i = 0; i < clients.size(); ++i)
        PaintDockFrame(painter, clients[i], zones[i]);
}

void TQombPanelDockManager::PaintDockFrame(QPainter& painter, QWidget* client, const QRect& zone) {
    painter.save();
    const QRect bar = Horizontal() ? QRect(zone.left(), zone.top(), kGrabberSize, zone.height())
                                   : QRect(zone.left(), zone.top(), zone.width(), kGrabberSize);
    const QRect close = CloseButtonRect(client);
    if (!site_->ShowDockClientCaptions()) {
        // The plain grabber: two raised lines along the bar, and the close button.
        GdiCanvas canvas(painter);
        for (int k = 0; k < 2; ++k) {
            // Set anew on each pass, since the pass before ended with the shadow colour. The
            // passes draw at offsets 3 and 4, then 7 and 8.
            canvas.SetPenColor(clBtnHighlight);
            if (Horizontal()) {
                canvas.MoveTo(bar.left() + 3 + 4 * k, close.bottom() + 3);
                canvas.LineTo(bar.left() + 3 + 4 * k, bar.bottom());
                canvas.SetPenColor(clBtnShadow);
                canvas.MoveTo(bar.left() + 4 + 4 * k, close.bottom() + 3);
                canvas.LineTo(bar.left() + 4 + 4 * k, bar.bottom());
            } else {
                canvas.MoveTo(bar.left() + 2, bar.top() + 3 + 4 * k);
                canvas.LineTo(close.left() - 3, bar.top() + 3 + 4 * k);
                canvas.SetPenColor(clBtnShadow);
                canvas.MoveTo(bar.left() + 2, bar.top() + 4 + 4 * k);
                canvas.LineTo(close.left() - 3, bar.top() + 4 + 4 * k);
            }
        }
    } else {
        const QWidget* focus = QApplication::focusWidget();
        const bool active = focus && (focus == client || client->isAncestorOf(focus));
        painter.fillRect(bar, ToQColor(active ? clActiveCaption : clInactiveCaption));
        painter.setPen(ToQColor(active ? clCaptionText : clInactiveCaptionText));
        painter.setFont(captionFont_);
        const QString text = client->windowTitle();
        if (Horizontal()) {
            // Turned by 90 degrees, read from the bottom up, its baseline on the bar's right side.
            painter.setPen(ToQColor(clCaptionText));
            const RotatedFont rotated = CreateRotatedFont(captionFont_, 90);
            const int ascent = QFontMetrics(captionFont_).ascent();
            DrawRotatedText(painter, rotated, QPoint(bar.right() + 1 - 2 - ascent, bar.bottom() + 1 - 3),
                            text);
        } else {
            // The 16 pixels taken off the right keep the text clear of the close button, which
            // starts 15 pixels from the bar's end.
            painter.drawText(bar.adjusted(2, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
    // The close glyph: a cross in the button's rectangle.
    painter.setPen(ToQColor(site_->ShowDockClientCaptions() ? clCaptionText : clBtnText));
    const QRect g = close.adjusted(2, 2, -2, -2);
    painter.drawLine(g.topLeft(), g.bottomRight());
    painter.drawLine(g.topRight(), g.bottomLeft());
    painter.restore();
}

bool TQombPanelDockManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (QWidget* client : Clients()) {
            if (CloseButtonRect(client).contains(p)) {
                // RemoveControl does not hide the client, so without this it would stay visible
                // over the zones of the others. The loop runs over a copy of the list and returns
                // right after the removal; the press is consumed and does not reach the panel's
                // own handler.
                client->hide();
                RemoveControl(client);
                return true;
            }
        }
        panel_->update();
    } else if (watched != panel_ && event->type() == QEvent::WindowTitleChange) {
        panel_->update();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kwo::ui
