/*
 * Serves a list of row objects to Qt's table views as a flat table that can be sorted, filtered,
 * paged and opened as a tree. A view row goes through EntryAt to a position in order_, which holds
 * the source rows kept by the filter in sorted order, and from there to the row object or to a
 * child node below it. viewOf_ is the inverse of order_, with -1 for rows filtered out, so the two
 * must change together. While no node is open a view row is plain arithmetic on the page's first
 * position; once one is open, flat_ lists the visible rows and is rebuilt on demand when
 * flatDirty_ is set. Values are read through the value object, and sort and search keys are cached
 * by source row until the data changes.
 */
#include "ui/views/VSTGridModel.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

#include "framework/core/TextCodec.h"
#include "ui/kit/KitDrawing.h"
#include "ui/views/ConverionPy.h"
#include "ui/views/GbkEncoder.h"
#include "ui/views/KeyOrder.h"

namespace kwo::ui {

// A default value object is in place from the start, so the read paths can use valueObject_
// without a null check.
TVSTGridModel::TVSTGridModel(QObject* parent)
    : QAbstractTableModel(parent), valueObject_(new TPropValueObject) {}

// Null puts the default reader back. The flag matters to CellValue, which may read properties by
// index only while the default reader is in use; a caller's own object must be asked by name.
void TVSTGridModel::SetValueObject(IPropValueObject* valueObject) {
    valueObject_ =
        valueObject ? Ref<IPropValueObject>(valueObject) : Ref<IPropValueObject>(new TPropValueObject);
    defaultValueObject_ = valueObject == nullptr;
}

// Takes the row list in again from scratch: ticks, tree nodes and open state are dropped, while
// the filter and the sort column are applied anew. The order of steps counts: the per-row arrays
// must have their new size before SetFilter and SortBy read cells through them.
void TVSTGridModel::Reload() {
    beginResetModel();
    rowCount_ = rows_ ? rows_->size() : 0;
    objects_.clear();
    objects_.reserve(rowCount_);
    for (size_t i = 0; i < rowCount_; ++i) {
        // A row that is no business object leaves a null here, so objects_ keeps the same indexes
        // as the row list and CellValue falls back to reading by name.
        IBusinessObject* bo = nullptr;
        const auto& row = (*rows_)[i];
        if (row && row->QueryInterface(IBusinessObject::IID, reinterpret_cast<void**>(&bo)) && bo)
            bo->Release();  // the row list holds it
        objects_.push_back(bo);
    }
    // -2 means not looked up yet, -1 means looked up and not readable by index. PropIndex fills
    // the entries on first use.
    propIndex_.assign(columns_ ? static_cast<size_t>(columns_->Count()) : 0, -2);
    checked_.assign(rowCount_, 0);
    // flat_ holds bare pointers to nodes owned by roots_, so the count of open nodes and the dirty
    // flag are reset along with them, before anything asks for a row.
    roots_.clear();
    expandedRoots_ = 0;
    flatDirty_ = true;
    // The key caches are checked by their size only, so a new list with the same number of rows
    // would otherwise pass as the old one.
    InvalidateKeys();
    ResetOrder();
    if (!filter_.isEmpty())
        SetFilter(filter_, filterProps_);
    if (sortColumn_ >= 0 && !screenSorted_)
        SortBy(sortColumn_, ascending_);
    endResetModel();
}

// Puts the rows back in list order, where order_ and its inverse are the same sequence.
void TVSTGridModel::ResetOrder() {
    order_.resize(rowCount_);
    std::iota(order_.begin(), order_.end(), 0);
    viewOf_ = order_;
    // PageCount reads order_, so the page is clamped after the refill. It gives 0 for an empty
    // list, and the inner max keeps the clamp's upper bound from falling below 1.
    page_ = std::clamp(page_, 1, std::max(1, PageCount()));
    flatDirty_ = true;
}

const TVSTColumn* TVSTGridModel::Column(int column) const {
    return columns_ ? columns_->GetItem(column) : nullptr;
}

// Makes the node of a top-level row when it is first needed and asks OnInitNode about it once.
// Without that callback there are no nodes and the grid is a plain table. The map is keyed by
// source row, so nodes stay with their rows through sorting, filtering and paging.
TVSTGridModel::Node* TVSTGridModel::RootNode(int sourceRow) const {
    if (!OnInitNode || sourceRow < 0 || static_cast<size_t>(sourceRow) >= rowCount_)
        return nullptr;
    auto& slot = roots_[sourceRow];
    if (!slot) {
        slot = std::make_unique<Node>();
        slot->row = (*rows_)[static_cast<size_t>(sourceRow)];
        OnInitNode(nullptr, slot->row, slot->hasChildren, sourceRow, 0);
    }
    return slot.get();
}

// Prefers the node's object to the list's, because OnInitNode is handed the row and may put
// another object in its place.
IInterface* TVSTGridModel::RootObject(int sourceRow) const {
    if (!rows_ || sourceRow < 0 || static_cast<size_t>(sourceRow) >= rowCount_)
        return nullptr;
    if (Node* n = RootNode(sourceRow))
        return n->row.get();
    return (*rows_)[static_cast<size_t>(sourceRow)].get();
}

// Asks for the children once per node; the flag is set first, so an empty answer is remembered as
// well. Parents must stay at a fixed address, since children and flat_ point at them; holding the
// nodes by unique_ptr keeps that true while the vector grows.
void TVSTGridModel::MakeChildren(Node& node) const {
    if (node.childrenMade)
        return;
    node.childrenMade = true;
    int count = 0;
    if (node.hasChildren && OnInitChildren)
        OnInitChildren(node.parent ? node.parent->row.get() : nullptr, node.row.get(), count);
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<Node>();
        child->parent = &node;
        child->level = node.level + 1;
        child->index = i;
        if (OnInitNode)
            OnInitNode(node.row.get(), child->row, child->hasChildren, i, child->level);
        node.children.push_back(std::move(child));
    }
    // A node that promised children but got none stops counting as a parent, so HasChildren
    // answers false from then on.
    if (node.children.empty())
        node.hasChildren = false;
}

