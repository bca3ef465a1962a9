#pragma once
// The older flat combo box of the edit dialogs: border and drop button in colours that show the normal,
// hot, focused and disabled states, border lines on chosen sides that may lighten and fade outwards,
// and an inner text area placed by its spaces. Items, related texts, hints, the drop width and Enter
// as Tab are the kit combo box's.

#include <vector>

#include "ui/kit/Redraw.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

// Each channel weight/255 of |a| plus the rest of |b|, rounded.
TColor MixColors(TColor a, TColor b, int weight);

class TKWOComboBoxEx : public TKWOComboBox {
    Q_OBJECT
  public:
    explicit TKWOComboBoxEx(QWidget* parent = nullptr);

    TColor SelectBorderColor = 0x800000;
    TColor SelectButtonColor = 0xC78D8D;
    TColor UnSelectBorderColor = 0x800000;
    TColor UnSelectButtonColor = 0xDEBCBC;
    TColor FocusBorderColor = 0x800000;
    TColor FocusButtonColor = 0xDEBCBC;
    TColor DisableColor = 0x808080;
    TColor OutBackGroudColor = cl3DLight;
    TColor SelectItemTextColor = clWhite;
    TColor SelectItemBackColor = clHighlight;
    TColor HintBackGroundColor = clInfoBk;
    bool TransparentButton = false;
    bool DrawButtonBorder = true;
    bool SideFocus = false;
    int SideLightStep = 0;
    int SideBlendStep = 0;
    TColor SideBlendColor = 0xFFFFFF;

    TColor Color() const { return color_; }
    void SetColor(TColor color) { Redraw(this, color_, color); }
    TColor DisableBackGroundColor() const { return disableBack_; }
    void SetDisableBackGroundColor(TColor color) { Redraw(this, disableBack_, color); }
    TSideLines SideLines() const { return sideLines_; }
    void SetSideLines(TSideLines lines);
    int SideWidth() const { return sideWidth_; }
    void SetSideWidth(int width);
    void SetTextSpaces(int left, int right, int topOffset);

    // The colours of this moment: border, button and face.
    TColor BorderColor() const;
    TColor ButtonColor() const;
    TColor FaceColor() const { return isEnabled() ? color_ : disableBack_; }
    // The side lines from the inside out: the border colour, then each lightened and faded further.
    std::vector<TColor> SideLineColors() const;
    int SideLineCount() const { return sideWidth_ + (SideFocus && hasFocus() ? 1 : 0); }
    // Where the text is written (the inner edit window of an editable box).
    QRect TextRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void PlaceEditor();

    TColor color_ = clWindow;
    TColor disableBack_ = clWindow;
    TSideLines sideLines_ = kAllSideLines;
    int sideWidth_ = 1;
    int textLeft_ = 4;
    int textRight_ = 20;
    int textTop_ = 0;
    bool pressed_ = false;
};

}  // namespace kwo::ui
