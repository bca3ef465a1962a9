#pragma once
// A text tab with an underline; tabs of one parent sharing a group above 0 are exclusive.

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"
#include "ui/views/ClickControl.h"

namespace kwo::ui {

class TKWOTabControl : public TClickControl {
    Q_OBJECT
  public:
    static constexpr TColor kInactiveLineColor = 14210001;

    explicit TKWOTabControl(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value) { Redraw(this, caption_, value); }
    bool Active() const { return active_; }
    // Clicking does not activate a tab: the screens do that in their click handlers.
    void SetActive(bool value);
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor value) { Redraw(this, activeColor_, value); }
    int Group() const { return group_; }
    void SetGroup(int value) { Redraw(this, group_, value); }
    int LineSize() const { return lineSize_; }
    void SetLineSize(int value) { Redraw(this, lineSize_, value); }
    int LineOffsetHorz() const { return lineOffsetHorz_; }
    void SetLineOffsetHorz(int value) { Redraw(this, lineOffsetHorz_, value); }
    int LineOffsetVert() const { return lineOffsetVert_; }
    void SetLineOffsetVert(int value) { Redraw(this, lineOffsetVert_, value); }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Redraw(this, color_, value); }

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
