#include "ui/views/VSTGridView.h"

#include <QSignalBlocker>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>

#include "ui/kit/FieldFit.h"
#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {

// The room each level of child rows is indented by, which holds the open/close button.
constexpr int kIndent = 16;

// The indentation of a row of the tree column with its button, as the cell's decoration.
// The tree column's decoration of one row: its button, and with |lines| the dotted lines that join it
// to its parent and siblings (|later|: bit L set when the ancestor at level L, or the row at its own
// level, has a later sibling; |first|: the page's first row, which has no line above it).
// With lines the decoration is as tall as the row (|rowHeight|), so that the lines meet from row to row.
QPixmap TreeButton(int level, bool hasChildren, bool expanded, bool lines = false, unsigned later = 0,
                   bool first = false, int rowHeight = 16) {
    static std::map<std::tuple<int, int, unsigned, bool, int>, QPixmap> cache;
    const int kHeight = lines ? std::max(16, rowHeight) : 16;
    const auto key = std::make_tuple(level, (hasChildren ? 2 : 0) + (expanded ? 1 : 0) + (lines ? 4 : 0),
                                     lines ? later : 0u, lines && first, kHeight);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    QPixmap pm((level + 1) * kIndent, kHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const int x = level * kIndent + 3;
    if (lines) {
        p.setPen(QPen(ToQColor(0xA0A0A0), 1, Qt::DotLine));
        for (int l = 0; l < level; ++l)
            if (later & (1u << l))
                p.drawLine(l * kIndent + 7, 0, l * kIndent + 7, kHeight - 1);
        const int cx = x + 4;
        if (!(first && level == 0))
            p.drawLine(cx, 0, cx, kHeight / 2);
        if (later & (1u << level))
            p.drawLine(cx, kHeight / 2, cx, kHeight - 1);
        p.drawLine(cx, kHeight / 2 - 1, (level + 1) * kIndent - 1, kHeight / 2 - 1);
    }
    if (hasChildren) {
        const int y = kHeight / 2 - 5;
        p.setPen(ToQColor(0x999999));
        p.setBrush(Qt::white);
        p.drawRect(x, y, 9, 9);
        p.setPen(ToQColor(0x333333));
        p.drawLine(x + 2, y + 4, x + 7, y + 4);
        if (!expanded)
            p.drawLine(x + 4, y + 2, x + 4, y + 7);
    }
    p.end();
    return cache.emplace(key, pm).first->second;
}

// The one delegate of the main table: each edit goes to the link chosen for its cell, and the link's
// own events reach the table.
class TVSTCellEditors : public QStyledItemDelegate {
  public:
    // The link of a cell, or null; |owned| when the delegate is to free it after the edit.
    using Chooser = std::function<TPropertyEditLink*(const QModelIndex& index, bool& owned)>;

    TVSTCellEditors(Chooser choose, QObject* parent)
        : QStyledItemDelegate(parent), choose_(std::move(choose)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        bool owned = false;
        TPropertyEditLink* link = choose_(index, owned);
        if (!link)
            return nullptr;
        auto* self = const_cast<TVSTCellEditors*>(this);
        if (owned)
            link->setParent(self);
        if (!link->property("kwoCellEditors").toBool()) {
            // Only for editors still open: a released editor may still report its loss of focus.
            link->setProperty("kwoCellEditors", true);
            connect(link, &QAbstractItemDelegate::commitData, self, [self](QWidget* editor) {
                if (self->links_.count(editor) && editor->isVisible())
                    emit self->commitData(editor);
            });
            connect(link, &QAbstractItemDelegate::closeEditor, self,
                    [self](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                        if (self->links_.count(editor) && editor->isVisible())
                            emit self->closeEditor(editor, hint);
                    });
        }
        QWidget* editor = link->createEditor(parent, option, index);
        if (!editor) {
            if (owned)
                link->deleteLater();
            return nullptr;
        }
        self->links_[editor] = link;
        QPointer<TPropertyEditLink> keep(link);
        connect(editor, &QObject::destroyed, self, [self, editor, keep, owned] {
            self->links_.erase(editor);
            if (owned && keep)
                keep->deleteLater();
        });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (QAbstractItemDelegate* link = LinkOf(editor))
            link->setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (QAbstractItemDelegate* link = LinkOf(editor))
            link->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        if (QAbstractItemDelegate* link = LinkOf(editor))
            link->updateEditorGeometry(editor, option, index);
    }

    // The tree column of a grid with child rows shows each row's indentation and button.
    const TVSTGridModel* gridModel = nullptr;
    bool treeLines = false;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!gridModel || !gridModel->OnInitNode || index.column() != gridModel->TreeColumn())
            return;
        const int row = index.row();
        const QPixmap pm = TreeButton(
            gridModel->Level(row), gridModel->HasChildren(row), gridModel->Expanded(row), treeLines,
            treeLines ? gridModel->LaterSiblings(row) : 0u, row == 0, option->rect.height());
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon(pm);
        option->decorationSize = pm.size();
    }

    // The link watches the keys of its editor itself.
    bool eventFilter(QObject*, QEvent*) override { return false; }

  private:
    QAbstractItemDelegate* LinkOf(QWidget* editor) const {
        auto it = links_.find(editor);
        return it == links_.end() ? nullptr : it->second.data();
    }

    Chooser choose_;
    std::map<QWidget*, QPointer<TPropertyEditLink>> links_;
};

}  // namespace

