/*
 * Paints banded two-colour gradients and changes QImage pixels directly to blend, brighten, invert
 * or grey them. GradientImage leads the gradient part: for straight and box directions it has only
 * an 8-pixel strip or the top-left quarter painted, which ReplicateStrip or MirrorQuarter then
 * spreads over the image, while diagonals are drawn whole as polygons. The fill routines share one
 * pattern: they step a ColorRun along the way and close a band by the rule of MinBandSteps. Scan
 * lines are handled as QRgb values, so an image must have 32 bits per pixel before it reaches
 * those loops.
 */
#include "ui/kit/WendrixGrafx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kwo::ui {

namespace {

// One whole unit in 16.16 fixed point. An int32_t leaves room for whole parts up to 32767, so a
// length multiplied by kOne must stay below 32768.
constexpr int32_t kOne = 1 << 16;

// A colour walking from one colour toward another in 16.16 fixed point, one channel at a time.
class ColorRun {
  public:
    // The deltas are cut toward zero, so the run cannot pass `to` within its steps but may end
    // just short of it: 0 to 255 in 100 steps adds 167116 each time and finishes at 16711600,
    // which reads as 254. Fewer than one step keeps the colour at `from` and avoids a division by
    // zero.
    ColorRun(TColor from, TColor to, int steps) {
        const std::array<int, 3> a = {GetRValue(from), GetGValue(from), GetBValue(from)};
        const std::array<int, 3> b = {GetRValue(to), GetGValue(to), GetBValue(to)};
        for (size_t i = 0; i < 3; ++i) {
            value_[i] = a[i] * kOne;
            delta_[i] = steps < 1 ? 0 : (b[i] - a[i]) * kOne / steps;
        }
    }
    void Step() {
        for (size_t i = 0; i < 3; ++i)
            value_[i] += delta_[i];
    }
    TColor Current() const {
        // Steps taken beyond the planned count could carry a channel outside 0..255; the clamp
        // holds it at the end.
        auto channel = [this](size_t i) { return std::clamp(value_[i] >> 16, 0, 255); };
        return RGBColor(channel(0), channel(1), channel(2));
    }

  private:
    std::array<int32_t, 3> value_{};
    std::array<int32_t, 3> delta_{};
};

// Paints the half-open block [left, right) x [top, bottom), cut at the image's edges, so callers
// may pass an end beyond the border, as the box routine does with width + 1.
void Fill(QImage& image, int left, int top, int right, int bottom, TColor c) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width());
    bottom = std::min(bottom, image.height());
    if (left >= right || top >= bottom)
        return;
    const QRgb pixel = ToQColor(c).rgb();
    for (int y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + left, line + right, pixel);
    }
}

// Copies a block of a 32-bit image to a place that does not overlap it, cut at the image's edges.
void CopyBlock(QImage& image, const QRect& from, QPoint to) {
    // Only the target is cut, so |from| must lie inside the image. dx and dy carry a cut at the
    // target's left or top over to the source, which keeps each pixel with its partner.
    const QRect target = QRect(to, from.size()).intersected(image.rect());
    if (target.isEmpty())
        return;
    const int dx = from.left() - to.x();
    const int dy = from.top() - to.y();
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y + dy));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::memmove(dst + target.left(), src + target.left() + dx, sizeof(QRgb) * target.width());
    }
}

// 32-bit formats whose colour bytes can be changed in place without touching alpha.
bool PrepareEffectImage(QImage& image) {
    if (image.isNull() || image.depth() < 24)
        return false;
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
            return true;
        // Premultiplied colours are already scaled by alpha, so inverting or mixing them would
        // give wrong shades. The caller's own image changes format here.
        case QImage::Format_ARGB32_Premultiplied:
            image.convertTo(QImage::Format_ARGB32);
            return true;
        default:
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            return true;
    }
}

// |f| takes and returns a whole QRgb, so each effect has to hand the alpha through itself.
template <typename F>
void ForEachPixel(QImage& image, F&& f) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = f(line[x]);
    }
}

}  // namespace

