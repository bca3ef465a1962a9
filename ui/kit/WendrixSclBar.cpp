/*
 * Lays out, paints and drives the scroll bar. A left press, and a paint outside a drag, first
 * recompute the layout, so the limit and position setters can store values and ask for a repaint.
 * A thumb drag turns this round: the pixels lead and the position follows. A press sets pressed_
 * and starts either a drag or the repeat timer, moves keep hover_ current, and the timer steps
 * only while the two agree. Setting a limit or the page size also enables or disables the widget,
 * and the resulting change event drives auto-hide.
 */
#include "ui/kit/WendrixSclBar.h"

#include "ui/kit/KitDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kwo::ui {

namespace {

// No point can hit this rectangle, since no x is both at least -1 and below -1. Its negative Left
// also makes DefaultDrawControl skip it.
constexpr TRect kNoRect{-1, -1, -1, -1};

// Under the default rounding mode lrint sends halves to the even neighbour: 40.5 becomes 40 and
// 41.5 becomes 42.
int RoundNearest(double v) {
    return static_cast<int>(std::lrint(v));
}

// Right and Bottom are exclusive, so neighbours never share a pixel: when the thumb ends at 50 and
// the space after it starts at 50, pixel 50 belongs to the space.
bool Contains(const TRect& r, QPoint p) {
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

// The thumb is left out because it drags instead of repeating. kNone is left out so that plain
// hovering, with nothing pressed, does not touch the timer.
bool RepeatsWhenHeld(int part) {
    return part == TWendrixScrollBar::kFirstButton || part == TWendrixScrollBar::kSecondButton ||
           part == TWendrixScrollBar::kSpaceBefore || part == TWendrixScrollBar::kSpaceAfter;
}

QString StateSuffix(TButtonState state) {
    switch (state) {
        case TButtonState::bsUp:
            return QStringLiteral("_HIGHLIGHT");
        case TButtonState::bsDown:
            return QStringLiteral("_DOWN");
        default:
            return QStringLiteral("_NORMAL");
    }
}

}  // namespace

TWendrixScrollBar::TWendrixScrollBar(QWidget* parent) : QWidget(parent) {
    // Without tracking Qt sends moves only while a button is held, and hover_ could not follow the
    // free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(10, 121);
    connect(&timer_, &QTimer::timeout, this, &TWendrixScrollBar::RepeatTick);
    UpdateGeometry();
}

TWendrixScrollBar::~TWendrixScrollBar() {
    timer_.stop();
    OnDrawControl = nullptr;
    // Drops every connection to this object's signals, including destroyed(), so no slot is called
    // from the rest of the destruction.
    disconnect(this, nullptr, nullptr, nullptr);
}

TRect TWendrixScrollBar::AxisRect(int from, int to) const {
    return Vertical() ? TRect{0, from, width(), to} : TRect{from, 0, to, height()};
}

// The number of steps that the thumb's travel stands for. With limits 0 to 100 a page of 20 gives
// 81; a page of 0 would give 101, which the cap brings down to 100.
int TWendrixScrollBar::Range() const {
    return std::min(max_, max_ - min_ - pageSize_ + 1);
}

// Works along the bar's axis and turns the results into rectangles with AxisRect. Example: length
// 121, buttons of 10, limits 0 to 100, page 0 and position 25. The track runs from 10 to 111, so
// trackLength_ is 101; the thumb is 20 long and can travel 81. The offset is 10 + round(81 * 0.25)
// = 30, which puts the thumb at 30 to 50, the space before it at 10 to 30 and the space after it
// at 50 to 111.
void TWendrixScrollBar::UpdateGeometry() {
    const int length = Vertical() ? height() : width();
    const int btn = barBtnSize_;
    // When the buttons would meet or overlap, each takes half the bar and no track is left: length
    // 16 with buttons of 10 splits at 8.
    const bool split = !(2 * btn < length);
    firstEnd_ = split ? length / 2 : btn;
    secondStart_ = split ? length / 2 : length - btn;
    first_ = AxisRect(0, firstEnd_);
    second_ = AxisRect(secondStart_, length);
    trackLength_ = secondStart_ - firstEnd_;
    const int range = Range();
    if (pageSize_ == 0) {
        thumbLength_ = 2 * btn;
    } else if (!isEnabled() || pageSize_ >= max_ - min_ + 1) {
        // Everything fits on one page or the bar is disabled. The thumb becomes an empty rectangle
        // that cannot be hit.
        thumbLength_ = 0;
    } else {
        const double ratio = max_ - min_ < 0 ? 0.0 : static_cast<double>(pageSize_) / (max_ - min_ + 1);
        // The thumb takes the page's share of the track but never less than two button lengths, so
        // it stays easy to grab. On a track of 101 with limits 0 to 100, a page of 50 gives 50
        // pixels, while a page of 5 gives 20 instead of 5.
        thumbLength_ = std::max(RoundNearest(trackLength_ * ratio), 2 * btn);
    }
    // SetPosition allows values up to max_, which can lie beyond the range when there is a page.
    // The cap holds the fraction at 1 and so keeps the thumb inside the track.
    const double f = range > 0 ? static_cast<double>(std::min(position_ - min_, range)) / range : 0.0;
    const int offset = firstEnd_ + RoundNearest((trackLength_ - thumbLength_) * f);
    thumbVisible_ = thumbLength_ + 2 * btn < length;
    if (thumbVisible_) {
        thumb_ = AxisRect(offset, offset + thumbLength_);
        before_ = AxisRect(firstEnd_, offset);
        after_ = AxisRect(offset + thumbLength_, secondStart_);
    } else {
        thumb_ = kNoRect;
        before_ = kNoRect;
        // With the thumb hidden, the space after it stands for the whole track; mousePressEvent
        // relies on this to ignore clicks there.
        after_ = split ? kNoRect : AxisRect(firstEnd_, secondStart_);
    }
    trackSpace_ = {before_.Left, before_.Top, after_.Right, after_.Bottom};
}

int TWendrixScrollBar::HitTest(QPoint p) const {
    if (Contains(first_, p))
        return kFirstButton;
    if (Contains(before_, p))
        return kSpaceBefore;
    if (Contains(thumb_, p))
        return kThumb;
    if (Contains(after_, p))
        return kSpaceAfter;
    if (Contains(second_, p))
        return kSecondButton;
    return kNone;
}

TButtonState TWendrixScrollBar::PartState(TDrawScrollBar type) const {
    using enum TButtonState;
    if (!isEnabled())
        return bsDisabled;
    switch (type) {
        case TDrawScrollBar::dsLeftBtn:
        case TDrawScrollBar::dsRightBtn: {
            const int part = type == TDrawScrollBar::dsLeftBtn ? kFirstButton : kSecondButton;
            // A held button looks pressed only while the pointer is over it. While any part is
            // held, the other button does not turn hot under the pointer.
            if (pressed_ == part && hover_ == part)
                return bsDown;
            if (pressed_ != kNone)
                return bsExclusive;
            return hover_ == part ? bsUp : bsExclusive;
        }
        case TDrawScrollBar::dsTrack:
            // The thumb stays down wherever the pointer goes, because a drag continues off the
            // part.
            if (pressed_ == kThumb)
                return bsDown;
            if (pressed_ != kNone)
                return bsExclusive;
            return hover_ == kThumb ? bsUp : bsExclusive;
        case TDrawScrollBar::dsSpace:
            if (pressed_ == kNone)
                return bsUp;
            if (pressed_ == kThumb || pressed_ == kSpaceBefore || pressed_ == kSpaceAfter)
                return bsDown;
            return bsExclusive;
        case TDrawScrollBar::dsSpaceLeft:
            return pressed_ == kSpaceBefore ? bsDown : bsExclusive;
        case TDrawScrollBar::dsSpaceRight:
            return pressed_ == kSpaceAfter ? bsDown : bsExclusive;
        default:
            return bsExclusive;
    }
}

void TWendrixScrollBar::SetPosition(int value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; SetParams can store limits in the wrong order.
    value = std::clamp(value, min_, std::max(min_, max_));
    if (value == position_)
        return;
    position_ = value;
    // A drag repaints from DragTo once it has moved the thumb, so no update is asked for here.
    if (!dragging_ && (window() == this || isVisible()))
        update();
    emit OnChange();
}

void TWendrixScrollBar::SetMax(int value) {
    value = std::max(value, min_);
    if (value == max_)
        return;
    max_ = value;
    if (pageSize_ <= 0) {
        if (position_ > max_)
            position_ = max_;
    } else if (position_ > max_ - pageSize_ + 1) {
        // Pulls the position back to the last full page, without OnChange. With a page of 20 and
        // position 90, lowering the maximum to 50 gives 31, so the page covers 31 to 50.
        position_ = max_ - pageSize_ + 1;
    }
    ApplyEnabledRule();
    update();
}

void TWendrixScrollBar::SetMin(int value) {
    value = std::min(value, max_);
    if (value == min_)
        return;
    min_ = value;
    if (position_ < min_)
        position_ = min_;
    ApplyEnabledRule();
    update();
}

void TWendrixScrollBar::SetPageSize(int value) {
    if (value < 0 || value == pageSize_)
        return;
    pageSize_ = value;
    ApplyEnabledRule();
    update();
}

void TWendrixScrollBar::SetLargeChange(int value) {
    largeChange_ = std::clamp(value, 1, 32767);
}
void TWendrixScrollBar::SetSmallChange(int value) {
    smallChange_ = std::clamp(value, 1, 32767);
}

void TWendrixScrollBar::SetBarBtnSize(int value) {
    if (value == barBtnSize_)
        return;
    barBtnSize_ = value;
    UpdateGeometry();
    update();
}

void TWendrixScrollBar::SetOwnerDraw(bool value) {
    if (value == ownerDraw_)
        return;
    ownerDraw_ = value;
    update();
}

void TWendrixScrollBar::SetAutoHide(bool value) {
    if (value == autoHide_)
        return;
    autoHide_ = value;
    ApplyAutoHide();
}

void TWendrixScrollBar::SetKind(TScrollBarKind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    UpdateGeometry();
    update();
}

void TWendrixScrollBar::ApplyEnabledRule() {
    // Disabled once the page covers the whole span: with limits 0 to 100 a page of 101 disables
    // the bar and a page of 100 does not. This overrides a caller's own setEnabled at the next
    // change of a limit or the page size.
    setEnabled(max_ - min_ >= pageSize_);
}

void TWendrixScrollBar::ApplyAutoHide() {
    // Looks at whether the bar itself was disabled, not at isEnabled(), which is also false when
    // only a parent is disabled. A disabled parent therefore does not count as a reason to hide
    // the bar.
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    if (autoHide_) {
        hiddenByAutoHide_ = !enabled;
        setVisible(enabled);
    } else if (hiddenByAutoHide_) {
        hiddenByAutoHide_ = false;
        setVisible(true);
    }
}

// Leaves the enabled state alone, unlike the single setters. The position is still fitted: limits
// 0 to 100 with a page of 20 turn 95 into 81.
void TWendrixScrollBar::SetParams(int min, int max, int pageSize, int position) {
    min_ = min;
    max_ = max;
    pageSize_ = pageSize;
    if (position < min)
        position_ = min;
    else
        position_ = pageSize != 0 ? std::min(position, max - pageSize + 1) : std::min(position, max);
    update();
}

void TWendrixScrollBar::ScrollStep(TScrollCode code, TScrollMode mode) {
    int delta = 0;
    if (code == TScrollCode::scLarge)
        delta = largeChange_;
    else if (code == TScrollCode::scSmall)
        delta = smallChange_;
    else
        return;
    if (mode == TScrollMode::smDec)
        delta = -delta;
    int next = std::max(position_ + delta, min_);
    next = std::min(next, max_ - pageSize_ + 1);
    // Needed for a page of 0, where the line above would allow max_ + 1.
    next = std::min(next, max_);
    if (next == position_)
        return;
    const int old = position_;
    SetPosition(next);
    // Reports the distance really moved, not the step asked for: from 98 with a step of 8, a
    // maximum of 100 and no page, it reports 2. OnChange has already run inside SetPosition.
    emit OnScroll(startChange_, code, mode, std::abs(position_ - old));
}

void TWendrixScrollBar::DoScroll(TScrollMode mode, bool startChange, int changeValue) {
    const int old = position_;
    const int target = mode == TScrollMode::smDec ? old - changeValue : old + changeValue;
    int next = std::max(target, min_);
    next = std::min(next, pageSize_ > 0 ? max_ - pageSize_ + 1 : max_);
    if (next == old)
        return;
    SetPosition(next);
    emit OnScroll(startChange, TScrollCode::scCustom, mode, std::abs(position_ - old));
}

void TWendrixScrollBar::StartRepeat(TScrollCode code, TScrollMode mode) {
    repeatCode_ = code;
    repeatMode_ = mode;
    startChange_ = true;
    const bool wasRunning = timer_.isActive();
    StopRepeat();
    if (wasRunning) {
        timer_.start(kRepeatInterval);
        return;
    }
    // StopRepeat has just cleared the flag. It is set again so that the immediate step is reported
    // as the start of a change, and cleared below so that the timer's steps are not.
    startChange_ = true;
    ScrollStep(code, mode);
    startChange_ = false;
    timer_.start(waitInterval_);
}

void TWendrixScrollBar::StopRepeat() {
    timer_.stop();
    startChange_ = false;
}

// After a track click the thumb pages towards the pointer. Once it arrives there, the hit test
// returns kThumb, pressed_ and hover_ differ, and the stepping pauses although the timer still
// runs.
void TWendrixScrollBar::RepeatTick() {
    if (pressed_ == kSpaceBefore || pressed_ == kSpaceAfter) {
        // The thumb may have moved under the mouse.
        UpdateGeometry();
        hover_ = HitTest(lastMouse_);
    }
    if (pressed_ != kNone && pressed_ == hover_)
        ScrollStep(repeatCode_, repeatMode_);
    // The first tick ends the long wait; from here on the ticks come at the short interval.
    if (timer_.interval() == waitInterval_)
        timer_.setInterval(kRepeatInterval);
}

// |c| is the wanted start of the thumb, held between the buttons. With a track from 10 to 111, a
// thumb of 20 and a range of 100, a |c| of 200 becomes 91 and gives 100 * 81 / 81 = 100, while 50
// gives 100 * 40 / 81, rounded to 49.
void TWendrixScrollBar::DragTo(int c) {
    const int start =
        c <= firstEnd_ ? firstEnd_ : (c + thumbLength_ < secondStart_ ? c : secondStart_ - thumbLength_);
    // The parts are set from the pixel position, not through UpdateGeometry, so the thumb follows
    // the pointer smoothly instead of jumping from one position to the next.
    thumb_ = AxisRect(start, start + thumbLength_);
    before_ = AxisRect(firstEnd_, start);
    after_ = AxisRect(start + thumbLength_, secondStart_);
    trackSpace_ = {before_.Left, before_.Top, after_.Right, after_.Bottom};
    const int value = trackLength_ == thumbLength_
                          ? 0
                          : min_ + RoundNearest(static_cast<double>(Range()) * (start - firstEnd_) /
                                                (trackLength_ - thumbLength_));
    if (value != position_) {
        const int old = position_;
        SetPosition(value);
        emit OnScroll(startChange_, TScrollCode::scTrackMove,
                      value < old ? TScrollMode::smDec : TScrollMode::smAdd, std::abs(value - old));
        startChange_ = false;
    }
    // Needed even when the position is unchanged, since the thumb may have moved by a few pixels
    // within one step.
    update();
}

void TWendrixScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Must come before startChange_ is set, because StopRepeat clears that flag.
        StopRepeat();
        startChange_ = true;
        UpdateGeometry();
        const QPoint p = event->position().toPoint();
        lastMouse_ = p;
        pressed_ = HitTest(p);
        hover_ = pressed_;
        // Without a visible thumb there is nothing to page, so the click counts as no press.
        if (pressed_ == kSpaceAfter && !thumbVisible_)
            pressed_ = kNone;
        switch (pressed_) {
            case kFirstButton:
                StartRepeat(TScrollCode::scSmall, TScrollMode::smDec);
                break;
            case kSecondButton:
                StartRepeat(TScrollCode::scSmall, TScrollMode::smAdd);
                break;
            case kSpaceBefore:
                StartRepeat(TScrollCode::scLarge, TScrollMode::smDec);
                break;
            case kSpaceAfter:
                StartRepeat(TScrollCode::scLarge, TScrollMode::smAdd);
                break;
            case kThumb:
                dragging_ = true;
                dragStart_ = Along(p);
                thumbStart_ = Vertical() ? thumb_.Top : thumb_.Left;
                break;
            default:
                break;
        }
        if (pressed_ != kNone)
            update();
    }
    QWidget::mousePressEvent(event);
}

void TWendrixScrollBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const int part = HitTest(p);
    if (part != hover_) {
        // Compares the old hover_, so it must run before hover_ is replaced. Sliding off a held
        // part stops the timer but keeps pressed_; sliding back restarts it at the short interval
        // without the first wait.
        const bool leftPressed = hover_ == pressed_ && RepeatsWhenHeld(pressed_);
        const bool enteredPressed = part == pressed_ && RepeatsWhenHeld(pressed_);
        hover_ = part;
        if (leftPressed)
            StopRepeat();
        else if (enteredPressed)
            timer_.start(kRepeatInterval);
        update();
    }
    if (pressed_ == kThumb) {
        dragging_ = true;
        // Keeps the grabbed spot under the pointer: a press at 35 on a thumb that starts at 30,
        // moved to 45, asks for a start of 45 + 30 - 35 = 40.
        DragTo(Along(p) + thumbStart_ - dragStart_);
    } else {
        lastMouse_ = p;
    }
    QWidget::mouseMoveEvent(event);
}

void TWendrixScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        StopRepeat();
        dragging_ = false;
        startChange_ = false;
        pressed_ = kNone;
        // Snaps the thumb from its dragged pixel to the place that matches position_, before the
        // hit test uses it.
        UpdateGeometry();
        hover_ = HitTest(event->position().toPoint());
        QWidget::mouseReleaseEvent(event);
        emit OnLastChange();
        update();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TWendrixScrollBar::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    mouseIn_ = true;
    emit OnMouseEnter();
    update();
}

