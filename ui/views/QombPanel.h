#pragma once
// The container panel of the dialogs and screens: title bars, button bars and layout boxes. A flat
// colour (or a two-colour gradient), a border of a frame style on chosen sides, and a word-wrapped
// caption. Children laid out in the panel sit inside the border. A panel given a frame controller
// takes the controller's framing whenever the controller's settings change.

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

#include "ui/kit/QombCommon.h"
#include "ui/kit/Redraw.h"
#include "ui/kit/WendrixCommon.h"
#include "ui/kit/WendrixGrafx.h"
#include "ui/kit/ZuStdCtrls.h"
#include "ui/views/QombPanelDockManager.h"

namespace kwo::ui {

enum class TQombGridStyle { gsDots, gsDottedLines, gsSolidLines };

// The design grid over |rect|: a dot or a line every xSize / ySize pixels (none on an axis of size 0).
void DrawQombGrid(GdiCanvas& canvas, const TRect& rect, TQombGridStyle style, TColor color, uint16_t xSize,
                  uint16_t ySize);

class TQombPanel : public QWidget, public IQombFrameControlled, public IQombDockSite {
    Q_OBJECT
    Q_INTERFACES(kwo::ui::IQombFrameControlled)
  public:
    explicit TQombPanel(QWidget* parent = nullptr);
    ~TQombPanel() override;

    // With ParentColor on, the parent's colour; setting a colour turns ParentColor off.
    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    TFrameStyleEx BorderOuter() const { return border_.outer; }
    void SetBorderOuter(TFrameStyleEx style);
    TFrameStyleEx BorderInner() const { return border_.inner; }
    void SetBorderInner(TFrameStyleEx style);
    TSides BorderSides() const { return border_.sides; }
    void SetBorderSides(TSides sides);
    TColor BorderColor() const { return border_.borderColor; }
    void SetBorderColor(TColor color);
    // The light and dark edges of the fsStatus and fsPopup styles.
    TColor BorderHighlight() const { return border_.highlight; }
    void SetBorderHighlight(TColor color);
    TColor BorderShadow() const { return border_.shadow; }
    void SetBorderShadow(TColor color);
    // The thickness of fsStatus and fsPopup; at least 1.
    int BevelWidth() const { return border_.bevelWidth; }
    void SetBevelWidth(int width);
    // The flat frame's colour: fsFlat draws FlatColor shifted by FlatColorAdjustment.
    TColor FlatColor() const { return border_.flatColor; }
    int FlatColorAdjustment() const { return border_.flatColorAdjustment; }
    void SetFlatColor(TColor color, int adjustment = 0);
    bool UseGradients() const { return useGradients_; }
    void SetGradient(TColor start, TColor stop, bool on);
    TGradientDirection GradientDirection() const { return gradientDirection_; }
    void SetGradientDirection(TGradientDirection direction);
    // With the desktop's visual themes on, the gradient takes the inactive caption colours.
    bool ThemeAware() const { return themeAware_; }
    void SetThemeAware(bool on);
    // Drawn at (0, 0) over white, or stretched to the client area.
    const QImage& BackgroundPicture() const { return picture_; }
    void SetBackgroundPicture(const QImage& picture) { Redraw(this, picture_, picture); }
    bool BackgroundStretch() const { return stretchPicture_; }
    void SetBackgroundStretch(bool on) { Redraw(this, stretchPicture_, on); }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { Redraw(this, caption_, caption); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { Redraw(this, alignment_, alignment); }
    TAlignmentVertical AlignmentVertical() const { return alignmentVertical_; }
    void SetAlignmentVertical(TAlignmentVertical alignment) { Redraw(this, alignmentVertical_, alignment); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // Off: a size change repaints only the strips along the right and bottom borders (unless there is
    // a caption, which may move anywhere).
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool on);
    // A locked panel no longer counts as a tool control.
    bool Locked() const { return locked_; }
    void SetLocked(bool on);
    bool IsToolControl() const { return !locked_; }

    // Registers the panel with |controller| (and leaves the previous one); a controller that is freed
    // is forgotten.
    TQombFrameController* FrameController() const { return frameController_; }
    void SetFrameController(TQombFrameController* controller);
    // Called by the controller on every change of its settings.
    void ApplyFrameSettings() override;

    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool on);
    TColor GridColor() const { return gridColor_; }
    void SetGridColor(TColor color);
    TQombGridStyle GridStyle() const { return gridStyle_; }
    void SetGridStyle(TQombGridStyle style);
    uint16_t GridXSize() const { return gridXSize_; }
    void SetGridXSize(uint16_t size);
    uint16_t GridYSize() const { return gridYSize_; }
    void SetGridYSize(uint16_t size);

