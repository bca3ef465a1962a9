#pragma once
// An image that shows another image control's picture resampled to its own size with a chosen filter.

#include <QImage>
#include <QLabel>
#include <QPointer>

namespace kwo::ui {

enum class TDrawMethod { Box, Triangle, Hermite, Bell, B_Spline, Lanczos3, Mitchell };

// |source| resampled to |size| (24 bits per pixel): along rows first, then along columns.
QImage SmoothResample(const QImage& source, QSize size, TDrawMethod method);

class TSmoothImage : public QLabel {
    Q_OBJECT
  public:
    explicit TSmoothImage(QWidget* parent = nullptr);

    QLabel* SrcImage() const { return src_; }
    void SetSrcImage(QLabel* value);
    TDrawMethod DrawMethod() const { return method_; }
    void SetDrawMethod(TDrawMethod value);
    // The resampled picture of the last paint; null until one was made.
    const QImage& Bitmap() const { return bitmap_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Invalidate();

    QPointer<QLabel> src_;
    TDrawMethod method_ = TDrawMethod::Box;
    QImage bitmap_;
};

}  // namespace kwo::ui
