#include "filings/DYBADetailView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <stdexcept>

#include "filings/DYBADetailEdit.h"
#include "filings/DYBAHeadFrame.h"
#include "filings/FilingAccess.h"
#include "filings/FilingEvents.h"
#include "filings/FilingWidgets.h"
#include "filings/filingservice/DYBAManager.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

struct KindView {
    const char* balb;
    const char* title;
    const char* dataKinds[3];  // by tab: stock options, restricted stock, equity award
    const char* exportName;
};

const KindView kViews[] = {
    {"DYBA01",
     "非上市公司股权激励个人所得税递延纳税备案表",
     {"DYBA0101", "DYBA0103", "DYBA0102"},
     "非上市公司股权激励个人所得税递延纳税备案表.xlsx"},
    {"DYBA02",
     "上市公司股权激励个人所得税延期纳税备案表",
     {"DYBA0201", "DYBA0203", "DYBA0202"},
     "上市公司股权激励个人所得税延期纳税备案表.xlsx"},
    {"DYBA03",
     "技术成果投资入股个人所得税递延纳税备案表",
     {"DYBA0301", "DYBA0301", "DYBA0301"},
     "技术成果投资入股递延纳税备案表.xlsx"},
    {"DYBA04",
     kDeferredAnnualReportName,
     {"DYBA0401", "DYBA0401", "DYBA0401"},
     "个人所得税递延纳税情况年度报告表.xlsx"},
};

const KindView* ViewOf(const std::string& balb) {
    return FilingKindOfBalb(kViews, balb);
}

// The chosen name with the workbook extension, unless it has it (in any case).
std::string WithXlsx(std::string name) {
    const QString n = Q(name).trimmed();
    return (n.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? n : n + QStringLiteral(".xlsx"))
        .toStdString();
}

}  // namespace

