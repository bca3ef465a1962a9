#include "filings/DYBADeclare.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "declaring/DeclaringTexts.h"
#include "filings/DYBADetailView.h"
#include "filings/FilingAccess.h"
#include "filings/FilingEvents.h"
#include "filings/FilingSearch.h"
#include "filings/FilingTicks.h"
#include "filings/FilingWidgets.h"
#include "filings/filingservice/DYBAManager.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

constexpr int kOperateColumn = 8;
const char* const kNoKind = "－请选择－";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string TimeText(const DateTime& t) {
    return t.IsEmptyDate() ? std::string() : PropValueToText(PropKind::DateTime, t);
}

bool Successful(IKWO_YHBA_DYBADeclareItem* r) {
    return r->GetSBZT() == dybaSent && r->GetSBJG() == dybaAccepted;
}
bool FeedbackViewable(IKWO_YHBA_DYBADeclareItem* r) {
    const int j = r->GetSBJG();
    return r->GetSBZT() == dybaSent && (j == dybaNoResult || j == dybaRefused || j == dybaProcessing);
}
// A filing the bureau refused may be corrected and sent again, as one never sent.
bool Sendable(IKWO_YHBA_DYBADeclareItem* r) {
    return r->GetSBZT() < dybaSent || r->GetSBJG() == dybaRefused;
}
bool DueForFeedback(IKWO_YHBA_DYBADeclareItem* r) {
    const int j = r->GetSBJG();
    return r->GetSBZT() == dybaSent &&
           (j == dybaNoResult || j == 1 || j == dybaAccepted || j == dybaProcessing);
}

std::string KindName(const std::string& balb) {
    try {
        return GetDYBASBLBCodeDict()->GetNameByCode(balb);
    } catch (const std::exception&) {
        return balb;
    }
}

}  // namespace

Tfrm_DYBADeclareViewMgr::Tfrm_DYBADeclareViewMgr(QWidget* parent)
    : TFilingListScreen(parent, "frm_DYBADeclareViewMgr", QStringLiteral("递延备案申报"), 947, 531) {
    manager_ = FilingHeld(GetKWO_YHBA_DYBAManager(), kDeferredFilingManagerUnavailableText);
    records_ = manager_->NewDeclareItems();

    QWidget* pnlMain = nullptr;
    QVBoxLayout* main = FilingMainPanel(this, 12, pnlMain);
    pnlMain_ = pnlMain;

    pnlHead_ = new QWidget(pnlMain);
    pnlHead_->setObjectName(QStringLiteral("pnlHead"));
    auto* head = new QVBoxLayout(pnlHead_);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    main->addWidget(pnlHead_);

    lblSDYF_ = FilingHeading(pnlHead_, head, "lblBBInfo", QStringLiteral("递延备案申报表"));

    QHBoxLayout* buttons = FilingButtonBar(pnlHead_, head);
    QWidget* bar = buttons->parentWidget();
    std::tie(btnAdd_, btnModify_, btnDel_, btnFSSB_, btnHQFK_) =
        FilingTools(bar, buttons, FilingTool::Add, FilingTool::Modify, FilingTool::Delete, FilingTool::Send,
                    FilingTool::Fetch);
    lbltime_ = new QLabel(bar);
    lbltime_->setObjectName(QStringLiteral("lbltime"));
    lbltime_->setStyleSheet(QStringLiteral("color: #E04A3A;"));
    buttons->addWidget(lbltime_);
    buttons->addStretch();
    btnFind_ = FilingToolButton(bar, buttons, FilingTool::Find);

    // The search conditions, folded away until asked for.
    search_ = new TFilingSearchPanel(pnlHead_, true);
    TKWOSpeedButton* btnSearch = search_->btnSearch;
    TKWOSpeedButton* btnClear = search_->btnClear;
    head->addWidget(search_);

    vstData_ = FilingGrid(pnlMain,
                          {QString(), QStringLiteral("序号"), QStringLiteral("备案编号"),
                           QStringLiteral("备案类别"), QStringLiteral("备案人数"), QStringLiteral("备案时间"),
                           QStringLiteral("申报时间"), QStringLiteral("申报状态"), QStringLiteral("操作")},
                          {30, 50, 200, 200, 80, 150, 150, 80, 120}, 2);
    vstData_->header()->setDefaultAlignment(Qt::AlignCenter);
    main->addWidget(vstData_, 1);
    ticks_ = TFilingTicks::WithSelectAll(vstData_, chkAll_);

    tmr1_ = new QTimer(this);
    tmr1_->setObjectName(QStringLiteral("tmr1"));
    tmr1_->setInterval(1000);

    connect(ticks_, &TFilingTicks::TicksChanged, this, [this] { UpdateModify(); });
    connect(tmr1_, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(btnFind_, &TKWOSpeedButton::OnClick, this, [this] { search_->Toggle(btnFind_); });
    connect(btnSearch, &TKWOSpeedButton::OnClick, this, [this] { LoadData(); });
    connect(btnClear, &TKWOSpeedButton::OnClick, this, [this] { ResetFilters(true); });
    connect(btnAdd_, &TKWOSpeedButton::OnClick, this, [this] { ChangeForm(0, nullptr); });
    connect(btnModify_, &TKWOSpeedButton::OnClick, this, [this] { OpenTicked(); });
    connect(btnDel_, &TKWOSpeedButton::OnClick, this, [this] { DeleteData(); });
    connect(btnFSSB_, &TKWOSpeedButton::OnClick, this, [this] { SendOrFetch(true); });
    connect(btnHQFK_, &TKWOSpeedButton::OnClick, this, [this] { SendOrFetch(false); });
    connect(vstData_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (Ref<IKWO_YHBA_DYBADeclareItem> r = RecordAt(vstData_->indexOfTopLevelItem(item)))
            ChangeForm(Sendable(r.get()) ? 1 : 4, r.get());
    });
    connect(vstData_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == kOperateColumn)
            ShowFeedback(vstData_->indexOfTopLevelItem(item));
    });

    ResetFilters(false);
}

