/*
 * Shows one month's rows of one income kind in a paged grid, with head figures above it and the
 * actions that add, edit, delete, import and export rows. The rows, pages, sums and stored changes
 * sit behind the source handed to the constructor; the screen itself keeps the sort order, the
 * declared flag and its own copy of the column layout. The first show starts a timer, whose
 * handler initialises the source, builds the columns, reads the saved sort and loads the rows, in
 * that order because the later steps use what the earlier ones set. From then on LoadData queries
 * the source again, while ShowVstData copies the source's current page into the grid. Changes to
 * rows are announced to the declaration view and followed by a refresh of the grid or the figures.
 */
#include "declaring/screens/FrmTaxListBase.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QScrollBar>
#include <QVBoxLayout>
#include <filesystem>
#include <set>

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/FrmErrorTaxItemList.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "declaring/screens/TaxRowValueObject.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "ui/kit/WrapRow.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmColumnSet.h"
#include "ui/views/FrmEditCol.h"
#include "ui/views/FrmImportConfig.h"
#include "ui/views/FrmImportExcelRole.h"
#include "ui/views/PropertyEditLinkTaxBase.h"
#include "ui/views/QueryBar.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/SettingsStore.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

// One menu entry. `control` indexes the menu array in BuildMenus, so control 2 lands in
// pm_Advance, and the order there has to match the numbers here. `name` becomes the action's
// object name, which is the key MenuItemClick dispatches on and UpdateMenuState enables by;
// renaming an entry means renaming it in those places too.
struct MenuDef {
    int control;  // 0 import, 1 export, 2 more
    const char* caption;
    const char* name;
};
// Within one control the entries appear in this order. A new entry needs a branch in
// MenuItemClick, and one that depends on rows or alters them also belongs in the name lists of
// UpdateMenuState. M_DefCol is in neither of those lists, so the column choice stays available in
// an empty or a declared month.
const MenuDef kMenus[] = {
    {0, "导入数据", "M_ImportFile"},
    {0, "模板下载", "M_ModuleDownload"},
    {1, "导出当页", "M_ExportCurPage"},
    {1, "导出全部", "M_ExportAll"},
    {2, "修改", "M_Modify"},
    {2, "删除", "M_Del"},
    {2, ui::kCustomColumnsCaption, "M_DefCol"},
    {2, "批量修改", "M_EditCol"},
    {2, kClearMonthMenuCaption, "M_MonthDelete"},
};

QPushButton* ToolButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setMinimumSize(72, 30);
    // In a dialog, an auto-default button can be pressed by Enter typed in another field;
    // switching that off keeps Enter in a text box from setting off an action.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* Figure(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold)
        label->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
    return label;
}

}  // namespace