TVSTGridViewer::TVSTGridViewer(QWidget* parent)
    : QObject(parent),
      frame_(nullptr),
      parent_(parent),
      model_(nullptr),
      footerModel_(nullptr),
      cellEditors_(nullptr) {
    if (!parent)
        throw std::invalid_argument("AParent can not nil!");
    frame_ = new TVSTFrame(nullptr);
    model_ = new TVSTGridModel(this);
    footerModel_ = new QStandardItemModel(1, 0, this);
    model_->SetRows(&dataList_);
    model_->SetColumns(&columns_);
    frame_->vstMain->setModel(model_);
    frame_->vstFooter->setModel(footerModel_);
    cellEditors_ = new TVSTCellEditors(
        [this](const QModelIndex& index, bool& owned) -> TPropertyEditLink* {
            TVSTColumn* c = columns_.GetItem(index.column());
            if (!c)
                return nullptr;
            if (!events_.OnCreateEditor)
                return EditLink(index.column());
            owned = true;
            return events_.OnCreateEditor(model_->RowObject(index.row()), *c, index.column());
        },
        this);
    static_cast<TVSTCellEditors*>(cellEditors_)->gridModel = model_;
    frame_->vstMain->setItemDelegate(cellEditors_);
    model_->OnCompare = [this](const PropValue& a, const PropValue& b, const std::string& p) {
        return events_.OnCompare ? events_.OnCompare(a, b, p) : 0;
    };
    summary_.OnSummary = [this](TVSTFooterColumn& c, SummaryValue& v, bool& handled) {
        if (events_.OnSummary)
            events_.OnSummary(c, v, handled);
    };
    QTableView* view = frame_->vstMain;
    QTableView* fixed = frame_->vstMain->FixedView();
    for (QTableView* v : {view, fixed}) {
        connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, &TVSTGridViewer::HeaderClicked);
        connect(v, &QTableView::clicked, this,
                [this, v](const QModelIndex& index) { CellClicked(v, index); });
        connect(v, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
            if (events_.OnDblClick && index.isValid())
                events_.OnDblClick(model_->RowObject(index.row()), model_->Level(index.row()));
        });
        v->viewport()->installEventFilter(this);
    }
    view->installEventFilter(this);
    // Rows opened or closed change the extent of the rows.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { frame_->UpdateScrollBars(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { frame_->UpdateScrollBars(); });
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TVSTGridViewer::SyncChecks);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (events_.OnSelectChange && current.isValid())
                    events_.OnSelectChange(model_->RowObject(current.row()));
            });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex&, const QList<int>& roles) {
                if (syncing_ || !roles.contains(Qt::CheckStateRole))
                    return;
                // A tick selects its row, an untick deselects it.
                syncing_ = true;
                auto* sel = frame_->vstMain->selectionModel();
                sel->select(tl, (model_->Checked(tl.row()) ? QItemSelectionModel::Select
                                                           : QItemSelectionModel::Deselect) |
                                    QItemSelectionModel::Rows);
                syncing_ = false;
                if (events_.OnChecked)
                    events_.OnChecked();
            });
    connect(model_, &TVSTGridModel::ValueEdited, this, [this] { RecomputeFooter(); });
    connect(frame_, &TVSTFrame::SelectAllClicked, this, [this](bool checked) {
        if (model_->rowCount() == 0)
            return;
        if (checked)
            frame_->vstMain->selectAll();
        else
            frame_->vstMain->clearSelection();
    });
    ApplyStyleSheet();
}

