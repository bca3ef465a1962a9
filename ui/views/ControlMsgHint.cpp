#include "ui/views/ControlMsgHint.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

TControlMsgHint::TControlMsgHint(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

TControlMsgHint::~TControlMsgHint() {
    Watch(nullptr);
}

QFont TControlMsgHint::BalloonFont() const {
    QFont font = KitDefaultFont();
    font.setPixelSize(static_cast<int>(foneSize_));
    return font;
}

QString TControlMsgHint::TakeLine(QString& rest, int contentWidth) const {
    QFontMetrics fm(BalloonFont());
    QString line;
    while (!rest.isEmpty()) {
        // A surrogate pair is one character.
        int n = rest.size() > 1 && rest[0].isHighSurrogate() ? 2 : 1;
        QString candidate = line + rest.left(n);
        int width = fm.horizontalAdvance(candidate);
        if (width > contentWidth && !line.isEmpty())
            break;
        line = candidate;
        rest.remove(0, n);
        if (width >= contentWidth)
            break;
    }
    return line;
}

void TControlMsgHint::ShowAtRect(const QRect& anchor, const QString& text, bool above, uint16_t offsets) {
    msgText_ = text;
    anchor_ = anchor;
    gap_ = offsets >> 8;
    shift_ = offsets & 0xFF;
    above_ = above;
    balloonWidth_ = std::max(balloonWidth_, anchor.width());
    BuildBalloon();
    Place();
}

void TControlMsgHint::ShowForWindow(const QString& text, QWidget* control, bool above, uint16_t offsets) {
    Watch(control);
    QRect rect = control ? QRect(control->mapToGlobal(QPoint(0, 0)), control->size()) : QRect();
    ShowAtRect(rect, text, above, offsets);
}

void TControlMsgHint::BuildBalloon() {
    QFontMetrics fm(BalloonFont());
    const int contentWidth = balloonWidth_ - 2 * kHMargin;
    lineHeight_ = static_cast<int>(std::ceil(fm.height()));
    lines_.clear();
    QString rest = msgText_;
    while (!rest.isEmpty()) {
        QString line = TakeLine(rest, contentWidth);
        if (line.isEmpty())
            break;
        lines_ << line;
    }
    const int n = std::max<int>(1, static_cast<int>(lines_.size()));
    textHeight_ = n * lineHeight_ + 2 * kVMargin + (n - 1) * kLineGap;
    balloonHeight_ = kPointerHeight + textHeight_;

    QScreen* screen = QGuiApplication::screenAt(anchor_.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int screenBottom = screen ? screen->availableGeometry().bottom() + 1 : 1 << 20;
    // A message of a cell at the screen's right edge would run off it, unread: the balloon moves left
    // within the screen and its pointer stays under the anchor.
    left_ = anchor_.left() - shift_;
    if (screen) {
        const QRect area = screen->availableGeometry();
        left_ = std::max(area.left(), std::min(left_, area.right() + 1 - balloonWidth_));
    }
    pointerLeft_ = std::clamp(anchor_.left() - shift_ - left_ + kPointerLeft, kPointerLeft,
                              std::max(kPointerLeft, balloonWidth_ - kPointerLeft - kPointerWidth));
    if (above_)
        placement_ = 2;
    else
        placement_ = screenBottom < anchor_.bottom() + 1 + textHeight_ + kPointerHeight + gap_ ? 2 : 1;

    picture_ = QImage(balloonWidth_, balloonHeight_, QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    const int bodyTop = placement_ == 2 ? 0 : kPointerHeight;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, bodyTop, balloonWidth_, textHeight_), 6, 6);
    QPolygonF pointer;
    if (placement_ == 2) {
        const double base = textHeight_;
        pointer << QPointF(pointerLeft_, base - 0.5)
                << QPointF(pointerLeft_ + kPointerWidth / 2.0, base + kPointerHeight)
                << QPointF(pointerLeft_ + kPointerWidth, base - 0.5);
    } else {
        pointer << QPointF(pointerLeft_, kPointerHeight + 0.5)
                << QPointF(pointerLeft_ + kPointerWidth / 2.0, 0)
                << QPointF(pointerLeft_ + kPointerWidth, kPointerHeight + 0.5);
    }
    path.addPolygon(pointer);
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path.simplified(), ToQColor(bkColor_));
    p.setFont(BalloonFont());
    p.setPen(ToQColor(fontColor_));
    // Every line one line height and one gap below the one before.
    for (int i = 0; i < lines_.size(); ++i) {
        QRect r(kHMargin, bodyTop + kVMargin + i * (lineHeight_ + kLineGap), contentWidth,
                lineHeight_ + kLineGap);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, lines_[i]);
    }
    p.end();
    resize(balloonWidth_, balloonHeight_);
    update();
}

void TControlMsgHint::Place() {
    const int x = left_;
    const int y = placement_ == 2 ? anchor_.top() - balloonHeight_ - gap_ : anchor_.bottom() + 1 + gap_;
    move(x, y);
    show();
    raise();
}

void TControlMsgHint::Follow() {
    if (!control_ || !control_->isVisible()) {
        hide();
        return;
    }
    if (!control_->isEnabled())
        return;
    QRect rect(control_->mapToGlobal(QPoint(0, 0)), control_->size());
    if (rect == anchor_)
        return;
    anchor_ = rect;
    if (isVisible()) {
        BuildBalloon();
        Place();
    }
}

void TControlMsgHint::Watch(QWidget* control) {
    if (control_)
        control_->removeEventFilter(this);
    if (controlWindow_)
        controlWindow_->removeEventFilter(this);
    control_ = control;
    controlWindow_ = control ? control->window() : nullptr;
    if (control_)
        control_->installEventFilter(this);
    if (controlWindow_ && controlWindow_ != control_)
        controlWindow_->installEventFilter(this);
}

bool TControlMsgHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ || watched == controlWindow_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::EnabledChange:
                Follow();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TControlMsgHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture_);
}

bool TCustomedHint::SetType(THintType type) {
    if (type == type_)
        return false;
    type_ = type;
    rebuild_ = true;
    return true;
}

bool TCustomedHint::SetText(const QString& text) {
    if (text.compare(text_, Qt::CaseInsensitive) == 0)
        return false;
    const bool emptinessChanged = text_.isEmpty() != text.isEmpty();
    text_ = text;
    rebuild_ = true;
    if (text.isEmpty())
        Release();
    return emptinessChanged;
}

void TCustomedHint::Show(QWidget* control, bool above, uint16_t offsets) {
    if (type_ == THintType::htNull || text_.isEmpty())
        return;
    if (balloon_ && rebuild_) {
        balloon_->deleteLater();
        balloon_ = nullptr;
    }
    rebuild_ = false;
    if (!balloon_)
        balloon_ = new TControlMsgHint(control);
    balloon_->ShowForWindow(text_, control, above, offsets);
}

void TCustomedHint::Release() {
    if (balloon_) {
        balloon_->hide();
        balloon_->deleteLater();
        balloon_ = nullptr;
    }
}

}  // namespace kwo::ui
