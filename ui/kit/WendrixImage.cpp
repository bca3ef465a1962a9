/*
 * Shows a picture, either the control's own or one from a list of items, with an optional caption
 * and colour effects. A negative image index selects the control's own picture and options, any
 * other index those of an item. Setters store a value and ask for a repaint; items report their
 * changes through the owner's ItemChanged. Painting goes from paintEvent through DrawImage to
 * ComposeImage, which builds the whole content off screen so that effects and opacity apply to
 * picture and caption together.
 */
#include "ui/kit/WendrixImage.h"

#include "ui/kit/WendrixGrafx.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kwo::ui {

TWendrixImageItem::TWendrixImageItem(TXPCustomImage* owner, int index)
    : owner_(owner), index_(index), name_(QStringLiteral("Image%1").arg(index)) {
    // An item starts with a copy of the owner's options; later changes to the owner's do not reach
    // it.
    if (owner_ != nullptr)
        options_ = owner_->Options();
}

void TWendrixImageItem::SetPicture(const QImage& picture) {
    picture_ = picture;
    // -1 stands for any item, so this asks for a repaint even when another item is on show.
    if (owner_ != nullptr)
        owner_->ItemChanged(-1);
}

QString TWendrixImageItem::GetDisplayName() const {
    return name_.isEmpty() ? QStringLiteral("TWendrixImageItem") : name_;
}

void TWendrixImageItem::SetOptions(const ImageDisplayOptions& options) {
    if (options == options_)
        return;
    options_ = options;
    Changed();
}

void TWendrixImageItem::SetGray(bool value) {
    ImageDisplayOptions o = options_;
    o.gray = value;
    SetOptions(o);
}

// The options are stored without a notice of their own because SetPicture sends one afterwards.
// Name and index stay those of this item.
void TWendrixImageItem::Assign(const TWendrixImageItem& other) {
    options_ = other.options_;
    SetPicture(other.picture_);
}

void TWendrixImageItem::Changed() {
    if (owner_ != nullptr)
        owner_->ItemChanged(index_);
}

TXPCustomImage::TXPCustomImage(QWidget* parent) : TZuGraphicControl(parent) {
    resize(105, 105);
    // The content can leave pixels transparent, so Qt must not assume that the control paints its
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TXPCustomImage::~TXPCustomImage() = default;

void TXPCustomImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    PictureChanged();
}

void TXPCustomImage::PictureChanged() {
    // The size follows the control's own picture, even while an item is shown.
    if (autoSize_ && !picture_.isNull() && picture_.width() > 0 && picture_.height() > 0)
        resize(picture_.size());
    // ComposeImage sets drawing_, so a picture set from within OnPaint does not request yet
    // another paint.
    if (!drawing_)
        update();
}

#define KWO_IMAGE_OPTION(Setter, field, after) \
    void TXPCustomImage::Setter(bool v) {      \
        if (options_.field == v)               \
            return;                            \
        options_.field = v;                    \
        after();                               \
    }
// The options sent through PictureChanged also reapply the automatic size; the others only
// repaint.
KWO_IMAGE_OPTION(SetStretch, stretch, PictureChanged)
KWO_IMAGE_OPTION(SetCenter, center, PictureChanged)
KWO_IMAGE_OPTION(SetProportional, proportional, PictureChanged)
KWO_IMAGE_OPTION(SetTransparent, transparent, PictureChanged)
KWO_IMAGE_OPTION(SetTile, tile, update)
KWO_IMAGE_OPTION(SetGray, gray, update)
KWO_IMAGE_OPTION(SetInvert, invert, update)
#undef KWO_IMAGE_OPTION

void TXPCustomImage::SetStretchValueX(int v) {
    // A percentage of the stretched width. Clamping before the comparison means that 150 causes no
    // repaint when the value is already 100.
    v = std::clamp(v, 0, 100);
    if (v == options_.stretchValueX)
        return;
    options_.stretchValueX = v;
    update();
}

void TXPCustomImage::SetStretchValueY(int v) {
    v = std::clamp(v, 0, 100);
    if (v == options_.stretchValueY)
        return;
    options_.stretchValueY = v;
    update();
}

void TXPCustomImage::SetAutoSize(bool v) {
    autoSize_ = v;
    PictureChanged();
}

// The index is not checked against the list: one past its end shows no picture, only the caption
// and what OnPaint draws.
void TXPCustomImage::SetImageIndex(int index) {
    if (index == imageIndex_)
        return;
    imageIndex_ = index;
    update();
}

TWendrixImageItem& TXPCustomImage::AddItem() {
    // The item's index is the count before it is added. Items are held by pointer, so the returned
    // reference stays valid when the list grows.
    items_.push_back(std::make_unique<TWendrixImageItem>(this, ItemCount()));
    return *items_.back();
}

void TXPCustomImage::ItemChanged(int index) {
    // Items matter only while one is selected; with a negative imageIndex_ their changes need no
    // repaint.
    if (imageIndex_ >= 0 && (index < 0 || index == imageIndex_))
        update();
}

