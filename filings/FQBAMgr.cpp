#include "filings/FQBAMgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cctype>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "filings/FQBAHeadFrame.h"
#include "filings/FilingAccess.h"
#include "filings/FilingEvents.h"
#include "filings/FilingWidgets.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ClosingGuardDlg.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/VSTIteator.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

namespace {

// What tells the three kinds apart on this screen.
struct FQBAKindText {
    const char* word;        // in the title
    const char* exportName;  // the proposed workbook name
};

const FQBAKindText& KindText(int kind) {
    static const FQBAKindText texts[] = {
        {kOptionOrSubscriptionKind, "个人取得股票期权或认购股票等取得折扣或补贴收入分期缴纳个人所得税备案表"},
        {"股权奖励", "股权奖励分期缴纳个人所得税备案表"},
        {"转增股本", "转增股本分期缴纳个人所得税备案表"},
    };
    return texts[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Tfrm_FQBAMgr::Tfrm_FQBAMgr(QWidget* parent) : QWidget(parent) {
    FilingFace(this, "frm_FQBAMgr", false);
    setWindowTitle(QStringLiteral("分期备案明细表"));
    infos_ = GetKWO_YHBA_FQBADeclareInfoMgr();
    rowsMgr_ = GetKWO_YHBA_FQBAManager();
    if (!infos_ || !rowsMgr_)
        throw std::runtime_error(kInstalmentDeclareManagerUnavailableText);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    pnlHead_ = new QWidget(this);
    pnlHead_->setObjectName(QStringLiteral("pnlHead"));
    auto* head = new QVBoxLayout(pnlHead_);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    main->addWidget(pnlHead_);

    QHBoxLayout* unit = FilingBar(pnlHead_, head, "pnlUintInfo", 48);
    lblSDYF_ = FilingTitle(pnlHead_, "lblSDYF");
    lblBBInfo_ = FilingTitle(pnlHead_, "lblBBInfo");
    unit->addWidget(lblSDYF_);
    unit->addWidget(lblBBInfo_);
    unit->addStretch();

    QHBoxLayout* buttons = FilingButtonBar(pnlHead_, head);
    QWidget* pnlOperater = buttons->parentWidget();
    std::tie(btnAdd_, btnModify_, btnDel_, btnView_, btnExport_, btnPrint_, btnReturn_, btnExit_) =
        FilingTools(pnlOperater, buttons, FilingTool::Add, FilingTool::Modify, FilingTool::Delete,
                    FilingTool::View, FilingTool::Export, FilingTool::Print, FilingTool::Return,
                    FilingTool::Exit);
    buttons->addStretch();

    auto* detail = new QFrame(pnlHead_);
    detail->setObjectName(QStringLiteral("qombpnlDetail"));
    // A drawn frame, not a style sheet: a style sheet would take over the head's edits, which grey
    // themselves through their palette when the filing is read-only.
    detail->setFrameShape(QFrame::StyledPanel);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(1, 1, 1, 1);
    detailLayout->setSpacing(0);
    auto* pnlBALB = new QWidget(detail);
    pnlBALB->setObjectName(QStringLiteral("qombpnlBALB"));
    pnlBALB->setFixedHeight(49);
    auto* kindLine = new QHBoxLayout(pnlBALB);
    kindLine->setContentsMargins(10, 0, 0, 0);
    kindLine->addWidget(new QLabel(QStringLiteral("分期备案类别："), pnlBALB));
    cbbFQBALB_ = new TKWOComboBox(pnlBALB);
    cbbFQBALB_->setObjectName(QStringLiteral("cbbFQBALB"));
    cbbFQBALB_->setFixedWidth(452);
    for (const QString& name :
         Q(GetFQBALXCodeDict()->GetNameList()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        cbbFQBALB_->addItem(name.trimmed());
    cbbFQBALB_->setCurrentIndex(0);
    kindLine->addWidget(cbbFQBALB_);
    kindLine->addStretch();
    detailLayout->addWidget(pnlBALB);
    qombpnlBAInfo_ = new QWidget(detail);
    qombpnlBAInfo_->setObjectName(QStringLiteral("qombpnlBAInfo"));
    auto* info = new QVBoxLayout(qombpnlBAInfo_);
    info->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(qombpnlBAInfo_);
    head->addWidget(detail);

    auto* pnlClientPanel = new QWidget(this);
    pnlClientPanel->setObjectName(QStringLiteral("pnlClientPanel"));
    auto* client = new QVBoxLayout(pnlClientPanel);
    client->setContentsMargins(0, 6, 0, 0);
    main->addWidget(pnlClientPanel, 1);
    grid_ = std::make_unique<TVSTGridViewer>(pnlClientPanel);
    client->addWidget(grid_->Frame());
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->SetEditable(false);
    grid_->Events().OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        text.clear();
        TVSTColumn* c = grid_->Columns().GetItem(column);
        Ref<IKWO_YHBA_FQBAItem> item = Query<IKWO_YHBA_FQBAItem>(row);
        if (column == 0 || !c || !item || item->GetFQBALB() < 1 || item->GetFQBALB() > 3)
            return;
        const std::string prop = c->PropName.toStdString();
        if (Ref<INsrItem> payee = item->GetNsrItem()) {
            if (prop == "GH")
                return void(text = Q(payee->GetGH()));
            if (prop == "XM")
                return void(text = Q(payee->GetXM()));
            if (prop == "ZZLX")
                return void(text = Q(FilingDocumentKind(payee.get())));
            if (prop == "ZZHM")
                return void(text = Q(payee->GetZZHM()));
        }
        const int index = item->IndexOfProp(prop);
        if (index < 0)
            return;
        const PropValue v = item->GetPropValue(index);
        if (const auto* d = std::get_if<DateTime>(&v))
            text = d->IsEmptyDate() ? QString() : Q(d->DateText());
        else if (const auto* a = std::get_if<Amount>(&v))
            text = Q(a->Format(2));
        else
            text = Q(item->GetPropText(index));
    };
    grid_->Events().OnDblClick = [this](IInterface*, int) { OpenFocusedRow(); };

    lblPageRecCount_ = FilingRecordCount(this, main);
    lblPageRecCount_->parentWidget()->hide();

    connect(btnAdd_, &TKWOSpeedButton::OnClick, this, [this] { AddRow(); });
    connect(btnModify_, &TKWOSpeedButton::OnClick, this,
            [this] { OpenSelectedRow(fqbaModify, kChooseRowsToModifyText); });
    connect(btnDel_, &TKWOSpeedButton::OnClick, this, [this] { DeleteRows(); });
    connect(btnView_, &TKWOSpeedButton::OnClick, this,
            [this] { OpenSelectedRow(fqbaView, kChooseRowsToViewText); });
    connect(btnExport_, &TKWOSpeedButton::OnClick, this, [this] { Export(); });
    connect(btnPrint_, &TKWOSpeedButton::OnClick, this, [this] { Print(); });
    connect(btnReturn_, &TKWOSpeedButton::OnClick, this, [this] { SaveHeader(); });
    connect(btnExit_, &TKWOSpeedButton::OnClick, this, [this] {
        if (ConfirmLeave(true))
            ChangeForm();
    });
    connect(cbbFQBALB_, &QComboBox::activated, this, [this] { KindSelected(); });
    for (TKWOSpeedButton* b : {btnModify_, btnDel_, btnView_})
        b->setEnabled(false);
}

Tfrm_FQBAMgr::~Tfrm_FQBAMgr() = default;

void Tfrm_FQBAMgr::SetParams(const std::string& params) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    uniqueDeclareID_ = funcs->GetParamValue(params, "UNIQUEDECLAREID");
    const std::string type = funcs->GetParamValue(params, "OWNEREDITTYPE");
    editType_ = type == "0" ? 0 : type == "1" ? 1 : type == "2" ? 2 : 3;
    viewOnly_ = funcs->GetParamValue(params, "DATASCAN") == "1";
    bool ok = false;
    const qlonglong handle = Q(funcs->GetParamValue(params, "Handle")).toLongLong(&ok);
    owner_ = ok ? ViewFromHandle(static_cast<intptr_t>(handle)) : nullptr;
}

void Tfrm_FQBAMgr::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    TraceScope trace("Tfrm_FQBAMgr.FormShow");
    FilingCloseOnlineHelps();
    record_ = nullptr;
    kind_ = 1;
    if (!uniqueDeclareID_.empty()) {
        Ref<IKWO_YHBA_FQBADeclareInfos> list = infos_->NewDeclareInfos();
        if (infos_->LoadDeclareInfos(GetSystemBusinessInfo()->GetSDYF(), list.get(),
                                     GetUIService()->GetProgressView().get()) == 0)
            record_ = list->FindDeclareInfo(uniqueDeclareID_);
        if (record_)
            kind_ = record_->GetFQBALB();
    }
    cbbFQBALB_->setCurrentIndex(kind_ - 1);
    UpdateTitle();
    CreateInfoFrame();
    InitColumns();
    LoadDetailRows();
    // The payees' report waits until the screen is up.
    QCoreApplication::postEvent(this, new FilingFormEvent(0));
}

bool Tfrm_FQBAMgr::event(QEvent* e) {
    if (e->type() == kFilingFormEvent) {
        ReportAbnormalPayees();
        return true;
    }
    return QWidget::event(e);
}

void Tfrm_FQBAMgr::closeEvent(QCloseEvent* e) {
    if (askOnClose_ && !ConfirmLeave(false))
        e->ignore();
    else
        e->accept();
}

void Tfrm_FQBAMgr::UpdateTitle() {
    lblBBInfo_->setText(
        QStringLiteral("个人所得税分期缴纳备案表（%1）").arg(QString::fromUtf8(KindText(kind_).word)));
}

void Tfrm_FQBAMgr::CreateInfoFrame() {
    delete frame_;
    frame_ = nullptr;
    const FQBAHeadKind* kind = FQBAHeadKindOf(kind_);
    if (!kind)
        return;
    frame_ = new Tframe_FQBASBZTBase(*kind, qombpnlBAInfo_);
    qombpnlBAInfo_->layout()->addWidget(frame_);
    frame_->SetDeclareInfo(record_.get(), true);
}

void Tfrm_FQBAMgr::InitColumns() {
    TraceScope trace("Tfrm_FQBAMgr.InitColumns");
    try {
        grid_->Columns().Clear();
        columns_ = rowsMgr_->GetColumnInfos(kind_);
        if (!columns_) {
            TraceError("[Tfrm_FQBAMgr.InitColumns]" + rowsMgr_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        TVstUtils::InitVstHeader(*grid_, *columns_, [](IColumnInfo& info, TVSTColumn& column, int) {
            // The plan's columns are exported, not shown.
            column.Visible = info.GetVisible();
        });
        grid_->BuildGrid();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_FQBAMgr.InitColumns]") + e.what());
    }
}

void Tfrm_FQBAMgr::LoadDetailRows() {
    grid_->BeginUpdate();
    grid_->DataList().clear();
    rows_ = rowsMgr_->NewItems();
    if (record_) {
        Ref<IKWO_YHBA_FQBAQuery> q =
            rowsMgr_->NewQuery(record_->GetUniqueDeclareID(), record_->GetSDYF(), kind_);
        if (rowsMgr_->LoadItems(q.get(), rows_.get(), GetUIService()->GetProgressView().get()) != 0)
            TraceError("Tfrm_FQBAMgr.LoadDetailRows：" + rowsMgr_->GetErrorInfo()->GetErrorMsg());
        // A filing without rows counts as not saved.
        if (rows_->GetCount() == 0)
            record_ = nullptr;
    }
    for (int i = 0; i < rows_->GetCount(); ++i)
        grid_->DataList().push_back(Query<IInterface>(rows_->GetFQBAItem(i)));
    grid_->EndUpdate();
    grid_->LoadData();
    lblPageRecCount_->setText(QStringLiteral("共%1条记录").arg(rows_->GetCount()));
    UpdateControls();
}

void Tfrm_FQBAMgr::UpdateControls() {
    const bool any = rows_ && rows_->GetCount() > 0;
    btnAdd_->setEnabled(!viewOnly_);
    cbbFQBALB_->setEnabled(!viewOnly_);
    btnModify_->setEnabled(any && !viewOnly_);
    btnDel_->setEnabled(any && !viewOnly_);
    for (TKWOSpeedButton* b : {btnExport_, btnPrint_, btnView_})
        b->setEnabled(any);
    btnReturn_->setEnabled(!viewOnly_ && record_);
    lblSDYF_->setText(FilingMonthText(record_ ? record_->GetSDYF() : GetSystemBusinessInfo()->GetSDYF()));
    if (viewOnly_ && frame_)
        frame_->SetReadOnlyView();
}

std::string Tfrm_FQBAMgr::BuildEditorParams() const {
    Ref<IKWO_YHBA_FQBADeclareInfo> head = record_;
    if (!head && frame_) {
        // A filing not yet stored: its rows derive from the head as the clerk has filled it in so far.
        head = NewFQBADeclareInfo(kind_);
        frame_->WriteInto(head.get());
    }
    if (!head)
        return {};
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (Ref<IKWO_YHBA_FQBAGQJLDeclareInfo> equity = Query<IKWO_YHBA_FQBAGQJLDeclareInfo>(head))
        return funcs->SetParamValue({}, "MGJG", equity->GetMGJG().Format(2));
    if (Ref<IKWO_YHBA_FQBAZZGBDeclareInfo> capital = Query<IKWO_YHBA_FQBAZZGBDeclareInfo>(head))
        return funcs->SetParamValue({}, "ZZJE", capital->GetZZJEParts().Format(2));
    return {};
}

std::vector<Ref<IKWO_YHBA_FQBAItem>> Tfrm_FQBAMgr::SelectedRows() const {
    std::vector<Ref<IKWO_YHBA_FQBAItem>> rows;
    for (IInterface* r : grid_->GetSelectedList())
        if (Ref<IKWO_YHBA_FQBAItem> item = Query<IKWO_YHBA_FQBAItem>(r))
            rows.push_back(item);
    return rows;
}

void Tfrm_FQBAMgr::OpenEditor(IKWO_YHBA_FQBAItem* row, int mode, bool withSave, bool withNavigation) {
    editorMode_ = mode;
    FQBASaveData save;
    FQBANavigateRow navigate;
    if (withSave)
        save = [this](Ref<IKWO_YHBA_FQBAItem>& r, int m) { SaveData(r, m); };
    if (withNavigation)
        navigate = [this](int d, Ref<IKWO_YHBA_FQBAItem>& r, int& p) { NavigateRow(d, r, p); };
    ShowFQBAEdit(row, mode, mode == fqbaView || viewOnly_,
                 mode == fqbaView ? std::string() : BuildEditorParams(), std::move(save), std::move(navigate),
                 window());
}

void Tfrm_FQBAMgr::AddRow() {
    TraceScope trace("Tfrm_FQBAMgr.btn_AddClick");
    Ref<IKWO_YHBA_FQBAItem> row = rowsMgr_->NewItem(ComboKind());
    if (!row)
        return;
    row->SetFQBALB(ComboKind());
    OpenEditor(row.get(), fqbaAdd, true, false);
}

void Tfrm_FQBAMgr::OpenSelectedRow(int mode, const char* none) {
    const std::vector<Ref<IKWO_YHBA_FQBAItem>> rows = SelectedRows();
    if (rows.empty()) {
        GetUIService()->ShowInfo(none);
        return;
    }
    const bool modify = mode == fqbaModify;
    OpenEditor(rows.front().get(), mode, modify, true);
    if (modify)
        LoadDetailRows();
}

void Tfrm_FQBAMgr::OpenFocusedRow() {
    Ref<IKWO_YHBA_FQBAItem> row = Query<IKWO_YHBA_FQBAItem>(grid_->GetFocusedData());
    if (!row)
        return;
    OpenEditor(row.get(), viewOnly_ ? fqbaView : fqbaModify, true, true);
    LoadDetailRows();
}

void Tfrm_FQBAMgr::NavigateRow(int direction, Ref<IKWO_YHBA_FQBAItem>& row, int& position) {
    TVSTIteator it(*grid_);
    if (!it.Current())
        it.First();
    const bool moved = direction == 1 ? it.Next() != nullptr : it.Prior() != nullptr;
    const bool further = direction == 1 ? it.HasNext() : it.HasPrior();
    position = moved && further ? 1 : direction == 1 ? 2 : 0;
    if (Ref<IKWO_YHBA_FQBAItem> now = Query<IKWO_YHBA_FQBAItem>(it.Current()))
        row = now;
}

int Tfrm_FQBAMgr::ComboKind() const {
    bool ok = false;
    const int kind =
        Q(GetFQBALXCodeDict()->GetCodeByName(cbbFQBALB_->currentText().trimmed().toStdString())).toInt(&ok);
    return ok && kind >= 1 && kind <= 3 ? kind : 1;
}

void Tfrm_FQBAMgr::SaveData(Ref<IKWO_YHBA_FQBAItem>& row, int mode) {
    Ref<IUIService> ui = GetUIService();
    if (mode == fqbaAdd) {
        if (!record_) {
            const int kind = ComboKind();
            Ref<IKWO_YHBA_FQBADeclareKind> maker = kind == 2   ? infos_->GetGQJLKind()
                                                   : kind == 3 ? infos_->GetZZGBKind()
                                                               : infos_->GetGPQQKind();
            Ref<IKWO_YHBA_FQBADeclareInfo> created = maker->NewDeclareInfo();
            frame_->SetDeclareInfo(created.get(), false);
            created->SetFQBALB(kind);
            frame_->SaveToDeclareInfo();
            Ref<IKWO_YHBA_FQBADeclareInfos> list = infos_->NewDeclareInfos();
            list->Add(created.get());
            if (infos_->SaveDeclareInfos(list.get(), "SAVETYPE=INSERT;", ui->GetProgressView().get()) != 0) {
                TraceError("Tfrm_FQBADetail.SaveData:" + infos_->GetErrorInfo()->GetErrorMsg());
                ui->ShowInfo("保存失败");
                return;
            }
            record_ = created;
        }
        row->SetUniqueDeclareID(record_->GetUniqueDeclareID());
        row->SetSDYF(record_->GetSDYF());
    } else if (mode != fqbaModify) {
        return;
    }
    Ref<IKWO_YHBA_FQBAItems> list = rowsMgr_->NewItems();
    list->Add(row.get());
    if (rowsMgr_->SaveItems(kind_ == row->GetFQBALB() ? kind_ : row->GetFQBALB(), list.get(),
                            mode == fqbaAdd ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;",
                            ui->GetProgressView().get()) != 0) {
        const std::string message = rowsMgr_->GetErrorInfo()->GetErrorMsg();
        ui->ShowInfo(message);
        TraceError("Tfrm_FQBADetail.SaveData:" + message);
        return;
    }
    if (mode == fqbaAdd)
        LoadDetailRows();
    ui->ShowInfo("保存成功。");
    if (mode == fqbaAdd)
        row = rowsMgr_->NewItem(ComboKind());
}

void Tfrm_FQBAMgr::DeleteRows() {
    const std::vector<Ref<IKWO_YHBA_FQBAItem>> rows = SelectedRows();
    Ref<IUIService> ui = GetUIService();
    if (rows.empty()) {
        ui->ShowInfo(kChooseRowsToDeleteText);
        return;
    }
    Ref<IKWO_YHBA_FQBAItems> list = rowsMgr_->NewItems();
    for (const auto& r : rows)
        list->Add(r.get());
    if (!ui->ShowConfirm(DeleteRowsQuestion(rows.size())))
        return;
    editorMode_ = fqbaDelete;
    if (rowsMgr_->SaveItems(kind_, list.get(), "SAVETYPE=DELETE;", ui->GetProgressView().get()) == -1) {
        const std::string message = rowsMgr_->GetErrorInfo()->GetErrorMsg();
        ui->ShowInfo(message);
        TraceError("Tfrm_FQBADetail.DeleteData: " + message);
        return;
    }
    LoadDetailRows();
    ui->ShowInfo("删除数据成功。");
}

void Tfrm_FQBAMgr::FocusField(const std::string& field) {
    if (frame_)
        if (QWidget* edit = frame_->FindEdit(field))
            edit->setFocus();
}

bool Tfrm_FQBAMgr::UpdateHeader() {
    Ref<IKWO_YHBA_FQBADeclareInfos> list = infos_->NewDeclareInfos();
    list->Add(record_.get());
    if (infos_->SaveDeclareInfos(list.get(), "SAVETYPE=UPDATE;", GetUIService()->GetProgressView().get()) ==
        0)
        return true;
    TraceError("Tfrm_FQBAMgr.UpdateHeader：" + infos_->GetErrorInfo()->GetErrorMsg());
    return false;
}

bool Tfrm_FQBAMgr::SaveHeader() {
    if (viewOnly_ || !frame_ || !record_)
        return false;
    Ref<IUIService> ui = GetUIService();
    frame_->SaveToDeclareInfo();
    std::string message, field;
    if (frame_->IsModified()) {
        if (!record_->CheckData(message, field)) {
            ui->ShowInfo(message);
            FocusField(field);
            return false;
        }
        if (!UpdateHeader()) {
            ui->ShowInfo("保存失败。" + infos_->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        frame_->SetDeclareInfo(record_.get(), false);
        ui->ShowInfo("保存成功。");
        return true;
    }
    if (frame_->CheckPassed()) {
        ui->ShowInfo("保存成功。");
        return true;
    }
    record_->CheckData(message, field);
    ui->ShowInfo(message);
    FocusField(field);
    return false;
}

void Tfrm_FQBAMgr::DeleteHeader() {
    Ref<IKWO_YHBA_FQBADeclareInfos> list = infos_->NewDeclareInfos();
    list->Add(record_.get());
    Ref<IProgressView> progress = GetUIService()->GetProgressView();
    // The service takes a head's rows with it; the rows are named too, so that none can stay behind.
    if (infos_->SaveDeclareInfos(list.get(), "SAVETYPE=DELETE;", progress.get()) != 0) {
        TraceError("Tfrm_FQBAMgr.DeleteHeader：" + infos_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    if (rows_ && rows_->GetCount() > 0)
        rowsMgr_->SaveItems(kind_, rows_.get(), "SAVETYPE=DELETE;", progress.get());
    record_ = nullptr;
}

bool Tfrm_FQBAMgr::ConfirmLeave(bool fromExit) {
    if (fromExit)
        askOnClose_ = false;
    const auto stay = [this, fromExit] {
        if (fromExit)
            askOnClose_ = true;
        return false;
    };
    if (viewOnly_ || !frame_ || !record_)
        return true;
    Ref<IUIService> ui = GetUIService();
    frame_->SaveToDeclareInfo();
    std::string message, field;
    if (frame_->IsModified()) {
        switch (ui->AskWithButtons("提示消息", "数据已修改，是否继续操作？", ui::kSaveDiscardCancelButtons)) {
            case 1:
                if (!record_->CheckData(message, field)) {
                    ui->ShowInfo(message);
                    FocusField(field);
                    return stay();
                }
                if (!UpdateHeader()) {
                    ui->ShowInfo("保存失败。" + infos_->GetErrorInfo()->GetErrorMsg());
                    return stay();
                }
                return true;
            case 2:
                if (!frame_->CheckPassed())
                    DeleteHeader();
                return true;
            case 3:
                return stay();
            default:
                return true;
        }
    }
    if (!frame_->CheckPassed()) {
        record_->CheckData(message, field);
        if (ui->ShowConfirm(message + "是否继续操作？")) {
            FocusField(field);
            return stay();
        }
        DeleteHeader();
    }
    return true;
}

void Tfrm_FQBAMgr::ChangeForm() {
    TraceScope trace("Tfrm_FQBAMgr.ChangeForm");
    try {
        if (owner_) {
            FilingFormEvent leave(1);
            QCoreApplication::sendEvent(owner_, &leave);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_FQBAMgr.ChangeForm]") + e.what());
    }
}

void Tfrm_FQBAMgr::KindSelected() {
    const int kind = ComboKind();
    if (kind == kind_)
        return;
    if (rows_ && rows_->GetCount() > 0) {
        const int answer = GetUIService()->AskWithButtons(
            "提示消息", "当前分期备案表已有数据，是否保存当前备案表，重新添加新的备案表？", "是;否;取消");
        if (answer == 1) {
            if (!SaveHeader()) {
                cbbFQBALB_->setCurrentIndex(kind_ - 1);
                return;
            }
        } else if (answer == 2) {
            // "No" gives up the filing being entered: its head and its rows, not the rows alone.
            if (record_)
                DeleteHeader();
        } else {
            cbbFQBALB_->setCurrentIndex(kind_ - 1);
            return;
        }
    }
    record_ = nullptr;
    kind_ = kind;
    UpdateTitle();
    CreateInfoFrame();
    InitColumns();
    LoadDetailRows();
    grid_->RefreshView();
}

void Tfrm_FQBAMgr::Export() {
    TraceScope trace("Tfrm_FQBADetail.btn_ExportClick");
    Ref<IUIService> ui = GetUIService();
    try {
        if (!rows_ || rows_->GetCount() == 0) {
            ui->ShowInfo(kNoDetailsToExportText);
            return;
        }
        std::string name = std::string(KindText(kind_).exportName) + ".xlsx";
        if (!ui->SaveFileDialog(name, "分期备案附表", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
            return;
        name = Q(name).trimmed().toStdString();
        std::string extension = std::filesystem::path(name).extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".xlsx")
            name += ".xlsx";
        if (!GetBaseFuncs()->CheckTargetFile(name))
            return;
        if (rowsMgr_->ExportItems(kind_, name, ui->GetProgressView().get()) == 0) {
            ui->ShowInfo("导出成功。");
        } else {
            const std::string message = rowsMgr_->GetErrorInfo()->GetErrorMsg();
            ui->ShowInfo(message);
            TraceError("Tfrm_FQBADetail.btn_ExportClick: " + message);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_FQBADetail.btn_ExportClick]") + e.what());
    }
}

void Tfrm_FQBAMgr::Print() {
    if (!rows_ || rows_->GetCount() == 0)
        return;
    if (!record_) {
        TraceError(kInstalmentPrintMissingText);
        return;
    }
    Ref<IUIService> ui = GetUIService();
    if (rowsMgr_->PrintItems(kind_, record_.get(), rows_.get(), 1, ui->GetProgressView().get()) == 0)
        ui->ShowInfo(kPrintFileMadePrefix + rowsMgr_->GetPrintFile());
    else
        ui->ShowInfo(rowsMgr_->GetErrorInfo()->GetErrorMsg());
}

void Tfrm_FQBAMgr::ReportAbnormalPayees() {
    std::string lines;
    for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
        Ref<INsrItem> payee = rows_->GetFQBAItem(i)->GetNsrItem();
        if (payee && payee->IsAbnormal())
            lines += "纳税人[" + payee->GetXM() + "] 证照号码[" + payee->GetZZHM() + "]状态不能为非正常 \r\n";
    }
    if (lines.empty())
        return;
    const std::string rule = "===================================================\r\n";
    GetUIService()->GetFileHelper()->ShowText(
        rule + " 分期备案附表详细信息\r\n" + rule + " 以下纳税人数据有误：\r\n" + rule + lines, "结果",
        "关闭");
}

}  // namespace kwo::ui