// Finds the property's index on the first row's object and uses it for the whole column, which
// relies on the rows sharing one property layout. Dotted names and an empty first object give -1,
// which sends CellValue to the reader by name.
int TVSTGridModel::PropIndex(int column) const {
    if (column < 0 || static_cast<size_t>(column) >= propIndex_.size())
        return -1;
    int& cached = propIndex_[static_cast<size_t>(column)];
    if (cached == -2) {
        const TVSTColumn* c = Column(column);
        cached = -1;
        if (c && !c->PropName.isEmpty() && !c->PropName.contains(QLatin1Char('.')) && !objects_.empty() &&
            objects_.front())
            cached = objects_.front()->IndexOfProp(c->PropName.toStdString());
    }
    return cached;
}

// Takes a source row, not a view row, and reads top-level rows only. An unknown column, a column
// without a property or a missing row gives an empty value.
PropValue TVSTGridModel::CellValue(int sourceRow, int column) const {
    const TVSTColumn* c = Column(column);
    IInterface* row = RootObject(sourceRow);
    if (!c || c->PropName.isEmpty() || !row)
        return {};
    // objects_ was built from the row list, so the short way by index holds only if OnInitNode has
    // not replaced the row's object.
    if (defaultValueObject_ && row == (*rows_)[static_cast<size_t>(sourceRow)].get()) {
        IBusinessObject* bo = objects_[static_cast<size_t>(sourceRow)];
        if (const int index = PropIndex(column); bo && index >= 0)
            return TPropValueObject::ReadProp(*bo, index);
    }
    return valueObject_->GetPropValue(row, c->PropName.toStdString());
}

std::string TVSTGridModel::RawText(int sourceRow, int column) const {
    return PropText(CellValue(sourceRow, column));
}

// Takes a view row and also serves child rows, which have no source row of their own. OnGetText
// comes last and can replace the text, even for a column without a property.
QString TVSTGridModel::CellText(int viewRow, int column) const {
    const TVSTColumn* c = Column(column);
    const Entry e = EntryAt(viewRow);
    if (!c || e.pos < 0)
        return {};
    IInterface* row = e.node ? e.node->row.get() : RootObject(order_[static_cast<size_t>(e.pos)]);
    QString text;
    if (row && !c->PropName.isEmpty())
        text = QString::fromStdString(PropText(valueObject_->GetPropValue(row, c->PropName.toStdString())));
    // A yes/no column: "1", "true" in any case and "是" show as "是"; anything else, an empty text
    // included, shows as "否".
    if (c->ShowKind == 3)
        text = text == QStringLiteral("1") ||
                       text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
                       text == QStringLiteral("是")
                   ? QStringLiteral("是")
                   : QStringLiteral("否");
    if (OnGetText)
        OnGetText(e.node && e.node->parent ? e.node->parent->row.get() : nullptr, row, text, column,
                  e.node ? e.node->level : 0);
    return text;
}