Tfrm_DYBADetailViewMgr::Tfrm_DYBADetailViewMgr(QWidget* parent) : QWidget(parent) {
    FilingFace(this, "frm_DYBADetailViewMgr", false);
    setWindowTitle(QStringLiteral("延期备案表"));
    manager_ = FilingHeld(GetKWO_YHBA_DYBAManager(), kDeferredFilingManagerUnavailableText);
    records_ = manager_->NewDeclareItems();
    rows_ = manager_->NewItems();
    gridRows_ = manager_->NewItems();

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    QHBoxLayout* unit = FilingBar(this, main, "pnlUintInfo", 44);
    lblSDYF_ = FilingTitle(unit->parentWidget(), "lblSDYF");
    lblBBInfo_ = FilingTitle(unit->parentWidget(), "lblBBInfo");
    lblBGSSQ_ = new QLabel(QStringLiteral("报告所属期："), unit->parentWidget());
    lblBGSSQ_->setObjectName(QStringLiteral("lblBGSSQ"));
    lblSDNF_ = new QLabel(unit->parentWidget());
    lblSDNF_->setObjectName(QStringLiteral("lblSDNF"));
    unit->addWidget(lblSDYF_);
    unit->addSpacing(12);
    unit->addWidget(lblBBInfo_);
    unit->addSpacing(12);
    unit->addWidget(lblBGSSQ_);
    unit->addWidget(lblSDNF_);
    unit->addStretch();

    QHBoxLayout* tools = FilingBar(this, main, "pnl_Operater", 37);
    tools->setSpacing(8);
    TKWOSpeedButton* btnExit = nullptr;
    std::tie(btnSave_, btnExport_, btnPrint_, btnExit) =
        FilingTools(tools->parentWidget(), tools, FilingTool::Save, FilingTool::Export, FilingTool::Print,
                    FilingTool::Exit);
    tools->addStretch();

    QHBoxLayout* kindLine = FilingBar(this, main, "qombpnlBALB", 36);
    kindLine->addWidget(new QLabel(QStringLiteral("递延备案类别："), kindLine->parentWidget()));
    cbbDYBALB_ = new TKWOComboBox(kindLine->parentWidget());
    cbbDYBALB_->setObjectName(QStringLiteral("cbbDYBALB"));
    cbbDYBALB_->setFixedWidth(452);
    cbbDYBALB_->addItems(FilingNames(GetDYBASBLBCodeDict()->GetNameList()));
    kindLine->addWidget(cbbDYBALB_);
    kindLine->addStretch();

    qombpnlBAInfo_ = new QWidget(this);
    qombpnlBAInfo_->setObjectName(QStringLiteral("qombpnlBAInfo"));
    auto* info = new QVBoxLayout(qombpnlBAInfo_);
    info->setContentsMargins(0, 0, 0, 0);
    main->addWidget(qombpnlBAInfo_);

    QHBoxLayout* oper = FilingBar(this, main, "qombpnlOper", 37);
    oper->setSpacing(8);
    std::tie(btnAdd_, btnModify_, btnDel_) =
        FilingTools(oper->parentWidget(), oper, FilingTool::Add, FilingTool::Modify, FilingTool::Delete);
    btnImport_ = FilingButton(oper->parentWidget(), oper, "btn_Import", "导入▼", 70);
    auto* pmImport = new QMenu(btnImport_);
    pmImport->setObjectName(QStringLiteral("pm_Import"));
    QAction* nImport = pmImport->addAction(QStringLiteral("导入文件"));
    nImport->setObjectName(QStringLiteral("N_Import"));
    QAction* nTemplate = pmImport->addAction(QStringLiteral("模板下载"));
    nTemplate->setObjectName(QStringLiteral("N_MBXZ"));
    btnImport_->SetPopupMenu(pmImport);
    oper->addStretch();

    QHBoxLayout* tabs = FilingBar(this, main, "qombpnlBBLB", 34);
    qombpnlBBLB_ = tabs->parentWidget();
    const char* tabNames[] = {"btnGPQQ", "btnXZXGP", "btnGQJL"};
    const char* tabCaptions[] = {"股票(权)期权", kRestrictedStockKind, "股权奖励"};
    for (int t = 0; t < 3; ++t) {
        tabs_[t] = FilingButton(qombpnlBBLB_, tabs, tabNames[t], tabCaptions[t], 110, 30);
        TKWOSpeedButton* tab = tabs_[t];
        connect(tab, &TKWOSpeedButton::OnClick, this, [this, tab] { SelectTab(tab); });
    }
    tabs->addStretch();

    grid_ = FilingGrid(this, {QString()}, {30});
    grid_->setObjectName(QStringLiteral("vstDetail"));
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    main->addWidget(grid_, 1);

    connect(cbbDYBALB_, &QComboBox::activated, this, [this] { KindChosen(); });
    connect(btnSave_, &TKWOSpeedButton::OnClick, this, [this] { SaveClicked(); });
    connect(btnExit, &TKWOSpeedButton::OnClick, this, [this] {
        if (ConfirmLeave())
            ChangeForm();
    });
    connect(btnExport_, &TKWOSpeedButton::OnClick, this, [this] { ExportRows(); });
    connect(btnPrint_, &TKWOSpeedButton::OnClick, this, [this] { PrintRows(); });
    connect(btnAdd_, &TKWOSpeedButton::OnClick, this, [this] { AddRow(); });
    connect(btnModify_, &TKWOSpeedButton::OnClick, this, [this] { ModifyRow(); });
    connect(btnDel_, &TKWOSpeedButton::OnClick, this, [this] { DeleteRows(); });
    connect(btnImport_, &TKWOSpeedButton::OnClick, this,
            [this, pmImport] { pmImport->popup(btnImport_->mapToGlobal(QPoint(0, btnImport_->height()))); });
    connect(nImport, &QAction::triggered, this, [this] { ImportRows(); });
    connect(nTemplate, &QAction::triggered, this, [this] { DownloadTemplate(); });
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, [this] { EditFocusedRow(); });
}

Tfrm_DYBADetailViewMgr::~Tfrm_DYBADetailViewMgr() {
    record_ = nullptr;
    records_ = nullptr;
    rows_ = nullptr;
    gridRows_ = nullptr;
    columns_ = nullptr;
    if (manager_)
        manager_->Release();
}

void Tfrm_DYBADetailViewMgr::ReadParams(const std::string& params) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    declareID_ = funcs->GetParamValue(params, "UNIQUEDECLAREID");
    scan_ = Q(funcs->GetParamValue(params, "DATASCAN")).toInt();
    readOnly_ = scan_ == 2;
    host_ = Q(funcs->GetParamValue(params, "Handle")).toLongLong();
    cbbDYBALB_->setEnabled(scan_ == 0);
}

