/*
 * Scrolls a panel by moving its child widgets. Each bar object holds a position and a range for
 * one axis; a new position, from the QScrollBar or from code, goes through SetPosition, which
 * clamps it and has the panel shift the children by the difference. With auto scroll on, moved,
 * resized, shown, hidden, added or removed children lead through ContentChanged to a new range,
 * and Update then shows or hides the bar and clamps the position again. The flags syncing_,
 * scrolling_ and updating_ and the counter resizing_ keep these steps from setting each other off.
 */
#include "ui/views/QombScrollPanel.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QStyle>

#include <thread>

namespace kwo::ui {

TQombScrollBar::TQombScrollBar(TQombScrollPanel& panel, Qt::Orientation kind)
    : panel_(panel), kind_(kind), bar_(new QScrollBar(kind, &panel)) {
    bar_->hide();
    bar_->setTracking(tracking_);
    bar_->setFocusPolicy(Qt::NoFocus);
    // Arrow and page clicks arrive here too, with the value QScrollBar has already worked out, and
    // are handled as a final position; only a held slider counts as tracking. Values the code sets
    // itself are skipped through syncing_.
    QObject::connect(bar_, &QScrollBar::valueChanged, &panel, [this](int value) {
        if (!syncing_)
            Scroll(bar_->isSliderDown() ? TScrollRequest::ThumbTrack : TScrollRequest::ThumbPosition, value);
    });
    QObject::connect(bar_, &QScrollBar::sliderReleased, &panel,
                     [this] { Scroll(TScrollRequest::ThumbPosition, bar_->sliderPosition()); });
}

void TQombScrollBar::SetPosition(int value) {
    value = std::clamp(value, 0, scrollRange_);
    if (value != position_) {
        // Moving from 30 to 50 gives -20, so the children go up or left by 20. The new position is
        // stored before they move, so OnScrolled already finds it in place.
        const int delta = position_ - value;
        position_ = value;
        if (kind_ == Qt::Horizontal)
            panel_.ScrollBy(delta, 0);
        else
            panel_.ScrollBy(0, delta);
    }
    if (bar_ && bar_->value() != position_) {
        syncing_ = true;
        bar_->setValue(position_);
        syncing_ = false;
    }
}

void TQombScrollBar::SetRange(int value) {
    autoScroll_ = false;
    range_ = std::max(0, value);
    Update();
}

void TQombScrollBar::SetAutoScroll(bool on) {
    autoScroll_ = on;
    if (on)
        CalcAutoRange();
    Update();
}

void TQombScrollBar::SetVisible(bool on) {
    visible_ = on;
    Update();
}

void TQombScrollBar::SetTracking(bool on) {
    tracking_ = on;
    bar_->setTracking(on);
}

void TQombScrollBar::SetButtonSize(int value) {
    buttonSize_ = std::max(0, value);
    updateNeeded_ = true;
    Update();
}

void TQombScrollBar::SetSize(int value) {
    size_ = std::max(0, value);
    updateNeeded_ = true;
    Update();
}

void TQombScrollBar::SetThumbSize(int value) {
    thumbSize_ = std::max(0, value);
    updateNeeded_ = true;
    Update();
}

void TQombScrollBar::SetStyle(TScrollBarStyle style) {
    style_ = style;
    updateNeeded_ = true;
    Update();
}

void TQombScrollBar::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    updateNeeded_ = true;
    Update();
}

void TQombScrollBar::SetParentColor(bool on) {
    if (!on) {
        parentColor_ = false;
        return;
    }
    if (color_ == kDefaultColor) {
        parentColor_ = true;
        return;
    }
    SetColor(kDefaultColor);
}

void TQombScrollBar::Assign(const TQombScrollBar& other) {
    visible_ = other.visible_;
    increment_ = other.increment_;
    Update();
    SetPosition(other.position_);
}

int TQombScrollBar::Thickness() const {
    return size_ > 0 ? size_ : panel_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &panel_);
}

// The extent the content is seen in along this axis. With separate it is the current one;
// otherwise the other bar is taken as shown (assume) or as hidden. For a panel 300 wide with a
// vertical bar of 16, the horizontal bar gets 284 with assume and 300 without, whether the
// vertical bar is shown now or not.
int TQombScrollBar::ControlSize(bool separate, bool assume) const {
    const bool vertical = kind_ == Qt::Vertical;
    const int size = vertical ? panel_.ClientHeight() : panel_.ClientWidth();
    if (separate)
        return size;
    const TQombScrollBar& other = vertical ? *panel_.horz_ : *panel_.vert_;
    if (assume && !other.Shown())
        return size - other.Thickness();
    if (!assume && other.Shown())
        return size + other.Thickness();
    return size;
}