namespace {

// Plain whole numbers ("7", "0012"): job numbers and the like, which sort by their value.
bool IsWholeNumber(const std::string& text) {
    // The limit of 18 digits is also the width SortBy pads to, so the padding length there cannot
    // go below zero.
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "20000.00", "-3.50": a number written with two decimals, as amounts are.
bool IsAmountText(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // The point must be third from the end with something before it: "20000.00" has 8 characters
    // and its point at 5, while ".50" and "12.5" are refused.
    if (dot < 1 || dot != text.size() - 3)
        return false;
    for (qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0; i < text.size(); ++i)
        if (i != dot && !text[i].isDigit())
            return false;
    return true;
}

}  // namespace

// Formats amounts for the screen only; child rows keep their CellText as it is.
QString TVSTGridModel::DisplayText(int viewRow, int column) const {
    QString text = CellText(viewRow, column);
    const Entry e = EntryAt(viewRow);
    const TVSTColumn* c = Column(column);
    if (e.node || e.pos < 0 || !c)
        return text;
    // An amount: held as one, or written as one in a number column (rows read through a value object
    // of their own give texts).
    bool amount = c->ShowKind == 1 && IsAmountText(text);
    if (!amount) {
        const PropValue value = CellValue(order_[static_cast<size_t>(e.pos)], column);
        const Amount* held = std::get_if<Amount>(&value);
        // Comparing with the amount's own two-decimal form leaves a text alone that OnGetText has
        // reworded.
        amount = held && text == QString::fromStdString(held->Format(2));
    }
    if (!amount)
        return text;
    // The rate reads as the detail forms write it: whole percent ("3%").
    if (c->PropName.compare(QLatin1String("SL"), Qt::CaseInsensitive) == 0) {
        const std::optional<Amount> rate = Amount::Parse(text.toStdString());
        return rate ? QString::fromStdString(rate->Format(0)) + QLatin1Char('%') : text;
    }
    return GroupedNumberText(text);
}

// Sorts the rows now in order_, so a filter stays in force. SortKind 0 compares numbers, 1 texts,
// 2 asks OnCompare, and 3 or more refuses with false before anything changes.
bool TVSTGridModel::SortBy(int column, bool ascending) {
    const TVSTColumn* c = Column(column);
    if (!c || c->SortKind >= 3 || c->PropName.isEmpty())
        return false;
    const size_t n = rowCount_;
    const size_t columnCount = static_cast<size_t>(columns_->Count());
    if (numberKeys_.size() != columnCount) {
        numberKeys_.assign(columnCount, {});
        textKeys_.assign(columnCount, {});
    }
    beginResetModel();
    sortColumn_ = column;
    ascending_ = ascending;
    screenSorted_ = false;
    auto& order = order_;
    if (c->SortKind == 0) {
        auto& keys = numberKeys_[static_cast<size_t>(column)];
        // Keys cover all source rows, not just the filtered ones, so they can be used again when
        // the filter or the direction changes. A value that is no number sorts as 0.
        if (keys.size() != n) {
            keys.resize(n);
            for (size_t i = 0; i < n; ++i)
                keys[i] = PropNumber(CellValue(static_cast<int>(i), column)).value_or(0);
        }
        OrderByNumbers(order, keys, ascending);
    } else if (c->SortKind == 1) {
        // Chinese text sorts by its GBK bytes: the first level of GB2312 is in pinyin order.
        auto& keys = textKeys_[static_cast<size_t>(column)];
        if (keys.size() != n) {
            keys.resize(n);
            TGbkEncoder gbk;
            bool numbers = true;
            for (size_t i = 0; i < n; ++i) {
                std::string key = gbk(RawText(static_cast<int>(i), column));
                // One text that is not a whole number switches padding off for the column; empty
                // keys do not, and they stay empty. With padding, "9" becomes 17 zeros and a 9,
                // which sorts before 16 zeros and "10".
                numbers = numbers && (key.empty() || IsWholeNumber(key));
                for (char& ch : key)
                    if (ch >= 'A' && ch <= 'Z')
                        ch = static_cast<char>(ch - 'A' + 'a');
                keys[i] = std::move(key);
            }
            // A column of whole numbers (job numbers) sorts by value: "9" before "10". Padded to one
            // width, the texts compare as their numbers do.
            if (numbers)
                for (std::string& key : keys)
                    if (!key.empty())
                        key.insert(0, 18 - key.size(), '0');
        }
        OrderByTexts(order, keys, ascending);
    } else {
        const std::string prop = AsciiUpper(Trim(c->PropName.toStdString()));
        // Descending tests r > 0 instead of reversing the result, so equal rows keep their earlier
        // order both ways. Without OnCompare all rows count as equal and nothing moves.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int r = OnCompare ? OnCompare(CellValue(a, column), CellValue(b, column), prop) : 0;
            return ascending ? r < 0 : r > 0;
        });
    }
    // Only the rows in order_ are written; those filtered out keep the -1 that SetFilter gave
    // them.
    for (size_t i = 0; i < order.size(); ++i)
        viewOf_[static_cast<size_t>(order[i])] = static_cast<int>(i);
    flatDirty_ = true;
    endResetModel();
    return true;
}