// Up to 8, |steps| is itself the least band length; above 8 it acts as a rough count of bands over
// the colour range, so a larger value gives shorter bands. 8 gives 8, 9 gives 255 / 9 + 1 = 29,
// and 64 gives 4, or 5 for a box. 0 counts as 1.
int MinBandSteps(uint8_t steps, bool boxFill) {
    const int s = steps == 0 ? 1 : steps;
    if (s <= 8)
        return s;
    return (boxFill ? 256 : 255) / s + 1;
}

// Position 0 lies at the `b` end. Without a split one sweep runs from `a` at the far end to there;
// with a split both ends carry `b` and the middle `a`. Extent 100 and split 50 give sweeps over
// 0..50 and 51..99.
void FillLinearGradient(QImage& image, bool rows, int split, int extent, TColor b, TColor a, uint8_t steps) {
    const int minSteps = MinBandSteps(steps, false);
    auto paintBand = [&](int from, int to, TColor c) {
        if (rows)
            Fill(image, 0, from, 8, to, c);
        else
            Fill(image, from, 0, to, 8, c);
    };
    // Positions run from |start| down to |low|; a band covers [where it ended, where it started).
    auto sweep = [&](int start, int low, TColor first, TColor toward) {
        ColorRun run(first, toward, start - low);
        int pos = start;
        while (pos > low) {
            const TColor band = run.Current();
            const int bandStart = pos;
            int count = 0;
            // A band closes once it has minSteps positions and the colour has changed. Reaching
            // |low| closes it early, so the last band can be shorter than minSteps.
            do {
                run.Step();
                --pos;
                ++count;
            } while (pos > low && (count < minSteps || run.Current() == band));
            paintBand(pos, bandStart, band);
        }
    };
    if (split < 0) {
        sweep(extent, 0, a, b);
    } else {
        sweep(split + 1, 0, a, b);
        // With extent 1 and split 0 this sweep starts at its own end and paints nothing.
        sweep(extent, split + 1, b, a);
    }
}

// Paints the top-left quarter as nested L-shaped bands that grow from the centre outward, `a` in
// the middle and `b` toward the edges. The insets shorten the way to travel, which leaves a core
// of the first band's colour. MirrorQuarter has to follow to fill the other three quarters.
void FillBoxGradientQuarter(QImage& image, int width, int height, int insetX, int insetY, TColor b, TColor a,
                            uint8_t steps) {
    if (a == b) {
        Fill(image, 0, 0, width + 1, height + 1, a);
        return;
    }
    // The last column and row of the quarter: width 5 gives 2, the middle column, and width 4
    // gives 1.
    const int cx = static_cast<int>(static_cast<unsigned>(width - 1) >> 1);
    const int cy = static_cast<int>(static_cast<unsigned>(height - 1) >> 1);
    const int dx = cx - insetX;
    const int dy = cy - insetY;
    if (dx <= 0 && dy <= 0) {
        Fill(image, 0, 0, cx + 1, cy + 1, a);
        return;
    }
    // The longer span sets the step count and both axes share it, so they reach the edges
    // together: 100 x 60 with insets 25 and 15 gives spans 24 and 14 and n = 25.
    const int n = std::max(dx, dy) + 1;
    const int minSteps = MinBandSteps(steps, true);
    ColorRun run(a, b, n);
    int32_t x = dx * kOne;
    int32_t y = dy * kOne;
    const int32_t sx = dx * kOne / n;
    const int32_t sy = dy * kOne / n;
    // A span of 0 never moves and counts as already past the corner.
    auto past = [&] { return (dx <= 0 || x < 0) && (dy <= 0 || y < 0); };
    int prevX = cx + 1;
    int prevY = cy + 1;
    while (!past()) {
        const TColor band = run.Current();
        int count = 0;
        do {
            x -= sx;
            y -= sy;
            run.Step();
            ++count;
        } while (!past() && (count < minSteps || run.Current() == band));
        // The last step takes a coordinate below 0, so the corner is held at 0. Each band adds a
        // strip above the earlier ones, corner included, and a strip to their left; prevX and
        // prevY start one past the centre, so the first band covers the core too.
        const int nx = std::max(x >> 16, 0);
        const int ny = std::max(y >> 16, 0);
        if (ny != prevY)
            Fill(image, nx, ny, cx + 1, prevY, band);
        if (nx != prevX)
            Fill(image, nx, prevY, prevX, cy + 1, band);
        prevX = nx;
        prevY = ny;
    }
}

