/*
 * Implements a panel that paints its own background, two-part border, grid, caption and dock
 * frames. Setters store a value and request a repaint; those that alter the border's thickness go
 * through BorderChanged, which also moves the contents rectangle that paintEvent and child layouts
 * work in. A panel can take its colour from its parent, so a colour change is passed down to the
 * child panels that follow it. An optional frame controller pushes shared border and colour
 * settings through the same setters. Disabling the panel disables each direct child and remembers
 * its state for the next enabling.
 */
#include "ui/views/QombPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "ui/kit/GdiCanvas.h"
#include "ui/views/QombPanelDockManager.h"

namespace kwo::ui {

// Marks the last pixel of each whole cell: a width of 20 with xSize 8 gives 2 columns, at offsets
// 7 and 15, and the remaining 4 pixels get no mark. A size of 0 drops that direction's lines, and
// in the dots style the whole grid, since a dot needs both a column and a row.
void DrawQombGrid(GdiCanvas& canvas, const TRect& rect, TQombGridStyle style, TColor color, uint16_t xSize,
                  uint16_t ySize) {
    const int columns = xSize ? RectWidth(rect) / xSize : 0;
    const int rows = ySize ? RectHeight(rect) / ySize : 0;
    if (style == TQombGridStyle::gsDots) {
        for (int i = 1; i <= columns; ++i)
            for (int j = 1; j <= rows; ++j)
                canvas.SetPixel(rect.Left + i * xSize - 1, rect.Top + j * ySize - 1, color);
        return;
    }
    const bool dotted = style == TQombGridStyle::gsDottedLines;
    canvas.SetPenColor(color);
    for (int i = 1; i <= columns; ++i) {
        const int x = rect.Left + i * xSize - 1;
        if (dotted) {
            // Every second pixel from Top + 1 is set, which gives the dotted look without a pen
            // style.
            for (int y = rect.Top + 1; y < rect.Bottom; y += 2)
                canvas.SetPixel(x, y, color);
        } else {
            canvas.MoveTo(x, rect.Top);
            canvas.LineTo(x, rect.Bottom);
        }
    }
    for (int j = 1; j <= rows; ++j) {
        const int y = rect.Top + j * ySize - 1;
        if (dotted) {
            for (int x = rect.Left + 1; x < rect.Right; x += 2)
                canvas.SetPixel(x, y, color);
        } else {
            canvas.MoveTo(rect.Left, y);
            canvas.LineTo(rect.Right, y);
        }
    }
}

TQombPanel::TQombPanel(QWidget* parent) : QWidget(parent) {
    border_.flatColorAdjustment = 30;
    // Gives the contents margins their first value from the default border, before any setter
    // runs.
    BorderChanged();
}

TQombPanel::~TQombPanel() {
    // The controller must not keep a pointer to a destroyed panel.
    if (frameController_)
        frameController_->RemoveControl(this);
}

void TQombPanel::SetFrameController(TQombFrameController* controller) {
    if (controller == frameController_)
        return;
    if (frameController_)
        frameController_->RemoveControl(this);
    // Stored after leaving the old controller and before joining the new one, so an
    // ApplyFrameSettings call made while joining would already read the new controller.
    frameController_ = controller;
    if (controller)
        controller->AddControl(this);
}

void TQombPanel::ApplyFrameSettings() {
    if (!frameController_)
        return;
    if (frameController_->FrameVisible()) {
        CustomFramingChanged();
        return;
    }
    // What the controller would set by name on any control with a colour.
    SetParentColor(frameController_->ParentColor());
    // SetColor switches parentColor_ off, so it may run only when the controller does not ask for
    // the parent's colour.
    if (!frameController_->ParentColor())
        SetColor(frameController_->Color());
}

void TQombPanel::CustomFramingChanged() {
    if (!frameController_ || !frameController_->FrameVisible())
        return;
    const TQombFrameController& c = *frameController_;
    SetBorderOuter(c.FrameStyle());
    SetBorderSides(c.FrameSides());
    SetFlatColor(c.FrameColor(), 0);
    // The order matters. SetColor clears parentColor_, so SetParentColor has to follow it, and the
    // highlight and shadow come last because Color() gives the resolved colour only after both.
    SetColor(c.Color());
    SetParentColor(c.ParentColor());
    SetBorderHighlight(LightenColor(Color(), 100));
    SetBorderShadow(DarkenColor(Color(), 50));
    update();
}

void TQombPanel::SetBorderHighlight(TColor color) {
    if (color == border_.highlight)
        return;
    border_.highlight = color;
    update();
}

void TQombPanel::SetBorderShadow(TColor color) {
    if (color == border_.shadow)
        return;
    border_.shadow = color;
    update();
}

void TQombPanel::SetBevelWidth(int width) {
    // Widths below 1 become 1, before the comparison, so asking for 0 when the width is already 1
    // changes nothing.
    width = std::max(width, 1);
    if (width == border_.bevelWidth)
        return;
    border_.bevelWidth = width;
    BorderChanged();
}

void TQombPanel::SetFullRepaint(bool on) {
    if (on == fullRepaint_)
        return;
    fullRepaint_ = on;
    // Otherwise Qt repaints the whole panel on every size change by itself.
    setAttribute(Qt::WA_StaticContents, !on);
}

void TQombPanel::SetLocked(bool on) {
    locked_ = on;
}

void TQombPanel::SetGradientDirection(TGradientDirection direction) {
    if (direction == gradientDirection_)
        return;
    gradientDirection_ = direction;
    update();
}

void TQombPanel::SetThemeAware(bool on) {
    if (on == themeAware_)
        return;
    themeAware_ = on;
    update();
}

void TQombPanel::enterEvent(QEnterEvent* event) {
    emit OnMouseEnter();
    QWidget::enterEvent(event);
}

void TQombPanel::leaveEvent(QEvent* event) {
    emit OnMouseLeave();
    QWidget::leaveEvent(event);
}

void TQombPanel::SetShowGrid(bool on) {
    if (on == showGrid_)
        return;
    showGrid_ = on;
    update();
}

void TQombPanel::SetGridColor(TColor color) {
    if (color == gridColor_)
        return;
    gridColor_ = color;
    update();
}

void TQombPanel::SetGridStyle(TQombGridStyle style) {
    if (style == gridStyle_)
        return;
    gridStyle_ = style;
    update();
}

void TQombPanel::SetGridXSize(uint16_t size) {
    if (size == gridXSize_)
        return;
    gridXSize_ = size;
    update();
}

void TQombPanel::SetGridYSize(uint16_t size) {
    if (size == gridYSize_)
        return;
    gridYSize_ = size;
    update();
}

// Keeps the docked edge in place when the size changes, overriding the position passed in. For
// alBottom at y 100 with height 50, a new height of 80 gives top 100 + 50 - 80 = 70, so the bottom
// edge stays at 150. alRight does the same with the right edge.
void TQombPanel::SetBounds(const QRect& bounds) {
    QRect r = bounds;
    if (align_ == TAlign::alBottom && r.height() != height())
        r.moveTop(y() + height() - r.height());
    if (align_ == TAlign::alRight && r.width() != width())
        r.moveLeft(x() + width() - r.width());
    setGeometry(r);
}

void TQombPanel::SetDockSite(bool on) {
    if (on == dockSite_)
        return;
    dockSite_ = on;
    // The manager is created once both dockSite_ and useDockManager_ are on, whichever comes last;
    // SetUseDockManager has the matching half. Switching either off keeps the manager and its
    // clients.
    if (on && useDockManager_ && !dockManager_)
        dockManager_ = new TQombPanelDockManager(this);
    update();
}

void TQombPanel::SetUseDockManager(bool on) {
    if (on == useDockManager_)
        return;
    useDockManager_ = on;
    if (on && dockSite_ && !dockManager_)
        dockManager_ = new TQombPanelDockManager(this);
}

void TQombPanel::SetShowDockClientCaptions(bool on) {
    if (on == showDockClientCaptions_)
        return;
    showDockClientCaptions_ = on;
    update();
}

bool TQombPanel::ManualDock(QWidget* client, const QRect& dockRect) {
    // Returns false without touching the client unless the panel is a dock site with a manager.
    // Undock asks only for the manager, so clients can still be taken out after the dock site is
    // switched off.
    if (!dockSite_ || !dockManager_ || !client)
        return false;
    dockManager_->InsertControl(client, dockRect);
    return true;
}

void TQombPanel::Undock(QWidget* client) {
    if (dockManager_)
        dockManager_->RemoveControl(client);
}

void TQombPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize old = event->oldSize();
    // The old size is invalid on the first resize, when there is no earlier border to repaint.
    if (!fullRepaint_ && old.isValid()) {
        if (!caption_.isEmpty()) {
            // The caption is wrapped and aligned within the contents rectangle, so any size change
            // can move all of it.
            update();
        } else {
            // The border moved: repaint where it was (now inside) and where it is now.
            const QMargins m = BorderMargins();
            const QSize now = event->size();
            if (now.width() != old.width()) {
                // Going from width 100 to 120 with a right margin of 2, from is 100 - 2 - 1 = 97
                // and the strip covers columns 97 to 119: the old border, now inside, and the new
                // one. Shrinking starts from the smaller width, so the new border is covered as
                // well.
                const int from = std::min(old.width(), now.width()) - m.right() - 1;
                update(QRect(from, 0, std::max(old.width(), now.width()) - from, now.height()));
            }
            if (now.height() != old.height()) {
                const int from = std::min(old.height(), now.height()) - m.bottom() - 1;
                update(QRect(0, from, now.width(), std::max(old.height(), now.height()) - from));
            }
        }
    }
    if (dockManager_)
        dockManager_->ResetBounds();
}