// The editor factory is kept rather than an editor: add and modify call it anew, so an editor
// lives for one run of its dialog and carries nothing over to the next.
TfrmTaxListBase::TfrmTaxListBase(Ref<ITaxListSource> source, TaxEditorFactory editor, intptr_t notifyHandle,
                                 std::string backCode)
    : source_(std::move(source)),
      editor_(std::move(editor)),
      notifyHandle_(notifyHandle),
      backCode_(std::move(backCode)) {
    setObjectName(QStringLiteral("TfrmFJMListBase"));
    // Going back frees the list: its page goes, and the declaration view hears of the changes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(source_->Title()));
    resize(1100, 640);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 0);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("pnlHead"));
    head->setStyleSheet(QString::fromUtf8("#pnlHead { border: 1px solid #E0E0E0; border-bottom: none; }"));
    auto* hv = new QVBoxLayout(head);
    // The head's figures and the tool bar wrap onto further lines rather than widen the page past a
    // laptop's screen; each caption keeps its figure and unit beside it.
    auto* unit = new TWrapRow(nullptr, 16);
    const auto figure = [head, unit](std::initializer_list<QWidget*> labels) {
        unit->addWidget(NewWrapGroup(labels, head));
    };
    lblSDYF = Figure(QString(), head, true);
    lblBBInfo = Figure(QString::fromStdString(source_->Title()), head, true);
    figure({lblSDYF, Figure(QStringLiteral(" "), head), lblBBInfo});
    lblRS = Figure(QStringLiteral("0"), head, true);
    figure({Figure(QString::fromUtf8(ui::kDeclaredPayeesCaption), head), lblRS,
            Figure(QStringLiteral(" 人"), head)});
    lbl20 = Figure(QString::fromStdString(source_->IncomeCaption()), head);
    lblSRZE = Figure(QStringLiteral("0.00"), head, true);
    figure({lbl20, lblSRZE, Figure(QStringLiteral(" 元"), head)});
    lblYNSE = Figure(QStringLiteral("0.00"), head, true);
    figure({Figure(QStringLiteral("应纳税额："), head), lblYNSE, Figure(QStringLiteral(" 元"), head)});
    lblYINGKJSE = Figure(QStringLiteral("0.00"), head, true);
    // The caption depends on the same source flag that ShowTSLHZInfo tests when it fills
    // lblYINGKJSE. The two choices have to change together, or the label would name one tax and
    // show the amount of the other.
    figure({Figure(source_->HeadShowsTaxToWithhold() ? QString::fromUtf8(ui::kTaxToWithholdCaption)
                                                     : QStringLiteral("应补（退）税额："),
                   head),
            lblYINGKJSE, Figure(QStringLiteral(" 元"), head)});
    hv->addLayout(unit);

    auto* bar = new TWrapRow;
    btnBack = ToolButton(QStringLiteral("返回"), head);
    btn_Add = ToolButton(QStringLiteral("添加"), head);
    // Has to run before the three pop controls are made, since they dereference the menus created
    // here.
    BuildMenus();
    pc_Import = NewMenuPopControl(QStringLiteral("导入"), *pm_Import, popItems_, *this, head);
    pc_Export = NewMenuPopControl(QStringLiteral("导出"), *pm_Export, popItems_, *this, head);
    btn_Find = ToolButton(QString::fromUtf8(ui::kUnfoldSearchCaption), head);
    pc_Advance = NewMenuPopControl(QStringLiteral("更多操作"), *pm_Advance, popItems_, *this, head);
    // The entries follow their items' state (a declared month, an empty list).
    for (QMenu* menu : {pm_Import, pm_Export, pm_Advance})
        for (QAction* action : menu->actions())
            connect(action, &QAction::changed, this, &TfrmTaxListBase::InitPopItems);
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnBack, btn_Add, pc_Import, pc_Export, btn_Find, pc_Advance})
        bar->addWidget(w);
    hv->addLayout(bar);

    TQueryBarLook look;
    look.fields = {TQueryField::GH, TQueryField::XM, TQueryField::ZZHM, TQueryField::SFJCLSGL};
    look.jobNumberInputMethod = false;
    look.bar.margins = std::nullopt;
    look.bar.button = [](const QString& caption, QWidget* parent) { return ToolButton(caption, parent); };
    queryBar_ = TQueryBar(look, head);
    queryBar_.pnlSearchPanel->UseToggle(btn_Find);
    hv->addWidget(queryBar_.pnlSearchPanel);
    layout->addWidget(head);

    pnlClientPanel = new QWidget(this);
    auto* client = new QVBoxLayout(pnlClientPanel);
    client->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlClientPanel, 1);

    auto* paging = new QHBoxLayout;
    paging->addStretch();
    lblPageRecCount = new QLabel(QStringLiteral("共0条记录"), this);
    btnPagePrev = ToolButton(QStringLiteral("<"), this);
    lblPageInfo = new QLabel(QStringLiteral("0/0"), this);
    btnPageNext = ToolButton(QStringLiteral(">"), this);
    edtPageNum = new QLineEdit(this);
    edtPageNum->setValidator(new QIntValidator(1, 100000, edtPageNum));
    edtPageNum->setFixedWidth(60);
    paging->addWidget(btnPagePrev);
    paging->addWidget(lblPageInfo);
    paging->addWidget(btnPageNext);
    paging->addWidget(lblPageRecCount);
    paging->addWidget(new QLabel(QString::fromUtf8(ui::kPageSizeCaption), this));
    paging->addWidget(edtPageNum);
    layout->addLayout(paging);

    grid_ = std::make_unique<TVSTGridViewer>(pnlClientPanel);
    client->addWidget(grid_->Frame());
    TVstUtils::InitVst(grid_.get(), true, true);
    grid_->SetValueObject(new TTaxRowValueObject(source_.get(), TTaxRowValueObject::Texts::List));
    ITaxListSource* cells = source_.get();
    // The cell editor reaches back to the list through two callbacks. The first opens the row's
    // editor dialog; the second runs after a change in the cell, tells the declaration view,
    // repaints the grid and renews the figures. The page is not refilled, because the row objects
    // shown are still the same ones.
    grid_->Events().OnCreateEditor = [this, cells](IInterface*, TVSTColumn&, int) -> TPropertyEditLink* {
        return new TPropertyEditLink_TaxBase(
            cells, [this](IInterface*) { DoModify(); },
            [this](bool) {
                TellChanged();
                grid_->RefreshView();
                ShowTSLHZInfo();
            });
    };
    grid_->Events().OnSort = [this](TVSTColumn& column, bool ascending) { VSTSortEvent(column, ascending); };
    // The selection test keeps a double click without a selected row from bringing up the "choose
    // a row" message, and the editing test keeps one made inside a cell being edited from opening
    // the dialog over the unfinished entry.
    grid_->Events().OnDblClick = [this](IInterface*, int) {
        if (!grid_->GetSelectedList().empty() && !grid_->Frame()->vstMain->Editing())
            DoModify();
    };

    // A one-shot timer moves the first load out of the show event into the event loop. The load
    // can show messages and even close the page, which should not happen in the middle of showing
    // it.
    tmrLoad = new QTimer(this);
    tmrLoad->setSingleShot(true);
    tmrLoad->setInterval(1);
    connect(tmrLoad, &QTimer::timeout, this, &TfrmTaxListBase::LoadOnTimer);
    connect(btnBack, &QPushButton::clicked, this, &TfrmTaxListBase::btnBackClick);
    connect(btn_Add, &QPushButton::clicked, this, &TfrmTaxListBase::btn_AddClick);
    connect(queryBar_.pnlSearchPanel, &TSearchBar::Searched, this, &TfrmTaxListBase::LoadData);
    // The page index moves first and the grid is refilled afterwards. The refill passes false for
    // the first page, since true would set the index straight back to 1. The button for the
    // previous page works the same way.
    connect(btnPageNext, &QPushButton::clicked, this, [this] {
        if (Ref<IPageInfo> pages = source_->Pages()) {
            pages->NextPage();
            ShowVstData(false, true);
        }
    });
    connect(btnPagePrev, &QPushButton::clicked, this, [this] {
        if (Ref<IPageInfo> pages = source_->Pages()) {
            pages->PriorPage();
            ShowVstData(false, true);
        }
    });
    connect(edtPageNum, &QLineEdit::editingFinished, this, &TfrmTaxListBase::PageSizeEntered);
}

TfrmTaxListBase::~TfrmTaxListBase() {
    FreePopRecList(popItems_);
}

void TfrmTaxListBase::TellChanged() {
    // Told at each change rather than when the list closes: the clerk may go to the declaration view
    // by its tab with the list still open, and a list opened from the navigation has no opener to tell.
    PostDeclareNotify(notifyHandle_, backCode_, WM_FJM_DATACHANGED, 1);
}