// Works from a bottom corner to the opposite top corner in two sweeps that meet on the line
// joining the other two corners. A positive width starts bottom left with colorStart; a negative
// one starts bottom right with colorStop, which puts colorStart top left. |height| must be at
// least 1, because a sweep ends only when y drops below 0.
void FillDiagonalGradient(QImage& image, int signedWidth, int height, TColor colorStart, TColor colorStop,
                          uint8_t steps) {
    const bool up = signedWidth > 0;
    const int w = std::abs(signedWidth);
    const int x0 = up ? 0 : w;
    const int xf = up ? w : 0;
    const int dir = up ? 1 : -1;
    const int n =
        static_cast<int>(std::sqrt(static_cast<double>(w) * w + static_cast<double>(height) * height)) + 1;
    // Each sweep crosses the full width and height in half of the steps, while the colour is
    // spread over all n. For 30 x 40, n is 51 and half is 25, so a step moves x by 1.2 pixels and
    // y by 1.6.
    const int half = std::max(n / 2, 1);
    const int32_t sx = w * kOne / half;
    const int32_t sy = height * kOne / half;
    const int minSteps = MinBandSteps(steps, false);
    ColorRun run(up ? colorStart : colorStop, up ? colorStop : colorStart, n);

    GdiCanvas canvas(image);
    canvas.SetPenClear(true);
    auto quad = [&](QPoint p0, QPoint p1, QPoint p2, QPoint p3, TColor c) {
        const std::array<QPoint, 4> points = {p0, p1, p2, p3};
        canvas.SetBrushColor(c);
        canvas.Polygon(points);
    };
    // One band: steps until the band rule closes it or y runs past the top; true when it ran past.
    int32_t x = 0;
    int32_t y = 0;
    auto advance = [&](TColor band) {
        int count = 0;
        do {
            x += dir * sx;
            y -= sy;
            run.Step();
            ++count;
            if (y < 0)
                return true;
        } while (count < minSteps || run.Current() == band);
        return false;
    };

    // First sweep: P0 up the start edge, P3 along the bottom edge.
    x = x0 * kOne;
    y = height * kOne;
    QPoint p1(x0, height);
    QPoint p2(x0, height);
    for (;;) {
        const TColor band = run.Current();
        // Running past the top means the band has reached the middle line, so it is closed at the
        // exact corners instead of the rounded x and y.
        if (advance(band)) {
            const QPoint p0(x0, 0);
            const QPoint p3(xf, height);
            if (p1.y() > 0 || p3.x() != p2.x())
                quad(p0, p1, p2, p3, band);
            p1 = p0;
            p2 = p3;
            break;
        }
        const QPoint p0(x0, y >> 16);
        const QPoint p3(x >> 16, height);
        if (p0.y() != p1.y() || p3.x() != p2.x())
            quad(p0, p1, p2, p3, band);
        p1 = p0;
        p2 = p3;
    }
    // Second sweep: P0 along the top edge, P3 up the far edge.
    x = x0 * kOne;
    y = height * kOne;
    // The position starts over but the colour run goes on from the middle line. p1 and p2 still
    // lie on that line, so the two sweeps join without a gap.
    for (;;) {
        const TColor band = run.Current();
        if (advance(band)) {
            const QPoint p0(x >> 16, 0);
            const QPoint p3(xf, 0);
            if (p0.x() != p1.x() || p3.y() != p2.y())
                quad(p0, p1, p2, p3, band);
            break;
        }
        const QPoint p0(x >> 16, 0);
        const QPoint p3(xf, y >> 16);
        if (p0.x() != p1.x() || p3.y() != p2.y())
            quad(p0, p1, p2, p3, band);
        p1 = p0;
        p2 = p3;
    }
}

