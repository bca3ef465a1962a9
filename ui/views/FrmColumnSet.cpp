/*
 * Lets the user choose which columns are shown and summed, and in what order. Execute calls
 * Prepare to load the set into items_ and then runs the dialog; the click and button handlers
 * change items_, set modified_ and call Rebuild, which fills the table from it. A row's number is
 * also its index in items_, and the handlers depend on that. Saving the set and applying it to the
 * caller's infos happen only in Confirm.
 */
#include "ui/views/FrmColumnSet.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "framework/module/Trace.h"
#include "ui/views/ViewImages.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {
QIcon Tick(bool on) {
    QImage strip = SelectGlyphStrip(false, on);
    return QIcon(QPixmap::fromImage(strip.copy(0, 0, 18, 18)));
}
}  // namespace

Tfrm_ColumnSet::Tfrm_ColumnSet(IColumnSetManager& manager, QWidget* parent)
    : Tfrm_CustomedDlg(parent),
      manager_(manager),
      grid_(new QTableWidget(0, 4, Body())),
      showAll_(new TKWOCheckBox(QStringLiteral("全选"), Body())) {
    SetTitle(QStringLiteral("显示列设置"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(showAll_);
    layout->addWidget(grid_, 1);
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("可选信息"),
                                      QStringLiteral("是否显示"), QStringLiteral("是否合计")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(34);
    grid_->horizontalHeader()->setFixedHeight(47);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; a click on column 2 or 3 changes the value through
    // cellClicked.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    grid_->setStyleSheet(
        QStringLiteral("QTableWidget { alternate-background-color: #FAFAFA; gridline-color: #E0E0E0;"
                       " selection-background-color: #D5EAD0; selection-color: #333333; }"
                       "QHeaderView::section { background: #F5F5F5; border: 1px solid #E0E0E0; }"));
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2)
            ToggleShown(row);
        else if (column == 3)
            ToggleSum(row);
    });
    // The setChecked in Rebuild does not send clicked; with toggled instead, a redraw that changes
    // the box would run SetAllShown.
    connect(showAll_, &QCheckBox::clicked, this, [this](bool on) { SetAllShown(on); });
    ButtonLayout()->insertWidget(0, new QWidget(pnl_Bottom));
    auto* up = AddBarButton(QStringLiteral("上移"), TModalButtonKind::mbkNormal);
    auto* down = AddBarButton(QStringLiteral("下移"), TModalButtonKind::mbkNormal);
    auto* reset = AddBarButton(QStringLiteral("重置"), TModalButtonKind::mbkNormal);
    auto* ok = AddBarButton(QStringLiteral("确认"), TModalButtonKind::mbkNormal);
    auto* cancel = AddBarButton(QStringLiteral("取消"), TModalButtonKind::mbkCancel);
    up->setObjectName(QStringLiteral("btnUp"));
    down->setObjectName(QStringLiteral("btnDown"));
    ok->setObjectName(QStringLiteral("btnOk"));
    connect(up, &TKWOSpeedButton::OnClick, this, &Tfrm_ColumnSet::MoveUp);
    connect(down, &TKWOSpeedButton::OnClick, this, &Tfrm_ColumnSet::MoveDown);
    connect(reset, &TKWOSpeedButton::OnClick, this, &Tfrm_ColumnSet::Reset);
    connect(ok, &TKWOSpeedButton::OnClick, this, &Tfrm_ColumnSet::Confirm);
    connect(cancel, &TKWOSpeedButton::OnClick, this, &Tfrm_ColumnSet::Cancel);
    SetClientSize(620, 560);
}

// infos is kept because Confirm applies the saved set to it; defaults, or infos when that is null,
// is what Reset starts from.
void Tfrm_ColumnSet::Prepare(IColumnInfos* infos, const std::string& settingName, bool sumsAllowed,
                             IColumnInfos* defaults) {
    infos_ = Ref<IColumnInfos>(infos);
    defaults_ = Ref<IColumnInfos>(defaults ? defaults : infos);
    settingName_ = settingName;
    items_ = manager_.LoadColumnSet(settingName, infos);
    SortColumnSetItems(*items_);
    bool anySum = false;
    // -1 in SFHJ marks a column that cannot be summed, so the sum column is hidden when all items
    // have -1.
    for (int i = 0; i < items_->GetCount(); ++i)
        anySum = anySum || items_->GetSetItem(i)->GetSFHJ() != -1;
    grid_->setColumnHidden(3, !sumsAllowed || !anySum);
    Rebuild();
    modified_ = false;
}

// True means the dialog was accepted, which includes a confirm without changes; cancelling and a
// caught exception both give false.
bool Tfrm_ColumnSet::Execute(IColumnInfos* infos, const std::string& settingName, bool sumsAllowed,
                             IColumnInfos* defaults) {
    try {
        Prepare(infos, settingName, sumsAllowed, defaults);
        return exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_ColumnSet.Execute]") + e.what());
        return false;
    }
}

