#pragma once
// The rows of a grid as a table model: one row object per row, each cell read through the value
// object by its column's property. The model keeps the order the user sorted in, the rows a search
// left, and cuts them into pages; sort keys and search keys are read once and kept until the rows or
// a cell change. A row may carry child rows (given by the node handlers); an expanded row shows its
// children, indented by level, right below it. Sorting, searching, paging and ticks are of the
// first-level rows; children travel with their parent.

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "ui/views/PropValue.h"
#include "ui/views/VSTColumns.h"

namespace kwo::ui {

class TVSTGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TVSTGridModel(QObject* parent = nullptr);

    // The rows (not owned; the grid's DataList) and the columns; call Reload after either changes.
    void SetRows(const std::vector<Ref<IInterface>>* rows) { rows_ = rows; }
    void SetColumns(TVSTColumns* columns) { columns_ = columns; }
    void SetValueObject(IPropValueObject* valueObject);
    void Reload();

    bool Editable() const { return editable_; }
    void SetEditable(bool on) { editable_ = on; }
    int Style() const { return style_; }
    void SetStyle(int style) { style_ = style; }
    // The first column is the check column of multi-selection.
    void SetCheckColumn(bool on) { checkColumn_ = on; }
    void SetChecked(int viewRow, bool checked);
    bool Checked(int viewRow) const;

    // Sorts all rows by a column (SortKind 0 number, 1 text, 2 the compare handler); false when the
    // column is not sortable.
    bool SortBy(int column, bool ascending);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }
    // The sort a screen applied to the rows itself (the grid's OnSort), so that the next header click
    // turns it round. The rows a screen sorted keep its order when they are loaded again.
    void SetSortState(int column, bool ascending) {
        sortColumn_ = column;
        ascending_ = ascending;
        screenSorted_ = true;
    }
    std::function<int(const PropValue& a, const PropValue& b, const std::string& propName)> OnCompare;

    // Keeps the rows whose text in one of the properties, or whose pinyin initials, contain the query
    // (letter case ignored); an empty query keeps all.
    void SetFilter(const QString& query, const QStringList& propNames);
    QString Filter() const { return filter_; }

    // 0 shows all rows on one page.
    void SetPageSize(int size);
    int PageSize() const { return pageSize_; }
    void SetPageIndex(int page);
    int PageIndex() const { return page_; }
    int PageCount() const;
    // Rows left after the search, on all pages.
    int MatchCount() const { return static_cast<int>(order_.size()); }

    // The row object of a row shown, and its index in the row list; null / -1 outside (and -1 for a
    // child row).
    IInterface* RowObject(int viewRow) const;
    int SourceRow(int viewRow) const;
    int ViewRow(int sourceRow) const;

    // Child rows. OnInitNode is asked once per row when it is first needed: for a first-level row
    // |row| holds the DataList entry and |parent| is null; for a child |row| is to be filled. It says
    // whether the row has children; OnInitChildren then tells how many when the row is first expanded.
    std::function<void(IInterface* parent, Ref<IInterface>& row, bool& hasChildren, int index, int level)>
        OnInitNode;
    std::function<void(IInterface* parent, IInterface* row, int& childCount)> OnInitChildren;
    // The screen's own cell text (filled with the kit's text first).
    std::function<void(IInterface* parent, IInterface* row, QString& text, int column, int level)> OnGetText;
    int Level(int viewRow) const;
    IInterface* ParentObject(int viewRow) const;
    bool HasChildren(int viewRow) const;
    bool Expanded(int viewRow) const;
    // For the tree lines of a shown row: bit L is set when the row's ancestor at level L (the row itself
    // at its own level) has a later sibling on the page.
    unsigned LaterSiblings(int viewRow) const;
    void SetExpanded(int viewRow, bool expanded);
    // The first-level rows shown on the page.
    int RootCount() const;
    // The column that carries the tree's indentation and buttons: the first visible one that is not
    // the check column; -1 when none.
    int TreeColumn() const;

    // The text a cell shows.
    QString CellText(int viewRow, int column) const;
    // What the cell shows: its text, an amount grouped in thousands with its decimals ("20,000.00"),
    // as the grids' sums show them.
    QString DisplayText(int viewRow, int column) const;
    PropValue CellValue(int sourceRow, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    void ValueEdited(int sourceRow, int column);

  private:
    struct Node {
        Ref<IInterface> row;
        Node* parent = nullptr;
        int level = 0;
        bool hasChildren = false;
        bool expanded = false;
        bool childrenMade = false;
        int index = 0;  // among its parent's children
        std::vector<std::unique_ptr<Node>> children;
    };
    // A row shown: the position of its first-level row in order_, and the child node (null for the
    // first-level row itself).
    struct Entry {
        int pos;
        Node* node;
    };

    const TVSTColumn* Column(int column) const;
    std::string RawText(int sourceRow, int column) const;
    IInterface* RootObject(int sourceRow) const;
    Node* RootNode(int sourceRow) const;
    void MakeChildren(Node& node) const;
    Entry EntryAt(int viewRow) const;
    // The node of a view row: its own, or its root's (made when first asked for); null for no row.
    Node* NodeAt(int viewRow) const;
    int FirstPos() const { return pageSize_ > 0 ? (page_ - 1) * pageSize_ : 0; }
    int PageRoots() const;
    void RebuildFlat() const;
    void AddVisible(Node& node, int pos) const;
    static int VisibleBelow(const Node& node);
    void ResetOrder();
    void InvalidateKeys() {
        numberKeys_.clear();
        textKeys_.clear();
        searchKeys_.clear();
    }
    const std::vector<std::string>& SearchKeys(const QStringList& propNames);

    const std::vector<Ref<IInterface>>* rows_ = nullptr;
    TVSTColumns* columns_ = nullptr;
    Ref<IPropValueObject> valueObject_;
    // The default value object is asked without the detour of the names: each column's property index
    // is found once (the rows of one list share a class) and read with its conversions.
    bool defaultValueObject_ = true;
    std::vector<IBusinessObject*> objects_;  // the rows as business objects (held by rows_)
    mutable std::vector<int> propIndex_;     // per column, -2 not yet found
    int PropIndex(int column) const;
    size_t rowCount_ = 0;
    std::vector<int> order_;     // source rows after search and sort
    std::vector<int> viewOf_;    // source row -> position in order_, -1 when filtered out
    std::vector<char> checked_;  // per source row
    bool editable_ = false;
    bool checkColumn_ = false;
    int style_ = 1;
    int sortColumn_ = -1;
    bool ascending_ = true;
    bool screenSorted_ = false;
    QString filter_;
    QStringList filterProps_;
    int pageSize_ = 0;
    int page_ = 1;
    std::vector<std::vector<double>> numberKeys_;
    std::vector<std::vector<std::string>> textKeys_;
    std::vector<std::string> searchKeys_;
    QStringList searchKeyProps_;
    // First-level rows that were initialised by OnInitNode, by source row.
    mutable std::unordered_map<int, std::unique_ptr<Node>> roots_;
    int expandedRoots_ = 0;
    // The rows of the page while some row is expanded; empty (and unused) otherwise.
    mutable std::vector<Entry> flat_;
    mutable bool flatDirty_ = true;
};

}  // namespace kwo::ui