void TfrmTaxListBase::btnBackClick() {
    // The frame would show whichever page stands beside the list's: back is back to the declaration
    // view, the one page of it, whether the clerk came from it or from the navigation.
    const std::string back = backCode_;
    // The code was copied to a local beforehand because the list is deleted on close, so the call
    // below must not depend on the member. close() is evaluated first: a refused close ends here
    // with the list still open, while an empty back code still closes the list but opens no other
    // page.
    if (!close() || back.empty())
        return;
    CallFunc(back, "", nullptr, "TfrmFJMListBase.btnBackClick");
}

void TfrmTaxListBase::BuildMenus() {
    pm_Import = new QMenu(this);
    pm_Import->setObjectName(QStringLiteral("pm_Import"));
    pm_Export = new QMenu(this);
    pm_Export->setObjectName(QStringLiteral("pm_Export"));
    pm_Advance = new QMenu(this);
    pm_Advance->setObjectName(QStringLiteral("pm_Advance"));
    QMenu* menus[] = {pm_Import, pm_Export, pm_Advance};
    for (const MenuDef& def : kMenus) {
        QAction* action = menus[def.control]->addAction(QString::fromUtf8(def.caption));
        action->setObjectName(QString::fromUtf8(def.name));
        const QString name = action->objectName();
        // The lambda holds its own copy of the name, so one method serves the entries of the three
        // menus.
        connect(action, &QAction::triggered, this, [this, name] { MenuItemClick(name); });
    }
}

// Rebuilds the pop controls from their menus. It runs on the changed signal of an action, so a
// single UpdateMenuState can trigger it several times. popItems_ is shared by the three controls:
// it is released once before the loop and filled up over the three passes, as releasing it inside
// the loop would drop the entries of the controls already done.
void TfrmTaxListBase::InitPopItems() {
    FreePopRecList(popItems_);
    TPopControl* controls[] = {pc_Import, pc_Export, pc_Advance};
    QMenu* menus[] = {pm_Import, pm_Export, pm_Advance};
    for (int k = 0; k < 3; ++k) {
        controls[k]->ClearItems();
        BuildPopRecList(popItems_, *menus[k], *controls[k]);
    }
}

// Answers null for an unknown name. UpdateMenuState uses the result without a test, so the names
// it lists have to exist in kMenus.
QAction* TfrmTaxListBase::MenuEntry(const QString& name) const {
    for (QMenu* menu : {pm_Import, pm_Export, pm_Advance})
        for (QAction* action : menu->actions())
            if (action->objectName() == name)
                return action;
    return nullptr;
}

bool TfrmTaxListBase::RunMenuItemByName(const QString& name) {
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // one argument, and hides the free function of the same name.
    return ui::RunMenuItemByName(*this, TPopRec{QString(), name});
}

void TfrmTaxListBase::MenuItemClick(const QString& name) {
    if (name == "M_ImportFile")
        DoImport();
    else if (name == "M_ModuleDownload")
        source_->DownloadTemplate();
    else if (name == "M_ExportCurPage")
        DoExport(false);
    else if (name == "M_ExportAll")
        DoExport(true);
    else if (name == "M_Modify")
        DoModify();
    else if (name == "M_Del")
        DoDelete();
    else if (name == "M_DefCol")
        DoDefineColumns();
    else if (name == "M_EditCol")
        DoBatchModify();
    else if (name == "M_MonthDelete")
        DoMonthDelete();
}

// Show events come again whenever the page is brought back, and loaded_ keeps those from loading
// anew. Two shows before the timer fires still give one load, because starting a running timer
// just restarts it.
void TfrmTaxListBase::showEvent(QShowEvent* e) {
    Tfrm_ViewBase::showEvent(e);
    if (!loaded_)
        tmrLoad->start();
}

// Can run repeatedly: it begins with a fresh copy of the source's layout, applies the saved column
// choice and then builds the grid's columns from nothing, so a changed choice leaves no remains of
// the former one. An exception is traced and goes no further.
void TfrmTaxListBase::InitColumns() {
    TraceScope scope("TfrmFJMListBase.InitColumns");
    try {
        // A copy: a declared month clears the editable flags here only.
        columns_ = LayoutCopy(declared_);
        // The clerk's choice of columns for this kind.
        if (IColumnSetManager* sets = GetColumnSetManager())
            sets->ApplyColumnSet(SettingName(), columns_.get());
        grid_->Columns().Clear();
        TVstUtils::InitVstHeader(*grid_, *columns_, [](IColumnInfo& info, TVSTColumn& column, int) {
            const int type = info.GetColumnType();
            // Decides the alignment by column type: 1 to 3, 6 to 8 and 10 count as numeric. Type
            // 7, for example, passes the last range and gets alignment 1, while type 5 passes none
            // of the tests and gets 0.
            const bool numeric = type == 10 || (type >= 1 && type <= 3) || (type >= 6 && type <= 8);
            column.Alignment = numeric ? 1 : 0;
            column.Editable = info.GetEditable();
            const std::string prop = info.GetPropName();
            TVSTFooterColumn& footer = column.FooterColumn();
            // The first branch that matches wins. These two columns are tested by name before the
            // type is looked at, so they show a fixed "--" even if their type would otherwise lead
            // them to the sum branch. Further down, a column of type 2 or 3 is summed when its tag
            // is empty or "1"; one of type 3 with the tag "2" gets no footer settings at all.
            if (prop == "SSKCS" || prop == "SL") {
                footer.SummaryKind = TSummaryKind::Count;
                footer.Format = QStringLiteral("--");
                footer.Alignment = 1;
            } else if (prop == "GH") {
                footer.SummaryKind = TSummaryKind::Count;
                footer.Format = QStringLiteral("合计");
            } else if (prop == "XM") {
                footer.SummaryKind = TSummaryKind::Count;
                footer.Format = QStringLiteral("记录数：0");
            } else if ((type == 2 || type == 3) && prop != "BQQTKC.JCFY" &&
                       (info.GetTag().empty() || info.GetTag() == "1")) {
                footer.SummaryKind = TSummaryKind::Sum;
                footer.Format = QStringLiteral("#,##0.00;-#,##0.00");
                footer.Alignment = 1;
            }
        });
        grid_->BuildGrid();
        // Locks the grid as a whole for a declared month, in addition to the flags cleared column
        // by column in the layout copy.
        grid_->SetEditable(!declared_);
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFJMListBase.InitColumns]") + e.what());
    }
}

