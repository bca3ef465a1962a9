#pragma once
// The information panel whose top edge carries a small triangular pointer, like a speech bubble
// pointing at the control above it.

#include "ui/kit/Redraw.h"
#include "ui/kit/WendrixPanel.h"

namespace kwo::ui {

enum class TSharpCornersSides { scsNone, scsLeft, scsRight };

class TKWOPanelBorderEx : public TWendrixCustomPanel {
    Q_OBJECT
  public:
    explicit TKWOPanelBorderEx(QWidget* parent = nullptr);

    TSharpCornersSides SharpCornersSides() const { return sides_; }
    void SetSharpCornersSides(TSharpCornersSides value) { Redraw(this, sides_, value); }
    int SharpCornersHeight() const { return height_; }
    void SetSharpCornersHeight(int value) { Redraw(this, height_, value); }
    int SharpCornersLen() const { return len_; }
    void SetSharpCornersLen(int value) { Redraw(this, len_, value); }
    int SharpCornersOffset() const { return offset_; }
    void SetSharpCornersOffset(int value) { Redraw(this, offset_, value); }
    TColor SharpCornersOutSideColor() const { return outSideColor_; }
    void SetSharpCornersOutSideColor(TColor value) { Redraw(this, outSideColor_, value); }

    // The x of the pointer's tip for the current side and width.
    int PointerX() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintPointer(QImage& image);

    TSharpCornersSides sides_ = TSharpCornersSides::scsRight;
    int height_ = 10;
    int len_ = 26;
    int offset_ = 86;
    TColor outSideColor_ = clWhite;
    TWendrixScrollBar* hbar_ = nullptr;
};

}  // namespace kwo::ui
