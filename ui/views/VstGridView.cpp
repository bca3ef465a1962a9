#include "ui/views/VstGridView.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <stdexcept>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {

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

  protected:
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
    frame_->vstMain->setItemDelegate(cellEditors_);
    model_->OnCompare = [this](const PropValue& a, const PropValue& b, const std::string& p) {
        return events_.OnCompare ? events_.OnCompare(a, b, p) : 0;
    };
    summary_.OnSummary = [this](TVSTFooterColumn& c, SummaryValue& v, bool& handled) {
        if (events_.OnSummary)
            events_.OnSummary(c, v, handled);
    };
    QTableView* view = frame_->vstMain;
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &TVSTGridViewer::HeaderClicked);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (events_.OnClick)
            events_.OnClick(model_->RowObject(index.row()));
        const TVSTColumn* c = columns_.GetItem(index.column());
        if (editable_ && c && c->Editable)
            frame_->vstMain->edit(index);
    });
    connect(view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (events_.OnDblClick)
            events_.OnDblClick(model_->RowObject(index.row()));
    });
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
    for (int i = 0; i < columns_.Count(); ++i) {
        const TVSTColumn& c = columns_[i];
        anyVisible = anyVisible || c.Visible;
        if (c.Editable && c.EditorKind >= 0) {
            editLinks_[i] = new TPropertyEditLink(c.EditorKind, this);
        }
    }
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
    for (int i = 0; i < columns_.Count(); ++i) {
        view->setColumnWidth(i, columns_[i].Width);
        view->setColumnHidden(i, !columns_[i].Visible);
    }
}

void TVSTGridViewer::LoadData() {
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
        frame_->SetHorzPosition(position);
        EndUpdate();
        return;
    }
    if (!options_.Sortable)
        return;
    if (model_->SortBy(column, ascending))
        frame_->vstMain->horizontalHeader()->setSortIndicator(
            column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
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
    const int rows = model_->rowCount();
    int checked = 0;
    for (int r = 0; r < rows; ++r)
        checked += model_->Checked(r) ? 1 : 0;
    frame_->chkSelectAll->setChecked(rows > 0 && checked == rows);
    syncing_ = false;
}

}  // namespace kwo::ui