void TfrmTaxListBase::LoadOnTimer() {
    tmrLoad->stop();
    if (loaded_)
        return;
    // Set before the work starts, not after it: the messages below run their own event loop, and a
    // show event arriving meanwhile would otherwise start a second load. The page is disabled for
    // the same stretch, so both ways out of this method have to enable it again.
    loaded_ = true;
    setEnabled(false);
    lblSDYF->setText(MonthCaption(source_->SDYF()));
    // The source has to be initialised before it is asked for the declared state, the layout or
    // the pages. When that fails there is nothing to show, so the page gives the reason and closes
    // itself.
    if (source_->Init() != 0) {
        ShowInfoMessage(source_->GetErrorInfo()->GetErrorMsg());
        setEnabled(true);
        close();
        return;
    }
    declared_ = source_->IsDeclared();
    InitColumns();
    // Needs columns_ from InitColumns and must come before LoadData, which puts the order read
    // here into its query. Done later, the first page would appear without the clerk's saved
    // order.
    ReadSavedSort();
    if (Ref<IPageInfo> pages = source_->Pages(); pages && edtPageNum->text().isEmpty())
        edtPageNum->setText(QString::number(pages->GetPageSize()));
    if (declared_)
        ShowInfoMessage(MonthDeclaredNoEditText(lblSDYF->text().toStdString()));
    // A month still open is checked for rows whose payee the kind does not accept any more.
    checkPayees_ = !declared_;
    LoadData();
    // LoadData reads this member, so the payee check covers the first load and is off again for
    // the searches and sorts that follow.
    checkPayees_ = false;
    setEnabled(true);
    // The rows rejected by that check are listed once the grid is filled and the page enabled
    // again. An answer of 1 is treated as changed data: the declaration view is told and the
    // figures are renewed.
    if (!declared_ && ShowErrorTaxItemList(source_.get(), source_->RejectedRows().get(), this) == 1) {
        TellChanged();
        ShowTSLHZInfo();
    }
    if (const std::string notice = source_->LoadNotice(); !declared_ && !notice.empty())
        ShowInfoMessage(notice);
}

void TfrmTaxListBase::LoadData() {
    TraceScope scope("TfrmFJMListBase.LoadData");
    TTaxListQuery query;
    query.gh = queryBar_.edtEdtGH->text().trimmed().toStdString();
    query.xm = queryBar_.edtEdtXM->text().trimmed().toStdString();
    query.zzhm = queryBar_.edtEdtZZHM->text().trimmed().toStdString();
    const int choice = queryBar_.cbxSFJCLSGL_search->currentIndex();
    // Turns the box's index into the filter value: index 1 gives 1, index 2 gives 0, and index 0
    // or no selection gives -1. The index itself cannot be passed on, because the second choice
    // stands for 0.
    query.sfjclsgl = choice == 1 ? 1 : choice == 2 ? 0 : -1;
    query.orderProp = orderProp_;
    query.orderAscending = orderAscending_;
    // A failed query returns before the grid is touched, so the former rows and figures stay
    // visible behind the message. After a successful one the list starts at page 1, since the
    // former page number may not exist in the new result.
    if (source_->LoadRows(query, checkPayees_) != 0) {
        ShowErrorRecord("查询结果", source_->GetErrorInfo().get(), "关闭");
        return;
    }
    ShowVstData(true, true);
    ShowTSLHZInfo();
}

// Refills the grid from the source's current page without a new query. `applySort` sets the sort
// mark in the header and does not reorder rows; their order comes from the query. Exceptions are
// caught inside, so the EndUpdate that matches BeginUpdate is reached and the grid does not stay
// frozen.
void TfrmTaxListBase::ShowVstData(bool firstPage, bool applySort) {
    TraceScope scope("TfrmFJMListBase.ShowVstData");
    UpdateMenuState();
    grid_->BeginUpdate();
    try {
        // Comes before the rows are fetched, because with firstPage it puts the page index back to
        // 1 and so decides which rows GetPageItems hands out.
        ShowPageInfo(firstPage);
        grid_->DataList().clear();
        if (Ref<IPageInfo> pages = source_->Pages())
            if (Ref<IItems> rows = pages->GetPageItems())
                for (int i = 0; i < rows->GetCount(); ++i)
                    grid_->DataList().push_back(rows->GetItem(i));
        grid_->LoadData();
        if (applySort)
            ShowSortState();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFJMListBase.ShowVstData]:") + e.what());
    }
    grid_->EndUpdate();
}

Ref<IColumnInfos> TfrmTaxListBase::LayoutCopy(bool readOnly) const {
    Ref<IColumnInfos> copy = CopyShownColumns(source_->GetColumnInfos().get());
    for (int i = 0; readOnly && i < copy->GetCount(); ++i)
        copy->GetItem(i)->SetEditable(false);
    return copy;
}

