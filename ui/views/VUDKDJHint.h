#pragma once
// The edit screens' balloon hints in place of the ordinary tooltip: a white box with a thin border and
// a small pointer towards the mouse, text in lines of at most 27 Chinese characters, shown after
// 100 ms and kept for ten minutes. Lines of a hint are separated by "\n".

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include "ui/kit/GdiCanvas.h"

namespace kwo::ui {

// Lays out the hint text: pieces split at "\n", each cut into lines of at most 54 GBK bytes, a
// double-byte character never split.
class TDrawHint {
  public:
    static constexpr int kMaxChars = 54;
    void Measure(const QFont& font, const QString& text);
    const QStringList& Lines() const { return lines_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int LineStep() const { return lineStep_; }

  private:
    QStringList lines_;
    int width_ = 0;
    int height_ = 0;
    int lineStep_ = 0;
};

class TCustomHint : public QWidget {
    Q_OBJECT
  public:
    explicit TCustomHint(bool alternativeColours = false);
    // Shows the hint for a text at a screen point (the mouse).
    void ActivateHint(const QPoint& at, const QString& text);
    bool PointerAtBottom() const { return pointerAtBottom_; }
    const TDrawHint& Layout() const { return draw_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TDrawHint draw_;
    QString text_;
    bool alternative_;
    bool pointerAtBottom_ = false;
};

// Installs (or removes) the balloon as the application's tooltip.
void EnableBalloonHints(bool enable, bool alternativeColours = false);
bool BalloonHintsEnabled();
TCustomHint* CurrentBalloonHint();

}  // namespace kwo::ui