    // How the panel sits in its parent; the parent's layout places it, the panel only keeps the edge
    // it is aligned to when its size changes (SetBounds) and lays docked clients out by it.
    TAlign Align() const override { return align_; }
    void SetAlign(TAlign align) { align_ = align; }
    // Moves and sizes the panel; a bottom-aligned panel keeps its bottom edge when its height changes,
    // a right-aligned one its right edge when its width changes.
    void SetBounds(const QRect& bounds);

    // A dock site takes other controls in, each under a caption bar with a close button.
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool on);
    bool UseDockManager() const { return useDockManager_; }
    void SetUseDockManager(bool on);
    bool ShowDockClientCaptions() const override { return showDockClientCaptions_; }
    QWidget* DockSiteWidget() override { return this; }
    void SetShowDockClientCaptions(bool on);
    // Null until the panel is a dock site that uses its dock manager.
    TQombPanelDockManager* DockManager() const { return dockManager_; }
    // Docks |client| (false when the panel is no dock site); |dockRect| gives the size the client wants.
    bool ManualDock(QWidget* client, const QRect& dockRect = {});
    void Undock(QWidget* client);

    // The pixels the border takes on each side.
    QMargins BorderMargins() const;

  signals:
    void OnMouseEnter();
    void OnMouseLeave();
    // At the end of each paint.
    void OnPaint(QPainter& painter);
    void OnDblClick();
    void OnMouseDown(QMouseEvent* event);

  protected:
    // Takes the controller's frame style, sides and colours when the controller's frame is visible.
    virtual void CustomFramingChanged();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void BorderChanged();
    void ColorChanged();
    TColor ParentColorValue() const;
    void RememberAndDisableChildren();
    void RestoreChildren();

    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    PanelBorder border_;
    bool useGradients_ = false;
    TColor gradientStart_ = clWhite;
    TColor gradientStop_ = clBtnFace;
    QString caption_;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignmentVertical alignmentVertical_ = TAlignmentVertical::avCenter;
    bool transparent_ = false;
    bool fullRepaint_ = true;
    bool locked_ = false;
    QPointer<TQombFrameController> frameController_;
    TGradientDirection gradientDirection_ = TGradientDirection::gdHorizontalEnd;
    bool themeAware_ = true;
    QImage picture_;
    bool stretchPicture_ = false;
    bool showGrid_ = false;
    TColor gridColor_ = clBtnShadow;
    TQombGridStyle gridStyle_ = TQombGridStyle::gsDots;
    uint16_t gridXSize_ = 8;
    uint16_t gridYSize_ = 8;
    TAlign align_ = TAlign::alNone;
    bool dockSite_ = false;
    bool useDockManager_ = true;
    bool showDockClientCaptions_ = true;
    TQombPanelDockManager* dockManager_ = nullptr;
    // Each direct child's own enabled state when the panel was last disabled; a child freed meanwhile
    // drops out rather than leaving a stale pointer that a new child could match.
    std::vector<std::pair<QPointer<QWidget>, bool>> childrenEnabled_;
};

}  // namespace kwo::ui
