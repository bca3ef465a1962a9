#include "payment/settlescreens/FrmPayTaxR7SKJNMain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <set>

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "payment/PaymentTexts.h"
#include "payment/settlescreens/PayTaxDialogs.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/RangeFields.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

namespace {

constexpr const char* kChoose = "－请选择－";

}  // namespace

Tfrm_PayTaxR7SKJNMain::Tfrm_PayTaxR7SKJNMain(QWidget* parent) : TSettleScreen(parent, 300) {
    condition_ = pay_->NewPCQueryCondition();
    all_ = pay_->NewPCItems();
    ticked_ = pay_->NewPCItems();
    agreements_ = pay_->NewXYItems();

    QHBoxLayout* top = Heading();
    AddTitle(QStringLiteral("税款缴纳"), lblBBInfo, lblSDYF);
    cbxSdyfQ = new QComboBox(this);
    cbxSdyfQ->setObjectName("cbxSdyfQ");
    cbxSdyfZ = new QComboBox(this);
    cbxSdyfZ->setObjectName("cbxSdyfZ");
    for (QComboBox* box : {cbxSdyfQ, cbxSdyfZ})
        box->setMinimumWidth(120);
    btnSearch = NamedButton(this, "btnSearch", "查 询");
    btnHistory = NamedButton(this, "btnHistory", kPaymentsAwaitingFeedbackCaption);
    btnHistory->setVisible(false);
    top->addWidget(btnHistory);
    AddRangeFields(top, this, QStringLiteral("所得月份："), cbxSdyfQ, cbxSdyfZ);
    top->addWidget(btnSearch);
    QWidget* pnlVST = PlaceGridPanel();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("已选应缴税额："), this));
    lblYBTSE = new QLabel(QStringLiteral("0.00"), this);
    lblYBTSE->setObjectName("lblYBTSE");
    lblYBTSE->setStyleSheet("color: #e0541b; font-weight: bold;");
    // Room for the largest amount in the bold face the style gives it, so no total is ever cut.
    lblYBTSE->ensurePolished();
    lblYBTSE->setMinimumWidth(lblYBTSE->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999.99")) +
                              lblYBTSE->contentsMargins().left() + lblYBTSE->contentsMargins().right() + 4);
    bottom->addWidget(lblYBTSE);
    bottom->addWidget(new QLabel(QStringLiteral("元"), this));
    bottom->addStretch();
    btnFeedBack = NamedButton(this, "btnFeedBack", "缴款反馈");
    btnExport = NamedButton(this, "btnExport", "导出 ▼");
    btnTaxPay = NamedButton(this, "btnTaxPay", "立即缴款");
    auto* pmExport = new QMenu(btnExport);
    pmExport->setObjectName("pmExport");
    pmExport->addAction(QStringLiteral("导出所选"), this, [this] { Export(false); })
        ->setObjectName("mnimiExportCurPage");
    pmExport->addAction(QStringLiteral("导出全部"), this, [this] { Export(true); })
        ->setObjectName("mnimiExportAll");
    btnExport->setMenu(pmExport);
    bottom->addWidget(btnFeedBack);
    bottom->addWidget(btnExport);
    bottom->addWidget(btnTaxPay);
    Column()->addLayout(bottom);

    grid_ = NewTickGrid(pnlVST);
    TVSTEvents& ev = grid_->Events();
    ev.OnInitNode = [](IInterface* owner, Ref<IInterface>& row, bool& hasChildren, int index, int) {
        if (!owner) {
            Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(row.get());
            hasChildren = b && b->GetZSPMItems()->GetCount() > 0;
            return;
        }
        Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(owner);
        row = b ? b->GetZSPMItems()->GetItem(index) : nullptr;
        hasChildren = false;
    };
    ev.OnInitChildren = [](IInterface*, IInterface* row, int& count) {
        Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(row);
        count = b ? b->GetZSPMItems()->GetCount() : 0;
    };
    ev.OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int level) {
        text.clear();
        const std::string prop = grid_->Columns()[column].PropName.toStdString();
        if (level == 0) {
            // A batch row fills only its own columns, its levy details the rest.
            static const std::set<std::string> batchColumns = {"SDYF", "BBLB", "YBTSE", "JKQX"};
            Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(row);
            if (b && batchColumns.count(prop))
                text = BatchText(b.get(), prop);
        } else if (Ref<ITaxPayR7ZSPMItem> d = Query<ITaxPayR7ZSPMItem>(row)) {
            text = DetailText(d.get(), prop);
        }
    };
    ev.OnChecked = [this] { Ticked(); };
    ev.OnClick = [this](IInterface*, int) { ShowTickedSum(); };
    CountAndSum(grid_, [this] { return Ref<IItems>(all_.get()); });

    connect(btnSearch, &QPushButton::clicked, this, [this] {
        Condition();
        bool canPay = false;
        pay_->AutoFeedBack(condition_.get(), canPay, ScreenProgress().get());
        ShowFound();
        if (canPay)
            FetchPayable();
    });
    connect(btnTaxPay, &QPushButton::clicked, this, &Tfrm_PayTaxR7SKJNMain::Pay);
    connect(btnFeedBack, &QPushButton::clicked, this, [this] {
        Condition();
        pay_->FeedBack_YB(condition_.get(), nullptr, ScreenProgress().get());
        ShowResultInfo("反馈结果", pay_->GetErrorInfo().get(), "关闭");
    });
    connect(tmrInit, &QTimer::timeout, this, &Tfrm_PayTaxR7SKJNMain::FirstLoad);
    tmrInit->start();
}

