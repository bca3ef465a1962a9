#pragma once
// The in-cell editor of the equity-transfer record's grids: a text edit (free text, or a number with a
// count of decimals) of at most a given length, a drop-down list of the given lines, or a search box
// over them in which the clerk types to find the entry (choosing one ends the edit). The edited text
// goes to the grid's value object, which takes it into the row by the form's rules.

#include <QStringList>

#include "ui/views/PropertyEditLink.h"

namespace kwo::ui {

class TGQZRGridEditLink : public TPropertyEditLink {
    Q_OBJECT
  public:
    enum class Input { Text, Number };
    enum class Choice { DropDown, Search };
    // A text edit.
    TGQZRGridEditLink(Input input, int decimals, int maxLength, QObject* parent = nullptr);
    // A drop-down list of `items`, the cell's text selected.
    explicit TGQZRGridEditLink(QStringList items, QObject* parent = nullptr);
    // A drop-down list or a search box of `items`, the cell's text chosen.
    TGQZRGridEditLink(Choice choice, QStringList items, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  protected:
    // The search box's pop-up takes the focus while the clerk types there: that ends no edit.
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    Input input_ = Input::Text;
    int decimals_ = 0;
    int maxLength_ = 0;
};

}  // namespace kwo::ui