IKWO_YHBA_DYBAKindManager* Tfrm_DYBADetailViewMgr::Kind() const {
    Ref<IKWO_YHBA_DYBAKindManager> kind = manager_->GetKindManager(balb_);
    return kind.get();  // the manager keeps its kind managers
}

void Tfrm_DYBADetailViewMgr::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    activeTab_ = nullptr;
    if (!declareID_.empty()) {
        Ref<IKWO_YHBA_DYBAQuery> q = manager_->NewQuery();
        q->SetDeclareID(declareID_);
        manager_->LoadDeclareItems(records_.get(), q.get(), nullptr);
        if (records_->GetCount() == 0)
            return;
        record_ = records_->GetDeclareItem(0);
        balb_ = record_->GetBALB();
        cbbDYBALB_->setCurrentText(Q(GetDYBASBLBCodeDict()->GetNameByCode(balb_)));
    } else {
        balb_ = GetDYBASBLBCodeDict()->BALB_FSSGS();
        cbbDYBALB_->setCurrentIndex(0);
        record_ = Kind()->NewDeclareItem();
    }
    btnImport_->setVisible(balb_ != GetDYBASBLBCodeDict()->BALB_NDBGB());
    // The report year: the income month's year.
    lblSDNF_->setText(Q(GetSystemBusinessInfo()->GetSDYF().substr(0, 4)) + QStringLiteral("年"));
    ChangeKind();
    ClearAbnormalPersons();
}