// Builds one lower-case search text per source row from the named columns: the cell's text, then
// its pinyin initials. The line breaks between the pieces keep a query typed on one line from
// matching across two of them. The result is kept until the property names or the row count differ
// or the keys are invalidated.
const std::vector<std::string>& TVSTGridModel::SearchKeys(const QStringList& propNames) {
    if (searchKeys_.size() == rowCount_ && searchKeyProps_ == propNames)
        return searchKeys_;
    searchKeyProps_ = propNames;
    searchKeys_.assign(rowCount_, {});
    std::vector<int> cols;
    // Names without a column are passed over and add nothing to the search text.
    for (const QString& p : propNames)
        if (int i = columns_ ? columns_->IndexOfPropName(p) : -1; i >= 0)
            cols.push_back(i);
    TGbkEncoder gbk;
    for (size_t r = 0; r < rowCount_; ++r) {
        std::string key;
        for (int c : cols) {
            const std::string text = RawText(static_cast<int>(r), c);
            key += AsciiLower(text);
            for (const auto& initials : PinyinInitialsOfGbk(gbk(text))) {
                key += '\n';
                key += AsciiLower(initials);
            }
            key += '\n';
        }
        searchKeys_[r] = std::move(key);
    }
    return searchKeys_;
}

// Keeps the rows whose search text contains the trimmed query, ignoring ASCII case; an empty query
// keeps them all. The query and its columns are remembered so that Reload can apply them again.
void TVSTGridModel::SetFilter(const QString& query, const QStringList& propNames) {
    beginResetModel();
    filter_ = query.trimmed();
    filterProps_ = propNames;
    std::vector<int> kept;
    if (filter_.isEmpty()) {
        kept.resize(rowCount_);
        std::iota(kept.begin(), kept.end(), 0);
    } else {
        const std::string q = AsciiLower(filter_.toStdString());
        const auto& keys = SearchKeys(propNames);
        for (size_t r = 0; r < keys.size(); ++r)
            if (keys[r].find(q) != std::string::npos)
                kept.push_back(static_cast<int>(r));
    }
    if (sortColumn_ >= 0 && !order_.empty()) {
        // Keep the sorted order among the rows kept.
        std::vector<char> keep(rowCount_, 0);
        for (int r : kept)
            keep[static_cast<size_t>(r)] = 1;
        std::vector<int> sorted(rowCount_);
        std::iota(sorted.begin(), sorted.end(), 0);
        if (!viewOf_.empty() && order_.size() == rowCount_)
            sorted = order_;
        // With order_ at 2, 0, 1 and rows 0 and 2 kept, the result is 2, 0.
        kept.clear();
        for (int r : sorted)
            if (keep[static_cast<size_t>(r)])
                kept.push_back(r);
    }
    order_ = std::move(kept);
    viewOf_.assign(rowCount_, -1);
    for (size_t i = 0; i < order_.size(); ++i)
        viewOf_[static_cast<size_t>(order_[i])] = static_cast<int>(i);
    // The old page may lie beyond the fewer rows left, so the view goes back to the first.
    page_ = 1;
    flatDirty_ = true;
    endResetModel();
}

