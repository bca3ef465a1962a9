#include "ui/views/SmoothImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kwo::ui {
namespace {

double Sinc(double x) {
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double Kernel(TDrawMethod method, double t) {
    t = std::abs(t);
    switch (method) {
        case TDrawMethod::Box:
            return t <= 0.5 ? 1.0 : 0.0;
        case TDrawMethod::Triangle:
            return t < 1.0 ? 1.0 - t : 0.0;
        case TDrawMethod::Hermite:
            return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
        case TDrawMethod::Bell:
            if (t < 0.5)
                return 0.75 - t * t;
            if (t < 1.5)
                return 0.5 * (t - 1.5) * (t - 1.5);
            return 0.0;
        case TDrawMethod::B_Spline:
            if (t < 1.0)
                return 0.5 * t * t * t - t * t + 2.0 / 3.0;
            if (t < 2.0) {
                const double u = 2.0 - t;
                return u * u * u / 6.0;
            }
            return 0.0;
        case TDrawMethod::Lanczos3:
            return t < 3.0 ? Sinc(t) * Sinc(t / 3.0) : 0.0;
        case TDrawMethod::Mitchell: {
            constexpr double b = 1.0 / 3.0;
            constexpr double c = 1.0 / 3.0;
            const double t2 = t * t;
            if (t < 1.0)
                return ((12 - 9 * b - 6 * c) * t * t2 + (-18 + 12 * b + 6 * c) * t2 + (6 - 2 * b)) / 6.0;
            if (t < 2.0)
                return ((-b - 6 * c) * t * t2 + (6 * b + 30 * c) * t2 + (-12 * b - 48 * c) * t +
                        (8 * b + 24 * c)) /
                       6.0;
            return 0.0;
        }
    }
    return 0.0;
}

double Support(TDrawMethod method) {
    switch (method) {
        case TDrawMethod::Box:
            return 0.5;
        case TDrawMethod::Triangle:
        case TDrawMethod::Hermite:
            return 1.0;
        case TDrawMethod::Bell:
            return 1.5;
        case TDrawMethod::B_Spline:
        case TDrawMethod::Mitchell:
            return 2.0;
        case TDrawMethod::Lanczos3:
            return 3.0;
    }
    return 0.5;
}

struct Contribution {
    int pixel;
    double weight;
};

// For each target index, the source indices and their normalised weights.
std::vector<std::vector<Contribution>> Contributions(int from, int to, TDrawMethod method) {
    const double scale = static_cast<double>(to) / from;
    const double filterScale = std::min(scale, 1.0);  // widen the filter when shrinking
    const double width = Support(method) / filterScale;
    std::vector<std::vector<Contribution>> result(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int left = static_cast<int>(std::floor(centre - width));
        const int right = static_cast<int>(std::ceil(centre + width));
        auto& list = result[static_cast<size_t>(i)];
        double total = 0.0;
        for (int j = left; j <= right; ++j) {
            const double weight = Kernel(method, (centre - j) * filterScale);
            if (weight == 0.0)
                continue;
            list.push_back({std::clamp(j, 0, from - 1), weight});
            total += weight;
        }
        if (total == 0.0)
            list = {{std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1), 1.0}};
        else
            for (Contribution& c : list)
                c.weight /= total;
    }
    return result;
}

uchar Clamp255(double v) {
    return static_cast<uchar>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

// One pass along rows (horizontal) or columns into |target|, whose other dimension equals |source|'s.
void Pass(const QImage& source, QImage& target, TDrawMethod method, bool horizontal) {
    const int from = horizontal ? source.width() : source.height();
    const int to = horizontal ? target.width() : target.height();
    const int lines = horizontal ? target.height() : target.width();
    const auto table = Contributions(from, to, method);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < to; ++i) {
            double rgb[3] = {0, 0, 0};
            for (const Contribution& c : table[static_cast<size_t>(i)]) {
                const int x = horizontal ? c.pixel : line;
                const int y = horizontal ? line : c.pixel;
                const uchar* px = source.constScanLine(y) + 3 * x;
                for (int k = 0; k < 3; ++k)
                    rgb[k] += px[k] * c.weight;
            }
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            uchar* out = target.scanLine(y) + 3 * x;
            for (int k = 0; k < 3; ++k)
                out[k] = Clamp255(rgb[k]);
        }
    }
}

}  // namespace

QImage SmoothResample(const QImage& source, QSize size, TDrawMethod method) {
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    QImage work(size.width(), src.height(), QImage::Format_RGB888);
    Pass(src, work, method, true);
    QImage target(size, QImage::Format_RGB888);
    Pass(work, target, method, false);
    return target;
}

TSmoothImage::TSmoothImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TSmoothImage::Invalidate() {
    bitmap_ = QImage();
    update();
}

void TSmoothImage::SetSrcImage(QLabel* value) {
    if (src_ == value)
        return;
    src_ = value;
    Invalidate();
}

void TSmoothImage::SetDrawMethod(TDrawMethod value) {
    if (method_ == value)
        return;
    method_ = value;
    Invalidate();
}

void TSmoothImage::paintEvent(QPaintEvent* event) {
    const QImage source = src_ ? src_->pixmap().toImage() : QImage();
    if (source.isNull() || width() <= 4 || height() <= 4) {
        QLabel::paintEvent(event);
        return;
    }
    if (bitmap_.size() != size())
        bitmap_ = SmoothResample(source, size(), method_);
    QPainter(this).drawImage(0, 0, bitmap_);
}

}  // namespace kwo::ui