Tfrm_DYBADeclareViewMgr::~Tfrm_DYBADeclareViewMgr() {
    records_ = nullptr;
    if (manager_)
        manager_->Release();
}

void Tfrm_DYBADeclareViewMgr::showEvent(QShowEvent* e) {
    TFilingListScreen::showEvent(e);
    FilingCloseOnlineHelps();
    UpdateOperations();
    LoadData();
}

void Tfrm_DYBADeclareViewMgr::ResetFilters(bool asButton) {
    if (!asButton)
        lblSDYF_->setText(FilingMonthText(GetSystemBusinessInfo()->GetSDYF()));
    // The filing time of the calendar month, not of the income month.
    const QDate today = QDate::currentDate();
    search_->dtSBSJQ->SetDate(QDate(today.year(), today.month(), 1));
    search_->dtSBSJZ->SetDate(QDate(today.year(), today.month(), today.daysInMonth()));
    search_->edtBABH->clear();
    search_->cbxBALB->clear();
    search_->cbxBALB->addItem(QString::fromUtf8(kNoKind));
    search_->cbxBALB->addItems(FilingNames(GetDYBASBLBCodeDict()->GetNameList()));
    search_->cbxBALB->setCurrentIndex(0);
}

void Tfrm_DYBADeclareViewMgr::LoadData() {
    TraceScope trace("Tfrm_DYBADeclareViewMgr.LoadData");
    const std::optional<QDate> from = search_->dtSBSJQ->Date(), to = search_->dtSBSJZ->Date();
    if (from && to && *to < *from) {
        GetUIService()->ShowInfo("终止备案时间不应该大于起始备案时间！");
        return;
    }
    Ref<IProgressView> progress = GetUIService()->GetProgressView();
    try {
        if (progress) {
            progress->SetCaption("进度");
            progress->SetMax(100);
            progress->SetText("正在读取数据,请等待...");
            progress->Show();
        }
        Ref<IKWO_YHBA_DYBAQuery> query = manager_->NewQuery();
        const QString kind = search_->cbxBALB->currentText().trimmed();
        if (!kind.isEmpty() && kind != QString::fromUtf8(kNoKind))
            query->SetBALB(GetDYBASBLBCodeDict()->GetCodeByName(kind.toStdString()));
        if (const QString babh = search_->edtBABH->text().trimmed(); !babh.isEmpty())
            query->SetBABH(babh.toStdString());
        Ref<IKWO_YHBA_DYBADeclareItems> loaded = manager_->NewDeclareItems();
        if (manager_->LoadDeclareItems(loaded.get(), query.get(), progress.get()) != 0) {
            if (progress)
                progress->Finish();
            GetUIService()->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        // The filing time's day within the range; a filing never stored with a time is outside any.
        const std::string lo =
            from ? from->toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string();
        const std::string hi =
            to ? to->toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string("99999999");
        records_->Clear();
        for (int i = 0; i < loaded->GetCount(); ++i) {
            Ref<IKWO_YHBA_DYBADeclareItem> r = loaded->GetDeclareItem(i);
            const std::string day =
                r->GetBASJ().IsEmptyDate() ? std::string("00000000") : r->GetBASJ().Format("yyyyMMdd");
            if (day >= lo && day <= hi)
                records_->Add(r.get());
        }
        FillGrid();
        UpdateOperations();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_DYBADeclareViewMgr.LoadData]") + e.what());
    }
    if (progress)
        progress->Finish();
}