// The key under which the column choice, the saved sort and the import rules of this kind are
// kept. It is built from the title, so changing the prefix or a source's title would leave the
// clerk's saved settings behind under the old key.
std::string TfrmTaxListBase::SettingName() const {
    return "FJM" + source_->Title();
}

// Takes the first column with a sort mark: direction 1 is ascending, any other value but 0
// descending. Without a column set manager, a saved set or a mark, orderProp_ stays empty and the
// query names no column to order by.
void TfrmTaxListBase::ReadSavedSort() {
    orderProp_.clear();
    orderAscending_ = true;
    IColumnSetManager* sets = GetColumnSetManager();
    Ref<IColumnSetItems> items = sets ? sets->LoadColumnSet(SettingName(), columns_.get()) : nullptr;
    for (int i = 0; items && i < items->GetCount(); ++i)
        if (Ref<IColumnSetItem> item = items->GetSetItem(i); item && item->GetSortDirection() != 0) {
            orderProp_ = item->GetFieldName();
            orderAscending_ = item->GetSortDirection() == 1;
            return;
        }
}

void TfrmTaxListBase::ShowSortState() {
    const int column =
        orderProp_.empty() ? -1 : grid_->Columns().IndexOfPropName(QString::fromStdString(orderProp_));
    // A sort column that the clerk has since taken out of the grid is not found. The query still
    // orders by it, but there is no header to mark.
    if (column >= 0)
        grid_->ShowSortMark(column, orderAscending_);
}

void TfrmTaxListBase::VSTSortEvent(TVSTColumn& column, bool ascending) {
    TraceScope scope("TfrmFJMListBase.VSTSortEvent");
    if (column.PropName.isEmpty()) {
        TraceError(kColumnsUnsetTrace);
        return;
    }
    try {
        // The order is the clerk's for this kind: kept with the column choice, taken up at the next load.
        if (IColumnSetManager* sets = GetColumnSetManager())
            if (Ref<IColumnSetItems> items = sets->LoadColumnSet(SettingName(), columns_.get())) {
                // The old marks go first because ReadSavedSort stops at the first marked column; a
                // mark left on an earlier column would win over the new one at the next opening.
                // The set is saved only if it knows the column, otherwise the stored order stays
                // as it was.
                items->ClearSortMarks();
                if (Ref<IColumnSetItem> item = items->FindByFieldName(column.PropName.toStdString())) {
                    item->SetSortDirection(ascending ? 1 : 2);
                    sets->SaveColumnSet(SettingName(), items.get());
                }
            }
        // The next query orders by the clerk's choice. On page 1 every row of the query is ordered at
        // once and page 1 shows the first of them; on another page only the rows shown are ordered,
        // so the pages before and after keep what the clerk has seen of them.
        orderProp_ = column.PropName.toStdString();
        orderAscending_ = ascending;
        Ref<IPageInfo> pages = source_->Pages();
        if (pages && pages->GetPageIndex() > 1) {
            const int index = grid_->Columns().IndexOfPropName(column.PropName);
            grid_->Model().SortBy(index, ascending);
            grid_->ShowSortMark(index, ascending);
            return;
        }
        LoadData();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFJMListBase.VSTSortEvent]") + e.what());
    }
}

void TfrmTaxListBase::DoDefineColumns() {
    TraceScope scope("TfrmFJMListBase.DoDefineColumns");
    IColumnSetManager* sets = GetColumnSetManager();
    if (!sets)
        return;
    // A fresh copy of the layout rather than columns_, which already has the clerk's earlier
    // choice applied to it; the dialog has to start from the full list. Afterwards InitColumns
    // reads the choice back from the manager, and refilling the page is enough because the rows
    // themselves did not change.
    Ref<IColumnInfos> choosable = LayoutCopy(false);
    Tfrm_ColumnSet dialog(*sets, window());
    if (!dialog.Execute(choosable.get(), SettingName(), false, nullptr))
        return;
    InitColumns();
    ShowVstData(false);
}

void TfrmTaxListBase::ShowPageInfo(bool reset) {
    Ref<IPageInfo> pages = source_->Pages();
    if (!pages)
        return;
    if (reset)
        pages->SetPageIndex(1);
    lblPageInfo->setText(QStringLiteral("%1/%2").arg(pages->GetPageIndex()).arg(pages->GetPageCount()));
    lblPageRecCount->setText(QStringLiteral("共%1条记录").arg(pages->GetRecordCount()));
    // On page 2 of 3 both buttons are enabled. On page 1 of 1 neither comparison holds, so both
    // are disabled, which also covers an empty result shown as 0/0.
    btnPageNext->setEnabled(pages->GetPageIndex() < pages->GetPageCount());
    btnPagePrev->setEnabled(pages->GetPageIndex() > 1);
    edtPageNum->setText(QString::number(pages->GetPageSize()));
}

// Works in two passes whose order matters: the first follows whether there are rows, the second
// takes away what a declared month forbids. With five rows in a declared month, M_Del is enabled
// and then disabled again, while the exports stay enabled. The count comes from the source's whole
// list, not from the page shown.
void TfrmTaxListBase::UpdateMenuState() {
    Ref<IItems> all = source_->AllRows();
    const bool rows = all && all->GetCount() > 0;
    for (const char* name :
         {"M_Modify", "M_Del", "M_EditCol", "M_MonthDelete", "M_ExportCurPage", "M_ExportAll"})
        MenuEntry(QString::fromUtf8(name))->setEnabled(rows);
    pc_Export->setEnabled(rows);
    if (declared_) {
        btn_Add->setEnabled(false);
        pc_Import->setEnabled(false);
        for (const char* name :
             {"M_ImportFile", "M_ModuleDownload", "M_Modify", "M_Del", "M_EditCol", "M_MonthDelete"})
            MenuEntry(QString::fromUtf8(name))->setEnabled(false);
    }
}

