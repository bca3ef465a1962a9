#pragma once
// The header of the technology-achievement filing editors' grids.

#include <QHeaderView>

namespace kwo::ui {

// A grid header that draws a caption "upper|lower" on two levels, the upper band spanning the
// neighbouring columns that share it.
class TKJCGHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit TKJCGHeader(QWidget* parent);

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace kwo::ui
