#pragma once
// The fields of a form ("caption: input" cells) in columns of equal width, as many as the width holds
// up to a most: where a column would be narrower than its cells need, the cells go under one another
// in one column fewer, so that a form on a narrow or scaled screen scrolls up and down only. Hidden
// cells take no place. The height follows the width (height for width).

#include "ui/kit/ItemListLayout.h"

class QWidget;

namespace kwo::ui {

// A cell of `caption` and, after it, `input`, which takes the rest of the cell's width, in `parent`;
// the cell shows and hides with its input, and so its caption with it.
QWidget* NewFieldCell(QWidget* caption, QWidget* input, QWidget* parent, int gap = 8);

class TFieldColumns : public TItemListLayout {
  public:
    explicit TFieldColumns(QWidget* parent = nullptr, int columns = 2, int columnGap = 8, int rowGap = 10);

    // The least width of a column; by default the widest least width of its cells.
    void SetLeastWidth(int width);
    // The columns the cells take at `width` (the layout's whole width, margins included).
    int ColumnsAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

  private:
    int LeastWidth() const;
    // Lays the cells out in `rect` (only measures when `apply` is false); the height they take.
    int Arrange(const QRect& rect, bool apply) const;

    int columns_;
    int columnGap_;
    int rowGap_;
    int least_ = 0;
};

}  // namespace kwo::ui
