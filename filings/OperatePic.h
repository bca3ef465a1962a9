#pragma once
// The row marks of the filing editors' side columns: "增加" and "删除", painted either as their words or as a
// round icon (a plus or a minus cut out of a filled circle). Each mark is rendered once and kept.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>

class QPainter;

namespace kwo::ui {

class TOperatePic {
  public:
    enum Kind { opAdd = 0, opDelete = 1 };

    // `radius` of the icon; the screens' hit areas are 2 × radius wide and high.
    explicit TOperatePic(int radius);

    int GetRadius() const { return radius_; }
    int GetSignWidth() const { return signWidth_; }
    int GetSignHeight() const { return signHeight_; }
    QRgb GetAddColor() const { return addColor_.rgba(); }
    QRgb GetDeleteColor() const { return deleteColor_.rgba(); }
    // A new colour renders the marks of that kind anew on their next use.
    void SetAddColor(const QColor& color);
    void SetDeleteColor(const QColor& color);
    // Paints the mark of `kind` (as words with `textMode`) with its top-left corner at `at`; without a
    // painter it only renders the mark into the cache. Any other kind paints nothing.
    void OperatePic(QPainter* painter, QPoint at, bool textMode, int kind);
    // The cached image of a mark; null before its first use.
    const QPixmap& Cached(bool textMode, int kind) const { return cache_[Slot(textMode, kind)]; }

  private:
    static int Slot(bool textMode, int kind) { return kind * 2 + (textMode ? 1 : 0); }
    QPixmap Render(bool textMode, int kind) const;

    int radius_;
    int signWidth_;
    int signHeight_;
    int halfThickness_ = 2;
    QColor addColor_{37, 165, 79};
    QColor deleteColor_{235, 0, 0};
    QColor addTextColor_{0, 136, 204};
    QColor deleteIconColor_{102, 102, 102};
    QFont font_;
    QPixmap cache_[4];
};

}  // namespace kwo::ui
