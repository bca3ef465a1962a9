#pragma once
// A text tab with an underline; tabs of one parent sharing a group above 0 are exclusive.

#include "ui/kit/GdiCanvas.h"
#include "ui/views/ClickControl.h"

namespace kwo::ui {

class TKWOTabControl : public TClickControl {
    Q_OBJECT
  public:
    static constexpr TColor kInactiveLineColor = 14210001;

    explicit TKWOTabControl(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool Active() const { return active_; }
    // Clicking does not activate a tab: the screens do that in their click handlers.
    void SetActive(bool value);
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor value);
    int Group() const { return group_; }
    void SetGroup(int value);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int value);
    int LineOffsetHorz() const { return lineOffsetHorz_; }
    void SetLineOffsetHorz(int value);
    int LineOffsetVert() const { return lineOffsetVert_; }
    void SetLineOffsetVert(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int kTextOffsetVert = -2;

    QString caption_;
    bool active_ = false;
    TColor activeColor_ = 16024898;
    int group_ = 0;
    int lineSize_ = 2;
    int lineOffsetHorz_ = 6;
    int lineOffsetVert_ = 6;
    TColor color_ = clWhite;
};

}  // namespace kwo::ui