void Tfrm_DYBADetailViewMgr::ChangeKind() {
    const KindView* view = ViewOf(balb_);
    lblBBInfo_->setText(view ? QString::fromUtf8(view->title) : QString());
    const bool report = balb_ == GetDYBASBLBCodeDict()->BALB_NDBGB();
    lblBGSSQ_->setVisible(report);
    lblSDNF_->setVisible(report);
    CreateKindFrame();
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::CreateKindFrame() {
    if (frame_)
        delete frame_.data();
    const DYBAHeadKind* kind = DYBAHeadKindOf(balb_);
    if (!kind)
        return;
    frame_ = new Tframe_DYBAZBXXBase(*kind, qombpnlBAInfo_);
    qombpnlBAInfo_->layout()->addWidget(frame_);
    frame_->SetDeclareItem(record_.get(), true);
    connect(frame_, &Tframe_DYBAZBXXBase::OnGQJLFSClick, this,
            [this](TKWOCheckBox* box) { KindCheckClick(box); });
}

std::string Tfrm_DYBADetailViewMgr::DataKindOfTab() const {
    const KindView* view = ViewOf(balb_);
    if (!view)
        return {};
    int t = 0;
    for (int i = 0; i < 3; ++i)
        if (tabs_[i] == activeTab_)
            t = i;
    return view->dataKinds[t];
}

void Tfrm_DYBADetailViewMgr::SelectTab(TKWOSpeedButton* tab) {
    activeTab_ = tab;
    for (TKWOSpeedButton* t : tabs_)
        t->SetDown(t == tab);
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::RefreshGrid() {
    if (!activeTab_) {
        activeTab_ = tabs_[0];
        for (TKWOSpeedButton* t : tabs_)
            t->SetDown(t == activeTab_);
    }
    sjlb_ = DataKindOfTab();
    // The columns of the data kind, behind the tick column.
    try {
        columns_ = Kind() ? Kind()->GetColumnInfos(sjlb_) : Ref<IColumnInfos>();
        columnProps_.clear();
        QStringList captions{QString()};
        std::vector<int> widths{30};
        for (int c = 0; columns_ && c < columns_->GetCount(); ++c) {
            Ref<IColumnInfo> col = columns_->GetItem(c);
            if (!col->GetVisible() && !col->GetIsExport())
                continue;
            columnProps_.push_back(col->GetPropName());
            captions << Q(col->GetCaption());
            widths.push_back(col->GetWidth());
        }
        grid_->clear();
        grid_->setColumnCount(captions.size());
        grid_->setHeaderLabels(captions);
        for (size_t c = 0; c < widths.size(); ++c)
            grid_->setColumnWidth(static_cast<int>(c), widths[c]);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_DYBADetailViewMgr.InitColumns]") + e.what());
    }
    LoadRows();
}

void Tfrm_DYBADetailViewMgr::LoadRows() {
    grid_->setUpdatesEnabled(false);
    grid_->clear();
    gridRows_->Clear();
    rows_->Clear();
    if (record_ && Kind()) {
        Ref<IKWO_YHBA_DYBAQuery> q = manager_->NewQuery();
        q->SetDeclareID(record_->GetDeclareID());
        q->SetBALB(balb_);
        Kind()->LoadItems(rows_.get(), q.get(), GetUIService()->GetProgressView().get());
    }
    if (rows_->GetCount() > 0 && rows_->CheckPersons("ZZLX", "ZZHM", 1, 1) != 0) {
        grid_->setUpdatesEnabled(true);
        GetUIService()->ShowInfo(rows_->GetCheckError());
        return;
    }
    for (int i = 0; i < rows_->GetCount(); ++i) {
        Ref<IKWO_YHBA_DYBAItem> row = rows_->GetDYBAItem(i);
        if (row->GetSJLB() != sjlb_)
            continue;
        gridRows_->AddDYBAItem(row.get());
        auto* item = new QTreeWidgetItem(grid_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        for (size_t c = 0; c < columnProps_.size(); ++c)
            item->setText(static_cast<int>(c) + 1, Q(row->GetShowText(columnProps_[c])));
    }
    grid_->setUpdatesEnabled(true);
    UpdateOperations();
}

void Tfrm_DYBADetailViewMgr::UpdateOperations() {
    lblSDYF_->setText(FilingMonthText(GetSystemBusinessInfo()->GetSDYF()));
    btnAdd_->setEnabled(!readOnly_);
    btnImport_->setEnabled(!readOnly_);
    btnModify_->setEnabled(!readOnly_ && grid_->topLevelItemCount() > 0);
    btnDel_->setEnabled(!readOnly_ && grid_->topLevelItemCount() > 0);
    btnExport_->setEnabled(rows_->GetCount() > 0);
    btnPrint_->setEnabled(rows_->GetCount() > 0);
    btnSave_->setEnabled(!readOnly_ && record_);
    cbbDYBALB_->setEnabled(scan_ == 0);
    if (readOnly_ && frame_)
        frame_->SetReadOnlyView();
    qombpnlBBLB_->setVisible(balb_ == GetDYBASBLBCodeDict()->BALB_FSSGS() ||
                             balb_ == GetDYBASBLBCodeDict()->BALB_SSGS());
}

int Tfrm_DYBADetailViewMgr::SaveRecord() {
    Ref<IKWO_YHBA_DYBADeclareItems> list = manager_->NewDeclareItems();
    list->Add(record_.get());
    const int result =
        manager_->SaveDeclareItems(list.get(), "SAVETYPE=UPDATE;", GetUIService()->GetProgressView().get());
    if (result != 0)
        GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
    if (frame_)
        frame_->SetDeclareItem(record_.get(), true);
    return result;
}

void Tfrm_DYBADetailViewMgr::ReloadRecord() {
    Ref<IKWO_YHBA_DYBAQuery> q = manager_->NewQuery();
    q->SetDeclareID(record_->GetDeclareID());
    if (manager_->LoadDeclareItems(records_.get(), q.get(), nullptr) != 0) {
        GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    if (records_->GetCount() > 0) {
        record_ = records_->GetDeclareItem(0);
        if (frame_)
            frame_->SetDeclareItem(record_.get(), true);
    }
}

// The frame's edits go into the filing and it is checked; a failed check is shown and its field focused.
bool Tfrm_DYBADetailViewMgr::CheckRecord(const char* tag) {
    std::string message, field;
    if (record_->CheckData(message, field, tag))
        return true;
    GetUIService()->ShowInfo(message);
    if (frame_)
        if (TKWOEdit* edit = frame_->FindEdit(field))
            edit->setFocus();
    return false;
}

void Tfrm_DYBADetailViewMgr::KindChosen() {
    const std::string code =
        GetDYBASBLBCodeDict()->GetCodeByName(cbbDYBALB_->currentText().trimmed().toStdString());
    if (code.empty() || code == balb_)
        return;
    const QString before = Q(GetDYBASBLBCodeDict()->GetNameByCode(balb_));
    if (frame_) {
        frame_->SaveToDeclareItem();
        if (frame_->IsModified()) {
            const int answer = GetUIService()->AskWithButtons(
                "提示", "当前递延备案表已有数据，是否保存当前备案表，重新添加新的备案表？", "是;否;取消");
            if (answer == 1) {
                if (!CheckRecord(nullptr)) {
                    cbbDYBALB_->setCurrentText(before);
                    return;
                }
                SaveRecord();
            } else if (answer != 2) {
                cbbDYBALB_->setCurrentText(before);
                return;
            }
        }
    }
    balb_ = code;
    record_ = Kind()->NewDeclareItem();
    btnImport_->setVisible(balb_ != GetDYBASBLBCodeDict()->BALB_NDBGB());
    activeTab_ = nullptr;
    ChangeKind();
}

void Tfrm_DYBADetailViewMgr::KindCheckClick(TKWOCheckBox* box) {
    if (!frame_ || !record_ || !box)
        return;
    const QString name = box->objectName();
    std::string sjlb;
    const int tab = name == QStringLiteral("chkGQJLFSGPQQ")    ? 0
                    : name == QStringLiteral("chkGQJLFSXZXGP") ? 1
                    : name == QStringLiteral("chkGQJLFSGQJL")  ? 2
                                                               : -1;
    const bool report = balb_ == GetDYBASBLBCodeDict()->BALB_NDBGB();
    if (report)
        sjlb = GetDYBASJLBCodeDict()->NDBGB();
    else if (tab >= 0 && ViewOf(balb_) && (balb_ == "DYBA01" || balb_ == "DYBA02"))
        sjlb = ViewOf(balb_)->dataKinds[tab];
    if (sjlb.empty())
        return;
    Ref<IKWO_YHBA_DYBAItems> ofKind = manager_->NewItems();
    for (int i = 0; i < rows_->GetCount(); ++i)
        if (rows_->GetDYBAItem(i)->GetSJLB() == sjlb)
            ofKind->AddDYBAItem(rows_->GetDYBAItem(i).get());
    const QSignalBlocker block(frame_.data());
    auto restore = [box] { box->setChecked(true); };
    if (!box->isChecked() && !report && ofKind->GetCount() > 0) {
        const std::string question =
            "[" + box->text().toStdString() +
            "]激励方式已存在明细数据，取消该激励方式将会删除明细数据，确定要删除吗？";
        if (!GetUIService()->ShowConfirm(question)) {
            restore();
            return;
        }
    }
    frame_->SaveToDeclareItem();
    if (frame_->IsModified() || !frame_->CheckPassed()) {
        if (!CheckRecord(nullptr)) {
            if (!box->isChecked())
                restore();
            return;
        }
        if (SaveRecord() != 0) {
            GetUIService()->ShowInfo("保存失败。");
            if (!box->isChecked())
                restore();
            return;
        }
    }
    if (report)
        return;
    if (!box->isChecked() && ofKind->GetCount() > 0 &&
        Kind()->SaveItems(ofKind.get(), "SAVETYPE=DELETE;", nullptr) != 0) {
        GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
        restore();
        return;
    }
    ReloadRecord();
    RefreshGrid();
}

bool Tfrm_DYBADetailViewMgr::ConfirmLeave() {
    if (readOnly_ || !frame_ || !record_)
        return true;
    frame_->SaveToDeclareItem();
    bool leave = true;
    if (frame_->IsModified()) {
        const int answer =
            GetUIService()->AskWithButtons("提示", "您的数据尚未保存，是否保存？", "是;否;取消");
        if (answer == 1) {
            if (CheckRecord(nullptr))
                SaveRecord();
            else
                leave = false;
        } else if (answer != 2) {
            leave = false;
        }
    }
    QApplication::processEvents();
    return leave;
}

void Tfrm_DYBADetailViewMgr::ChangeForm() {
    try {
        if (QWidget* host = ViewFromHandle(host_))
            QApplication::postEvent(host, new FilingFormEvent(1));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_DYBADetailViewMgr.ChangeForm]") + e.what());
    }
}

void Tfrm_DYBADetailViewMgr::ClearAbnormalPersons() {
    if (readOnly_ || rows_->GetCount() == 0)
        return;
    Ref<IKWO_YHBA_DYBAItems> abnormal = manager_->NewItems();
    for (int i = 0; i < rows_->GetCount(); ++i)
        if (Ref<INsrItem> payee = rows_->GetDYBAItem(i)->GetNsrItem(); payee && payee->IsAbnormal())
            abnormal->AddDYBAItem(rows_->GetDYBAItem(i).get());
    if (abnormal->GetCount() == 0)
        return;
    const std::string text = "[递延备案附表详细信息]中存在[" + std::to_string(abnormal->GetCount()) +
                             "]个[非正常]人员数据,是否清除该数据？\r\n选【是】清除，选【否】不清除";
    if (GetUIService()->GetFileHelper()->ShowText(text, "结果", "是;否") != 1)
        return;
    if (Kind()->SaveItems(abnormal.get(), "SAVETYPE=DELETE;", nullptr) != 0) {
        GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    ReloadRecord();
    RefreshGrid();
}

std::vector<int> Tfrm_DYBADetailViewMgr::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < grid_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = grid_->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked || item->isSelected())
            rows.push_back(i);
    }
    return rows;
}