// Grows a painted block by copying what is already there, up to doubling it each time and taking
// turns down and across while both are short. A strip 8 wide becomes 16, 32, 64 and then 100 for a
// target of 100.
void ReplicateStrip(QImage& image, int x, int y, int targetWidth, int targetHeight, int filledWidth,
                    int filledHeight) {
    // An empty block would never grow, and the loop would not end.
    if (filledWidth <= 0 || filledHeight <= 0)
        return;
    bool down = filledHeight < targetHeight;
    while (filledHeight < targetHeight || filledWidth < targetWidth) {
        if (down && filledHeight < targetHeight) {
            const int h = std::min(filledHeight, targetHeight - filledHeight);
            CopyBlock(image, QRect(x, y, filledWidth, h), QPoint(x, y + filledHeight));
            filledHeight += h;
            down = filledWidth >= targetWidth;
        } else if (filledWidth < targetWidth) {
            const int w = std::min(filledWidth, targetWidth - filledWidth);
            CopyBlock(image, QRect(x, y, w, filledHeight), QPoint(x + filledWidth, y));
            filledWidth += w;
            down = filledHeight < targetHeight;
        } else {
            down = true;
        }
    }
}

void MirrorQuarter(QImage& image, int x, int y, int width, int height) {
    // The bottom half repeats the top half upside down and the right half the left half mirrored; an odd
    // middle row or column stays as painted.
    const int hw = width >> 1;
    const int hh = height >> 1;
    const QRect area = QRect(x, y, width, height).intersected(image.rect());
    if (area.isEmpty())
        return;
    for (int row = 0; row < hh; ++row) {
        const int from = y + row;
        const int to = y + height - 1 - row;
        if (from < area.top() || to > area.bottom())
            continue;
        std::memcpy(image.scanLine(to) + sizeof(QRgb) * area.left(),
                    image.constScanLine(from) + sizeof(QRgb) * area.left(), sizeof(QRgb) * area.width());
    }
    // Runs over the rows just copied as well, since their right half still needs filling. Width 5
    // sends columns 0 and 1 to 4 and 3 and leaves 2 alone.
    for (int row = area.top(); row <= area.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < hw; ++col) {
            const int to = x + width - 1 - col;
            if (to < image.width() && x + col >= 0)
                line[to] = line[x + col];
        }
    }
}

QImage GradientImage(int width, int height, TGradientDirection direction, TColor colorStart, TColor colorStop,
                     uint8_t steps) {
    width = std::abs(width);
    height = std::abs(height);
    if (width == 0 || height == 0)
        return {};
    // The colours must be plain RGB before they are compared here or split into channels by
    // ColorRun.
    const TColor start = ColorToRGB(colorStart);
    const TColor stop = ColorToRGB(colorStop);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    using enum TGradientDirection;
    switch (direction) {
        case gdDiagonalUp:
        case gdDiagonalDown:
            // Equal colours need no polygons. The linear sweeps merge them into single bands by
            // themselves, and the box routine has its own test.
            if (start == stop)
                Fill(image, 0, 0, width, height, start);
            else
                FillDiagonalGradient(image, direction == gdDiagonalUp ? width : -width, height, start, stop,
                                     steps);
            break;
        case gdHorizontalEnd:
        case gdHorizontalCenter:
            FillLinearGradient(image, true, direction == gdHorizontalCenter ? height / 2 : -1, height, start,
                               stop, steps);
            ReplicateStrip(image, 0, 0, width, height, std::min(8, width), height);
            break;
        case gdVerticalEnd:
        case gdVerticalCenter:
            FillLinearGradient(image, false, direction == gdVerticalCenter ? width / 2 : -1, width, start,
                               stop, steps);
            ReplicateStrip(image, 0, 0, width, height, width, std::min(8, height));
            break;
        // The box directions differ only in their insets: a quarter of the width, of the height,
        // of both, or none for gdSquareBox.
        default: {
            const int insetX = direction == gdHorizontalBox || direction == gdBigSquareBox ? width >> 2 : 0;
            const int insetY = direction == gdVerticalBox || direction == gdBigSquareBox ? height >> 2 : 0;
            FillBoxGradientQuarter(image, width, height, insetX, insetY, start, stop, steps);
            MirrorQuarter(image, 0, 0, width, height);
            break;
        }
    }
    return image;
}

void PaintGradient(QPainter& canvas, const TRect& rect, TGradientDirection direction, TColor colorStart,
                   TColor colorStop, uint8_t steps) {
    const QImage image = GradientImage(rect.Width(), rect.Height(), direction, colorStart, colorStop, steps);
    if (!image.isNull())
        canvas.drawImage(rect.Left, rect.Top, image);
}

