/*
 * Keeps a panel widget's look settings, its paint suspension count and its links to two scroll
 * bars. The frame settings sit together in one PanelBorder and the others in fields of their own;
 * their inline getters return the stored value and trigger no painting. A caller that changes
 * several settings brackets the setters with BeginUpdatePaint and EndUpdatePaint, so that painting
 * waits for the last End. PaintControlBmp gives the finished look as an image, and paintEvent puts
 * that image on screen.
 */
#pragma once
// The container panel: a frame of outer and inner styles with a border width between, a plain, gradient
// or picture background, a caption, partial transparency over its parent and two attachable scroll
// bars that scroll its children.

#include "ui/kit/Redraw.h"
#include "ui/kit/WendrixCommon.h"
#include "ui/kit/WendrixGrafx.h"
#include "ui/kit/WendrixSclBar.h"
#include "ui/kit/ZuStdCtrls.h"

#include <QImage>
#include <QPointer>

namespace kwo::ui {

// Each option is one bit, so options combine with |: poProportional | poCenter is 1 + 8 = 9. The
// set itself is a plain uint8_t, in which 0 means that no option is chosen.
enum TWendirxPictureOption : uint8_t {
    poProportional = 1,
    poTile = 2,
    poStretch = 4,
    poCenter = 8,
    poTransparent = 16,
    poAutoSize = 32,
};
using TWendirxPictureOptions = uint8_t;

// Only the seven settings listed as Q_PROPERTY can be reached by name through Qt's property
// system; the others need a direct call.
class TWendrixCustomPanel : public TZuCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int TransparentValue READ TransparentValue WRITE SetTransparentValue)
    Q_PROPERTY(bool UseGradients READ UseGradients WRITE SetUseGradients)

  public:
    explicit TWendrixCustomPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    TAlignment Alignment() const { return alignment_; }
    // Hands Redraw the field itself along with the new value, so the setter has no assignment of
    // its own.
    void SetAlignment(TAlignment value) { Redraw(this, alignment_, value); }
    TAlignmentVertical AlignmentVertical() const { return alignmentVertical_; }
    void SetAlignmentVertical(TAlignmentVertical value);

    int BevelWidth() const { return border_.bevelWidth; }
    void SetBevelWidth(int value);
    TFrameStyleEx BorderInner() const { return border_.inner; }
    void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return border_.outer; }
    void SetBorderOuter(TFrameStyleEx value);
    TSides BorderSides() const { return border_.sides; }
    void SetBorderSides(TSides value);
    int BorderWidth() const { return border_.borderWidth; }
    void SetBorderWidth(int value);
    TColor BorderColor() const { return border_.borderColor; }
    void SetBorderColor(TColor value);
    TColor BorderHighlight() const { return border_.highlight; }
    void SetBorderHighlight(TColor value);
    TColor BorderShadow() const { return border_.shadow; }
    void SetBorderShadow(TColor value);
    TColor FlatColor() const { return border_.flatColor; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return border_.flatColorAdjustment; }
    void SetFlatColorAdjustment(int value);

    bool UseGradients() const { return useGradients_; }
    void SetUseGradients(bool value);
    TColor GradientColorStart() const { return gradientStart_; }
    void SetGradientColorStart(TColor value);
    TColor GradientColorStop() const { return gradientStop_; }
    void SetGradientColorStop(TColor value);
    TGradientDirection GradientDirection() const { return gradientDirection_; }
    void SetGradientDirection(TGradientDirection value);
    bool ThemeAware() const { return themeAware_; }
    void SetThemeAware(bool value);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    int TransparentValue() const { return transparentValue_; }
    void SetTransparentValue(int value);

    // Refers to the panel's own image. Copy it to keep it beyond the next picture change or the
    // panel's life; QImage shares its pixels, so the copy is cheap.
    const QImage& BackgroundPicture() const { return picture_; }
    void SetBackgroundPicture(const QImage& picture);
    TWendirxPictureOptions BackgroundOptions() const { return pictureOptions_; }
    void SetBackgroundOptions(TWendirxPictureOptions value);
    // Works on the picture, options and rectangle passed in, so it can be asked about a picture
    // that is not the panel's background.
    TRect PictureDestRect(const QImage& picture, TWendirxPictureOptions options, const TRect& rect) const;

    bool Locked() const { return locked_; }
    // Only stores the flag. Neither this setter nor SetFullRepaint asks for a repaint.
    void SetLocked(bool value) { locked_ = value; }
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool value) { fullRepaint_ = value; }

    // The frame's widths on each side (with BorderWidth when asked), as FixClientRect moves a rectangle.
    TRect FixClientRect(const TRect& rect, bool includeBorderWidth) const;
    // In the panel's own coordinates, with Right and Bottom one past the last pixel: a panel of
    // 200 by 100 gives {0, 0, 200, 100}.
    TRect GetControlRect() const { return {0, 0, width(), height()}; }
    QPoint CursorPosition() const;

    // Nested calls suppress painting until the last EndUpdatePaint.
    void BeginUpdatePaint();
    void EndUpdatePaint(bool invalidateBackground = false, const QRect& clip = {});
    int UpdatePaintCount() const { return updateCount_; }

    // Null when no bar is attached and also after an attached bar has been deleted, so test the
    // result before using it.
    TWendrixScrollBar* HScrollBar() const { return hbar_; }
    void SetHScrollBar(TWendrixScrollBar* bar);
    TWendrixScrollBar* VScrollBar() const { return vbar_; }
    void SetVScrollBar(TWendrixScrollBar* bar);
    // Despite the names, GetHRange and GetVRange return nothing to the caller.
    void GetHRange();
    void GetVRange();
    void UpdateScrollRange();
    // Moves every child but the scroll bars.
    void ScrollControl(int dx, int dy);

    // The panel's whole look as an image (what paintEvent draws).
    QImage PaintControlBmp();

  signals:
    // Carries no painter or rectangle, so a slot learns only that the signal fired.
    void OnPaint();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Virtual, so a derived panel can draw its caption differently on the painter and rectangle it
    // is given.
    virtual void DrawCaption(QPainter& canvas, const TRect& rect);

  private:
    void Realign();
    TColor ParentColor() const;
    void GetRange(bool horizontal);

    PanelBorder border_;
    QString caption_;
    TColor color_ = clBtnFace;
    TColor fontColor_ = 3355443;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignmentVertical alignmentVertical_ = TAlignmentVertical::avCenter;
    bool fullRepaint_ = true;
    bool locked_ = false;
    bool useGradients_ = false;
    TColor gradientStart_ = 0x00FFFFFF;
    TColor gradientStop_ = clBtnFace;
    TGradientDirection gradientDirection_ = TGradientDirection::gdHorizontalEnd;
    bool themeAware_ = true;
    bool transparent_ = false;
    int transparentValue_ = 255;
    QImage picture_;
    TWendirxPictureOptions pictureOptions_ = 0;
    int updateCount_ = 0;
    // QPointer does not own the bar and turns null when the bar is destroyed. This does not depend
    // on signals, so it still works although the bar's destructor disconnects its own.
    QPointer<TWendrixScrollBar> hbar_;
    QPointer<TWendrixScrollBar> vbar_;
    bool rangeUpdating_ = false;
    int lastV_ = 0;
    int lastH_ = 0;
    int heightGrowth_ = 0;
    int widthGrowth_ = 0;
};

// Adds no behaviour and inherits the constructors; Q_OBJECT gives it a class name and meta-object
// of its own, which qobject_cast and style sheets can tell from the base.
class TWendrixPanel : public TWendrixCustomPanel {
    Q_OBJECT
  public:
    using TWendrixCustomPanel::TWendrixCustomPanel;
};

}  // namespace kwo::ui
