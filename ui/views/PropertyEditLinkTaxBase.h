#pragma once
// The in-cell editor of the non-resident income lists: it edits one column of a tax item in the grid,
// has the manager compute and check a copy of the row, saves the copy at once and only then takes its
// values into the row. Enter and Tab walk on to the next editable cell, to the right, then on the next row.

#include <QAbstractItemView>
#include <QPointer>

#include <functional>

#include "ui/views/PropertyEditLink.h"
#include "ui/views/TaxItemEditIntf.h"

namespace kwo::ui {

class TKWOEdit;

class TPropertyEditLink_TaxBase : public TPropertyEditLink {
    Q_OBJECT
  public:
    TPropertyEditLink_TaxBase(ITaxItemEditManager* manager, std::function<void(IInterface* row)> onDblClick,
                              std::function<void(bool saved)> onSaved, QObject* parent = nullptr);

    QString PropName() const { return propName_; }

    // No editor for a column whose caption has no column definition.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The end of an edit by leaving the cell: the same save as Enter.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The save of an edit; false keeps the user in the cell.
    bool EndEdit(TKWOEdit& edit, const QModelIndex& index) const;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // 1 editable, 0 not editable, -1 the column has no definition.
    int ColumnEditable(const QAbstractItemModel& model, int column) const;
    // Edits the next editable cell after |index|; with none left in the row, the first of the next row.
    void EditNext(QAbstractItemView& view, const QModelIndex& index) const;
    bool EditFirstFrom(QAbstractItemView& view, int row, int column) const;

    Ref<ITaxItemEditManager> manager_;
    std::function<void(IInterface* row)> onDblClick_;
    std::function<void(bool saved)> onSaved_;
    mutable QString propName_;
    mutable QString caption_;
    mutable QPersistentModelIndex index_;
    mutable QPointer<QAbstractItemView> view_;
    mutable bool ended_ = false;
};

}  // namespace kwo::ui