void Tfrm_PayTaxR7SKJNMain::showEvent(QShowEvent* e) {
    TSettleScreen::showEvent(e);
    std::string text;
    if (Ref<IStageBridge> bridge = GetStageBridge())
        bridge->CloseOnlineHelps(text);
}

void Tfrm_PayTaxR7SKJNMain::FirstLoad() {
    const std::string month = GetSystemBusinessInfo()->GetSDYF();
    lblSDYF->setText(MonthText(month));
    AddColumns(grid_,
               {{"", "", 25},
                {"所得月份", "SDYF", 120, 0, TSummaryKind::Count},  // the row's open button takes its share
                {"申报表", "BBLB", 150},
                {"征收品目", "ZSPM", 200},
                {"税率", "SL", 70, 1},
                {kTaxPeriodFromColumn, "SKSSQ_Q", 100},
                {kTaxPeriodToColumn, "SKSSQ_Z", 100},
                {kTaxStillDueCaption, "YBTSE", 150, 1, TSummaryKind::Sum},
                {"缴款期限", "JKQX", 120}});
    grid_->BuildGrid();
    btnHistory->setVisible(pay_->CanFeedBack());
    for (QComboBox* box : {cbxSdyfQ, cbxSdyfZ}) {
        box->clear();
        box->addItem(QString::fromUtf8(kChoose), QString());
        box->addItem(MonthText(month), QString::fromStdString(month));
        box->setCurrentIndex(1);
    }
    QApplication::processEvents();
    Condition();
    bool canPay = false;
    const int result = pay_->AutoFeedBack(condition_.get(), canPay, ScreenProgress().get());
    ShowFound();
    loaded_ = true;
    if (result != 0 || !LoadAgreements()) {
        close();
        return;
    }
    if (canPay)
        FetchPayable();
}

// What the look for declarations to pay found. When there is something to pay the service leaves no
// message, and an empty box would only stand between the clerk and the amounts payable.
void Tfrm_PayTaxR7SKJNMain::ShowFound() {
    const std::string message = pay_->GetErrorInfo()->GetErrorMsg();
    if (!message.empty())
        ShowInfo(message);
}

void Tfrm_PayTaxR7SKJNMain::Condition() {
    condition_->Reset();
    // The months are the lists' values, "yyyyMM", whatever their texts look like.
    condition_->SetSDYF_Q(cbxSdyfQ->currentData().toString().toStdString());
    condition_->SetSDYF_Z(cbxSdyfZ->currentData().toString().toStdString());
}

