/*
 * Shows the application's tooltips as balloons. An event filter on qApp catches each tooltip
 * request, keeps its text and position, and after a short timer has TCustomHint measure, place and
 * show the balloon. Painting uses the lines and pointer side stored by the last ActivateHint, so
 * that call must come before the widget is shown. At most one filter exists, reached through
 * Filter(), and it owns the balloon.
 */
#include "ui/views/VUDKDJHint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {

constexpr int kHidePause = 600000;
constexpr int kShowPause = 100;

// Approximates the GBK length without encoding the text: "A" counts 1 and "中" counts 2, so 54
// bytes hold 27 Chinese characters.
int Bytes(QChar c) {
    return c.unicode() < 0x80 ? 1 : 2;
}

// The application's tooltips become balloons while this filter is installed.
class BalloonHintFilter : public QObject {
  public:
    explicit BalloonHintFilter(bool alternative) : hint_(new TCustomHint(alternative)) {
        hideTimer_.setSingleShot(true);
        showTimer_.setSingleShot(true);
        connect(&hideTimer_, &QTimer::timeout, hint_, &QWidget::hide);
        connect(&showTimer_, &QTimer::timeout, this, [this] {
            // Checked again because a request with empty text may have arrived during the wait; it
            // hides the balloon but leaves this timer running.
            if (!pending_.isEmpty()) {
                hint_->ActivateHint(at_, pending_);
                hideTimer_.start(kHidePause);
            }
        });
    }
    // The balloon has no parent widget, so nothing else would delete it.
    ~BalloonHintFilter() override { delete hint_; }
    TCustomHint* Hint() const { return hint_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* w = qobject_cast<QWidget*>(watched);
            auto* help = static_cast<QHelpEvent*>(event);
            pending_ = w ? w->toolTip() : QString();
            at_ = help->globalPos();
            if (pending_.isEmpty())
                hint_->hide();
            else
                showTimer_.start(kShowPause);
            // Consuming the event keeps Qt's own tooltip from appearing as well.
            return true;
        }
        if (event->type() == QEvent::Leave)
            hint_->hide();
        return false;
    }

  private:
    TCustomHint* hint_;
    QTimer hideTimer_, showTimer_;
    QString pending_;
    QPoint at_;
};

// The QPointer turns null when the filter is deleted, so it also serves as the on/off state.
QPointer<BalloonHintFilter>& Filter() {
    static QPointer<BalloonHintFilter> filter;
    return filter;
}

}  // namespace

void TDrawHint::Measure(const QFont& font, const QString& text) {
    QFontMetrics fm(font);
    const int charW = fm.horizontalAdvance(QStringLiteral("中"));
    const int charH = fm.height();
    // A tenth of the height, rounded down: a height of 18 gives a gap of 1 and a line step of 19.
    const int gap = static_cast<int>(charH * 0.1);
    lineStep_ = charH + gap;
    lines_.clear();
    const bool separated = text.contains(QLatin1Char('\n'));
    int totalBytes = 0;
    for (const QString& piece : text.split(QLatin1Char('\n'))) {
        QString line;
        int bytes = 0;
        for (QChar c : piece) {
            totalBytes += Bytes(c);
            // The line is closed before the character that would overflow it: at 53 bytes a
            // Chinese character would make 55, so it starts the next line.
            if (bytes + Bytes(c) > kMaxChars) {
                lines_ << line;
                line.clear();
                bytes = 0;
            }
            line += c;
            bytes += Bytes(c);
        }
        // Added even when empty, so blank lines between two "\n" keep their place.
        lines_ << line;
    }
    if (separated) {
        width_ = 27 * charW;
        height_ = lineStep_ * static_cast<int>(lines_.size());
    } else if (totalBytes <= kMaxChars - 1) {
        width_ = fm.horizontalAdvance(text);
        height_ = charH;
    } else {
        width_ = 27 * charW + charW / 2;
        height_ = lineStep_ * static_cast<int>(lines_.size());
    }
}

TCustomHint::TCustomHint(bool alternativeColours)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      alternative_(alternativeColours) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Keeps the keyboard focus in the field being edited when the balloon appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TCustomHint::ActivateHint(const QPoint& at, const QString& text) {
    text_ = text;
    // What the balloon says, for a screen reader.
    setAccessibleName(text);
    QFont font = KitDefaultFont();
    font.setPixelSize(13);
    setFont(font);
    draw_.Measure(font, text);
    // The margins are 15 on each side of the text and 39 in height: 15 at the plain edge and 24 at
    // the edge with the pointer.
    const int w = draw_.Width() + 30, h = draw_.Height() + 39;
    // Puts the pointer's tip at the mouse: for w = 130 the left edge is at.x() - 64, and
    // paintEvent draws the tip at 2 + 54 + 8 = 64.
    QRect r(at.x() + 1 - w / 2, at.y(), w, h);
    pointerAtBottom_ = false;
    // A balloon that would pass the bottom of the usable screen area moves above the mouse. For a
    // point on no screen it stays below.
    if (QScreen* s = QGuiApplication::screenAt(at); s && r.bottom() > s->availableGeometry().bottom()) {
        r.moveTop(r.top() - h - 15);
        pointerAtBottom_ = true;
    }
    setGeometry(r);
    show();
    raise();
    // A balloon already visible with the same geometry would otherwise not repaint for a new text.
    update();
}

void TCustomHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor border = alternative_ ? ToQColor(11064001) : ToQColor(15262947);
    // Leaves room for the 9-pixel pointer, above the box or below it.
    QRectF body(2, pointerAtBottom_ ? 2 : 11, width() - 6, height() - (pointerAtBottom_ ? 15 : 13));
    QPainterPath path;
    path.addRoundedRect(body, 2, 2);
    const double a = body.left() + (body.width() - 16) / 2;
    QPolygonF pointer;
    if (pointerAtBottom_)
        pointer << QPointF(a, body.bottom()) << QPointF(a + 8, body.bottom() + 9)
                << QPointF(a + 16, body.bottom());
    else
        pointer << QPointF(a, body.top()) << QPointF(a + 8, body.top() - 9) << QPointF(a + 16, body.top());
    path.addPolygon(pointer);
    path.setFillRule(Qt::WindingFill);
    // Merges box and pointer into one outline, so no border line crosses the pointer's base.
    path = path.simplified();
    p.fillPath(path, Qt::white);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    p.setPen(ToQColor(alternative_ ? 7237230 : kKitFontColor));
    const int top = pointerAtBottom_ ? 15 : 24;
    for (int i = 0; i < draw_.Lines().size(); ++i)
        p.drawText(QRect(15, top + i * draw_.LineStep(), width() - 20, draw_.LineStep()),
                   Qt::AlignLeft | Qt::AlignTop, draw_.Lines()[i]);
}

void EnableBalloonHints(bool enable, bool alternativeColours) {
    auto& filter = Filter();
    // Enabling while already enabled changes nothing, not even the colours; to switch them,
    // disable first.
    if (enable && !filter) {
        filter = new BalloonHintFilter(alternativeColours);
        qApp->installEventFilter(filter);
    } else if (!enable && filter) {
        qApp->removeEventFilter(filter);
        delete filter;
    }
}

bool BalloonHintsEnabled() {
    return !Filter().isNull();
}

// The pointer is valid only until the hints are disabled, which deletes the balloon with its
// filter.
TCustomHint* CurrentBalloonHint() {
    return Filter() ? Filter()->Hint() : nullptr;
}

}  // namespace kwo::ui