void TileGraphic(QPainter& canvas, const QImage& graphic, const TRect& rect) {
    const int gw = graphic.width();
    const int gh = graphic.height();
    // A null graphic has size 0, and the loops below would then advance by 0 and never end.
    if (gw == 0 || gh == 0 || rect.IsEmpty())
        return;
    canvas.save();
    canvas.setClipRect(rect.ToQRect(), Qt::IntersectClip);
    for (int y = rect.Top; y < rect.Bottom; y += gh)
        for (int x = rect.Left; x < rect.Right; x += gw)
            canvas.drawImage(x, y, graphic);
    canvas.restore();
}

// |opacity| is the weight of dest, so 0 takes the source's colours. Only the top-left area common
// to both images changes. 255 returns before PrepareEffectImage, so even the format of dest stays.
void BlendBitmaps(QImage& dest, const QImage& source, uint8_t opacity) {
    if (opacity == 255 || !PrepareEffectImage(dest) || source.isNull() || source.depth() < 24)
        return;
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const int w = std::min(dest.width(), src.width());
    const int h = std::min(dest.height(), src.height());
    // Adding 127 rounds to the nearest value: opacity 128 with d = 1 and s = 0 gives 255 / 255 =
    // 1, not 0.
    auto mix = [opacity](int d, int s) { return (opacity * d + (255 - opacity) * s + 127) / 255; };
    for (int y = 0; y < h; ++y) {
        auto* d = reinterpret_cast<QRgb*>(dest.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            d[x] = qRgba(mix(qRed(d[x]), qRed(s[x])), mix(qGreen(d[x]), qGreen(s[x])),
                         mix(qBlue(d[x]), qBlue(s[x])), qAlpha(d[x]));
        }
    }
}

void ChangeBrightness(QImage& image, int amount) {
    if (amount == 0 || image.isNull())
        return;
    // Shallow images are converted here instead of being skipped, so an 8-bit image comes out with
    // 32 bits.
    if (image.depth() != 32 || image.format() == QImage::Format_ARGB32_Premultiplied)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    auto add = [amount](int v) { return std::clamp(v + amount, 0, 255); };
    ForEachPixel(image,
                 [&](QRgb p) { return qRgba(add(qRed(p)), add(qGreen(p)), add(qBlue(p)), qAlpha(p)); });
}

void InvertBitmap(QImage& image) {
    if (!PrepareEffectImage(image))
        return;
    ForEachPixel(image,
                 [](QRgb p) { return qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p)); });
}

void GrayBitmap(QImage& image) {
    if (!PrepareEffectImage(image))
        return;
    ForEachPixel(image, [](QRgb p) {
        // The weights add up to 100, so white stays 255 and greys keep their value; pure red gives
        // 7650 / 100 = 76.
        const int g = (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
        return qRgba(g, g, g, qAlpha(p));
    });
}

TRect PictureDestRect(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, PictureFit fit) {
    int w = pictureWidth;
    int h = pictureHeight;
    // Stretch scales up or down, while proportional alone only shrinks a picture that is too large
    // for the area.
    if (fit.stretch || (fit.proportional && (pictureWidth > areaWidth || pictureHeight > areaHeight))) {
        if (fit.proportional && pictureWidth > 0 && pictureHeight > 0) {
            // The longer side is fitted first and the other one corrects it if it sticks out: 300
            // x 200 in 90 x 40 first gives 90 x 60, then 60 x 40.
            const double ratio = static_cast<double>(pictureWidth) / pictureHeight;
            if (pictureWidth > pictureHeight) {
                w = areaWidth;
                h = static_cast<int>(areaWidth / ratio);
                if (h > areaHeight) {
                    h = areaHeight;
                    w = static_cast<int>(ratio * areaHeight);
                }
            } else {
                h = areaHeight;
                w = static_cast<int>(ratio * areaHeight);
                if (w > areaWidth) {
                    w = areaWidth;
                    h = static_cast<int>(areaWidth / ratio);
                }
            }
        } else {
            w = areaWidth;
            h = areaHeight;
        }
    }
    TRect r{0, 0, w, h};
    // A picture larger than the area gets a negative offset and sticks out equally on both sides:
    // width 140 in 100 starts at -20.
    if (fit.center)
        r = r.Moved((areaWidth - w) / 2, (areaHeight - h) / 2);
    return r;
}

}  // namespace kwo::ui