void TQombScrollBar::CalcAutoRange() {
    if (!autoScroll_ || !panel_.autoScroll_ || panel_.resizing_ > 0)
        return;
    int range = 0;
    for (QWidget* child : panel_.ContentControls()) {
        if (!child->isVisibleTo(&panel_))
            continue;
        // Child positions are already shifted by the scrolling, so position_ is added back: at
        // position 40 a child at y 100 with height 50 ends at 190 in the unscrolled content.
        const QRect g = child->geometry();
        range = std::max(
            range, kind_ == Qt::Horizontal ? position_ + g.x() + g.width() : position_ + g.y() + g.height());
    }
    range_ = std::max(0, range + margin_);
    Update();
}

void TQombScrollBar::ApplyLook() {
    if (!updateNeeded_)
        return;
    QPalette p = bar_->palette();
    p.setColor(QPalette::Window, ToQColor(color_));
    p.setColor(QPalette::Base, ToQColor(color_));
    bar_->setPalette(p);
    updateNeeded_ = false;
}

void TQombScrollBar::Update(bool separate, bool assume) {
    // An invisible bar has no scroll range, so the SetPosition below brings its content back to 0.
    // With a range of 500 and 300 in view the scroll range is 200, and a position of 250 would be
    // cut to 200.
    scrollRange_ = visible_ ? std::max(range_ - ControlSize(separate, assume), 0) : 0;
    ApplyLook();
    const bool show = scrollRange_ > 0;
    // QScrollBar may change its value to fit the new range and report it; the flag keeps that from
    // being handled as a scroll by the user.
    syncing_ = true;
    bar_->setRange(0, scrollRange_);
    bar_->setPageStep(std::max(1, ControlSize(separate, assume)));
    bar_->setSingleStep(increment_);
    syncing_ = false;
    if (show != shown_) {
        shown_ = show;
        panel_.PlaceBars();
    }
    SetPosition(position_);
    pageIncrement_ = ControlSize(true, false) * 9 / 10;
    if (smooth_)
        increment_ = std::max(1, pageIncrement_ / 10);
}

void TQombScrollBar::StepSmoothly(int distance, int parts) {
    // The parts one after another, repainted between, at least Delay milliseconds apart; the rest last.
    const int part = distance / parts;
    // Division drops the remainder, so 27 in 4 parts gives four steps of 6 and a last one of 3,
    // while 3 in 4 parts gives the single step of 3. The sleep holds up the calling thread, so the
    // call returns only after the last step.
    const int rest = distance - part * parts;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i <= parts; ++i) {
        const int step = i < parts ? part : rest;
        if (step == 0)
            continue;
        if (i > 0 && clock.elapsed() < delay_)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay_ - clock.elapsed()));
        clock.restart();
        SetPosition(position_ + step);
        panel_.repaint();
    }
}

void TQombScrollBar::Scroll(TScrollRequest request, int thumb) {
    if (!visible_)
        return;
    const int page = ControlSize(true, false);
    switch (request) {
        case TScrollRequest::LineUp:
        case TScrollRequest::LineDown: {
            const int d = request == TScrollRequest::LineUp ? -increment_ : increment_;
            if (smooth_)
                StepSmoothly(d, 4);
            else
                SetPosition(position_ + d);
            break;
        }
        case TScrollRequest::PageUp:
        case TScrollRequest::PageDown: {
            if (smooth_)
                StepSmoothly(request == TScrollRequest::PageUp ? -pageIncrement_ : pageIncrement_, 12);
            else
                SetPosition(position_ + (request == TScrollRequest::PageUp ? -page : page));
            break;
        }
        case TScrollRequest::ThumbTrack:
            if (!tracking_) {
                // The bar shows where it was until the thumb is let go.
                break;
            }
            [[fallthrough]];
        case TScrollRequest::ThumbPosition:
            SetPosition(thumb);
            break;
        case TScrollRequest::Top:
            SetPosition(0);
            break;
        case TScrollRequest::Bottom:
            SetPosition(scrollRange_);
            break;
    }
}

TQombScrollPanel::TQombScrollPanel(QWidget* parent) : TQombPanel(parent) {
    // Made in the body, not the initialiser list: each bar's widget joins the panel as a child, and the
    // panel's child handling reads both bars, which must be null, not yet unmade, until both exist.
    horz_ = std::make_unique<TQombScrollBar>(*this, Qt::Horizontal);
    vert_ = std::make_unique<TQombScrollBar>(*this, Qt::Vertical);
    UpdateScrollBars();
}

TQombScrollPanel::~TQombScrollPanel() {
    // A child removed from here on still reaches ContentChanged, which this flag makes return
    // before it uses the bars.
    updating_ = true;
}

QList<QWidget*> TQombScrollPanel::ContentControls() const {
    QList<QWidget*> controls;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && (!horz_ || w != horz_->Bar()) && (!vert_ || w != vert_->Bar()))
            controls.push_back(w);
    }
    return controls;
}

int TQombScrollPanel::ClientWidth() const {
    return width() - (vert_ && vert_->Shown() ? vert_->Thickness() : 0);
}

int TQombScrollPanel::ClientHeight() const {
    return height() - (horz_ && horz_->Shown() ? horz_->Thickness() : 0);
}