// Zero or less turns paging off and shows all rows as one page.
void TVSTGridModel::SetPageSize(int size) {
    beginResetModel();
    pageSize_ = std::max(0, size);
    page_ = 1;
    flatDirty_ = true;
    endResetModel();
}

void TVSTGridModel::SetPageIndex(int page) {
    beginResetModel();
    page_ = std::clamp(page, 1, std::max(1, PageCount()));
    flatDirty_ = true;
    endResetModel();
}

// Rounds up: 25 rows at 10 a page give (25 + 9) / 10 = 3. Pages count top-level rows, so open
// children lengthen a page without adding one.
int TVSTGridModel::PageCount() const {
    if (pageSize_ <= 0)
        return order_.empty() ? 0 : 1;
    return static_cast<int>((order_.size() + static_cast<size_t>(pageSize_) - 1) /
                            static_cast<size_t>(pageSize_));
}

int TVSTGridModel::PageRoots() const {
    const int all = static_cast<int>(order_.size());
    if (pageSize_ <= 0)
        return all;
    // The last page may be short: with 25 rows, 10 a page and the first position at 20, 5 remain.
    return std::clamp(all - FirstPos(), 0, pageSize_);
}

// Counts the rows shown below a node and stops at closed ones. An open node with three children,
// one of them open with two of its own, gives 5.
int TVSTGridModel::VisibleBelow(const Node& node) {
    if (!node.expanded)
        return 0;
    int n = 0;
    for (const auto& child : node.children)
        n += 1 + VisibleBelow(*child);
    return n;
}

void TVSTGridModel::AddVisible(Node& node, int pos) const {
    if (!node.expanded)
        return;
    for (const auto& child : node.children) {
        // Descendants carry the position of their top-level row. Written depth first, this leaves
        // flat_ ordered by position with the root ahead of its children, which the binary search
        // in ViewRow needs.
        flat_.push_back({pos, child.get()});
        AddVisible(*child, pos);
    }
}

// Rebuilds only the current page, so a change to the order, the page or the open nodes must set
// flatDirty_ first.
void TVSTGridModel::RebuildFlat() const {
    if (!flatDirty_)
        return;
    flatDirty_ = false;
    flat_.clear();
    if (expandedRoots_ == 0)
        return;
    const int first = FirstPos();
    const int roots = PageRoots();
    flat_.reserve(static_cast<size_t>(roots));
    for (int pos = first; pos < first + roots; ++pos) {
        flat_.push_back({pos, nullptr});
        // A lookup with find leaves untouched rows without a node; a row that has none cannot be
        // open.
        auto it = roots_.find(order_[static_cast<size_t>(pos)]);
        if (it != roots_.end())
            AddVisible(*it->second, pos);
    }
}

// The way from a view row to the data. A null node means a top-level row, and a position of -1
// means the row lies outside the page, which callers must test before using order_.
TVSTGridModel::Entry TVSTGridModel::EntryAt(int viewRow) const {
    if (viewRow < 0)
        return {-1, nullptr};
    RebuildFlat();
    if (expandedRoots_ == 0) {
        const int pos = FirstPos() + viewRow;
        return viewRow < PageRoots() ? Entry{pos, nullptr} : Entry{-1, nullptr};
    }
    return static_cast<size_t>(viewRow) < flat_.size() ? flat_[static_cast<size_t>(viewRow)]
                                                       : Entry{-1, nullptr};
}

// Tells which branches go on below this row, one bit per level. Bit 0 is set if another top-level
// row follows on this page. The first of three children at level 1 under the page's last root
// gives binary 10, which is 2.
unsigned TVSTGridModel::LaterSiblings(int viewRow) const {
    const Entry e = EntryAt(viewRow);
    if (e.pos < 0)
        return 0;
    unsigned mask = e.pos - FirstPos() < PageRoots() - 1 ? 1u : 0u;
    // Walks from the node up to its root. Levels from 32 on are left out, since a shift by that
    // much is undefined for a 32-bit value.
    for (const Node* n = e.node; n && n->parent; n = n->parent)
        if (static_cast<size_t>(n->index) + 1 < n->parent->children.size() && n->level < 32)
            mask |= 1u << n->level;
    return mask;
}

