#include "ui/kit/WendrixPanel.h"

#include "ui/kit/KitDrawing.h"

#include <QCursor>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace kwo::ui {

TWendrixCustomPanel::TWendrixCustomPanel(QWidget* parent) : TZuCustomControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    UseKitDefaultFont(*this);
    Realign();
}

template <typename T>
static bool Store(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

void TWendrixCustomPanel::SetCaption(const QString& caption) {
    if (Store(caption_, caption))
        update();
}
void TWendrixCustomPanel::SetColor(TColor color) {
    if (Store(color_, color))
        update();
}
void TWendrixCustomPanel::SetFontColor(TColor color) {
    if (Store(fontColor_, color))
        update();
}
void TWendrixCustomPanel::SetAlignmentVertical(TAlignmentVertical value) {
    if (Store(alignmentVertical_, value))
        Realign();
}
void TWendrixCustomPanel::SetBevelWidth(int value) {
    if (Store(border_.bevelWidth, std::max(value, 1)))
        Realign();
}
void TWendrixCustomPanel::SetBorderInner(TFrameStyleEx value) {
    if (Store(border_.inner, value))
        Realign();
}
void TWendrixCustomPanel::SetBorderOuter(TFrameStyleEx value) {
    if (Store(border_.outer, value))
        Realign();
}
void TWendrixCustomPanel::SetBorderSides(TSides value) {
    if (Store(border_.sides, value))
        Realign();
}
void TWendrixCustomPanel::SetBorderWidth(int value) {
    if (Store(border_.borderWidth, std::max(value, 0)))
        Realign();
}
void TWendrixCustomPanel::SetBorderColor(TColor value) {
    if (Store(border_.borderColor, value))
        update();
}
void TWendrixCustomPanel::SetBorderHighlight(TColor value) {
    if (Store(border_.highlight, value))
        update();
}
void TWendrixCustomPanel::SetBorderShadow(TColor value) {
    if (Store(border_.shadow, value))
        update();
}
void TWendrixCustomPanel::SetFlatColor(TColor value) {
    if (Store(border_.flatColor, value))
        update();
}
void TWendrixCustomPanel::SetFlatColorAdjustment(int value) {
    if (Store(border_.flatColorAdjustment, value))
        update();
}
void TWendrixCustomPanel::SetUseGradients(bool value) {
    if (Store(useGradients_, value))
        update();
}
void TWendrixCustomPanel::SetGradientColorStart(TColor value) {
    if (Store(gradientStart_, value))
        update();
}
void TWendrixCustomPanel::SetGradientColorStop(TColor value) {
    if (Store(gradientStop_, value))
        update();
}
void TWendrixCustomPanel::SetGradientDirection(TGradientDirection value) {
    if (Store(gradientDirection_, value))
        update();
}
void TWendrixCustomPanel::SetThemeAware(bool value) {
    if (Store(themeAware_, value))
        update();
}
void TWendrixCustomPanel::SetTransparent(bool value) {
    if (Store(transparent_, value))
        update();
}
void TWendrixCustomPanel::SetTransparentValue(int value) {
    if (Store(transparentValue_, std::clamp(value, 0, 255)))
        update();
}

void TWendrixCustomPanel::SetBackgroundPicture(const QImage& picture) {
    picture_ = picture;
    if ((pictureOptions_ & poAutoSize) && !picture_.isNull())
        resize(picture_.size());
    if (!useGradients_)
        update();
}

void TWendrixCustomPanel::SetBackgroundOptions(TWendirxPictureOptions value) {
    if (!Store(pictureOptions_, value))
        return;
    SetBackgroundPicture(picture_);
}

TRect TWendrixCustomPanel::PictureDestRect(const QImage& picture, TWendirxPictureOptions options,
                                           const TRect& rect) const {
    return kwo::ui::PictureDestRect(
        picture.width(), picture.height(), rect.Width(), rect.Height(),
        {(options & (poTile | poStretch)) != 0, (options & poProportional) != 0, (options & poCenter) != 0});
}

TRect TWendrixCustomPanel::FixClientRect(const TRect& rect, bool includeBorderWidth) const {
    const TSides s = border_.sides;
    const int d = (includeBorderWidth ? border_.borderWidth : 0) +
                  FrameStyleWidth(border_.outer, border_.bevelWidth) +
                  FrameStyleWidth(border_.inner, border_.bevelWidth);
    return {rect.Left + (HasSide(s, sdLeft) ? d : 0), rect.Top + (HasSide(s, sdTop) ? d : 0),
            rect.Right - (HasSide(s, sdRight) ? d : 0), rect.Bottom - (HasSide(s, sdBottom) ? d : 0)};
}

void TWendrixCustomPanel::Realign() {
    // The frame takes the place of the window's non-client area: children and aligned controls stay
    // inside it.
    const TRect inner = FixClientRect({0, 0, 0, 0}, true);
    setContentsMargins(inner.Left, inner.Top, -inner.Right, -inner.Bottom);
    AlignControls();
    update();
}

QPoint TWendrixCustomPanel::CursorPosition() const {
    return mapFromGlobal(QCursor::pos());
}

void TWendrixCustomPanel::BeginUpdatePaint() {
    if (updateCount_++ == 0)
        setUpdatesEnabled(false);
}

void TWendrixCustomPanel::EndUpdatePaint(bool /*invalidateBackground*/, const QRect& clip) {
    if (updateCount_ < 0)
        updateCount_ = 0;
    if (updateCount_ == 0)
        return;
    if (--updateCount_ > 0)
        return;
    setUpdatesEnabled(true);
    if (clip.isNull())
        update();
    else
        update(clip);
}

TColor TWendrixCustomPanel::ParentColor() const {
    if (const auto* panel = qobject_cast<const TWendrixCustomPanel*>(parentWidget()))
        return panel->Color();
    const QWidget* p = parentWidget();
    return FromQColor((p != nullptr ? p->palette() : palette()).color(QPalette::Window));
}

void TWendrixCustomPanel::DrawCaption(QPainter& canvas, const TRect& rect) {
    if (caption_.isEmpty())
        return;
    canvas.setFont(font());
    TRect r = rect;
    r.Left += 1;
    const int h = alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
                  : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                             : Qt::AlignHCenter;
    const int flags = h | Qt::TextWordWrap | Qt::TextExpandTabs;
    const int textHeight = canvas.boundingRect(r.ToQRect(), flags, caption_).height();
    if (alignmentVertical_ == TAlignmentVertical::avCenter)
        r.Top = (r.Top + r.Bottom - textHeight) >> 1;
    else if (alignmentVertical_ == TAlignmentVertical::avBottom)
        r.Top = r.Bottom - textHeight - 1;
    r.Bottom = r.Top + textHeight;
    if (!isEnabled()) {
        canvas.setPen(ToQColor(clBtnHighlight));
        canvas.drawText(r.Moved(1, 1).ToQRect(), flags, caption_);
        canvas.setPen(ToQColor(clBtnShadow));
    } else {
        canvas.setPen(ToQColor(fontColor_));
    }
    canvas.drawText(r.ToQRect(), flags, caption_);
}

QImage TWendrixCustomPanel::PaintControlBmp() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const TRect r = GetControlRect();
    if (!transparent_ || transparentValue_ < 255) {
        QImage face(size(), QImage::Format_ARGB32_Premultiplied);
        face.fill(Qt::transparent);
        {
            QPainter p(&face);
            if (useGradients_) {
                const bool themed = themeAware_ && VisualThemesEnabled();
                PaintGradient(p, r, gradientDirection_, themed ? clInactiveCaptionText : gradientStart_,
                              themed ? clInactiveCaption : gradientStop_, 1);
            } else if (picture_.isNull()) {
                p.fillRect(r.ToQRect(), ToQColor(color_));
            } else if (pictureOptions_ & poTile) {
                p.fillRect(PictureDestRect(picture_, pictureOptions_, r).ToQRect(), QBrush(picture_));
            } else {
                p.drawImage(PictureDestRect(picture_, pictureOptions_, r).ToQRect(), picture_);
            }
            DrawCaption(p, r);
        }
        QPainter p(&image);
        // A translucent panel lets its parent show through in proportion.
        if (transparent_)
            p.setOpacity(transparentValue_ / 255.0);
        p.drawImage(0, 0, face);
    }
    PanelBorder b = border_;
    b.color = color_;
    b.parentColor = ParentColor();
    b.transparent = transparent_;
    b.roundedInner = false;
    GdiCanvas canvas(image);
    DrawPanelBorder(canvas, r, b);
    return image;
}