// Creates the cells anew, the table deleting those it replaces, and puts the scroll position back
// afterwards. A locked item gets -1 in SFHJ here, so ToggleSum leaves it alone.
void Tfrm_ColumnSet::Rebuild() {
    const int scroll = grid_->verticalScrollBar()->value();
    grid_->setRowCount(items_ ? items_->GetCount() : 0);
    bool allShown = true;
    for (int i = 0; items_ && i < items_->GetCount(); ++i) {
        auto item = items_->GetSetItem(i);
        if (item->GetLocked())
            item->SetSFHJ(-1);
        auto* order = new QTableWidgetItem(QString::number(item->GetOrder()));
        auto* caption = new QTableWidgetItem(QString::fromStdString(item->GetCaption()));
        caption->setToolTip(caption->text());
        auto* shown = new QTableWidgetItem(Tick(item->GetSFXS()), QString());
        auto* sum = new QTableWidgetItem(Tick(item->GetSFHJ() == 1), QString());
        grid_->setItem(i, 0, order);
        grid_->setItem(i, 1, caption);
        grid_->setItem(i, 2, shown);
        grid_->setItem(i, 3, sum);
        allShown = allShown && item->GetSFXS();
    }
    // The box shows the state found, not the click: one hidden locked column unchecks it again.
    showAll_->setChecked(allShown);
    grid_->verticalScrollBar()->setValue(scroll);
}

// A must-show column can be switched on but not off; a locked one neither.
void Tfrm_ColumnSet::ToggleShown(int row) {
    auto item = items_ ? items_->GetSetItem(row) : nullptr;
    if (!item || item->GetLocked() || (item->GetSFXS() && item->GetMustShow()))
        return;
    item->SetSFXS(!item->GetSFXS());
    // A hidden column carries no total.
    if (!item->GetSFXS() && item->GetSFHJ() == 1)
        item->SetSFHJ(0);
    modified_ = true;
    Rebuild();
}

// Switches SFHJ between 0 and 1, for shown columns only; -1 stays.
void Tfrm_ColumnSet::ToggleSum(int row) {
    auto item = items_ ? items_->GetSetItem(row) : nullptr;
    if (!item || item->GetLocked() || !item->GetSFXS() || item->GetSFHJ() == -1)
        return;
    item->SetSFHJ(item->GetSFHJ() == 1 ? 0 : 1);
    modified_ = true;
    Rebuild();
}

// Applies the rules of ToggleShown row by row, skipping what may not change instead of stopping.
// Rebuild runs once, after the loop.
void Tfrm_ColumnSet::SetAllShown(bool shown) {
    for (int i = 0; items_ && i < items_->GetCount(); ++i) {
        auto item = items_->GetSetItem(i);
        if (item->GetLocked() || (item->GetSFXS() && item->GetMustShow()))
            continue;
        item->SetSFXS(shown);
        if (!shown && item->GetSFHJ() == 1)
            item->SetSFHJ(0);
    }
    modified_ = true;
    Rebuild();
}

void Tfrm_ColumnSet::SetAllSums(bool sums) {
    for (int i = 0; items_ && i < items_->GetCount(); ++i) {
        auto item = items_->GetSetItem(i);
        if (item->GetSFHJ() == -1)
            continue;
        item->SetSFHJ(sums && item->GetSFXS() ? 1 : 0);
    }
    modified_ = true;
    Rebuild();
}

// Swaps the order numbers of two neighbours and sorts again: with orders 3 and 4, moving the first
// down makes them 4 and 3. A locked row neither moves nor lets another pass it. A null item on
// either side ends the move with nothing changed.
void Tfrm_ColumnSet::Move(int delta, const char* emptyMessage) {
    const int row = grid_->currentRow();
    if (row < 0) {
        ShowInfoMessage(emptyMessage);
        return;
    }
    const int other = row + delta;
    auto a = items_->GetSetItem(row);
    auto b = items_->GetSetItem(other);
    if (!a || !b || a->GetLocked() || b->GetLocked())
        return;
    const int order = a->GetOrder();
    a->SetOrder(b->GetOrder());
    b->SetOrder(order);
    SortColumnSetItems(*items_);
    modified_ = true;
    Rebuild();
    // The selection follows the item, so the next click moves the same one on.
    grid_->setCurrentCell(other, 1);
}

void Tfrm_ColumnSet::MoveUp() {
    Move(-1, "请选择需要上移的可选信息");
}

void Tfrm_ColumnSet::MoveDown() {
    Move(1, "请选择需要下移的可选信息");
}

// Saving comes before applying: when it fails, the caller's infos are not touched and the dialog
// stays open with modified_ still set, so a second try saves again.
void Tfrm_ColumnSet::Confirm() {
    if (!modified_) {
        accept();
        return;
    }
    if (manager_.SaveColumnSet(settingName_, items_.get()) != 0) {
        ShowInfoMessage("显示列设定保存失败。");
        return;
    }
    ShowInfoMessage("显示列设定保存成功。");
    manager_.ApplyColumnSet(settingName_, infos_.get());
    modified_ = false;
    accept();
}

// Without changes it closes at once. A yes goes through Confirm, so Execute may return true after
// a cancel, and a failed save keeps the dialog open.
void Tfrm_ColumnSet::Cancel() {
    if (modified_ && AskQuestion("是否保存当前修改？")) {
        Confirm();
        return;
    }
    reject();
}

// Replaces only the set being edited; modified_ makes Confirm save it, and Cancel can still drop
// it.
void Tfrm_ColumnSet::Reset() {
    if (!AskQuestion("确定重置显示列设定吗？"))
        return;
    items_ = manager_.DefaultColumnSet(defaults_.get());
    modified_ = true;
    Rebuild();
}

}  // namespace kwo::ui