void TQombScrollPanel::SetAutoScroll(bool on) {
    autoScroll_ = on;
    if (on) {
        horz_->autoScroll_ = vert_->autoScroll_ = true;
        horz_->CalcAutoRange();
        vert_->CalcAutoRange();
    } else {
        horz_->SetRange(0);
        vert_->SetRange(0);
    }
}

void TQombScrollPanel::UpdateScrollBars() {
    if (updating_ || !horz_ || !vert_)
        return;
    updating_ = true;
    for (TQombScrollBar* bar : {horz_.get(), vert_.get()}) {
        bar->autoScroll_ = autoScroll_;
        if (autoScroll_)
            bar->CalcAutoRange();
        bar->Update();
    }
    updating_ = false;
}

void TQombScrollPanel::PlaceBars() {
    // A hidden bar counts as 0 thick, so the other runs the full length; with both shown, each
    // stops short of the corner.
    const int h = horz_ && horz_->Shown() ? horz_->Thickness() : 0;
    const int v = vert_ && vert_->Shown() ? vert_->Thickness() : 0;
    if (horz_) {
        horz_->Bar()->setGeometry(0, height() - h, width() - v, h);
        horz_->Bar()->setVisible(horz_->Shown());
        horz_->Bar()->raise();
    }
    if (vert_) {
        vert_->Bar()->setGeometry(width() - v, 0, v, height() - h);
        vert_->Bar()->setVisible(vert_->Shown());
        vert_->Bar()->raise();
    }
}

void TQombScrollPanel::ScrollBy(int dx, int dy) {
    // Each move sends a Move event through the event filter; the flag keeps ranges from being
    // computed while some children are shifted and others are not.
    scrolling_ = true;
    for (QWidget* child : ContentControls())
        child->move(child->pos() + QPoint(dx, dy));
    scrolling_ = false;
    if (OnScrolled)
        OnScrolled(dx, dy);
}

void TQombScrollPanel::ScrollInView(QWidget* control) {
    if (!control || !isAncestorOf(control))
        return;
    QRect r(control->mapTo(this, QPoint(0, 0)), control->size());
    r.adjust(-horz_->Margin(), -vert_->Margin(), horz_->Margin(), vert_->Margin());
    auto bring = [](TQombScrollBar& bar, int low, int extent, int client) {
        int high = low + extent;
        if (low < 0) {
            bar.SetPosition(bar.Position() + low);
        } else if (high > client) {
            // A control larger than the view is aligned by its start: with low 20, extent 300 and
            // client 200, high becomes 220 and the position grows by 20. One that fits is moved
            // just far enough: low 180 and extent 50 give a step of 30.
            if (extent > client)
                high = low + client;
            bar.SetPosition(bar.Position() + high - client);
        }
    };
    bring(*horz_, r.left(), r.width(), ClientWidth());
    bring(*vert_, r.top(), r.height(), ClientHeight());
}

void TQombScrollPanel::ContentChanged() {
    if (scrolling_ || updating_ || resizing_ > 0 || !autoScroll_)
        return;
    updating_ = true;
    horz_->CalcAutoRange();
    vert_->CalcAutoRange();
    updating_ = false;
}

void TQombScrollPanel::resizeEvent(QResizeEvent* event) {
    // While the counter is above 0, CalcAutoRange and ContentChanged return at once, so children
    // moved by the base class or by Resizing do not cause a calculation each; one follows below.
    ++resizing_;
    TQombPanel::resizeEvent(event);
    Resizing(windowState());
    --resizing_;
    PlaceBars();
    if (updating_)
        return;
    updating_ = true;
    horz_->CalcAutoRange();
    vert_->CalcAutoRange();
    // CalcAutoRange does nothing for a bar with a fixed range, yet its scroll range depends on the
    // new size, so Update runs here as well.
    if (horz_->Visible() || vert_->Visible()) {
        horz_->Update();
        vert_->Update();
    }
    updating_ = false;
}

void TQombScrollPanel::showEvent(QShowEvent* event) {
    TQombPanel::showEvent(event);
    UpdateScrollBars();
}

void TQombScrollPanel::childEvent(QChildEvent* event) {
    TQombPanel::childEvent(event);
    auto* w = qobject_cast<QWidget*>(event->child());
    if (event->added() && w)
        w->installEventFilter(this);
    // On removal the child may be partly destroyed and no longer cast to a widget, so w is not
    // asked for.
    if ((event->added() || event->removed()) && horz_ && vert_)
        ContentChanged();
}

bool TQombScrollPanel::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // A child that has moved to another parent still carries this filter, so its parent is
            // checked; the bars are left out because placing them would otherwise count as a
            // change of content.
            if (object->parent() == this && (!horz_ || object != horz_->Bar()) &&
                (!vert_ || object != vert_->Bar()))
                ContentChanged();
            break;
        default:
            break;
    }
    return TQombPanel::eventFilter(object, event);
}

}  // namespace kwo::ui