TVSTGridViewer::~TVSTGridViewer() {
    delete frame_;
}

void TVSTGridViewer::SetValueObject(IPropValueObject* valueObject) {
    model_->SetValueObject(valueObject);
}

void TVSTGridViewer::BuildGrid() {
    BeginUpdate();
    QTableView* view = frame_->vstMain;
    for (auto& [column, link] : editLinks_)
        link->deleteLater();
    editLinks_.clear();
    model_->SetCheckColumn(options_.MultiSelect);
    model_->Reload();
    footerModel_->setColumnCount(columns_.Count());
    bool anyVisible = false;
    fixedCount_ = 0;
    bool fixedRun = true;
    for (int i = 0; i < columns_.Count(); ++i) {
        const TVSTColumn& c = columns_[i];
        anyVisible = anyVisible || c.Visible;
        // Only a leading run of fixed columns stays in place.
        fixedRun = fixedRun && c.Fixed;
        if (fixedRun)
            fixedCount_ = i + 1;
        if (c.Editable && c.EditorKind >= TPropertyEditLink::kReadOnlyViewer) {
            auto* link = new TPropertyEditLink(c.EditorKind, this);
            if (c.EditorKind == TPropertyEditLink::kReadOnlyViewer)
                link->OnDblClick = [this](const QModelIndex& index) {
                    if (events_.OnDblClick)
                        events_.OnDblClick(model_->RowObject(index.row()), model_->Level(index.row()));
                };
            editLinks_[i] = link;
        }
    }
    frame_->SetFixedCount(fixedCount_);
    view->horizontalHeader()->setVisible(anyVisible);
    ApplyOptions();
    if (parent_ && frame_->parentWidget() != parent_) {
        frame_->setParent(parent_);
        if (!parent_->layout()) {
            auto* layout = new QVBoxLayout(parent_);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        parent_->layout()->addWidget(frame_);
        frame_->show();
    }
    EndUpdate();
    LoadData();
}

void TVSTGridViewer::ApplyColumnLayout() {
    // A model reset forgets the header's sections: widths and hidden columns are laid anew.
    QTableView* view = frame_->vstMain;
    QHeaderView* header = view->horizontalHeader();
    // A caption is read whole: a column is at least as wide as its caption in the header's face (its
    // style sheet, the sort mark); what still does not fit is elided, and the tip shows it all.
    header->setTextElideMode(Qt::ElideRight);
    for (int i = 0; i < columns_.Count(); ++i) {
        view->setColumnWidth(i, std::max(columns_[i].Width, 0));
        view->setColumnHidden(i, !columns_[i].Visible);
    }
    // A name or a number of words (left-aligned texts) is read whole: its column widens to its
    // longest entry, within twice the width it was given, as a larger face or scale needs.
    for (int i = 0; i < columns_.Count(); ++i) {
        const TVSTColumn& column = columns_[i];
        if (view->isColumnHidden(i) || column.Width <= 0 || column.Alignment != 0 ||
            column.PropName.isEmpty())
            continue;
        const QAbstractItemView& list = *view;
        if (const int needs = std::min(list.sizeHintForColumn(i), 2 * column.Width);
            needs > view->columnWidth(i))
            view->setColumnWidth(i, needs);
    }
    WidenToCaptions(*header);
    // The states a clerk must see are shown within the list's first width; the definitions keep their
    // order.
    std::vector<int> widths;
    std::vector<bool> keep;
    for (int i = 0; i < columns_.Count(); ++i) {
        widths.push_back(view->isColumnHidden(i) ? 0 : view->columnWidth(i));
        keep.push_back(columns_[i].KeepInSight);
    }
    const std::vector<int> order = ShownColumnOrder(widths, keep, fixedCount_);
    for (int v = 0; v < static_cast<int>(order.size()); ++v)
        header->moveSection(header->visualIndex(order[static_cast<size_t>(v)]), v);
    frame_->vstMain->SyncFixedView();
}

void TVSTGridViewer::LoadData() {
    model_->OnInitNode = events_.OnInitNode;
    model_->OnInitChildren = events_.OnInitChildren;
    model_->OnGetText = events_.OnGetText;
    frame_->vstMain->setIconSize(events_.OnInitNode ? QSize(kIndent * 16, 16) : QSize());
    model_->Reload();
    ApplyColumnLayout();
    if (dataList_.empty())
        frame_->ClearGrid();
    RecomputeFooter();
    frame_->UpdateScrollBars();
}

void TVSTGridViewer::RefreshView() {
    frame_->vstMain->viewport()->update();
    RecomputeFooter();
    frame_->UpdateScrollBars();
}

void TVSTGridViewer::BeginUpdate() {
    if (updates_++ == 0) {
        frame_->vstMain->setUpdatesEnabled(false);
        frame_->ClearGrid();
    }
}

void TVSTGridViewer::EndUpdate() {
    if (updates_ > 0 && --updates_ == 0)
        frame_->vstMain->setUpdatesEnabled(true);
}

void TVSTGridViewer::RecomputeFooter() {
    if (!options_.ShowFooter)
        return;
    const auto texts = summary_.Compute(*model_, columns_, static_cast<int>(dataList_.size()));
    footerModel_->setColumnCount(columns_.Count());
    for (int i = 0; i < columns_.Count(); ++i) {
        auto* item = new QStandardItem(texts[static_cast<size_t>(i)]);
        const int a = columns_[i].FooterColumn().Alignment;
        item->setTextAlignment(Qt::AlignVCenter | (a == 1   ? Qt::AlignRight
                                                   : a == 2 ? Qt::AlignHCenter
                                                            : Qt::AlignLeft));
        footerModel_->setItem(0, i, item);
    }
}

QStringList TVSTGridViewer::FooterTexts() const {
    QStringList out;
    for (int i = 0; i < footerModel_->columnCount(); ++i)
        out << (footerModel_->item(0, i) ? footerModel_->item(0, i)->text() : QString());
    return out;
}

void TVSTGridViewer::ApplyOptions() {
    QTableView* view = frame_->vstMain;
    static_cast<TVSTCellEditors*>(cellEditors_)->treeLines = options_.ShowTreeLines;
    view->viewport()->update();
    view->setSelectionMode(options_.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    view->setShowGrid(options_.ShowGridLines);
    frame_->vstFooter->setShowGrid(options_.ShowGridLines);
    frame_->SetFooterHeight(options_.FooterHeight);
    frame_->SetFooterVisible(options_.ShowFooter);
    view->horizontalHeader()->setSectionsClickable(options_.Sortable || static_cast<bool>(events_.OnSort));
    view->horizontalHeader()->setSortIndicatorShown(options_.Sortable);
    frame_->SetSelectAllVisible(options_.MultiSelect && options_.ShowSelectAll,
                                ToQColor(colors_.HeaderColor));
    model_->SetCheckColumn(options_.MultiSelect);
    ApplyStyleSheet();
}

void TVSTGridViewer::ApplyStyleSheet() {
    const QString header = ToQColor(colors_.HeaderColor).name();
    const QString grid = ToQColor(colors_.GridLineColor).name();
    const QString footer = ToQColor(colors_.FooterColor).name();
    const QString selected = style_ >= 3 ? QStringLiteral("#E5F7DF") : QStringLiteral("#D2E7FB");
    frame_->vstMain->setStyleSheet(
        frame_->vstMain->styleSheet().section(QStringLiteral("/*grid*/"), 0, 0) +
        QStringLiteral("/*grid*/ QTableView { gridline-color: %1; selection-background-color: %2; "
                       "selection-color: #333333; }"
                       "QTableView::item { padding-left: 6px; padding-right: 6px; }"
                       "QHeaderView::section { background: %3; border: none; border-right: 1px solid %1;"
                       " border-bottom: 1px solid %1; padding-left: 4px; color: #333333; }")
            .arg(grid, selected, header));
    frame_->vstFooter->setStyleSheet(
        QStringLiteral("QTableView { background: %1; gridline-color: %2; }").arg(footer, grid));
}

IInterface* TVSTGridViewer::GetFocusedData() const {
    const QModelIndex current = frame_->vstMain->currentIndex();
    return current.isValid() ? model_->RowObject(current.row()) : nullptr;
}

std::vector<IInterface*> TVSTGridViewer::GetSelectedList() const {
    std::vector<IInterface*> out;
    auto rows = frame_->vstMain->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows)
        if (IInterface* row = model_->RowObject(index.row()))
            out.push_back(row);
    return out;
}

TVSTColumn* TVSTGridViewer::GetFocusedColumn() const {
    const QModelIndex current = frame_->vstMain->currentIndex();
    return current.isValid() ? columns_.GetItem(current.column()) : nullptr;
}

int TVSTGridViewer::GetRowHeight() const {
    return frame_->vstMain->verticalHeader()->defaultSectionSize();
}

void TVSTGridViewer::SetRowHeight(int height) {
    frame_->vstMain->verticalHeader()->setMinimumSectionSize(std::min(height, 20));
    frame_->vstMain->verticalHeader()->setDefaultSectionSize(height);
}

void TVSTGridViewer::SetHeaderHeight(int height) {
    frame_->vstMain->horizontalHeader()->setFixedHeight(height);
}

void TVSTGridViewer::SetFooterHeight(int height) {
    options_.FooterHeight = height;
    frame_->SetFooterHeight(height);
}

QString TVSTGridViewer::SaveBookmark() {
    auto rows = frame_->vstMain->selectionModel()->selectedRows();
    bookmark_ = rows.isEmpty() ? -1 : model_->SourceRow(rows.front().row());
    return QStringLiteral("Bookmark");
}

void TVSTGridViewer::GotoBookmark() {
    const int row = model_->ViewRow(bookmark_);
    if (row < 0)
        return;
    QTableView* view = frame_->vstMain;
    view->clearSelection();
    view->selectRow(row);
    view->setCurrentIndex(model_->index(row, std::max(0, view->currentIndex().column())));
    view->setFocus();
}

void TVSTGridViewer::SetStyle(int style) {
    if (style < 2 || style > 4)
        return;
    style_ = style;
    model_->SetStyle(style);
    static const struct {
        int header, row, footer;
        TColor headerColor, footerColor, gridColor;
    } looks[] = {{36, 36, 36, 0xF2F2F2, 0xF4FEFF, 0xE0E0E0},
                 {36, 36, 36, 0xE0E0E0, 0xF7F7F7, 0xD6D4D6},
                 {44, 40, 44, 0xF9F6F4, 0xF9F6F4, 0xD8D3D1}};
    const auto& look = looks[style - 2];
    SetHeaderHeight(look.header);
    SetRowHeight(look.row);
    SetFooterHeight(look.footer);
    colors_.HeaderColor = look.headerColor;
    colors_.FooterColor = look.footerColor;
    colors_.GridLineColor = look.gridColor;
    QFont font = KitDefaultFont();
    font.setPixelSize(style == 4 ? 14 : 13);
    frame_->vstMain->setFont(font);
    frame_->vstFooter->setFont(font);
    if (style == 4)
        options_.ShowGridLines = true;
    ApplyOptions();
}

void TVSTGridViewer::EndEdit() {
    frame_->vstMain->EndEdit();
}

void TVSTGridViewer::SetEditable(bool on) {
    editable_ = on;
    model_->SetEditable(on);
    frame_->vstMain->setEditTriggers(on ? QAbstractItemView::DoubleClicked |
                                              QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

void TVSTGridViewer::SetAutoSizeIndex(int index) {
    QHeaderView* header = frame_->vstMain->horizontalHeader();
    if (index < 0 || index >= columns_.Count())
        return;
    header->setSectionResizeMode(index, QHeaderView::Stretch);
    for (int i = 0; i < columns_.Count(); ++i)
        if (!header->isSectionHidden(i))
            columns_[i].Width = header->sectionSize(i);
}

void TVSTGridViewer::SetAutoSizeColumn(const QString& propName) {
    const int index = columns_.IndexOfPropName(propName);
    if (index >= 0)
        SetAutoSizeIndex(index);
}

void TVSTGridViewer::HeaderClicked(int column) {
    TVSTColumn* c = columns_.GetItem(column);
    if (!c || (options_.MultiSelect && column == 0) || c->SortKind >= 3)
        return;
    const bool ascending = model_->SortColumn() == column ? !model_->SortAscending() : true;
    if (events_.OnSort) {
        const int position = frame_->GetHorzPosition();
        BeginUpdate();
        events_.OnSort(*c, ascending);
        ShowSortMark(column, ascending);
        frame_->SetHorzPosition(position);
        EndUpdate();
        return;
    }
    if (!options_.Sortable)
        return;
    if (model_->SortBy(column, ascending))
        for (QTableView* v : {static_cast<QTableView*>(frame_->vstMain), frame_->vstMain->FixedView()})
            v->horizontalHeader()->setSortIndicator(column,
                                                    ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TVSTGridViewer::ShowSortMark(int column, bool ascending) {
    if (!columns_.GetItem(column))
        return;
    model_->SetSortState(column, ascending);
    for (QTableView* v : {static_cast<QTableView*>(frame_->vstMain), frame_->vstMain->FixedView()}) {
        v->horizontalHeader()->setSortIndicatorShown(true);
        v->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

void TVSTGridViewer::CellClicked(QAbstractItemView*, const QModelIndex& index) {
    const TVSTColumn* c = columns_.GetItem(index.column());
    if (!index.isValid() || !c)
        return;
    if (events_.OnClick)
        events_.OnClick(model_->RowObject(index.row()), model_->Level(index.row()));
    if (editable_ && c->Editable)
        frame_->vstMain->EditCell(index);
}

void TVSTGridViewer::SetExpanded(int viewRow, bool expanded) {
    model_->SetExpanded(viewRow, expanded);
}

bool TVSTGridViewer::eventFilter(QObject* watched, QEvent* event) {
    TVSTTable* main = frame_->vstMain;
    if (!model_->OnInitNode)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == main->viewport() || watched == main->FixedView()->viewport())) {
        // A press on a row's button opens or closes it.
        auto* view = watched == main->viewport() ? static_cast<QTableView*>(main) : main->FixedView();
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = view->indexAt(p);
        if (index.isValid() && index.column() == model_->TreeColumn() && model_->HasChildren(index.row())) {
            const int x = p.x() - view->visualRect(index).left();
            const int level = model_->Level(index.row());
            if (x >= level * kIndent && x < (level + 1) * kIndent + 4) {
                model_->SetExpanded(index.row(), !model_->Expanded(index.row()));
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress && watched == main && !main->Editing()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = main->currentIndex().row();
        if (row >= 0 && model_->HasChildren(row)) {
            if ((key == Qt::Key_Right || key == Qt::Key_Plus) && !model_->Expanded(row)) {
                model_->SetExpanded(row, true);
                return true;
            }
            if ((key == Qt::Key_Left || key == Qt::Key_Minus) && model_->Expanded(row)) {
                model_->SetExpanded(row, false);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TVSTGridViewer::SetPageSize(int size) {
    model_->SetPageSize(size);
}

void TVSTGridViewer::SetPageIndex(int page) {
    model_->SetPageIndex(page);
}

void TVSTGridViewer::SetSearch(const QString& query, const QStringList& propNames) {
    model_->SetFilter(query, propNames);
}

TPropertyEditLink* TVSTGridViewer::EditLink(int column) const {
    auto it = editLinks_.find(column);
    return it == editLinks_.end() ? nullptr : it->second;
}

void TVSTGridViewer::SyncChecks(const QItemSelection& selected, const QItemSelection& deselected) {
    if (!options_.MultiSelect || syncing_)
        return;
    syncing_ = true;
    for (const QItemSelectionRange& range : deselected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            model_->SetChecked(r, false);
    for (const QItemSelectionRange& range : selected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            model_->SetChecked(r, true);
    // Ticks and select-all are of the first-level rows.
    const int rows = model_->rowCount();
    int checked = 0;
    for (int r = 0; r < rows; ++r)
        checked += model_->Checked(r) ? 1 : 0;
    const int roots = model_->RootCount();
    frame_->chkSelectAll->setChecked(roots > 0 && checked == roots);
    syncing_ = false;
    if (events_.OnChecked)
        events_.OnChecked();
}

void TVSTGridViewer::SetSelectAllMark(bool checked) {
    const QSignalBlocker block(frame_->chkSelectAll);
    frame_->chkSelectAll->setChecked(checked);
}

}  // namespace kwo::ui
