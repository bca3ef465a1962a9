#include "filings/FQBADeclare.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "declaring/DeclaringTexts.h"
#include "filings/FQBAMgr.h"
#include "filings/FilingAccess.h"
#include "filings/FilingEvents.h"
#include "filings/FilingTicks.h"
#include "filings/FilingWidgets.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/KWOCheckBox.h"

namespace kwo::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string FilingTime(IKWO_YHBA_FQBADeclareInfo* info) {
    return info->GetBASJ().IsEmptyDate() ? std::string()
                                         : PropValueToText(PropKind::DateTime, info->GetBASJ());
}

}  // namespace

Tfrm_FQBADeclare::Tfrm_FQBADeclare(QWidget* parent)
    : TFilingListScreen(parent, "frm_FQBADeclare", QStringLiteral("分期备案申报"), 1019, 531) {
    manager_ = FilingHeld(GetKWO_YHBA_FQBADeclareInfoMgr(), kInstalmentDeclareManagerUnavailableText);
    records_ = manager_->NewDeclareInfos();

    QWidget* pnlMain = nullptr;
    QVBoxLayout* main = FilingMainPanel(this, 0, pnlMain);
    pnlMain_ = pnlMain;

    lblSDYF_ = FilingHeading(pnlMain, main, "Label1", QStringLiteral("分期备案情况申报表"));
    QWidget* pnlUintInfo = lblSDYF_->parentWidget();

    QHBoxLayout* buttons = FilingButtonBar(pnlMain, main);
    QWidget* pnlOperater = buttons->parentWidget();
    std::tie(btnAdd_, btnModify_, btnDel_, btnView_, btnFSSB_, btnHQFK_) =
        FilingTools(pnlOperater, buttons, FilingTool::Add, FilingTool::Modify, FilingTool::Delete,
                    FilingTool::View, FilingTool::Send, FilingTool::Fetch);
    buttons->addStretch();

    vstData_ = FilingGrid(
        pnlMain,
        {QString(), QStringLiteral("序号"), QStringLiteral("分期备案类别"), QStringLiteral("备案号"),
         QStringLiteral("备案时间"), QStringLiteral("备案人数"), QStringLiteral("申报状态")},
        {30, 100, 229, 150, 170, 80, 200}, 2);
    main->addWidget(vstData_, 1);
    ticks_ = TFilingTicks::WithSelectAll(vstData_, chkAll_);

    lblPageRecCount_ = FilingRecordCount(pnlMain, main);
    QWidget* pnlPageArea = lblPageRecCount_->parentWidget();
    pnlPageArea->setFixedHeight(36);
    listPanels_ = {pnlUintInfo, pnlOperater, vstData_, pnlPageArea};

    connect(btnAdd_, &TKWOSpeedButton::OnClick, this, [this] { ChangeForm(fqbaAdd, -1); });
    // Opens the first ticked filing in the mode; without one says `none`.
    auto openTicked = [this](int mode, const char* none) {
        return [this, mode, none] {
            const std::vector<int> ticked = ticks_->TickedRows();
            if (ticked.empty())
                GetUIService()->ShowInfo(none);
            else
                ChangeForm(mode, ticked.front());
        };
    };
    connect(btnModify_, &TKWOSpeedButton::OnClick, this, openTicked(fqbaModify, kChooseRowsToModifyText));
    connect(btnView_, &TKWOSpeedButton::OnClick, this, openTicked(fqbaView, kChooseRowsToViewText));
    connect(vstData_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            ChangeForm(fqbaOpen, vstData_->indexOfTopLevelItem(item));
    });
    connect(btnDel_, &TKWOSpeedButton::OnClick, this, [this] { DeleteData(); });
    connect(btnFSSB_, &TKWOSpeedButton::OnClick, this, [this] { SendOrFetch(true); });
    connect(btnHQFK_, &TKWOSpeedButton::OnClick, this, [this] { SendOrFetch(false); });
    connect(ticks_, &TFilingTicks::TicksChanged, this, [this] { UpdateModify(); });

    Reload();
}

