#pragma once
// A flat step button with two texts on one line: the main text and a second, smaller one right after
// it (such as "(请重新计税)"), under it where the line is too narrow for both. The current step is Down;
// three built-in styles: 0 attention, 1 normal, 2 inactive.

#include "ui/kit/GdiCanvas.h"
#include "ui/views/ClickControl.h"

namespace kwo::ui {

class TGuideButton : public TClickControl {
    Q_OBJECT
    // Whether both texts show whole at the step's size; a check of a screen reads it by this name.
    Q_PROPERTY(bool textsWhole READ TextsWhole)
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
    // The least height at `width` that shows both texts whole (on one line, or the second under the
    // first); a step too narrow for its main text gets the one-line height.
    int HeightForTexts(int width) const;
    bool TextsWhole() const;

    TColor ColorNormal = 16381684, ColorDown = 16024898;
    TColor BorderColor = 15921133, BorderDownColor = 16024898;
    TColor FontColor = 7431264, FontDownColor = 16777215;
    TColor FontColorEx = 7431264, FontDownColorEx = 16777215;
    int FontSize = 12, FontSizeEx = 10;
    bool HasBorder = true;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The texts as the step shows them at `size`: whole, or cut with an ellipsis.
    struct Shown {
        QString text, textEx;
        bool twoLines = false;
    };
    Shown Fit(QSize size) const;
    QFont MainFont() const;
    QFont ExFont() const;
    void ApplyStyle(int index);

    QString text_;
    QString textEx_;
    bool down_ = false;
    int styleIndex_ = 0;
    int repaints_ = 0;
};

}  // namespace kwo::ui