void TfrmTaxListBase::ShowTSLHZInfo() {
    const TDeclareSums sums = source_->Sums();
    lblRS->setText(QString::number(sums.payees));
    lblSRZE->setText(FormatAmountText(sums.sre));
    lblYNSE->setText(FormatAmountText(sums.ynse));
    lblYINGKJSE->setText(FormatAmountText(source_->HeadShowsTaxToWithhold() ? sums.yingkjse : sums.ybtse));
}

// Connected to editingFinished, which comes on Enter and again when the box loses the focus.
// Comparing with the current size keeps the second signal from reloading the page and writing the
// setting once more.
void TfrmTaxListBase::PageSizeEntered() {
    Ref<IPageInfo> pages = source_->Pages();
    bool ok = false;
    const int size = edtPageNum->text().toInt(&ok);
    // An empty or unchanged box leaves the page size as it is.
    if (!pages || !ok || size < 1 || size == pages->GetPageSize()) {
        if (pages)
            edtPageNum->setText(QString::number(pages->GetPageSize()));
        return;
    }
    try {
        if (Ref<ISubAppInfo> app = GetSubAppInfo())
            app->WriteUserConfig("SysConfig", "PageSize", std::to_string(size));
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFJMListBase.PageSize]") + e.what());
    }
    // Applied even if storing the setting failed, which is merely traced. The list goes back to
    // page 1 because the pages are cut anew: of 100 rows at 10 a page the clerk may be on page 5,
    // but at 50 a page there are just two.
    pages->SetPageSize(size);
    ShowVstData(true);
}

// The result holds plain pointers to rows the grid's list refers to. They should not be kept past
// a refill, as ShowVstData clears that list.
std::vector<IBusinessObject*> TfrmTaxListBase::SelectedRows() const {
    return SelectedRowsOf<IBusinessObject>(*grid_);
}

// The common ending of an action that altered rows. It stays on the current page and makes no new
// query, so an action that changed the source's paging has to call RefreshPage before it.
void TfrmTaxListBase::Changed() {
    TellChanged();
    ShowVstData(false);
    ShowTSLHZInfo();
}

void TfrmTaxListBase::btn_AddClick() {
    TraceScope scope("TfrmFJMListBase.btn_AddClick");
    try {
        std::unique_ptr<TfrmTaxEditBase> editor = editor_(source_.get(), this);
        // The editor stays open for the next row: the list and its head follow each save at once.
        editor->SetAfterSave([this](bool updated) {
            TellChanged();
            if (updated)
                grid_->RefreshView();
            else
                ShowVstData(false);
            ShowTSLHZInfo();
        });
        if (editor->Execute(nullptr, TfrmTaxEditBase::kAdd)) {
            if (Ref<IPageInfo> pages = source_->Pages())
                pages->RefreshPage();
            Changed();
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFJMListBase.btn_AddClick]:") + e.what());
    }
}

void TfrmTaxListBase::DoModify() {
    TraceScope scope("TfrmFJMListBase.DoModify");
    const std::vector<IBusinessObject*> rows = SelectedRows();
    // With several rows selected the single-row editor does not apply: the source decides whether
    // the batch dialog opens instead or the clerk is turned away.
    if (rows.size() > 1) {
        if (source_->ModifiesSeveralRows())
            DoBatchModify();
        else
            ShowInfoMessage("不能修改多条数据！");
        return;
    }
    if (rows.empty()) {
        ShowInfoMessage(kChooseRowToEditText);
        return;
    }
    std::unique_ptr<TfrmTaxEditBase> editor = editor_(source_.get(), this);
    editor->SetAfterSave([this](bool) {
        TellChanged();
        grid_->RefreshView();
        ShowTSLHZInfo();
    });
    // The menu entry is disabled in a declared month, but a double click still gets here; browse
    // mode then lets the clerk look at the row without changing it.
    if (editor->Execute(rows.front(), declared_ ? TfrmTaxEditBase::kBrowse : TfrmTaxEditBase::kEdit))
        ShowTSLHZInfo();
}

void TfrmTaxListBase::DoDelete() {
    TraceScope scope("TfrmFJMListBase.DoDelete");
    const std::vector<IBusinessObject*> rows = SelectedRows();
    if (rows.empty()) {
        ShowInfoMessage(kChooseRowsToDeleteText);
        return;
    }
    const std::string question =
        rows.size() > 1 ? DeleteRowsQuestion(rows.size()) : DeleteRowQuestion(source_->RowName(rows.front()));
    if (!AskQuestion(question))
        return;
    Ref<IItems> list = source_->NewRows();
    for (IBusinessObject* row : rows)
        list->Add(row);
    const int result = source_->DeleteRows(list.get());
    // Shown before the result is tested, so the clerk sees the record of a deletion that went
    // through as well as of one that failed. A result other than 0 leaves the list untouched.
    ShowErrorRecord("删除结果", source_->GetErrorInfo().get(), "关闭");
    if (result != 0)
        return;
    // Only the rows the manager stored leave the list.
    Ref<IItems> all = source_->AllRows();
    for (IBusinessObject* row : rows) {
        if (!all || !source_->RowSaved(row))
            continue;
        // Runs from the end because Delete moves the later rows down by one: after deleting index
        // 3 the former row 4 stands at 3, and it has been looked at already. Going forward, it
        // would be skipped.
        for (int i = all->GetCount() - 1; i >= 0; --i)
            if (SameObject(all->GetItem(i).get(), row))
                all->Delete(i);
    }
    // The pages are cut anew after the rows have left the list and before Changed fills the grid,
    // otherwise the grid would be filled from a page made with the deleted rows.
    if (Ref<IPageInfo> pages = source_->Pages())
        pages->RefreshPage();
    Changed();
}