void TWendrixScrollBar::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    mouseIn_ = false;
    if (hover_ == pressed_ && RepeatsWhenHeld(pressed_))
        StopRepeat();
    hover_ = kNone;
    emit OnMouseLeave();
    update();
}

void TWendrixScrollBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    // Drops the press and hover, so that a held button does not go on scrolling a disabled bar.
    if (!isEnabled()) {
        pressed_ = kNone;
        hover_ = kNone;
        StopRepeat();
    }
    ApplyAutoHide();
    // The thumb's length depends on the enabled state, so the layout is stale after the change.
    UpdateGeometry();
    emit OnEnabledChange();
}

void TWendrixScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!dragging_)
        UpdateGeometry();
}

void TWendrixScrollBar::DrawPart(QPainter& canvas, TDrawScrollBar type, const TRect& rect, TButtonState state,
                                 bool mouseIn) {
    if (ownerDraw_ && OnDrawControl)
        OnDrawControl(canvas, kind_, type, rect, state, mouseIn);
    else
        DefaultDrawControl(canvas, kind_, type, rect, state, mouseIn);
}

void TWendrixScrollBar::paintEvent(QPaintEvent*) {
    if (!dragging_)
        UpdateGeometry();
    // The pointer may leave the bar during a drag, yet the bar keeps its mouse-in look.
    const bool mouseIn = mouseIn_ || dragging_;
    // Starts fully transparent, so whatever no part paints lets the parent show through. The inner
    // block ends the painter before the image is drawn.
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    {
        QPainter p(&buffer);
        using enum TDrawScrollBar;
        DrawPart(p, dsBackground, TRect{0, 0, width(), height()}, TButtonState::bsExclusive, mouseIn);
        DrawPart(p, dsSpace, trackSpace_, PartState(dsSpace), mouseIn);
        DrawPart(p, dsTrack, thumb_, PartState(dsTrack), mouseIn);
        DrawPart(p, dsLeftBtn, first_, PartState(dsLeftBtn), mouseIn);
        DrawPart(p, dsRightBtn, second_, PartState(dsRightBtn), mouseIn);
        DrawPart(p, dsSpaceLeft, before_, PartState(dsSpaceLeft), mouseIn);
        DrawPart(p, dsSpaceRight, after_, PartState(dsSpaceRight), mouseIn);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void TWendrixScrollBar::DefaultDrawControl(QPainter& canvas, TScrollBarKind kind, TDrawScrollBar type,
                                           const TRect& rect, TButtonState state, bool /*mouseIn*/) {
    using enum TDrawScrollBar;
    const bool vertical = kind == TScrollBarKind::sbVertical;
    const int btn = barBtnSize_;
    if (type == dsBackground) {
        const TRect inner = vertical ? TRect{rect.Left, rect.Top + btn, rect.Right, rect.Bottom - btn}
                                     : TRect{rect.Left + btn, rect.Top, rect.Right - btn, rect.Bottom};
        DrawThreeSlice(canvas, LoadKitPicture(vertical ? "SCROLLBAR_BKG" : "SCROLLBAR_HORZ_BKG"), inner,
                       vertical);
        return;
    }
    // Comes after the background, so a disabled bar still shows its track but no buttons or thumb.
    if (state == TButtonState::bsDisabled || rect.IsEmpty() || rect.Left < 0)
        return;
    QString base;
    switch (type) {
        case dsLeftBtn:
            base = vertical ? "SCROLLBAR_ARROWUP" : "SCROLLBAR_ARROWLEFT";
            break;
        case dsRightBtn:
            base = vertical ? "SCROLLBAR_ARROWDOWN" : "SCROLLBAR_ARROWRIGHT";
            break;
        case dsTrack:
            base = vertical ? "SCROLLBAR_BAR" : "SCROLLBAR_HORZBAR";
            break;
        default:
            return;  // the spaces have no pictures of their own
    }
    auto draw = [&](const QString& suffix) {
        const QImage picture = LoadKitPicture(base + suffix);
        if (type == dsTrack)
            DrawThreeSlice(canvas, picture, rect, vertical);
        else
            canvas.drawImage(rect.Left, rect.Top, picture);
    };
    // A vertical bar paints the normal picture first and lays the hot or pressed one over it, so
    // transparent pixels there show the normal look. A horizontal bar paints only the picture of
    // its state.
    if (vertical)
        draw(QStringLiteral("_NORMAL"));
    if (!vertical || state != TButtonState::bsExclusive)
        draw(StateSuffix(state));
}

}  // namespace kwo::ui