void Tfrm_DYBADeclareViewMgr::FillGrid() {
    const int count = records_->GetCount();
    ticks_->Refill(
        count,
        [this, count](int i, QTreeWidgetItem* item) {
            Ref<IKWO_YHBA_DYBADeclareItem> r = records_->GetDeclareItem(i);
            // A list of one filing starts ticked, so that it is sent without a click.
            if (count == 1)
                ticks_->Tick(item);
            item->setText(1, QString::number(i + 1));
            item->setText(2, Q(r->GetBABH()));
            item->setText(3, Q(KindName(r->GetBALB())));
            // Persons sort as numbers: 2 before 10.
            item->setData(4, Qt::DisplayRole, r->GetBARS());
            item->setText(5, Q(TimeText(r->GetBASJ())));
            item->setText(6, Q(TimeText(r->GetSBSJ())));
            item->setText(7, StatusText(r.get()));
            if (!Successful(r.get()) && FeedbackViewable(r.get())) {
                item->setText(kOperateColumn, QStringLiteral("查看反馈"));
                item->setForeground(kOperateColumn, QColor(0x2D, 0x8C, 0xF0));
                item->setToolTip(kOperateColumn, QStringLiteral("查看申报反馈信息"));
            }
            for (int c = 1; c <= kOperateColumn; ++c)
                item->setTextAlignment(c, Qt::AlignCenter);
        },
        count == 1);
}

QString Tfrm_DYBADeclareViewMgr::StatusText(IKWO_YHBA_DYBADeclareItem* r) {
    if (r->GetSBZT() != dybaSent)
        return QStringLiteral("未申报");
    switch (r->GetSBJG()) {
        case dybaRefused:
            return QStringLiteral("申报失败");
        case dybaAccepted:
            return QStringLiteral("申报成功");
        default:
            return QString::fromUtf8(kDeclarationInProcessText);
    }
}

void Tfrm_DYBADeclareViewMgr::UpdateOperations() {
    const bool rows = ticks_->RowCount() > 0;
    for (TKWOSpeedButton* b : {btnModify_, btnDel_, btnFSSB_, btnHQFK_})
        b->setEnabled(rows);
    // The cool-down since the user's last send; none when that lies in the future.
    const DateTime last = GetUserConfig()->GetLastSBTime();
    const double seconds = std::round(static_cast<double>(DateTime::Now().Millis() - last.Millis()) / 1000.0);
    const int elapsed = seconds < 0 ? INT_MAX : static_cast<int>(std::min<double>(seconds, INT_MAX));
    const int interval = GetSysConfig()->GetFkInterval();
    remaining_ = elapsed == INT_MAX ? 0 : interval - elapsed;
    if (remaining_ > 0) {
        btnFSSB_->setEnabled(false);
        btnHQFK_->setEnabled(false);
        lbltime_->setText(QString::number(remaining_));
        tmr1_->start();
    } else {
        remaining_ = 0;
    }
}

void Tfrm_DYBADeclareViewMgr::TimerTick() {
    --remaining_;
    btnFSSB_->setEnabled(false);
    btnHQFK_->setEnabled(false);
    if (remaining_ < 0) {
        lbltime_->clear();
        const bool rows = ticks_->RowCount() > 0;
        btnFSSB_->setEnabled(rows);
        btnHQFK_->setEnabled(rows);
        remaining_ = 0;
        tmr1_->stop();
    } else {
        lbltime_->setText(QString::number(remaining_));
    }
}

void Tfrm_DYBADeclareViewMgr::UpdateModify() {
    // A sent filing is opened to be viewed, not changed.
    const std::vector<int> ticked = ticks_->TickedRows();
    const bool enable = ticked.empty() ? ticks_->RowCount() > 0 : Sendable(RecordAt(ticked.front()).get());
    btnModify_->setEnabled(enable);
    btnDel_->setEnabled(enable);
}

Ref<IKWO_YHBA_DYBADeclareItem> Tfrm_DYBADeclareViewMgr::RecordAt(int row) const {
    return row >= 0 && row < ticks_->RowCount() ? records_->GetDeclareItem(row)
                                                : Ref<IKWO_YHBA_DYBADeclareItem>();
}

void Tfrm_DYBADeclareViewMgr::OpenTicked() {
    const std::vector<int> ticked = ticks_->TickedRows();
    if (ticked.empty()) {
        GetUIService()->ShowInfo(kChooseRowsToModifyText);
        return;
    }
    Ref<IKWO_YHBA_DYBADeclareItem> r = RecordAt(ticked.front());
    ChangeForm(Sendable(r.get()) ? 1 : 4, r.get());
}

