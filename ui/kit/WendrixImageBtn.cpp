#include "ui/kit/WendrixImageBtn.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kwo::ui {

TXPCustomImageButton::TXPCustomImageButton(QWidget* parent) : TXPCustomImage(parent) {
    SetStretch(true);
    for (int i = 0; i < 4; ++i)
        AddItem();
    resize(70, 25);
}

void TXPCustomImageButton::SetPicNormal(const QImage& picture) {
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0)
        resize(picture.size());
    SetPicture(picture);
}

void TXPCustomImageButton::SetIconOffset(int x, int y) {
    if (x == iconOffsetX_ && y == iconOffsetY_)
        return;
    iconOffsetX_ = x;
    iconOffsetY_ = y;
    update();
}

void TXPCustomImageButton::SetDowned(bool value) {
    if (value == downed_)
        return;
    downed_ = value;
    SetImageIndex(downed_ && !PicMouseDown().IsEmpty() ? kMouseDown : kNormal);
    if (groupIndex_ != 0 && downed_)
        ReleaseGroup();
}

void TXPCustomImageButton::ReleaseGroup() {
    if (parentWidget() == nullptr || !downed_ || groupIndex_ == 0)
        return;
    for (auto* other : parentWidget()->findChildren<TXPCustomImageButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->groupIndex_ == groupIndex_)
            other->SetDowned(false);
}

void TXPCustomImageButton::DrawImage(QPainter& canvas, int w, int h) {
    TXPCustomImage::DrawImage(canvas, w, h);
    if (icon_.isNull() || icon_.width() == 0 || icon_.height() == 0)
        return;
    canvas.drawImage((w - icon_.width()) / 2 + iconOffsetX_, (h - icon_.height()) / 2 + iconOffsetY_, icon_);
}

void TXPCustomImageButton::enterEvent(QEnterEvent* event) {
    TXPCustomImage::enterEvent(event);
    if (isEnabled() && !Latched() && !PicMouseOver().IsEmpty() && ImageIndex() != kMouseOver)
        SetImageIndex(kMouseOver);
}

void TXPCustomImageButton::leaveEvent(QEvent* event) {
    TXPCustomImage::leaveEvent(event);
    if (isEnabled() && !Latched())
        SetImageIndex(kNormal);
}

void TXPCustomImageButton::mousePressEvent(QMouseEvent* event) {
    TXPCustomImage::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (groupIndex_ != 0 && !downed_) {
        downed_ = true;
        ReleaseGroup();
    }
    if (!PicMouseDown().IsEmpty())
        SetImageIndex(kMouseDown);
}

void TXPCustomImageButton::mouseReleaseEvent(QMouseEvent* event) {
    TXPCustomImage::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (rect().contains(event->position().toPoint()))
        emit OnClick();
    if (!isEnabled() || Latched())
        return;
    if (!PicMouseUp().IsEmpty() && ImageIndex() != kMouseUp)
        SetImageIndex(kMouseUp);
    else if (!PicMouseOver().IsEmpty() && ImageIndex() != kMouseOver)
        SetImageIndex(kMouseOver);
    else if (!PicNormal().isNull() && ImageIndex() != kNormal)
        SetImageIndex(kNormal);
}

void TXPCustomImageButton::changeEvent(QEvent* event) {
    TXPCustomImage::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (!isEnabled()) {
        if (PicDisabled().IsEmpty() && !PicNormal().isNull()) {
            PicDisabled().SetPicture(PicNormal());
            PicDisabled().SetGray(true);
        }
        SetImageIndex(kDisabled);
    } else {
        SetImageIndex(kNormal);
    }
}

}  // namespace kwo::ui
