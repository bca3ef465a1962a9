/*
 * Paints buttons and status pictures from images with alpha, and turns mouse and enable events
 * into picture changes and signals. The button handlers choose which stored image current_ points
 * to; paintEvent then draws it, stretched or centred, with the icon on top. current_ holds the
 * address of one of the object's own image members, so it stays valid when a slot gets new
 * contents. TPNGImageButtonEx overrides the mouse handlers to hold a grouped button down and draws
 * its caption through PaintOver. TPNGImageState does not change its picture on mouse events;
 * SetStateIndex picks it.
 */
#include "ui/views/QombImageButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/GdiCanvas.h"

namespace kwo::ui {

namespace {

// Stretches |image| to |size| keeping |fixedWidth| columns and |fixedHeight| rows at each edge unscaled,
// so corners and edges stay crisp.
QImage SliceBands(const QImage& image, QSize size, int fixedWidth, int fixedHeight) {
    QImage src = image.convertToFormat(QImage::Format_ARGB32);
    // Resizes along one axis and leaves the other at its length, so the two calls below cover both
    // directions.
    auto slice = [](const QImage& in, int fixed, int target, bool vertical) {
        const int length = vertical ? in.height() : in.width();
        // Both source and target must have room for a middle between the two bands. With fixed 10
        // and target 20 the image comes back unsliced on this axis, and the drawImage into the
        // full rectangle in the paint code then scales it as a whole.
        if (fixed <= 0 || 2 * fixed >= target || 2 * fixed >= length)
            return in;
        QImage out(vertical ? in.width() : target, vertical ? target : in.height(), QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const int w = in.width(), h = in.height();
        if (vertical) {
            p.drawImage(QRect(0, 0, w, fixed), in, QRect(0, 0, w, fixed));
            // The middle takes all the scaling. With 30 source rows, fixed 5 and target 50, source
            // rows 5 to 24 (20 rows) are spread over 40 rows, and the 5 rows at each end are
            // copied one to one.
            p.drawImage(QRect(0, fixed, w, target - 2 * fixed), in, QRect(0, fixed, w, h - 2 * fixed));
            p.drawImage(QRect(0, target - fixed, w, fixed), in, QRect(0, h - fixed, w, fixed));
        } else {
            p.drawImage(QRect(0, 0, fixed, h), in, QRect(0, 0, fixed, h));
            p.drawImage(QRect(fixed, 0, target - 2 * fixed, h), in, QRect(fixed, 0, w - 2 * fixed, h));
            p.drawImage(QRect(target - fixed, 0, fixed, h), in, QRect(w - fixed, 0, fixed, h));
        }
        return out;
    };
    src = slice(src, fixedHeight, size.height(), true);
    // Works on the result of the vertical pass, so a corner is copied unscaled in both passes,
    // while an edge is stretched in one of them.
    src = slice(src, fixedWidth, size.width(), false);
    return src;
}

// Draws |image| into |rect| the way the picture controls place it: tiled from the origin, stretched with
// its fixed bands, or centred.
void DrawPicture(QPainter& painter, const QRect& rect, const QImage& image, bool tile, bool stretch,
                 int fixedWidth, int fixedHeight) {
    if (tile) {
        painter.fillRect(rect, QBrush(image));
    } else if (stretch) {
        painter.drawImage(rect, SliceBands(image, rect.size(), fixedWidth, fixedHeight));
    } else {
        // The + 1 rounds an odd gap up: width 50 with a picture of 21 gives 30 / 2 = 15, not 14. A
        // picture larger than the area gets 0, so it starts at the top left corner and is cut off
        // at the right and bottom.
        const int left = std::max(rect.width() - image.width() + 1, 0) / 2;
        const int top = std::max(rect.height() - image.height() + 1, 0) / 2;
        painter.drawImage(left, top, image);
    }
}

}  // namespace

TPNGImageButton::TPNGImageButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(50, 50);
}

// With autoSize_ on, the button takes the fixed size of a non-empty picture; an empty one leaves
// the size alone. The normal picture becomes the current one, even if the hover or pressed picture
// was showing.
void TPNGImageButton::SetPngImg(const QImage& image) {
    img_ = image;
    if (autoSize_ && !image.isNull())
        setFixedSize(image.size());
    SetCurrent(&img_);
}

void TPNGImageButton::SetIcon(const QImage& icon, int offsetX, int offsetY) {
    icon_ = icon;
    iconX_ = offsetX;
    iconY_ = offsetY;
    update();
}

void TPNGImageButton::SetFixedWidth(int w) {
    // A negative width becomes 0, which SliceBands takes as no fixed bands on this axis.
    fixedWidth_ = std::max(0, w);
    update();
}

void TPNGImageButton::SetFixedHeight(int h) {
    fixedHeight_ = std::max(0, h);
    update();
}

QImage TPNGImageButton::DisabledCopy(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8)
        return image;
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        // ARGB32 is not premultiplied, so the alpha can be cut while the colour values stay as
        // they are. Alpha 255 becomes 85; 1 and 2 become 0.
        for (int x = 0; x < copy.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 3);
    }
    return copy;
}