void Tfrm_DYBADeclareViewMgr::ChangeForm(int mode, IKWO_YHBA_DYBADeclareItem* record) {
    TraceScope trace("Tfrm_DYBADeclareViewMgr.ChangeForm");
    try {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        std::string params = funcs->SetParamValue({}, "Handle", std::to_string(ViewHandle(this)));
        if (record)
            params = funcs->SetParamValue(params, "UNIQUEDECLAREID", record->GetDeclareID());
        params = funcs->SetParamValue(params, "DATASCAN", mode == 0 ? "0" : mode == 1 ? "1" : "2");
        QWidget* detail = NewDYBADetailView(pnlMain_, params);
        if (!detail)
            return;
        PutUpDetail(detail, pnlMain_, {pnlHead_, vstData_});
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_DYBADeclareViewMgr.ChangeForm]") + e.what());
    }
}

void Tfrm_DYBADeclareViewMgr::CloseDetail() {
    if (!TakeDownDetail())
        return;
    UpdateOperations();
    LoadData();
}

void Tfrm_DYBADeclareViewMgr::DeleteData() {
    const bool deleted = DeleteTicked(
        ticks_->TickedRows(),
        [this](int row) {
            Ref<IKWO_YHBA_DYBADeclareItem> r = RecordAt(row);
            return Sendable(r.get()) ? std::string()
                                     : "备案时间：" + TimeText(r->GetBASJ()) + kDeclaredUndeletableSuffix;
        },
        [this](const std::vector<int>& rows, std::string& error) {
            Ref<IKWO_YHBA_DYBADeclareItems> list = manager_->NewDeclareItems();
            for (int row : rows)
                list->Add(RecordAt(row).get());
            if (manager_->SaveDeclareItems(list.get(), "SAVETYPE=DELETE;",
                                           GetUIService()->GetProgressView().get()) == 0)
                return true;
            error = manager_->GetErrorInfo()->GetErrorMsg();
            return false;
        },
        "结果", false, "Tfrm_DYBADeclareViewMgr.btn_DelClick");
    if (deleted)
        LoadData();
}

void Tfrm_DYBADeclareViewMgr::SendOrFetch(bool send) {
    const std::vector<int> ticked = ticks_->TickedRows();
    Ref<IUIService> ui = GetUIService();
    if (ticked.empty()) {
        ui->ShowInfo(kChooseRowsToDeclareText);
        return;
    }
    Ref<IKWO_YHBA_DYBADeclareItems> list = manager_->NewDeclareItems();
    for (int row : ticked)
        if (Ref<IKWO_YHBA_DYBADeclareItem> r = RecordAt(row);
            send ? Sendable(r.get()) : DueForFeedback(r.get()))
            list->Add(r.get());
    if (list->GetCount() == 0) {
        ui->ShowInfo(send ? "您所选数据都已申报，无需重复申报。" : "您的报表还没有申报，无需反馈。");
        ticks_->Clear();
        return;
    }
    const int result = ToBureau(manager_, list.get(), send, "Tfrm_DYBADeclareViewMgr.", "获取反馈");
    if (result == 0) {
        GetUserConfig()->SetLastSBTime(DateTime::Now());
        remaining_ = GetSysConfig()->GetFkInterval();
        if (remaining_ > 0)
            tmr1_->start();
    }
    LoadData();
    if (remaining_ > 0) {
        btnFSSB_->setEnabled(false);
        btnHQFK_->setEnabled(false);
    }
}

void Tfrm_DYBADeclareViewMgr::ShowFeedback(int row) {
    Ref<IKWO_YHBA_DYBADeclareItem> r = RecordAt(row);
    if (!r || Successful(r.get()) || !FeedbackViewable(r.get()))
        return;
    if (r->GetSBJG() == dybaNoResult || r->GetSBJG() == dybaProcessing)
        r->SetFKXX(kDeclarationInProcessText);
    std::string text = "“获取反馈”操作完成。\r\n【" + KindName(r->GetBALB()) + "】\r\n" +
                       std::string(66, '-') + "\r\n申报反馈信息如下：\r\n所得月份：" +
                       FilingMonthText(r->GetSDYF()).toStdString() + "\r\n";
    if (!r->GetFKXX().empty())
        text += kDeclarationFeedbackPrefix + r->GetFKXX() + "\r\n";
    text += std::string(66, '*') + "\r\n";
    GetUIService()->GetFileHelper()->ShowText(text, "反馈结果", "关闭");
}

}  // namespace kwo::ui
