/*
 * Keeps a button's state apart from its painting: public setters fill the fields, and PaintButton
 * asks the virtual PaintFace to draw them. Subclasses change the look there, starting from
 * FaceBase, and the hover and focus reaction in MouseEntered and MouseLeft. A groupIndex_ of 0
 * gives a momentary button, another value a group of siblings in which pressing one releases the
 * rest. Colours and frame flags can be written singly, by scheme or by preset number.
 */
#pragma once
// The push button of every dialog and screen. Its look follows ButtonKind: cancel, close and next are
// white buttons with a coloured border and caption, every other kind a filled blue button. It takes the
// focus and answers Enter, Space and its caption's accelerator.

#include "ui/kit/KWOButtons.h"
#include "ui/kit/KitDrawing.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace kwo::ui {

class TKWOSpeedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(int SkinIndex READ SkinIndex WRITE SetSkinIndex)
    Q_PROPERTY(QString ExtraTag READ ExtraTag WRITE SetExtraTag)

  public:
    explicit TKWOSpeedButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AllowAllUp() const { return allowAllUp_; }
    // Takes effect at the next press on a grouped button that is down; the present state stays.
    void SetAllowAllUp(bool value) { allowAllUp_ = value; }
    bool Down() const { return down_; }
    void SetDown(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    TKWOSpeedButtonLayout Layout() const { return layout_; }
    void SetLayout(TKWOSpeedButtonLayout value);
    TKWOSpeedButtonStyle Style() const { return style_; }
    void SetStyle(TKWOSpeedButtonStyle value);
    TModalButtonKind ButtonKind() const { return kind_; }
    void SetButtonKind(TModalButtonKind kind);
    TKWOSpeedButtonSize ButtonSize() const { return size_; }
    void SetButtonSize(TKWOSpeedButtonSize size);
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& tag) { extraTag_ = tag; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    // A strip of equal frames (normal, disabled, down, hot); NumGlyphs follows its width / height.
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    // Any picture, used instead of Glyph when it holds one.
    const QImage& GlyphNew() const { return glyphNew_; }
    void SetGlyphNew(const QImage& picture);
    void SetGlyphArrow(const QImage& picture);
    QMenu* PopupMenu() const { return popupMenu_; }
    // The menu is watched, not owned: the QPointer reads null once the menu is destroyed, and
    // Click then skips it.
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Colours kept for presets and schemes (the kit face does not read them).
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TColor ColorWhenDown() const { return colorWhenDown_; }
    void SetColorWhenDown(TColor value);
    TColor HotTrackColor() const { return hotTrackColor_; }
    void SetHotTrackColor(TColor value);
    TColor LightColor() const { return lightColor_; }
    void SetLightColor(TColor value);
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor value);
    TColor BorderFocusColor() const { return borderFocusColor_; }
    void SetBorderFocusColor(TColor value);
    TColor DisableFontColor() const { return disableFontColor_; }
    void SetDisableFontColor(TColor value);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool HasBorder() const { return hasBorder_; }
    void SetHasBorder(bool value);
    bool BoldFocusBorder() const { return boldFocusBorder_; }
    void SetBoldFocusBorder(bool value);
    TModalColorStyle ColorStyle() const { return colorStyle_; }
    void SetColorStyle(TModalColorStyle style);
    int SkinIndex() const { return skinIndex_; }
    void SetSkinIndex(int index);

    bool Hot() const { return hot_; }
    void Click();
    void Redraw();
    // What the button shows, composed off-screen.
    QImage PaintButton();

  signals:
    void OnClick();
    void OnMouseEnter();
    void OnMouseExit();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The canvas already holds the background colour. Overrides should read state such as hot_ and
    // the focus at each call, since every paint composes the picture anew.
    virtual void PaintFace(QPainter& canvas);
    virtual void MouseEntered();
    // An override must call this version for hot_ to clear and OnMouseExit to fire.
    virtual void MouseLeft();
    ButtonFace FaceBase() const;
    // Setting an empty GlyphNew is enough to return to the Glyph strip.
    const QImage& GlyphGraphic() const { return glyphNew_.isNull() ? glyph_ : glyphNew_; }
    // Set by the mouse or by focus; the base handlers leave it alone on a disabled button.
    bool hot_ = false;

  private:
    void ApplySkin();
    void UpdateMnemonic();

    TAlignment alignment_ = TAlignment::taCenter;
    bool allowAllUp_ = false;
    QString caption_;
    TColor colorWhenDown_ = 14382133;
    // Mouse release clears it on an ungrouped button; in a group it is the lasting selection.
    bool down_ = false;
    bool flat_ = false;
    QImage glyph_;
    int groupIndex_ = 0;
    TColor hotTrackColor_ = 16024898;
    TKWOSpeedButtonLayout layout_ = TKWOSpeedButtonLayout::blGlyphLeft;
    TColor lightColor_ = 16777215;
    // Recomputed by SetGlyph, so a count set by hand must come after the glyph.
    int numGlyphs_ = 0;
    TColor shadowColor_ = 12354147;
    TKWOSpeedButtonStyle style_ = TKWOSpeedButtonStyle::bsModern;
    bool transparent_ = false;
    TModalColorStyle colorStyle_ = TModalColorStyle::lcsCustom;
    TColor borderFocusColor_ = 15647863;
    // -1 for none, otherwise 0 to 17. A setter that resets it to -1 leaves the preset's other
    // colours as they are.
    int skinIndex_ = -1;
    bool hasBorder_ = true;
    // True just inside ApplySkin, to hold back painting of a half-copied preset.
    bool suspended_ = false;
    TColor disableFontColor_ = 8882055;
    // The preset in force when the button was disabled; changeEvent puts it back on enabling.
    int savedSkin_ = -1;
    TModalButtonKind kind_ = TModalButtonKind::mbkNormal;
    QImage glyphNew_;
    bool boldFocusBorder_ = false;
    QImage glyphArrow_;
    QString extraTag_;
    // A named width or bsCustom; resizeEvent drops the name once the width is none of 60, 88 and
    // 144.
    TKWOSpeedButtonSize size_ = TKWOSpeedButtonSize::bsCustom;
    TColor color_ = 16024898;
    TColor fontColor_ = kKitFontColor;
    QPointer<QMenu> popupMenu_;
    // Id from grabShortcut, 0 for none. event() compares incoming shortcuts with it, and
    // SetCaption renews it through UpdateMnemonic.
    int shortcutId_ = 0;
};

}  // namespace kwo::ui
