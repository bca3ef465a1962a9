#pragma once
// The in-cell editor of the grids that edit record rows (the filing editors). By the kinds fixed at
// construction it puts over the cell a text or number box (editor kind 0; input 0 free text, 1 number with
// `decimals`, 2 whole number; `maxLength` characters, 0 for any), a date box (1) or a search-as-you-type box
// (2; input 4 payees by name, 5 identity-document kinds, 6 payees as "number[name]"). Any other editor kind
// edits nothing.
//
// When the edit ends, the row's commit callback (set with SetCommit) gets the row, the column, the
// edited text and the payee picked from the search box (null when none was picked); a refusal keeps the
// cell as it was. Without a callback the text goes into the cell.

#include <functional>
#include <optional>

#include "ui/views/PropertyEditLink.h"

namespace kwo {
class INsrItem;
}

namespace kwo::ui {

class TVstEditLink : public TPropertyEditLink {
    Q_OBJECT
  public:
    using Commit = std::function<bool(int row, int column, const QString& text, INsrItem* chosen)>;

    TVstEditLink(int editorKind, int inputKind, int maxLength, int decimals, QObject* parent = nullptr);

    int EditorKind() const { return editorKind_; }
    int InputKind() const { return inputKind_; }
    void SetCommit(Commit commit) { commit_ = std::move(commit); }

  protected:
    // The variant's list of choices (one per line); none for the record grids.
    std::optional<QString> choices_;

  private:
    // The parts of the typed editor's own-editor kind.
    QWidget* MakeEditor(QWidget* parent, const QModelIndex& index) const;
    void LoadEditor(QWidget* editor, const QModelIndex& index) const;
    void StoreEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;

    int editorKind_;
    int inputKind_;
    int maxLength_;
    int decimals_;
    Commit commit_;
};

// The same editor for the column-mapping grid of the spreadsheet import: its search box (editor kind 2)
// offers the lines of `choices` for input kind 3 and nothing for the payee and document kinds.
class TExcelRoleVstEditLink : public TVstEditLink {
    Q_OBJECT
  public:
    TExcelRoleVstEditLink(int editorKind, int inputKind, int maxLength, int decimals, const QString& choices,
                          QObject* parent = nullptr)
        : TVstEditLink(editorKind, inputKind, maxLength, decimals, parent) {
        choices_ = choices;
    }
};

}  // namespace kwo::ui