TColor TQombPanel::Color() const {
    return parentColor_ ? ParentColorValue() : color_;
}

// A parent panel is asked for its resolved colour, so a chain of following panels leads up to the
// first one with its own colour. Another kind of parent supplies its palette's window colour;
// without a parent the panel's own color_ is used.
TColor TQombPanel::ParentColorValue() const {
    if (const auto* panel = qobject_cast<const TQombPanel*>(parentWidget()))
        return panel->Color();
    if (const QWidget* p = parentWidget())
        return FromQColor(p->palette().color(QPalette::Window));
    return color_;
}

void TQombPanel::SetColor(TColor color) {
    // An equal colour is ignored only if the panel already uses its own; otherwise the call must
    // still stop it from following the parent.
    if (color == color_ && !parentColor_)
        return;
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TQombPanel::SetParentColor(bool on) {
    if (on == parentColor_)
        return;
    parentColor_ = on;
    ColorChanged();
}

void TQombPanel::ColorChanged() {
    update();
    // Children that show this colour change with it.
    for (TQombPanel* child : findChildren<TQombPanel*>(Qt::FindDirectChildrenOnly))
        if (child->ParentColor())
            child->ColorChanged();
}

void TQombPanel::SetBorderOuter(TFrameStyleEx style) {
    if (style == border_.outer)
        return;
    border_.outer = style;
    BorderChanged();
}

void TQombPanel::SetBorderInner(TFrameStyleEx style) {
    if (style == border_.inner)
        return;
    border_.inner = style;
    BorderChanged();
}

void TQombPanel::SetBorderSides(TSides sides) {
    if (sides == border_.sides)
        return;
    border_.sides = sides;
    BorderChanged();
}

void TQombPanel::SetBorderColor(TColor color) {
    if (color == border_.borderColor)
        return;
    border_.borderColor = color;
    update();
}

void TQombPanel::SetFlatColor(TColor color, int adjustment) {
    if (color == border_.flatColor && adjustment == border_.flatColorAdjustment)
        return;
    border_.flatColor = color;
    border_.flatColorAdjustment = adjustment;
    update();
}

void TQombPanel::SetGradient(TColor start, TColor stop, bool on) {
    gradientStart_ = start;
    gradientStop_ = stop;
    useGradients_ = on;
    update();
}

void TQombPanel::SetTransparent(bool on) {
    transparent_ = on;
    setAttribute(Qt::WA_TranslucentBackground, on);
    update();
}

QMargins TQombPanel::BorderMargins() const {
    // Both frames lie one inside the other, so their widths add up: styles of 2 and 1 pixels give
    // a margin of 3 on each side that is drawn and 0 on the others.
    const int w = FrameStyleWidth(border_.outer, border_.bevelWidth) +
                  FrameStyleWidth(border_.inner, border_.bevelWidth);
    return {HasSide(border_.sides, sdLeft) ? w : 0, HasSide(border_.sides, sdTop) ? w : 0,
            HasSide(border_.sides, sdRight) ? w : 0, HasSide(border_.sides, sdBottom) ? w : 0};
}

void TQombPanel::BorderChanged() {
    setContentsMargins(BorderMargins());
    update();
}

// Paints from back to front: picture or background, border, grid, dock frames, caption, then the
// OnPaint handlers. A later step covers an earlier one, so moving a step changes what is visible.
void TQombPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = contentsRect();
    // Right and bottom are computed from the size because QRect::right() and bottom() name the
    // last pixel inside, one less than the exclusive edge used here.
    const TRect clientRect{client.left(), client.top(), client.left() + client.width(),
                           client.top() + client.height()};
    if (!picture_.isNull()) {
        if (stretchPicture_) {
            painter.drawImage(client, picture_);
        } else {
            // An unstretched picture may leave part of the panel uncovered, so white goes under
            // it. A stretched one fills the contents rectangle and gets no fill.
            if (!transparent_)
                painter.fillRect(rect(), Qt::white);
            painter.drawImage(client.topLeft(), picture_);
        }
    } else if (!transparent_) {
        if (useGradients_) {
            const bool themed = themeAware_ && VisualThemesEnabled();
            PaintGradient(painter, clientRect, gradientDirection_,
                          themed ? clInactiveCaptionText : gradientStart_,
                          themed ? clInactiveCaption : gradientStop_, 1);
        } else {
            painter.fillRect(rect(), ToQColor(Color()));
        }
    }
    GdiCanvas canvas(painter);
    // The colours are resolved on a copy for each paint, so a parent's colour change takes effect
    // without altering the stored border settings.
    PanelBorder border = border_;
    border.color = Color();
    border.parentColor = ParentColorValue();
    border.transparent = transparent_;
    DrawPanelBorder(canvas, {0, 0, width(), height()}, border);
    if (showGrid_)
        DrawQombGrid(canvas, clientRect, gridStyle_, gridColor_, gridXSize_, gridYSize_);
    if (dockManager_)
        dockManager_->PaintDockFrames(painter);
    if (!caption_.isEmpty()) {
        painter.setFont(font());
        int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
        flags |= alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
                 : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                            : Qt::AlignHCenter;
        flags |= alignmentVertical_ == TAlignmentVertical::avTop      ? Qt::AlignTop
                 : alignmentVertical_ == TAlignmentVertical::avBottom ? Qt::AlignBottom
                                                                      : Qt::AlignVCenter;
        const QRect text = client.adjusted(1, 0, 0, 0);
        if (isEnabled()) {
            painter.setPen(palette().color(QPalette::WindowText));
        } else {
            // Embossed: the light copy one pixel right and down under the shadowed text.
            painter.setPen(ToQColor(clBtnHighlight));
            painter.drawText(text.translated(1, 1), flags, caption_);
            painter.setPen(ToQColor(clBtnShadow));
        }
        painter.drawText(text, flags, caption_);
    }
    // Emitted while the painter is still open, so handlers draw over everything above. The painter
    // lives only until this function returns, so a handler must use it during the call.
    emit OnPaint(painter);
}

void TQombPanel::mousePressEvent(QMouseEvent* event) {
    emit OnMouseDown(event);
    QWidget::mousePressEvent(event);
}

void TQombPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void TQombPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
        if (isEnabled())
            RestoreChildren();
        else
            RememberAndDisableChildren();
    }
    QWidget::changeEvent(event);
}

void TQombPanel::RememberAndDisableChildren() {
    // The list describes a single disabling; entries from an earlier one are dropped.
    childrenEnabled_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Qt has already greyed the children out; isEnabledTo tells what each would be on its own.
        childrenEnabled_.emplace_back(child, child->isEnabledTo(this));
        // Must come after the state is recorded, or each child would be remembered as disabled. An
        // explicitly disabled child is not re-enabled by Qt along with its parent, so
        // RestoreChildren has to do it.
        child->setEnabled(false);
    }
}

void TQombPanel::RestoreChildren() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child added while the panel was disabled is not in the list and gets enabled. One that
        // was disabled on its own beforehand finds false there and stays disabled.
        bool enable = true;
        for (const auto& [remembered, wasEnabled] : childrenEnabled_) {
            if (remembered == child) {
                enable = wasEnabled;
                break;
            }
        }
        child->setEnabled(enable);
    }
}

}  // namespace kwo::ui
