#pragma once
// The in-cell editor of the equity-transfer record's grids: a text edit (free text, or a number with a
// count of decimals) of at most a given length, or a drop-down list of the given lines. The edited
// text goes to the grid's value object, which takes it into the row by the form's rules.

#include <QStringList>

#include "ui/views/PropertyEditLink.h"

namespace kwo::ui {

class TGQZRGridEditLink : public TPropertyEditLink {
    Q_OBJECT
  public:
    enum class Input { Text, Number };
    // A text edit.
    TGQZRGridEditLink(Input input, int decimals, int maxLength, QObject* parent = nullptr);
    // A drop-down list of `items`, the cell's text selected.
    explicit TGQZRGridEditLink(QStringList items, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  private:
    Input input_ = Input::Text;
    int decimals_ = 0;
    int maxLength_ = 0;
};

}  // namespace kwo::ui