void TXPCustomImage::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TXPCustomImage::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    update();
}

void TXPCustomImage::SetCaptionOffset(int x, int y) {
    captionOffsetX_ = x;
    captionOffsetY_ = y;
    update();
}

void TXPCustomImage::SetDisableFontColor(TColor value) {
    if (value == disableFontColor_)
        return;
    disableFontColor_ = value;
    // The colour is used only for a disabled control, so an enabled one has nothing to redraw.
    if (!isEnabled())
        update();
}

void TXPCustomImage::SetTransparentValue(int value) {
    value = std::clamp(value, 0, 255);
    if (value == transparentValue_)
        return;
    transparentValue_ = value;
    update();
}

void TXPCustomImage::SetBrightValue(int value) {
    value = std::clamp(value, -255, 255);
    if (value == brightValue_)
        return;
    brightValue_ = value;
    update();
}

void TXPCustomImage::SetOffset(int x, int y) {
    offsetX_ = x;
    offsetY_ = y;
    PictureChanged();
}

TRect TXPCustomImage::DestRect(const ImageDisplayOptions& o, int areaWidth, int areaHeight, int pictureWidth,
                               int pictureHeight) {
    // Tiling counts as stretching here, so the tiles get the area to fill instead of a rectangle
    // of the picture's own size.
    return PictureDestRect(pictureWidth, pictureHeight, areaWidth, areaHeight,
                           {o.stretch || o.tile, o.proportional, o.center});
}

QImage TXPCustomImage::ComposeImage(int w, int h) {
    QImage a(w, h, QImage::Format_ARGB32);
    a.fill(Qt::transparent);
    drawing_ = true;
    const QImage* picture = nullptr;
    ImageDisplayOptions o;
    if (imageIndex_ < 0) {
        picture = &picture_;
        o = options_;
    } else if (imageIndex_ < ItemCount()) {
        picture = &items_[static_cast<size_t>(imageIndex_)]->Picture();
        o = items_[static_cast<size_t>(imageIndex_)]->Options();
    }
    {
        QPainter p(&a);
        TRect r{0, 0, w, h};
        if (picture != nullptr && !picture->isNull()) {
            r = DestRect(o, w, h, picture->width(), picture->height());
            if (o.stretch && o.stretchValueX < 100) {
                // The narrowed picture stays centred in its rectangle: width 105 at 50 percent
                // gives 52, from 26 to 78.
                const int nw = r.Width() * o.stretchValueX / 100;
                r.Left += (r.Width() - nw) / 2;
                r.Right = r.Left + nw;
            }
            if (o.stretch && o.stretchValueY < 100) {
                const int nh = r.Height() * o.stretchValueY / 100;
                r.Top += (r.Height() - nh) / 2;
                r.Bottom = r.Top + nh;
            }
            if (o.tile)
                TileGraphic(p, *picture, r);
            else
                p.drawImage(r.ToQRect(), *picture);
        } else {
            // Without a picture the item's or control's effects are dropped for the caption, but
            // brightValue_ still applies.
            o = {};
        }
        // The handler draws into the composed image, so its output goes through the effects below,
        // and the caption lies on top of it.
        if (OnPaint)
            OnPaint(p, r);
        if (!caption_.isEmpty()) {
            p.setFont(font());
            p.setPen(ToQColor(isEnabled() ? fontColor_ : disableFontColor_));
            const QSize ts = p.fontMetrics().size(Qt::TextSingleLine, caption_);
            const int x = alignment_ == TAlignment::taLeftJustify    ? 2
                          : alignment_ == TAlignment::taRightJustify ? w - ts.width() - 2
                                                                     : (w - ts.width()) / 2;
            const int y = (h - ts.height()) / 2;
            p.drawText(QRect(QPoint(x + captionOffsetX_, y + captionOffsetY_), ts), Qt::TextSingleLine,
                       caption_);
        }
    }
    // The painter's scope has ended by now, which matters because the effects may convert the
    // image. Their order shows in the result: 100 brightened by 50 and then inverted gives 105,
    // the other way round 205.
    if (o.gray)
        GrayBitmap(a);
    if (brightValue_ != 0)
        ChangeBrightness(a, brightValue_);
    if (o.invert)
        InvertBitmap(a);
    drawing_ = false;
    return a;
}

void TXPCustomImage::DrawImage(QPainter& canvas, int w, int h) {
    const QImage a = ComposeImage(w, h);
    canvas.save();
    // Partial transparency shows what lies behind the control in proportion.
    canvas.setOpacity(transparentValue_ / 255.0);
    // The offset moves the whole composition, caption included.
    canvas.drawImage(offsetX_, offsetY_, a);
    canvas.restore();
}

void TXPCustomImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawImage(p, width(), height());
}

void TXPCustomImage::changeEvent(QEvent* event) {
    TZuGraphicControl::changeEvent(event);
    // The caption's colour depends on the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
}

}  // namespace kwo::ui
