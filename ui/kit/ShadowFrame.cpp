/*
 * Draws a form's drop shadow, or a plain one-pixel border, from an event filter on the form
 * itself. UpdateShown decides from the active flag and the window state whether the shadow is on,
 * and grows or shrinks the window so that the face stays where it was on the screen. Rebuild then
 * cuts a picture for the current face size out of a blurred template, and each paint event lays it
 * under the form. Two caches save work: the template depends on colour and blur passes, the
 * picture also on the face size. Content margins are computed from formMargins_, the form's own
 * margins saved on attaching.
 */
#include "ui/kit/ShadowFrame.h"

#include "ui/kit/WindowPlacement.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kwo::ui {

TFormShadow::TFormShadow(QObject* owner) : QObject(owner) {}

TFormShadow::~TFormShadow() {
    // Detaching gives the form its own margins and size back and removes the filter.
    SetForm(nullptr);
}

void TFormShadow::SetForm(QWidget* form) {
    if (form == form_)
        return;
    if (form_) {
        const bool wasShown = shown_;
        // Cleared before the form is touched, so that nothing treats the shadow as shown while its
        // margin is being taken off. The old value is kept, since the window has to shrink if the
        // margin was there.
        shown_ = false;
        form_->removeEventFilter(this);
        if (plain_)
            form_->setContentsMargins(formMargins_);
        plain_ = false;
        if (wasShown) {
            const QMargins m = ShadowMargins();
            const QRect g = form_->geometry();
            form_->setContentsMargins(formMargins_);
            form_->setGeometry(g.adjusted(m.left(), m.top(), -m.right(), -m.bottom()));
        }
    }
    form_ = form;
    if (form_ == nullptr)
        return;
    // Must be read before UpdateShown adds the shadow's margin, because later changes start from
    // this value.
    formMargins_ = form_->contentsMargins();
    if (form_->isWindow()) {
        form_->setAttribute(Qt::WA_TranslucentBackground);
        form_->setAttribute(Qt::WA_NoSystemBackground);
    }
    form_->installEventFilter(this);
    UpdateShown();
}

void TFormShadow::SetActive(bool on) {
    // Runs before the early return below, so a call that leaves the active state as it is still
    // removes the plain border.
    SetPlain(false);
    if (on == active_)
        return;
    active_ = on;
    UpdateShown();
}

void TFormShadow::ActivateForDesktop() {
    const bool composited = CompositorRunning();
    // The order matters: SetActive always drops the plain border, so SetPlain has to come second.
    // It also needs the shadow gone, as it sets margins without the shadow's part.
    SetActive(composited);
    SetPlain(!composited);
}

void TFormShadow::SetPlain(bool on) {
    if (on == plain_)
        return;
    plain_ = on;
    if (!form_)
        return;
    // The border takes a pixel of the form on each side, so that its panels stay clear of it.
    form_->setContentsMargins(plain_ ? formMargins_ + QMargins(1, 1, 1, 1) : formMargins_);
    form_->update();
}

void TFormShadow::SetBorderColor(TColor color) {
    borderColor_ = color;
    if (form_)
        form_->update();
}

void TFormShadow::PaintBorder() {
    QPainter p(form_);
    p.setPen(ToQColor(borderColor_));
    p.setBrush(form_->palette().color(form_->backgroundRole()));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the -1:
    // on a form 100 wide, the edges fall on columns 0 and 99. The brush fills the face as well,
    // because SetForm turned the system background off for windows.
    p.drawRect(form_->rect().adjusted(0, 0, -1, -1));
}

QMargins TFormShadow::ShadowMargins() const {
    // With offset 4 the margins are 12 on the left and top and 20 on the right and bottom. They
    // still add up to 32, the amount by which the picture exceeds the face.
    return {std::max(kMargin - offset_, 0), std::max(kMargin - offset_, 0), kMargin + offset_,
            kMargin + offset_};
}

QSize TFormShadow::FormSize() const {
    if (!form_)
        return {};
    const QMargins m = shown_ ? ShadowMargins() : QMargins();
    return form_->size().shrunkBy(m);
}

void TFormShadow::ResizeForm(QSize face) {
    if (!form_)
        return;
    form_->resize(face.grownBy(shown_ ? ShadowMargins() : QMargins()));
}

