#include "ui/kit/FieldColumns.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QWidget>
#include <algorithm>

namespace kwo::ui {

namespace {

// Hides the cell when its input is hidden and shows it again when the input is shown.
class TCellFollowsInput : public QObject {
  public:
    TCellFollowsInput(QWidget* cell, QWidget* input) : QObject(cell), cell_(cell) {
        input->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::HideToParent)
            cell_->hide();
        else if (event->type() == QEvent::ShowToParent)
            cell_->show();
        return false;
    }

  private:
    QWidget* cell_;
};

int CellHeight(QLayoutItem& item, int width) {
    return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
}

}  // namespace

QWidget* NewFieldCell(QWidget* caption, QWidget* input, QWidget* parent, int gap) {
    auto* cell = new QWidget(parent);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(gap);
    // The caption keeps its width and the input takes what is left, in every column alike.
    line->addWidget(caption);
    line->addWidget(input, 1);
    new TCellFollowsInput(cell, input);
    cell->setVisible(!input->isHidden());
    return cell;
}

TFieldColumns::TFieldColumns(QWidget* parent, int columns, int columnGap, int rowGap)
    : TItemListLayout(parent), columns_(std::max(1, columns)), columnGap_(columnGap), rowGap_(rowGap) {
    setContentsMargins(0, 0, 0, 0);
}

void TFieldColumns::SetLeastWidth(int width) {
    least_ = width;
    invalidate();
}

int TFieldColumns::LeastWidth() const {
    int least = least_;
    for (QLayoutItem* item : Items())
        if (!item->isEmpty())
            least = std::max(least, item->minimumSize().width());
    return least;
}

int TFieldColumns::ColumnsAt(int width) const {
    const QMargins m = contentsMargins();
    const int room = width - m.left() - m.right();
    const int least = std::max(1, LeastWidth());
    return std::clamp((room + columnGap_) / (least + columnGap_), 1, columns_);
}

QSize TFieldColumns::sizeHint() const {
    // Every column at its cells' widest wish.
    int width = 0;
    for (QLayoutItem* item : Items())
        if (!item->isEmpty())
            width = std::max(width, item->sizeHint().width());
    width = std::max(width, LeastWidth());
    const QMargins m = contentsMargins();
    const int whole = columns_ * width + (columns_ - 1) * columnGap_ + m.left() + m.right();
    return {whole, heightForWidth(whole)};
}

QSize TFieldColumns::minimumSize() const {
    // One column of the widest cell: the form never makes a cell narrower than it needs. The height is
    // the width's (height for width), so only the tallest cell counts here.
    int height = 0;
    for (QLayoutItem* item : Items())
        if (!item->isEmpty())
            height = std::max(height, item->minimumSize().height());
    const QMargins m = contentsMargins();
    return QSize(LeastWidth(), height).grownBy(m);
}

Qt::Orientations TFieldColumns::expandingDirections() const {
    return Qt::Horizontal;
}

bool TFieldColumns::hasHeightForWidth() const {
    return true;
}

int TFieldColumns::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

void TFieldColumns::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFieldColumns::Arrange(const QRect& rect, bool apply) const {
    const int columns = ColumnsAt(rect.width());
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int cell = std::max(0, (area.width() - (columns - 1) * columnGap_) / columns);
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : Items())
        if (!item->isEmpty())
            shown.append(item);
    int y = area.y();
    for (qsizetype first = 0; first < shown.size(); first += columns) {
        const qsizetype end = std::min<qsizetype>(first + columns, shown.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, CellHeight(*shown[i], cell));
        if (apply)
            for (qsizetype i = first; i < end; ++i) {
                const int x = area.x() + static_cast<int>(i - first) * (cell + columnGap_);
                shown[i]->setGeometry(QRect(x, y, cell, rowHeight));
            }
        y += rowHeight + (end < shown.size() ? rowGap_ : 0);
    }
    const QMargins m = contentsMargins();
    return y - rect.y() + m.bottom();
}

}  // namespace kwo::ui