bool Tfrm_PayTaxR7SKJNMain::MonthsChosen() {
    const QString q = cbxSdyfQ->currentData().toString(), z = cbxSdyfZ->currentData().toString();
    if (q.isEmpty() && z.isEmpty())
        return true;
    if (q.isEmpty() || z.isEmpty()) {
        ShowInfo("所得月份选择不正确，请重新选择。");
        return false;
    }
    if (q > z) {
        ShowInfo("起始所得月份不能大于截止所得月份，请重新输入。");
        return false;
    }
    return true;
}

bool Tfrm_PayTaxR7SKJNMain::LoadAgreements() {
    Ref<ITaxPayR7XYItems> downloaded = pay_->NewXYItems();
    if (pay_->DownLoadXY(downloaded, ScreenProgress().get()) != 0) {
        ShowInfo(pay_->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    agreements_->Clear();
    for (int i = 0; i < downloaded->GetCount(); ++i)
        if (downloaded->GetXYItem(i)->GetSFYX())
            agreements_->Add(downloaded->GetItem(i).get());
    if (agreements_->GetCount() == 0) {
        ShowInfo("在R7核心征管中未找到您单位有效的扣款三方协议信息，暂无法使用税款缴纳功能。");
        return false;
    }
    return true;
}

void Tfrm_PayTaxR7SKJNMain::FetchPayable() {
    if (MonthsChosen()) {
        Condition();
        pay_->DownLoadMX(all_, condition_.get(), ScreenProgress().get());
        ShowResultInfo("获取结果", pay_->GetErrorInfo().get(), "关闭");
    }
    Fill();
}

void Tfrm_PayTaxR7SKJNMain::Fill() {
    ticked_->Clear();
    ShowList(grid_, all_.get());
    TVSTGridModel& m = grid_->Model();
    for (int i = all_->GetCount() - 1; i >= 0; --i)
        grid_->SetExpanded(m.ViewRow(i), true);
    if (all_->GetCount() > 0)
        m.SetChecked(m.ViewRow(0), true);
    Ticked();
}

void Tfrm_PayTaxR7SKJNMain::Ticked() {
    ticked_->Clear();
    TVSTGridModel& m = grid_->Model();
    int batches = 0;
    for (int r = 0; r < m.rowCount(); ++r) {
        if (m.Level(r) != 0)
            continue;
        ++batches;
        if (m.Checked(r))
            ticked_->Add(m.RowObject(r));
    }
    grid_->SetSelectAllMark(batches > 0 && ticked_->GetCount() == batches);
    Amount sum;
    for (int i = 0; i < ticked_->GetCount(); ++i)
        sum += ticked_->GetPCItem(i)->GetYBTSE();
    lblYBTSE->setText(MoneyText(sum));
}

void Tfrm_PayTaxR7SKJNMain::ShowTickedSum() {
    Amount sum;
    for (IInterface* row : grid_->GetSelectedList())
        if (Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(row))
            sum += b->GetYBTSE();
    lblYBTSE->setText(MoneyText(sum));
}

void Tfrm_PayTaxR7SKJNMain::Pay() {
    Ticked();
    if (ticked_->GetCount() >= 2) {
        ShowInfo("一次缴款只能勾选一条缴款信息。");
        return;
    }
    if (ticked_->GetCount() == 0) {
        ShowInfo("请选择需要缴款的记录。");
        return;
    }
    if (!ShowPayTaxChoose(agreements_.get(), ticked_.get()))
        return;
    ShowPaymentWait([this] { return pay_->DebitResultsIn(ticked_.get()); });
    pay_->FeedBack_YB(condition_.get(), ticked_.get(), ScreenProgress().get());
    ShowResultInfo("反馈结果", pay_->GetErrorInfo().get(), "关闭");
    pay_->DownLoadMX(all_, condition_.get(), ScreenProgress().get());
    btnHistory->setVisible(pay_->CanFeedBack());
    Fill();
}

void Tfrm_PayTaxR7SKJNMain::Export(bool all) {
    if (!all)
        Ticked();
    Ref<ITaxPayR7PCItems> list = all ? all_ : ticked_;
    if (list->GetCount() == 0) {
        ShowInfo(all ? "列表无数据，无需导出" : "请先勾选待导出的数据");
        return;
    }
    ExportList(pay_, "JKMX", list.get(), "税款缴纳明细");
}

}  // namespace kwo::ui
