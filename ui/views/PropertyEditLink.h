#pragma once
// The typed in-cell editor of the grids: by a kind fixed at construction it puts a suitable control
// over the cell, hands it the cell text and writes the edited text back.
//
//   0 text, 1 number with 2 decimals, 2 and 7 date, 3 drop-down list, 5 text, 6 search box,
//   8 month written as its first day, 9 month written as its last day;
//   kOwnEditor (4) an editor of the descendant's own, described by a TOwnCellEditor;
//   kReadOnlyViewer (-1) the grid's read-only cell viewer: the cell's text, aligned like its column,
//   to read and copy; it writes nothing back, and a double click in it is the grid's double click.
//
// Tab and Enter end the edit, Escape cancels it, Up and Down (without Shift) end it and move the row.

#include <QDate>
#include <QStyledItemDelegate>

#include <functional>

namespace kwo::ui {

class TKWOComboBox;
class TIntelligentSearch;

// An editor of a kind the list above does not have, described by its parts: what makes it over the
// grid, fills it from the cell, writes it back and places it over the cell. Tab, Enter and the arrows
// are left to the editor itself.
struct TOwnCellEditor {
    std::function<QWidget*(QWidget* parent, const QModelIndex& index)> make;
    std::function<void(QWidget* editor, const QModelIndex& index)> load;
    std::function<void(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)> store;
    std::function<void(QWidget* editor, const QRect& cell)> place;
};

class TPropertyEditLink : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kReadOnlyViewer = -1;
    static constexpr int kOwnEditor = 4;

    explicit TPropertyEditLink(int kind, QObject* parent = nullptr);
    TPropertyEditLink(int kind, TOwnCellEditor own, QObject* parent = nullptr);

    int Kind() const { return kind_; }
    // A descendant may refuse to edit a cell.
    virtual bool RefusesEdit(const QModelIndex&) const { return false; }

    // Fill the drop-down list or the search box before the edit begins.
    std::function<void(TKWOComboBox& combo, const QModelIndex& index)> OnInitComboBox;
    std::function<void(TIntelligentSearch& search, const QModelIndex& index)> OnInitSearch;
    // After the text went into the cell, and after the editor is gone.
    std::function<void(QWidget* editor, const QModelIndex& index)> OnEndEdit;
    std::function<void(const QModelIndex& index)> OnAfterEndEdit;
    // A double click in the read-only viewer, with the cell it shows.
    std::function<void(const QModelIndex& index)> OnDblClick;

    // The text an editor of the kind writes back for the text it holds.
    static QString EditedText(int kind, const QString& text);
    static QDate MonthTextToFirstDay(const QString& month);
    static QDate MonthTextToLastDay(const QString& month);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // The text the editor holds, as it goes into the cell.
    QString EditorText(QWidget* editor) const;

  private:
    int kind_;
    TOwnCellEditor own_;
    mutable QPersistentModelIndex viewed_;
};

}  // namespace kwo::ui
