#include "ui/kit/WrapRow.h"

#include <QWidget>
#include <algorithm>
#include <utility>

namespace kwo::ui {

TWrapRow::TWrapRow(QWidget* parent, int spacing, int lineGap)
    : TItemListLayout(parent), gap_(spacing), lineGap_(lineGap) {
    setContentsMargins(0, 0, 0, 0);
}

QSize TWrapRow::sizeHint() const {
    // One row of everything.
    QSize size;
    for (QLayoutItem* item : Items()) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        size.setWidth(size.width() + (size.width() > 0 ? gap_ : 0) + hint.width());
        size.setHeight(std::max(size.height(), hint.height()));
    }
    const QMargins m = contentsMargins();
    return size.grownBy(m);
}

QSize TWrapRow::minimumSize() const {
    // The widest control: the row never makes one narrower than its caption needs.
    QSize size;
    for (QLayoutItem* item : Items())
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize().expandedTo(item->sizeHint()));
    const QMargins m = contentsMargins();
    return size.grownBy(m);
}

Qt::Orientations TWrapRow::expandingDirections() const {
    return {};
}

bool TWrapRow::hasHeightForWidth() const {
    return true;
}

int TWrapRow::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

void TWrapRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TWrapRow::Arrange(const QRect& rect, bool apply) const {
    // Wrapped lines sit as close as a form's lines: the row's spacing parts the controls of a line, and
    // taken between lines as well it would leave the screens below them (a list) the less room the
    // smaller the screen.
    const int lineGap = std::min(gap_, lineGap_);
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    QList<std::pair<QLayoutItem*, QPoint>> row;  // the row being filled, placed once its height is known
    auto place = [&] {
        if (apply)
            for (const auto& [item, at] : row) {
                const QSize hint = item->sizeHint();
                item->setGeometry(QRect(QPoint(at.x(), y + (rowHeight - hint.height()) / 2), hint));
            }
        row.clear();
    };
    for (QLayoutItem* item : Items()) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            place();
            x = area.x();
            y += rowHeight + lineGap;
            rowHeight = 0;
        }
        row.append({item, QPoint(x, y)});
        x += hint.width() + gap_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    place();
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace kwo::ui