Tfrm_FQBADeclare::~Tfrm_FQBADeclare() {
    records_ = nullptr;
    if (manager_)
        manager_->Release();
}

void Tfrm_FQBADeclare::ChangeForm(int mode, int row) {
    TraceScope trace("Tfrm_FQBAMain.ChangeForm");
    try {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        Ref<IKWO_YHBA_FQBADeclareInfo> info = RecordAt(row);
        if (mode != fqbaAdd && !info)
            return;
        std::string params = funcs->SetParamValue({}, "Handle", std::to_string(ViewHandle(this)));
        params = funcs->SetParamValue(params, "OWNEREDITTYPE", std::to_string(mode));
        params = funcs->SetParamValue(params, "UNIQUEDECLAREID",
                                      info && mode != fqbaAdd ? info->GetUniqueDeclareID() : "");
        params = funcs->SetParamValue(
            params, "DATASCAN",
            mode == fqbaView || (info && mode != fqbaAdd && info->GetSBZT() != 0) ? "1" : "0");
        auto* detail = new Tfrm_FQBAMgr(pnlMain_);
        detail->SetParams(params);
        PutUpDetail(detail, pnlMain_, listPanels_);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_FQBAMain.ChangeForm]") + e.what());
    }
}

void Tfrm_FQBADeclare::CloseDetail() {
    if (!TakeDownDetail())
        return;
    Reload();
}

void Tfrm_FQBADeclare::showEvent(QShowEvent* e) {
    TFilingListScreen::showEvent(e);
    FilingCloseOnlineHelps();
    RefreshHead();
}

void Tfrm_FQBADeclare::Reload() {
    if (manager_->LoadDeclareInfos(GetSystemBusinessInfo()->GetSDYF(), records_.get(), nullptr) != 0)
        TraceError("Tfrm_FQBAMain.Reload：" + manager_->GetErrorInfo()->GetErrorMsg());
    FillGrid();
    RefreshHead();
}

void Tfrm_FQBADeclare::FillGrid() {
    ticks_->Refill(records_->GetCount(), [this](int i, QTreeWidgetItem* item) {
        Ref<IKWO_YHBA_FQBADeclareInfo> r = records_->GetDeclareInfo(i);
        item->setText(1, QString::number(i + 1));
        item->setText(2, Q(r->GetFQBALBMC()));
        item->setText(3, Q(r->GetBABH()));
        item->setText(4, Q(FilingTime(r.get())));
        item->setText(5, QString::number(r->GetBARS()));
        item->setText(6, StatusText(r->GetSBZT(), r->GetFKZT()));
    });
}

void Tfrm_FQBADeclare::RefreshHead() {
    lblSDYF_->setText(FilingMonthText(GetSystemBusinessInfo()->GetSDYF()));
    for (TKWOSpeedButton* b : {btnModify_, btnDel_, btnFSSB_, btnHQFK_, btnView_})
        b->setEnabled(ticks_->RowCount() > 0);
    lblPageRecCount_->setText(QStringLiteral("共%1条记录").arg(ticks_->RowCount()));
}

QString Tfrm_FQBADeclare::StatusText(int sbzt, int fkzt) {
    if (sbzt == 0 && fkzt == 0)
        return QStringLiteral("未申报");
    if (sbzt == 0 && fkzt == 4)
        return QStringLiteral("申报失败");
    if (sbzt == 2 && fkzt == 3)
        return QStringLiteral("申报成功");
    if (sbzt == 2 && fkzt == 5)
        return QString::fromUtf8(kDeclarationInProcessText);
    return {};
}

Ref<IKWO_YHBA_FQBADeclareInfo> Tfrm_FQBADeclare::RecordAt(int row) const {
    return row >= 0 && row < ticks_->RowCount() ? records_->GetDeclareInfo(row)
                                                : Ref<IKWO_YHBA_FQBADeclareInfo>();
}