void TFormShadow::UpdateShown() {
    if (!form_)
        return;
    // Only top-level forms in their normal state cast a shadow.
    const Qt::WindowStates states = form_->windowState();
    const bool show = active_ && form_->isWindow() &&
                      !(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // Without this return, a repeated call would grow or shrink the window a second time.
    if (show == shown_)
        return;
    const QMargins m = ShadowMargins();
    const QRect g = form_->geometry();
    const bool stateHides =
        (states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    shown_ = show;
    if (show) {
        form_->setContentsMargins(formMargins_ + m);
        // Coming back from maximised or minimised, the window gets its normal geometry back, margin and all.
        if (!restoreHasMargin_)
            form_->setGeometry(g.adjusted(-m.left(), -m.top(), m.right(), m.bottom()));
        restoreHasMargin_ = false;
        Rebuild(false);
    } else {
        form_->setContentsMargins(formMargins_);
        // A maximised, minimised or full-screen window keeps its geometry here, but the normal
        // geometry it will return to still includes the margin. The flag records that, so the way
        // back doesn't add it twice: a 400 x 300 face returns as a 432 x 332 window, not 464 x
        // 364.
        if (stateHides)
            restoreHasMargin_ = true;
        else
            form_->setGeometry(g.adjusted(m.left(), m.top(), -m.right(), -m.bottom()));
    }
    form_->update();
}

void TFormShadow::SetOffset(int offset) {
    if (offset == offset_)
        return;
    if (!shown_) {
        offset_ = offset;
        return;
    }
    // Face size and position must be read while offset_ still has its old value. Going from 0 to 4
    // moves the window by 4 pixels right and down, and its left and top margins shrink from 16 to
    // 12, so the face stays put.
    const QSize face = FormSize();
    const QPoint facePos = form_->pos() + QPoint(ShadowMargins().left(), ShadowMargins().top());
    offset_ = offset;
    const QMargins m = ShadowMargins();
    form_->setContentsMargins(formMargins_ + m);
    form_->setGeometry(QRect(facePos - QPoint(m.left(), m.top()), face.grownBy(m)));
    form_->update();
}

void TFormShadow::SetShadowColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    template_ = QImage();
    // Forced, because the face size is unchanged and the size check would keep the picture in the
    // old colour.
    Rebuild(true);
}

void TFormShadow::SetBlurPasses(int passes) {
    passes_ = std::max(passes, 0);
    template_ = QImage();
}

void TFormShadow::Rebuild(bool force) {
    if (!shown_)
        return;
    const QSize face = FormSize();
    if (!force && face == builtFor_ && !shadow_.isNull())
        return;
    if (template_.isNull())
        template_ = MakeTemplate(color_, passes_);
    shadow_ = BuildShadow(template_, face.width(), face.height());
    builtFor_ = face;
    ++builds_;
    form_->update();
}

void TFormShadow::PaintShadow() {
    QPainter p(form_);
    const QMargins m = ShadowMargins();
    const QPoint face(m.left(), m.top());
    // Source mode replaces pixels, alpha included. With the default blending, filling with
    // transparent would change nothing and old content would show through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(form_->rect(), Qt::transparent);
    // For offsets up to 16 the two terms cancel out: with offset 4 the face lies at 12 and the
    // origin at -12, so the picture starts at the window's corner.
    p.drawImage(face + ShadowOrigin(), shadow_);
    // The face itself, in the form's background colour; the form paints over it.
    p.fillRect(QRect(face, FormSize()), form_->palette().color(form_->backgroundRole()));
}

bool TFormShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_)
        return false;
    switch (event->type()) {
        case QEvent::Paint:
            if (shown_)
                PaintShadow();
            else if (plain_ && form_->isWindow())
                PaintBorder();
            break;
        case QEvent::Resize:
            Rebuild(false);
            break;
        case QEvent::WindowStateChange:
        case QEvent::ParentChange:
            UpdateShown();
            break;
        default:
            break;
    }
    // The event is never swallowed: the form's own painting follows and goes on top of the shadow.
    return false;
}