bool Tfrm_DYBADetailViewMgr::StoreHead(const char* tag) {
    frame_->SaveToDeclareItem();
    if (!CheckRecord(tag))
        return false;
    SaveRecord();
    return true;
}

std::vector<int> Tfrm_DYBADetailViewMgr::ChosenRows(const char* none) const {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        GetUIService()->ShowInfo(none);
    return rows;
}

void Tfrm_DYBADetailViewMgr::AddRow() {
    if (!frame_ || !record_ || !StoreHead("TAG_ADD"))
        return;
    Ref<IKWO_YHBA_DYBAItem> row = Kind()->NewItem(record_.get(), sjlb_);
    ShowFrmDYBADetailEdit(0, record_.get(), row.get());
    ReloadRecord();
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::ModifyRow() {
    const std::vector<int> rows = ChosenRows(kChooseRowsToModifyText);
    if (rows.empty() || !StoreHead(nullptr))
        return;
    ShowFrmDYBADetailEdit(1, record_.get(), gridRows_->GetDYBAItem(rows.front()).get());
    ReloadRecord();
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::EditFocusedRow() {
    QTreeWidgetItem* item = grid_->currentItem();
    if (!item)
        return;
    ShowFrmDYBADetailEdit(readOnly_ ? 2 : 1, record_.get(),
                          gridRows_->GetDYBAItem(grid_->indexOfTopLevelItem(item)).get());
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::DeleteRows() {
    const std::vector<int> rows = ChosenRows("请选择需要删除的数据项。");
    if (rows.empty())
        return;
    if (!GetUIService()->ShowConfirm("是否确认删除所选数据项？"))
        return;
    Ref<IKWO_YHBA_DYBAItems> list = manager_->NewItems();
    for (int r : rows)
        list->AddDYBAItem(gridRows_->GetDYBAItem(r).get());
    if (Kind()->SaveItems(list.get(), "SAVETYPE=DELETE;", GetUIService()->GetProgressView().get()) != 0) {
        GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    ReloadRecord();
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::SaveClicked() {
    if (readOnly_ || !frame_ || !record_)
        return;
    frame_->SaveToDeclareItem();
    if (frame_->IsModified() || !frame_->CheckPassed()) {
        if (CheckRecord(nullptr))
            GetUIService()->ShowInfo(SaveRecord() == 0 ? "保存成功。" : "保存失败。");
    } else {
        GetUIService()->ShowInfo("保存成功。");
    }
    QApplication::processEvents();
}

void Tfrm_DYBADetailViewMgr::ExportRows() {
    TraceScope trace("Tfrm_DYBADetailViewMgr.btn_ExportClick");
    if (!record_)
        return;
    if (rows_->GetCount() == 0) {
        GetUIService()->ShowInfo(kNoDetailsToExportText);
        return;
    }
    try {
        std::string file = GetSystemBusinessInfo()->GetSDYF() + "_" + ViewOf(balb_)->exportName;
        if (!GetUIService()->SaveFileDialog(file, "递延备案附表", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
            return;
        file = WithXlsx(file);
        Ref<IKWO_YHBA_DYBAOutputInfo> info = manager_->NewExportInfo();
        info->SetKind(1);
        info->SetItems(rows_.get());
        info->SetFileName(file);
        if (Kind()->Export(record_.get(), info.get(), nullptr) != 0)
            GetUIService()->ShowInfo(Kind()->GetErrorInfo()->GetErrorMsg());
        else
            GetUIService()->ShowInfo("导出成功。");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_DYBADetailViewMgr.btn_ExportClick]") + e.what());
    }
}

void Tfrm_DYBADetailViewMgr::PrintRows() {
    Ref<IKWO_YHBA_DYBAOutputInfo> info = manager_->NewPrintInfo();
    info->SetKind(1);
    info->SetItems(rows_.get());
    if (Kind()->Print(record_.get(), info.get(), nullptr) != 0)
        GetUIService()->ShowInfo(Kind()->GetErrorInfo()->GetErrorMsg());
    else
        GetUIService()->ShowInfo(kPrintFileMadePrefix + Kind()->GetPrintFile());
}

void Tfrm_DYBADetailViewMgr::ImportRows() {
    if (!frame_ || !record_ || !StoreHead("TAG_ADD"))
        return;
    std::string file;
    if (!GetUIService()->OpenFileDialog(file, "打开", 0, "导入文件（*.xlsx;*.xls）|*.xlsx;*.xls"))
        return;
    Ref<IKWO_YHBA_DYBAItems> read = manager_->NewImportItems();
    Ref<IUIService> ui = GetUIService();
    if (Kind()->ImportFile(file, record_.get(), ui->GetProgressView().get(), read.get()) != 0) {
        ui->ShowInfo(Kind()->GetErrorInfo()->GetErrorMsg());
        return;
    }
    if (read->GetCount() == 0) {
        FilingShowResult("导入结果", Kind()->GetErrorInfo().get());
        return;
    }
    Ref<IErrorInfo> report = Kind()->GetErrorInfo();
    int answer;
    if (report->GetErrorCode() == 2) {
        answer = ui->GetFileHelper()->ShowFile(report->GetErrorMsg(), "结果", ui::kContinueImportButtons);
        std::filesystem::remove(report->GetErrorMsg());
    } else {
        answer = ui->GetFileHelper()->ShowText(report->GetErrorMsg(), "结果", ui::kContinueImportButtons);
    }
    if (answer != 1)
        return;
    if (Kind()->SaveImportedItems(read.get(), "SAVETYPE=INSERT;", ui->GetProgressView().get()) != 0) {
        ui->ShowInfo(Kind()->GetErrorInfo()->GetErrorMsg());
        return;
    }
    ui->ShowInfo("导入成功，共导入" + std::to_string(read->GetCount()) + "条明细。");
    ReloadRecord();
    RefreshGrid();
}

void Tfrm_DYBADetailViewMgr::DownloadTemplate() {
    namespace fs = std::filesystem;
    const std::string source = Kind()->GetTemplateFile();
    if (source.empty() || !fs::exists(source)) {
        GetUIService()->ShowInfo("表模板文件不存在！");
        return;
    }
    std::string file = fs::path(source).filename().string();
    if (!GetUIService()->SaveFileDialog(file, "导出", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return;
    file = WithXlsx(file);
    std::error_code ec;
    fs::copy_file(source, file, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(file, ec);
        GetUIService()->ShowInfo("模板下载失败，请稍后重新尝试下载。");
        return;
    }
    GetUIService()->ShowInfo(ui::kTemplateDownloadedText);
}

QWidget* NewDYBADetailView(QWidget* parent, const std::string& params) {
    try {
        auto* view = new Tfrm_DYBADetailViewMgr(parent);
        view->ReadParams(params);
        return view;
    } catch (const std::exception& e) {
        TraceError(std::string("[NewDYBADetailView]") + e.what());
        return nullptr;
    }
}

}  // namespace kwo::ui