void TfrmTaxListBase::DoMonthDelete() {
    const std::string month = MonthCaption(source_->SDYF()).toStdString();
    if (!AskQuestion("确定删除整月[" + month + "]的" + source_->Title() + "明细数据吗？"))
        return;
    if (source_->ClearMonth() != 0) {
        ShowErrorRecord("整月清除", source_->GetErrorInfo().get(), "关闭");
    } else {
        // The source's list is emptied here rather than queried again, and the pages follow it, so
        // the grid comes up empty at page 1. If the clearing fails the rows stay as they are; the
        // figures are read again in either case.
        if (Ref<IItems> all = source_->AllRows())
            all->Clear();
        if (Ref<IPageInfo> pages = source_->Pages())
            pages->RefreshPage();
        TellChanged();
        ShowVstData(true);
        ShowInfoMessage(month + "的" + source_->Title() + "明细数据删除成功！");
    }
    ShowTSLHZInfo();
}

void TfrmTaxListBase::DoBatchModify() {
    if (grid_->DataList().empty())
        return;
    EditColumnOptions options;
    TEditColumnInstruction instruction;
    if (!ShowEditColumnDialog(*grid_, QString::fromStdString(source_->Title()), options, instruction))
        return;
    Ref<IItems> rows = source_->NewRows();
    // Scope 0 takes the selected rows, 1 the page in the grid, and any other value the source's
    // whole list. With 30 rows, 10 a page and 2 selected, these are 2, 10 and 30 rows.
    if (instruction.scope == 0) {
        for (IBusinessObject* row : SelectedRows())
            rows->Add(row);
    } else if (instruction.scope == 1) {
        for (const Ref<IInterface>& row : grid_->DataList())
            rows->Add(row.get());
    } else if (Ref<IItems> all = source_->AllRows()) {
        for (int i = 0; i < all->GetCount(); ++i)
            rows->Add(all->GetItem(i).get());
    }
    source_->ModifyColumn(rows.get(), GetCalcOperatorText(instruction.calcOperator), instruction.value,
                          instruction.caption);
    ShowErrorRecord(source_->Title(), source_->GetErrorInfo().get(), "关闭");
    // The list is refreshed whatever the record above reported, since part of the rows may have
    // been changed before an error.
    Changed();
    grid_->Frame()->vstMain->horizontalScrollBar()->setValue(0);
    grid_->Frame()->vstMain->verticalScrollBar()->setValue(0);
}

void TfrmTaxListBase::DoExport(bool allRows) {
    TraceScope scope("TfrmFJMListBase.DoExport");
    Ref<IUIService> ui = GetUIService();
    std::string file = source_->SDYF() + "_" + source_->Title();
    if (!ui || !ui->SaveFileDialog(file, "导出" + source_->Title(), ".xlsx", ui::kExportFileFilter))
        return;
    std::filesystem::path path(file);
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The extension chooses the format: "a.TXT" is lowered to ".txt" and exported as text with 0,
    // everything else is a workbook with 1. A name with another extension keeps it and gets
    // ".xlsx" behind it, so "a.xls" becomes "a.xls.xlsx".
    const bool text = ext == ".txt";
    if (!text && ext != ".xlsx")
        file += ".xlsx";
    Ref<IItems> rows = source_->NewRows();
    Ref<IItems> from =
        allRows ? source_->AllRows() : (source_->Pages() ? source_->Pages()->GetPageItems() : nullptr);
    // Without a page or list to take from, `from` is null and the export is called with an empty
    // list.
    for (int i = 0; from && i < from->GetCount(); ++i)
        rows->Add(from->GetItem(i).get());
    source_->Export(rows.get(), file, text ? 0 : 1);
    ShowErrorRecord("导出结果", source_->GetErrorInfo().get(), "关闭");
}

void TfrmTaxListBase::DoImport() {
    TraceScope scope("TfrmFJMListBase.DoImport");
    try {
        if (source_->HasZeroIncome()) {
            // The wage kinds offer the template or zero-wage rows the clerk then fills in by hand.
            QString month = QString::fromStdString(source_->SDYF());
            int choice = icNone;
            if (!ShowPromtImp(month, choice, {QString::fromStdString(source_->Title()), {}}))
                return;
            // Zero rows are made by the source and end the import here, without a file. `none`
            // comes back true when there was no payee left to make a row for, so the list is
            // loaded again only when rows were really added.
            if (choice == icZeroRecords) {
                bool none = false;
                if (source_->GenerateZeroIncome(none) != 0)
                    ShowErrorRecord("生成结果", source_->GetErrorInfo().get(), "关闭");
                else if (none)
                    ShowInfoMessage(kNoPayeeWithoutWagesText);
                else {
                    LoadData();
                    TellChanged();
                    ShowInfoMessage(ZeroRowsMadeText(source_->SDYF(), "工资薪金"));
                }
                return;
            }
            if (choice != icTemplate)
                return;
        }
        if (DoImportExcel())
            grid_->Frame()->vstMain->horizontalScrollBar()->setValue(0);
        ShowTSLHZInfo();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFJMListBase.DoImport]") + e.what());
    }
}

