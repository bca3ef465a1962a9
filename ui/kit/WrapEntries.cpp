#include "ui/kit/WrapEntries.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace kwo::ui {

namespace {

class TWrapDelegate : public QStyledItemDelegate {
  public:
    explicit TWrapDelegate(QTreeView& tree) : QStyledItemDelegate(&tree), tree_(&tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.features |= QStyleOptionViewItem::WrapText;
        // The style wraps the text to the width of the rectangle it is given: the entry's column less
        // the indentation of its level.
        opt.rect = QRect(0, 0, std::max(1, TextWidth(index)), QWIDGETSIZE_MAX);
        const QWidget* widget = option.widget ? option.widget : tree_.data();
        const QStyle* style = widget ? widget->style() : nullptr;
        return style ? style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget)
                     : QStyledItemDelegate::sizeHint(option, index);
    }

  private:
    int TextWidth(const QModelIndex& index) const {
        if (!tree_)
            return 0;
        int width = tree_->header()->sectionSize(index.column());
        if (index.column() == tree_->header()->logicalIndex(0)) {
            int depth = tree_->rootIsDecorated() ? 1 : 0;
            for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
                ++depth;
            width -= depth * tree_->indentation();
        }
        return width;
    }

    QPointer<QTreeView> tree_;
};

}  // namespace

void WrapEntries(QTreeView& tree) {
    tree.setWordWrap(true);
    tree.setUniformRowHeights(false);
    tree.setItemDelegate(new TWrapDelegate(tree));
    // The row heights hang on the width: laid out again once the resizing is over.
    QObject::connect(tree.header(), &QHeaderView::sectionResized, &tree, [&tree](int, int before, int after) {
        if (before != after)
            QMetaObject::invokeMethod(&tree, &QTreeView::doItemsLayout, Qt::QueuedConnection);
    });
}

}  // namespace kwo::ui