void Tfrm_FQBADeclare::UpdateModify() {
    // A declared filing is not modified, only viewed.
    const std::vector<int> ticked = ticks_->TickedRows();
    btnModify_->setEnabled(ticked.empty() ? ticks_->RowCount() > 0
                                          : RecordAt(ticked.front())->GetSBZT() == 0);
}

void Tfrm_FQBADeclare::DeleteData() {
    const bool deleted = DeleteTicked(
        ticks_->TickedRows(),
        [this](int row) {
            Ref<IKWO_YHBA_FQBADeclareInfo> r = RecordAt(row);
            return r->GetSBZT() == 0 ? std::string()
                                     : "备案时间：" + FilingTime(r.get()) + kDeclaredUndeletableSuffix;
        },
        [this](const std::vector<int>& rows, std::string& error) {
            Ref<IKWO_YHBA_FQBADeclareInfos> list = manager_->NewDeclareInfos();
            for (int row : rows)
                list->Add(RecordAt(row).get());
            if (manager_->SaveDeclareInfos(list.get(), "SAVETYPE=DELETE;", nullptr) == 0)
                return true;
            error = manager_->GetErrorInfo()->GetErrorMsg();
            return false;
        },
        "删除结果", true, "Tfrm_FQBAMain.DeleteData");
    if (deleted)
        Reload();
}

Ref<IKWO_YHBA_FQBADeclareInfos> Tfrm_FQBADeclare::TickedList() const {
    Ref<IKWO_YHBA_FQBADeclareInfos> list = manager_->NewDeclareInfos();
    for (int row : ticks_->TickedRows())
        list->Add(RecordAt(row).get());
    return list;
}

std::string Tfrm_FQBADeclare::PreSendCheck(IKWO_YHBA_FQBADeclareInfo* info) {
    IKWO_YHBA_FQBAManager* rows = GetKWO_YHBA_FQBAManager();
    if (!rows)
        return kInstalmentDeclareManagerUnavailableText;
    Ref<IKWO_YHBA_FQBAItems> items = rows->NewItems();
    Ref<IKWO_YHBA_FQBAQuery> q =
        rows->NewQuery(info->GetUniqueDeclareID(), info->GetSDYF(), info->GetFQBALB());
    if (rows->LoadItems(q.get(), items.get(), nullptr) != 0)
        return rows->GetErrorInfo()->GetErrorMsg();
    std::string lines;
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<INsrItem> payee = items->GetFQBAItem(i)->GetNsrItem();
        if (!payee || !payee->IsAbnormal())
            continue;
        const std::string kind = FilingDocumentKind(payee.get());
        // One line per payee, joined by LF CR.
        lines += (lines.empty() ? "" : "\n\r") + std::string("姓名[") + payee->GetXM() + "]证照类型[" + kind +
                 "]证照号码[" + payee->GetZZHM() + "]，人员状态为[非正常]，请修改。";
    }
    if (!lines.empty())
        return lines;
    if (info->GetSBZT() != 0)
        return "备案时间：" + FilingTime(info) + " 为已申报数据，不可再次申报。";
    return {};
}

void Tfrm_FQBADeclare::SendOrFetch(bool send) {
    const std::vector<int> ticked = ticks_->TickedRows();
    Ref<IUIService> ui = GetUIService();
    if (ticked.empty()) {
        ui->ShowInfo(kChooseRowsToDeclareText);
        return;
    }
    for (int row : ticked) {
        Ref<IKWO_YHBA_FQBADeclareInfo> r = RecordAt(row);
        const std::string refusal = send ? PreSendCheck(r.get())
                                    : r->GetSBZT() == 0 && r->GetFKZT() == 0
                                        ? "报表状态为[未申报]的报表不允许获取反馈"
                                        : std::string();
        if (!refusal.empty()) {
            ui->ShowInfo(refusal);
            ticks_->Clear();
            return;
        }
    }
    Ref<IKWO_YHBA_FQBADeclareInfos> list = TickedList();
    ToBureau(manager_, list.get(), send, "Tfrm_FQBAMain.", "反馈结果");
    Reload();
}

}  // namespace kwo::ui