void TFormShadow::BlurBitmap(QImage& image, int passes) {
    const int w = image.width();
    const int h = image.height();
    for (int k = 1; k <= passes; ++k) {
        for (int y = 0; y < h; ++y) {
            // scanLine comes first because it may detach the image, which would leave row pointers
            // taken earlier on the old data. The blur works in place, so rows above already hold
            // this pass's values. In the template's first pass, pixel (16, 16) averages 63, 127, 0
            // and 255 to 111, where untouched neighbours would give 63.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* up = reinterpret_cast<const QRgb*>(image.constScanLine(std::max(y - k, 0)));
            const auto* down = reinterpret_cast<const QRgb*>(image.constScanLine(std::min(y + k, h - 1)));
            for (int x = 0; x < w; ++x) {
                const int l = std::max(x - k, 0);
                const int r = std::min(x + k, w - 1);
                const QRgb a = up[l], b = up[r], c = down[l], d = down[r];
                line[x] = qRgba((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4,
                                (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4,
                                (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4, qAlpha(line[x]));
            }
        }
    }
}

QImage TFormShadow::MakeTemplate(TColor color, int passes) {
    QImage t(kTemplateSize, kTemplateSize, QImage::Format_ARGB32);
    t.fill(qRgba(0, 0, 0, 255));
    for (int y = 16; y < 119; ++y) {
        auto* line = reinterpret_cast<QRgb*>(t.scanLine(y));
        // The white square covers 16 to 118 in both directions, which leaves a black band of 16
        // pixels on each side for the blur to spread into.
        std::fill(line + 16, line + 119, qRgba(255, 255, 255, 255));
    }
    BlurBitmap(t, passes);
    const TColor c = ColorToRGB(color);
    const int w = t.width();
    const int h = t.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(t.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!(x < 16 || x >= w - 16 || y <= 16 || y >= h - 16))
                continue;
            // The blurred brightness becomes the alpha; colours are stored premultiplied.
            const int b = qBlue(line[x]);
            // A brightness of 127 with a red of 200 gives alpha 127 and red 200 * 127 / 255 = 99.
            // No channel can exceed alpha, as the premultiplied format demands.
            line[x] = qRgba(GetRValue(c) * b / 255, GetGValue(c) * b / 255, GetBValue(c) * b / 255, b);
        }
    }
    // Re-tagged, not converted: the bytes already are premultiplied.
    return QImage(t.constBits(), w, h, t.bytesPerLine(), QImage::Format_ARGB32_Premultiplied).copy();
}

QImage TFormShadow::BuildShadow(const QImage& t, int width, int height) {
    const int sw = width + 2 * kMargin;
    const int sh = height + 2 * kMargin;
    QImage s(sw, sh, QImage::Format_ARGB32_Premultiplied);
    s.fill(Qt::transparent);
    auto copy = [&](int sx, int sy, int tx, int ty, int w, int h) {
        for (int y = 0; y < h; ++y) {
            // A face with a negative size would put the corner blocks partly outside the picture,
            // so those pixels are skipped.
            if (sy + y < 0 || sy + y >= sh)
                continue;
            for (int x = 0; x < w; ++x) {
                if (sx + x < 0 || sx + x >= sw)
                    continue;
                s.setPixel(sx + x, sy + y, t.pixel(tx + x, ty + y));
            }
        }
    };
    const int T = kTemplateSize;
    // The four corners keep their size and only the strips between them stretch. For a face 100
    // wide, sw is 132: the corners take columns 0 to 31 and 100 to 131, and the loop below repeats
    // template column 65 over columns 31 to 99. Below a face size of 32 the corners overlap, and
    // the one copied later wins.
    copy(0, 0, 0, 0, 32, 32);
    copy(sw - 32, 0, T - 32, 0, 32, 32);
    copy(0, sh - 32, 0, T - 32, 32, 32);
    copy(sw - 32, sh - 32, T - 32, T - 32, 32, 32);
    if (sw - 33 > 30) {
        for (int x = 31; x <= sw - 33; ++x) {
            for (int y = 0; y <= 16; ++y)
                s.setPixel(x, y, t.pixel(65, y));
            for (int y = sh - 17; y < sh; ++y)
                s.setPixel(x, y, t.pixel(65, y - sh + T));
        }
    }
    if (sh - 33 > 29)
        for (int y = 30; y <= sh - 33; ++y)
            for (int x = 0; x < 16; ++x)
                s.setPixel(x, y, t.pixel(x, 65));
    if (sh - 33 > 30)
        for (int y = 31; y <= sh - 33; ++y)
            for (int x = sw - 17; x < sw; ++x)
                s.setPixel(x, y, t.pixel(118 + x - (sw - 17), 65));
    return s;
}

}  // namespace kwo::ui