// Gives -1 for child rows too, which is why ticks apply to top-level rows alone.
int TVSTGridModel::SourceRow(int viewRow) const {
    const Entry e = EntryAt(viewRow);
    return e.pos >= 0 && !e.node ? order_[static_cast<size_t>(e.pos)] : -1;
}

// The inverse of SourceRow: -1 if the row is filtered out or on another page.
int TVSTGridModel::ViewRow(int sourceRow) const {
    if (sourceRow < 0 || static_cast<size_t>(sourceRow) >= viewOf_.size() ||
        viewOf_[static_cast<size_t>(sourceRow)] < 0)
        return -1;
    const int pos = viewOf_[static_cast<size_t>(sourceRow)];
    if (pos < FirstPos() || pos >= FirstPos() + PageRoots())
        return -1;
    RebuildFlat();
    if (expandedRoots_ == 0)
        return pos - FirstPos();
    auto it =
        std::lower_bound(flat_.begin(), flat_.end(), pos, [](const Entry& e, int p) { return e.pos < p; });
    // The first entry with this position is the top-level row itself, ahead of its descendants.
    return it == flat_.end() ? -1 : static_cast<int>(it - flat_.begin());
}

IInterface* TVSTGridModel::RowObject(int viewRow) const {
    const Entry e = EntryAt(viewRow);
    if (e.pos < 0)
        return nullptr;
    return e.node ? e.node->row.get() : RootObject(order_[static_cast<size_t>(e.pos)]);
}

int TVSTGridModel::Level(int viewRow) const {
    const Entry e = EntryAt(viewRow);
    return e.node ? e.node->level : 0;
}

IInterface* TVSTGridModel::ParentObject(int viewRow) const {
    const Entry e = EntryAt(viewRow);
    return e.node && e.node->parent ? e.node->parent->row.get() : nullptr;
}

TVSTGridModel::Node* TVSTGridModel::NodeAt(int viewRow) const {
    const Entry e = EntryAt(viewRow);
    if (e.pos < 0)
        return nullptr;
    return e.node ? e.node : RootNode(order_[static_cast<size_t>(e.pos)]);
}

bool TVSTGridModel::HasChildren(int viewRow) const {
    const Node* n = NodeAt(viewRow);
    return n && n->hasChildren;
}

bool TVSTGridModel::Expanded(int viewRow) const {
    const Node* n = NodeAt(viewRow);
    return n && n->expanded;
}

// Opens or closes a node with row insert and remove notices instead of a reset, so the views can
// keep their selection and scroll position. The notices must bracket the change: flat_ keeps the
// old rows until flatDirty_ is set after the begin call.
void TVSTGridModel::SetExpanded(int viewRow, bool expanded) {
    Node* n = NodeAt(viewRow);
    if (!n || !n->hasChildren || n->expanded == expanded)
        return;
    if (expanded) {
        MakeChildren(*n);
        if (n->children.empty())
            return;
        // Children that were open before show again below their parent.
        n->expanded = true;
        // VisibleBelow gives 0 for a closed node, so the node is marked open just for the count
        // and closed again before the views are told.
        const int count = VisibleBelow(*n);
        n->expanded = false;
        beginInsertRows({}, viewRow + 1, viewRow + count);
        n->expanded = true;
        // Every expanded node counts: the flat list is used while any is open.
        ++expandedRoots_;
        flatDirty_ = true;
        endInsertRows();
    } else {
        const int count = VisibleBelow(*n);
        beginRemoveRows({}, viewRow + 1, viewRow + count);
        n->expanded = false;
        // Open descendants keep their state and stay in the count. Closing a parent above one open
        // child leaves 1, so the flat list stays in use, and AddVisible stops at the closed
        // parent.
        --expandedRoots_;
        flatDirty_ = true;
        endRemoveRows();
    }
}

int TVSTGridModel::RootCount() const {
    return PageRoots();
}