// Has the clerk choose a file, matches its columns to the layout, lets the source divide the rows
// into good and faulty ones, and opens a view on both. True means that the view was opened, not
// that rows were saved: saving happens later through the view's handler. A cancelled dialog or a
// missing file answers false without a message.
bool TfrmTaxListBase::DoImportExcel() {
    Ref<IUIService> ui = GetUIService();
    std::string file;
    if (!ui || !ui->OpenFileDialog(file, "导入Excel文件", 0, "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx") ||
        file.empty() || !std::filesystem::exists(std::filesystem::u8path(file)))
        return false;
    // The column mapping is a member because the handlers given to the result view still read it
    // after this method has returned. It is rebuilt for each file, so columns of an earlier file
    // do not slip in.
    importMap_.clear();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (!app)
        return false;
    TIniSettingsStore settings(std::filesystem::path(app->GetUserDataPath()) / "ImportRules.ini");
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    ImportContext context{settings, app->GetConfigsPath(), agent ? agent->GetKJYWRID() : 0, {}};
    std::vector<TExcelColumnInfoRec> records;
    std::string message;
    Ref<IColumnInfos> layout = source_->GetColumnInfos();
    if (!GetExcelRoleText(context, file, SettingName(), layout.get(), source_->TemplateFile(), message,
                          records)) {
        if (!message.empty())
            ShowInfoMessage(message);
        return false;
    }
    for (const TExcelColumnInfoRec& rec : records) {
        ImportColumn column;
        column.propName = rec.FieldName;
        column.sheetColumn = rec.Column;
        column.sheetHeader = rec.ExcelCaption;
        column.caption = layout->GetCaptionByPropName(rec.FieldName);
        importMap_.push_back(column);
    }
    Ref<IItems> good = source_->NewRows();
    Ref<IItems> faulty = source_->NewRows();
    if (source_->ImportRows(file, importMap_, false, good.get(), faulty.get()) != 0) {
        ShowErrorRecord("导入结果", source_->GetErrorInfo().get(), "关闭");
        return false;
    }
    std::vector<std::string> mapped;
    for (const ImportColumn& column : importMap_)
        mapped.push_back(column.propName);
    // The result grids show just the columns that were matched to the sheet, not the whole layout.
    Ref<IColumnInfos> shown = CopyColumnsOf(layout.get(), mapped);
    Ref<TBaseVSTMgr> goodGrid = CreateBaseVSTMgr(good.get(), shown.get());
    Ref<TBaseVSTMgr> faultyGrid = CreateBaseVSTMgr(faulty.get(), shown.get());
    ImportResultHandlers handlers;
    handlers.save = [this](IItems* rows) { return DoSaveSuccData(rows); };
    handlers.recheck = [this](const std::string& name, IItems* ok, const std::vector<TExcelColumnInfoRec>&,
                              IItems* bad) {
        // Reads the file again with the same mapping; the true marks the repeated check, where the
        // first reading passed false. A result of -1 brings up the error record here, and the view
        // receives the result in either case.
        const int result = source_->ImportRows(name, importMap_, true, ok, bad);
        if (result == -1)
            ShowErrorRecord("导入结果", source_->GetErrorInfo().get(), "关闭");
        return result;
    };
    handlers.exportFaulty = [this](IItems* bad, IColumnInfos*) {
        Ref<IUIService> dialogs = GetUIService();
        Ref<IKjywrInfo> who = GetKjywrInfo();
        std::string name = source_->Title() + "错误数据_" + source_->SDYF() + "_" +
                           (who ? who->GetKJYWRMC() : "") + "(" + (who ? who->GetKJYWRBM() : "") + ")";
        if (!dialogs ||
            !dialogs->SaveFileDialog(name, "导出Excel文件", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
            return -1;
        const int result = source_->ExportFaulty(bad, importMap_, name);
        ShowErrorRecord("导出结果", source_->GetErrorInfo().get(), "关闭");
        return result;
    };
    // A result view left from an earlier import goes before the new one opens: its handlers would
    // work with importMap_, which now describes the new file. On the first import the pointer is
    // null and the delete does nothing.
    delete importView_.data();
    importView_ = ShowImportExcelResult(this, file, goodGrid, std::move(handlers), records, faultyGrid);
    return true;
}

// Save handler of the result view: stores the good rows and answers the source's result, 0 for
// success, or -1 when there is no list.
int TfrmTaxListBase::DoSaveSuccData(IItems* rows) {
    TraceScope scope("TfrmFJMListBase.DoSaveSuccData");
    if (!rows)
        return -1;
    // A row later in the file wins over an earlier one of the same key.
    Ref<IItems> unique = source_->NewRows();
    std::set<std::string> keys;
    std::vector<Ref<IBusinessObject>> kept;
    // Walks backwards so that the last row of a key is the first one inserted, then turns the
    // order round again. Rows with the keys A, B, A are kept as the third and the second, and go
    // to the source as B, A in the order of the file. Items that are not business objects are
    // dropped.
    for (int i = rows->GetCount() - 1; i >= 0; --i) {
        Ref<IBusinessObject> row = Query<IBusinessObject>(rows->GetItem(i));
        if (row && keys.insert(source_->RowKey(row.get())).second)
            kept.push_back(row);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        unique->Add(it->get());
    const int result = source_->SaveImported(unique.get());
    if (result == 0) {
        // Emptying the caller's list takes the stored rows out of the view's good ones, so they
        // are not offered for saving a second time. The count logged below comes from `unique`,
        // which is a separate list and still holds what was stored: three rows with one repeated
        // key are logged as two.
        rows->Clear();
        TellChanged();
        LoadData();
        // The log has its own try block: a failure to write it is traced and does not turn a
        // finished save into a failed one.
        try {
            if (IGlobalVars* hub = GetGlobalVars())
                hub->WriteDKDJLog(IncomeImportLogText(source_->SDYF(), source_->Title(), unique->GetCount()));
        } catch (const std::exception& e) {
            TraceError(std::string("[TfrmFJMListBase.DoSaveSuccData]") + e.what());
        }
    }
    ShowErrorRecord("保存结果", source_->GetErrorInfo().get(), "关闭");
    return result;
}

}  // namespace kwo::ui
