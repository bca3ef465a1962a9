#pragma once
// The container panel of the dialogs and screens: title bars, button bars and layout boxes. A flat
// colour (or a two-colour gradient), a border of a frame style on chosen sides, and a word-wrapped
// caption. Children laid out in the panel sit inside the border.

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

#include "ui/kit/WendrixCommon.h"

namespace kwo::ui {

class TQombPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TQombPanel(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFrameStyleEx BorderOuter() const { return border_.outer; }
    void SetBorderOuter(TFrameStyleEx style);
    TFrameStyleEx BorderInner() const { return border_.inner; }
    void SetBorderInner(TFrameStyleEx style);
    TSides BorderSides() const { return border_.sides; }
    void SetBorderSides(TSides sides);
    TColor BorderColor() const { return border_.borderColor; }
    void SetBorderColor(TColor color);
    // The flat frame's colour: fsFlat draws FlatColor shifted by FlatColorAdjustment.
    void SetFlatColor(TColor color, int adjustment = 0);
    bool UseGradients() const { return useGradients_; }
    void SetGradient(TColor start, TColor stop, bool on);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TAlignmentVertical AlignmentVertical() const { return alignmentVertical_; }
    void SetAlignmentVertical(TAlignmentVertical alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    // The pixels the border takes on each side.
    QMargins BorderMargins() const;

  signals:
    void OnDblClick();
    void OnMouseDown(QMouseEvent* event);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BorderChanged();
    void RememberAndDisableChildren();
    void RestoreChildren();

    TColor color_ = clBtnFace;
    PanelBorder border_;
    bool useGradients_ = false;
    TColor gradientStart_ = clWhite;
    TColor gradientStop_ = clBtnFace;
    QString caption_;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignmentVertical alignmentVertical_ = TAlignmentVertical::avCenter;
    bool transparent_ = false;
    // Each direct child's own enabled state when the panel was last disabled; a child freed meanwhile
    // drops out rather than leaving a stale pointer that a new child could match.
    std::vector<std::pair<QPointer<QWidget>, bool>> childrenEnabled_;
};

}  // namespace kwo::ui