int TVSTGridModel::TreeColumn() const {
    if (!columns_)
        return -1;
    // The first visible column carries the tree, passing over column 0 when that holds the tick
    // boxes.
    for (int i = checkColumn_ ? 1 : 0; i < columns_->Count(); ++i)
        if ((*columns_)[i].Visible)
            return i;
    return -1;
}

void TVSTGridModel::SetChecked(int viewRow, bool checked) {
    const int r = SourceRow(viewRow);
    if (r < 0)
        return;
    // Ticks are stored by source row, so they follow their rows through sorting, filtering and
    // paging until Reload clears them.
    checked_[static_cast<size_t>(r)] = checked;
    emit dataChanged(index(viewRow, 0), index(viewRow, 0), {Qt::CheckStateRole});
}

bool TVSTGridModel::Checked(int viewRow) const {
    const int r = SourceRow(viewRow);
    return r >= 0 && checked_[static_cast<size_t>(r)];
}

// Child rows are shown as further rows of one flat table, so no index has children in Qt's sense.
int TVSTGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (expandedRoots_ == 0)
        return PageRoots();
    RebuildFlat();
    return static_cast<int>(flat_.size());
}

int TVSTGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !columns_ ? 0 : columns_->Count();
}

QVariant TVSTGridModel::data(const QModelIndex& index, int role) const {
    const TVSTColumn* c = Column(index.column());
    if (!index.isValid() || !c)
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return DisplayText(index.row(), index.column());
        case Qt::EditRole:
            // The editor gets the text without the grouping or percent sign of DisplayText,
            // because setData writes back what the editor holds.
            return CellText(index.row(), index.column());
        case Qt::CheckStateRole:
            if (checkColumn_ && index.column() == 0 && Level(index.row()) == 0)
                return Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (c->Alignment == 1   ? Qt::AlignRight
                                                           : c->Alignment == 2 ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft));
        // The first rule that fits wins: style 1 takes the column's colour, then an editable grid
        // marks its editable columns white, then styles 2 and 3 stripe by view row, so the stripes
        // stay even after sorting.
        case Qt::BackgroundRole: {
            if (style_ == 1)
                return c->Color == clWindow ? QVariant() : QVariant(ToQColor(c->Color));
            if (editable_)
                return QColor(c->Editable ? QColor(Qt::white) : ToQColor(0xF9F9F9));
            if (style_ == 2 || style_ == 3)
                return index.row() % 2 ? ToQColor(style_ == 2 ? 0xF2F2F2 : 0xFAFAFA) : QColor(Qt::white);
            return QColor(Qt::white);
        }
        case Qt::ForegroundRole:
            return style_ == 3 ? ToQColor(0x555555) : style_ == 4 ? ToQColor(0x333333) : QVariant();
        case Qt::FontRole:
            return c->Font ? QVariant(*c->Font) : QVariant();
        default:
            return {};
    }
}

bool TVSTGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const TVSTColumn* c = Column(index.column());
    IInterface* row = RowObject(index.row());
    if (!c || !row)
        return false;
    if (role == Qt::CheckStateRole && checkColumn_ && index.column() == 0) {
        SetChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole || c->PropName.isEmpty())
        return false;
    const std::string prop = c->PropName.toStdString();
    const std::string text = value.toString().toStdString();
    // An unchanged text counts as success but writes nothing and sends no signal, so closing an
    // editor without a change does not report an edit.
    if (PropText(valueObject_->GetPropValue(row, prop)) == text)
        return true;
    if (!valueObject_->SetPropValue(row, prop, text))
        return false;
    // Cached sort and search keys may hold the old value. The rows are not sorted or filtered
    // again here, so the edited row stays where it is.
    InvalidateKeys();
    emit dataChanged(index, index);
    // Listeners get the source row, which is -1 if a child row was edited.
    emit ValueEdited(SourceRow(index.row()), index.column());
    return true;
}

QVariant TVSTGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const TVSTColumn* c = orientation == Qt::Horizontal ? Column(section) : nullptr;
    if (!c)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return c->Caption;
    if (role == Qt::ToolTipRole)
        return c->Caption;
    return {};
}

Qt::ItemFlags TVSTGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TVSTColumn* c = Column(index.column());
    if (checkColumn_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    // Both the grid and the column must allow editing.
    if (editable_ && c && c->Editable)
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace kwo::ui