QImage TPNGImageButton::Sliced(const QImage& image, QSize size) const {
    return SliceBands(image, size, fixedWidth_, fixedHeight_);
}

void TPNGImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An unset or empty current picture falls back to the normal one. While disabled, a non-empty
    // disabled_ overrides either; without one the picture chosen here stays.
    const QImage* image = current_ && current_->width() > 0 ? current_ : &img_;
    if (!isEnabled())
        image = disabled_.width() > 0 ? &disabled_ : image;
    if (!image || image->isNull()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // A one-pixel pen draws the right and bottom lines just outside the given rectangle, hence
        // the - 1. The return also skips the icon and PaintOver, so a button without a picture
        // shows no caption.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    if (stretch_) {
        painter.drawImage(rect(), Sliced(*image, size()));
    } else {
        const int left = std::max(width() - image->width() + 1, 0) / 2;
        const int top = std::max(height() - image->height() + 1, 0) / 2;
        painter.drawImage(left, top, *image);
    }
    if (!icon_.isNull())
        painter.drawImage((width() - icon_.width()) / 2 + iconX_, (height() - icon_.height()) / 2 + iconY_,
                          icon_);
    PaintOver(painter);
}

void TPNGImageButton::enterEvent(QEnterEvent* event) {
    if (isEnabled() && over_.width() > 0)
        SetCurrent(&over_);
    emit OnMouseEnter();
    QWidget::enterEvent(event);
}

void TPNGImageButton::leaveEvent(QEvent* event) {
    if (isEnabled() && img_.width() > 0)
        SetCurrent(&img_);
    emit OnMouseLeave();
    QWidget::leaveEvent(event);
}

void TPNGImageButton::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton && !down_.isNull())
        SetCurrent(&down_);
    QWidget::mousePressEvent(event);
}

void TPNGImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    // The first non-empty picture in this order wins: with no up_ but an over_, the button goes
    // back to its hover picture. The picture changes even when the mouse is released outside, but
    // OnClick needs the release inside.
    for (const QImage* image : {&up_, &over_, &img_}) {
        if (!image->isNull() && image->width() > 0) {
            if (image != current_)
                SetCurrent(image);
            break;
        }
    }
    if (rect().contains(event->position().toPoint()))
        emit OnClick();
}

void TPNGImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isEnabled())
        emit OnDblClick();
    // The base handler calls mousePressEvent, so the pressed picture shows for the second press
    // too, and the release that follows emits OnClick again.
    QWidget::mouseDoubleClickEvent(event);
}

void TPNGImageButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // A faded copy of the normal picture is made on the first disabling if none was supplied;
        // a supplied one is kept. It must exist before SetCurrent points to disabled_.
        if (!isEnabled() && disabled_.width() <= 0 && !img_.isNull())
            disabled_ = DisabledCopy(img_);
        SetCurrent(isEnabled() ? &img_ : &disabled_);
    }
    QWidget::changeEvent(event);
}

TPNGImageButtonEx::TPNGImageButtonEx(QWidget* parent) : TPNGImageButton(parent) {}

void TPNGImageButtonEx::SetCaptionOffset(int x, int y) {
    captionX_ = x;
    captionY_ = y;
    update();
}

void TPNGImageButtonEx::SetDown(bool down) {
    down_ = down;
    update();
    if (down && groupIndex_ != 0)
        ReleaseGroup();
}

// The group is made of the direct children of the same parent with the same groupIndex_. The
// others lose their down state and return to their normal picture without any signal; a button
// without a parent has no group.
void TPNGImageButtonEx::ReleaseGroup() {
    if (!parentWidget())
        return;
    for (auto* other : parentWidget()->findChildren<TPNGImageButtonEx*>(Qt::FindDirectChildrenOnly)) {
        if (other == this || other->groupIndex_ != groupIndex_)
            continue;
        other->down_ = false;
        if (other->Img().width() > 0)
            other->SetCurrent(&other->Img());
    }
}

void TPNGImageButtonEx::mousePressEvent(QMouseEvent* event) {
    TPNGImageButton::mousePressEvent(event);
    // The base handler has already shown the pressed picture. Setting down_ here makes the release
    // handler below skip the base one, so that picture stays. Group 0 or a missing down picture
    // leaves an ordinary push button.
    if (event->button() == Qt::LeftButton && !DownImage().isNull() && groupIndex_ != 0 && !down_) {
        down_ = true;
        update();
        ReleaseGroup();
    }
}

void TPNGImageButtonEx::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler would swap in the up, hover or normal picture, so a button that is down
    // only reports the click.
    if (down_) {
        if (rect().contains(event->position().toPoint()))
            emit OnClick();
        return;
    }
    TPNGImageButton::mouseReleaseEvent(event);
}