void TWendrixCustomPanel::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, PaintControlBmp());
    emit OnPaint();
}

void TWendrixCustomPanel::resizeEvent(QResizeEvent* event) {
    const QSize old = event->oldSize();
    const QSize now = event->size();
    widthGrowth_ = old.width() > 0 && now.width() > old.width() ? now.width() - old.width() : 0;
    heightGrowth_ = old.height() > 0 && now.height() > old.height() ? now.height() - old.height() : 0;
    TZuCustomControl::resizeEvent(event);
    UpdateScrollRange();
}

void TWendrixCustomPanel::changeEvent(QEvent* event) {
    TZuCustomControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

void TWendrixCustomPanel::showEvent(QShowEvent* event) {
    TZuCustomControl::showEvent(event);
    // Bars placed beside the panel come and go with it.
    for (TWendrixScrollBar* bar : {hbar_.data(), vbar_.data()})
        if (bar != nullptr && bar->property("kwoShownWithPanel").toBool())
            bar->show();
}

void TWendrixCustomPanel::hideEvent(QHideEvent* event) {
    TZuCustomControl::hideEvent(event);
    for (TWendrixScrollBar* bar : {hbar_.data(), vbar_.data()}) {
        if (bar == nullptr || bar->parentWidget() == this)
            continue;
        bar->setProperty("kwoShownWithPanel", !bar->isHidden());
        bar->hide();
    }
}

void TWendrixCustomPanel::SetHScrollBar(TWendrixScrollBar* bar) {
    if (hbar_ == bar)
        return;
    if (hbar_)
        disconnect(hbar_, nullptr, this, nullptr);
    hbar_ = bar;
    if (bar == nullptr)
        return;
    bar->setEnabled(true);
    bar->hide();
    connect(bar, &TWendrixScrollBar::OnChange, this, [this] {
        ScrollControl(-(hbar_->Position() - lastH_), 0);
        lastH_ = hbar_->Position();
    });
    connect(bar, &TWendrixScrollBar::OnLastChange, this, [this] { update(); });
    GetHRange();
}

void TWendrixCustomPanel::SetVScrollBar(TWendrixScrollBar* bar) {
    if (vbar_ == bar)
        return;
    if (vbar_)
        disconnect(vbar_, nullptr, this, nullptr);
    vbar_ = bar;
    if (bar == nullptr)
        return;
    bar->setEnabled(true);
    bar->hide();
    connect(bar, &TWendrixScrollBar::OnChange, this, [this] {
        ScrollControl(0, -(vbar_->Position() - lastV_));
        lastV_ = vbar_->Position();
    });
    connect(bar, &TWendrixScrollBar::OnLastChange, this, [this] { update(); });
    GetVRange();
}

void TWendrixCustomPanel::ScrollControl(int dx, int dy) {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == hbar_ || child == vbar_)
            continue;
        child->move(child->pos() + QPoint(dx, dy));
    }
}

