#include "ui/views/QombPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/GdiCanvas.h"
#include "ui/views/QombPanelDockManager.h"

namespace kwo::ui {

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
    BorderChanged();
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

void TQombPanel::SetBackgroundPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TQombPanel::SetBackgroundStretch(bool on) {
    stretchPicture_ = on;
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
    if (dockManager_)
        dockManager_->ResetBounds();
}

void TQombPanel::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TQombPanel::SetBorderOuter(TFrameStyleEx style) {
    border_.outer = style;
    BorderChanged();
}

void TQombPanel::SetBorderInner(TFrameStyleEx style) {
    border_.inner = style;
    BorderChanged();
}

void TQombPanel::SetBorderSides(TSides sides) {
    border_.sides = sides;
    BorderChanged();
}

void TQombPanel::SetBorderColor(TColor color) {
    border_.borderColor = color;
    update();
}

void TQombPanel::SetFlatColor(TColor color, int adjustment) {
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

void TQombPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TQombPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

void TQombPanel::SetAlignmentVertical(TAlignmentVertical alignment) {
    alignmentVertical_ = alignment;
    update();
}

void TQombPanel::SetTransparent(bool on) {
    transparent_ = on;
    setAttribute(Qt::WA_TranslucentBackground, on);
    update();
}

QMargins TQombPanel::BorderMargins() const {
    const int w = FrameStyleWidth(border_.outer, border_.bevelWidth) +
                  FrameStyleWidth(border_.inner, border_.bevelWidth);
    return {HasSide(border_.sides, sdLeft) ? w : 0, HasSide(border_.sides, sdTop) ? w : 0,
            HasSide(border_.sides, sdRight) ? w : 0, HasSide(border_.sides, sdBottom) ? w : 0};
}

void TQombPanel::BorderChanged() {
    setContentsMargins(BorderMargins());
    update();
}

void TQombPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = contentsRect();
    const TRect clientRect{client.left(), client.top(), client.left() + client.width(),
                           client.top() + client.height()};
    if (!picture_.isNull()) {
        if (stretchPicture_) {
            painter.drawImage(client, picture_);
        } else {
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
            painter.fillRect(rect(), ToQColor(color_));
        }
    }
    GdiCanvas canvas(painter);
    PanelBorder border = border_;
    border.color = color_;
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
    childrenEnabled_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Qt has already greyed the children out; isEnabledTo tells what each would be on its own.
        childrenEnabled_.emplace_back(child, child->isEnabledTo(this));
        child->setEnabled(false);
    }
}

void TQombPanel::RestoreChildren() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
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
