#include "ui/kit/WrapRow.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace kwo::ui {

TWrapRow::TWrapRow(QWidget* parent, int spacing, int lineGap)
    : TItemListLayout(parent), gap_(spacing), lineGap_(lineGap) {
    setContentsMargins(0, 0, 0, 0);
}

namespace {

bool IsStretch(QLayoutItem* item) {
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}

// A row's item as it is placed: where it starts on its line and how many stretches stand before it.
struct TPlaced {
    QLayoutItem* item;
    int x;
    int stretches;
};

}  // namespace

QWidget* NewWrapGroup(std::initializer_list<QWidget*> parts, QWidget* parent, int spacing) {
    auto* group = new QWidget(parent);
    auto* line = new QHBoxLayout(group);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    for (QWidget* part : parts)
        line->addWidget(part);
    return group;
}

void TWrapRow::AddStretch() {
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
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
    int stretches = 0;   // on the line being filled
    int trailing = 0;    // of those, the ones after its last item
    QList<TPlaced> row;  // the line being filled, placed once its height is known
    auto place = [&](int lineStretches) {
        if (apply && !row.isEmpty()) {
            const TPlaced& last = row.back();
            const int room = std::max(0, area.right() + 1 - (last.x + last.item->sizeHint().width()));
            for (const TPlaced& p : row) {
                const QSize hint = p.item->sizeHint();
                const int shift = lineStretches > 0 ? room * p.stretches / lineStretches : 0;
                p.item->setGeometry(QRect(QPoint(p.x + shift, y + (rowHeight - hint.height()) / 2), hint));
            }
        }
        row.clear();
    };
    for (QLayoutItem* item : Items()) {
        if (IsStretch(item)) {
            ++stretches;
            ++trailing;
            continue;
        }
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (!row.isEmpty() && x + hint.width() > area.right() + 1) {
            // The stretches just before the item that wraps go with it.
            place(stretches - trailing);
            stretches = trailing;
            x = area.x();
            y += rowHeight + lineGap;
            rowHeight = 0;
        }
        row.append({item, x, stretches});
        trailing = 0;
        x += hint.width() + gap_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    place(stretches - trailing);
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace kwo::ui
