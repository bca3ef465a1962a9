#pragma once
// A flat step button with two texts on one line: the main text and a second, smaller one right after
// it (such as "(请重新计税)"), under it where the line is too narrow for both. The current step is Down;
// three built-in styles: 0 attention, 1 normal, 2 inactive.

#include "ui/kit/GdiCanvas.h"
#include "ui/views/ClickControl.h"

namespace kwo::ui {

class TGuideButton : public TClickControl {
    Q_OBJECT
  public:
    explicit TGuideButton(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    QString TextEx() const { return textEx_; }
    void SetTextEx(const QString& text);
    bool Down() const { return down_; }
    void SetDown(bool down);
    int GuideStyleIndex() const { return styleIndex_; }
    // A style from the table; a negative index keeps the colours.
    void SetGuideStyleIndex(int index);
    int RepaintCount() const { return repaints_; }

    TColor ColorNormal = 16381684, ColorDown = 16024898;
    TColor BorderColor = 15921133, BorderDownColor = 16024898;
    TColor FontColor = 7431264, FontDownColor = 16777215;
    TColor FontColorEx = 7431264, FontDownColorEx = 16777215;
    int FontSize = 12, FontSizeEx = 10;
    bool HasBorder = true;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void ApplyStyle(int index);

    QString text_;
    QString textEx_;
    bool down_ = false;
    int styleIndex_ = 0;
    int repaints_ = 0;
};

}  // namespace kwo::ui