void TWendrixCustomPanel::GetRange(bool horizontal) {
    TWendrixScrollBar* bar = horizontal ? hbar_.data() : vbar_.data();
    if (bar == nullptr || parentWidget() == nullptr || rangeUpdating_)
        return;
    const QRect area = ChildArea();
    const int client = horizontal ? area.width() : area.height();
    int extent = 0;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == hbar_ || child == vbar_ || child->isHidden())
            continue;
        const QRect g = child->geometry();
        extent = std::max(extent, horizontal ? g.right() + 1 - area.left() : g.bottom() + 1 - area.top());
    }
    const int p = bar->Position();
    int& growth = horizontal ? widthGrowth_ : heightGrowth_;
    int& last = horizontal ? lastH_ : lastV_;
    auto scroll = [&](int d) { horizontal ? ScrollControl(d, 0) : ScrollControl(0, d); };
    bool show = false;
    bool hide = false;
    if (client < extent + p) {
        show = bar->isHidden();
        const int newMax = p + extent - 1;
        if (p > 0 && extent < client && growth > 0) {
            const int g = std::min(growth, p);
            bar->SetParams(0, newMax, client, p - g);
            scroll(g);
        } else {
            int position = p;
            if (growth == 0 && newMax < bar->Max() && p > 0 && extent < client) {
                const int d = std::min(p, client - extent);
                scroll(d);
                position = p - d;
            }
            bar->SetParams(0, newMax, client, position);
        }
        growth = 0;
        last = bar->Position();
    } else {
        if (p > 0)
            scroll(p);
        growth = 0;
        last = 0;
        bar->SetParams(0, 0, 0, 0);
        hide = !bar->isHidden();
    }
    if (hbar_ && vbar_)
        hbar_->SetBoth(!vbar_->isHidden());
    if (show || hide) {
        rangeUpdating_ = true;
        bar->setVisible(show);
        if (Align() != TAlign::alNone) {
            if (auto* parent = qobject_cast<TZuCustomControl*>(parentWidget()))
                parent->AlignControls();
            AlignControls();
        }
        rangeUpdating_ = false;
    }
}

void TWendrixCustomPanel::GetHRange() {
    GetRange(true);
}
void TWendrixCustomPanel::GetVRange() {
    GetRange(false);
}

void TWendrixCustomPanel::UpdateScrollRange() {
    GetHRange();
    GetVRange();
}

}  // namespace kwo::ui