void TPNGImageButtonEx::enterEvent(QEnterEvent* event) {
    // Hover must not replace the pressed picture of the group's down button, but listeners still
    // get the signal; leaveEvent does the same.
    if (down_ && groupIndex_ != 0) {
        emit OnMouseEnter();
        return;
    }
    TPNGImageButton::enterEvent(event);
}

void TPNGImageButtonEx::leaveEvent(QEvent* event) {
    if (down_ && groupIndex_ != 0) {
        emit OnMouseLeave();
        return;
    }
    TPNGImageButton::leaveEvent(event);
}

void TPNGImageButtonEx::PaintOver(QPainter& painter) {
    if (caption_.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ToQColor(clGrayText));
    QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(caption_);
    // For width 100 and a text of 40 pixels, x is 2, 58 or 30 for left, right and centre. The
    // caption offset is added afterwards, so it shifts each alignment alike.
    const int x = alignment_ == TAlignment::taLeftJustify    ? 2
                  : alignment_ == TAlignment::taRightJustify ? width() - w - 2
                                                             : (width() - w) / 2;
    const int y = (height() - fm.height()) / 2;
    painter.drawText(QRect(x + captionX_, y + captionY_, w + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                     caption_);
}

TPNGImageState::TPNGImageState(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(50, 50);
}

// slot is one of the state members. PictureChanged may first grow the widget; with autoSize_ on,
// the last line then sets the exact size of the new picture.
void TPNGImageState::SetStatePicture(QImage& slot, const QImage& image) {
    slot = image;
    PictureChanged(slot);
    if (autoSize_ && !image.isNull())
        setFixedSize(image.size());
}

void TPNGImageState::PictureChanged(const QImage& image) {
    if (image.isNull() || image.width() <= 0) {
        // Emptying a slot drops the current picture; the next paint falls back to state1_ if that
        // has one.
        current_ = nullptr;
    } else if (autoSize_) {
        // Grows and never shrinks: a 50 x 50 widget given a 20 x 60 disabled picture becomes 50 x
        // 60.
        setFixedSize(std::max(width(), image.width()), std::max(height(), image.height()));
    }
    update();
    emit OnPictureChange();
}

void TPNGImageState::SetPngState1(const QImage& image) {
    SetStatePicture(state1_, image);
}

void TPNGImageState::SetPngState2(const QImage& image) {
    SetStatePicture(state2_, image);
}

void TPNGImageState::SetPngState3(const QImage& image) {
    SetStatePicture(state3_, image);
}

void TPNGImageState::SetStateDisabled(const QImage& image) {
    disabled_ = image;
    PictureChanged(disabled_);
}

void TPNGImageState::SetIcon(const QImage& icon, int offsetX, int offsetY) {
    icon_ = icon;
    iconX_ = offsetX;
    iconY_ = offsetY;
    update();
}

void TPNGImageState::SetFixedWidth(int w) {
    fixedWidth_ = std::max(0, w);
    update();
}

void TPNGImageState::SetFixedHeight(int h) {
    fixedHeight_ = std::max(0, h);
    update();
}

void TPNGImageState::SetStateIndex(int index) {
    const int picked = index == 2 || index == 3 ? index : 1;
    const QImage* image = picked == 2 ? &state2_ : picked == 3 ? &state3_ : &state1_;
    // Tested before stateIndex_ is written, so StateIndex keeps naming the last pick that had a
    // picture.
    if (image->isNull() || image->width() <= 0)
        return;
    stateIndex_ = picked;
    if (image != current_) {
        current_ = image;
        update();
    }
}

void TPNGImageState::paintEvent(QPaintEvent*) {
    // State 1 becomes current at the first paint, so it shows without a call to SetStateIndex.
    if (!current_ && state1_.width() > 0)
        current_ = &state1_;
    const QImage* image = current_;
    // Replaces the picture for this paint only; current_ is untouched and shows again once the
    // widget is enabled.
    if (!isEnabled() && disabled_.width() != 0)
        image = &disabled_;
    QPainter painter(this);
    if (!image || image->isNull()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    DrawPicture(painter, rect(), *image, tile_, stretch_, fixedWidth_, fixedHeight_);
    if (!icon_.isNull())
        painter.drawImage((width() - icon_.width()) / 2 + iconX_, (height() - icon_.height()) / 2 + iconY_,
                          icon_);
}

void TPNGImageState::enterEvent(QEnterEvent* event) {
    emit OnMouseEnter();
    QWidget::enterEvent(event);
}

void TPNGImageState::leaveEvent(QEvent* event) {
    emit OnMouseLeave();
    QWidget::leaveEvent(event);
}

void TPNGImageState::mouseReleaseEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
    QWidget::mouseReleaseEvent(event);
}

void TPNGImageState::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isEnabled())
        emit OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace kwo::ui
