#include "payment/settlescreens/FrmPayTaxR7LSCX.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <tuple>

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "payment/PaymentTexts.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/RangeFields.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

namespace {

QDate QtDate(DateTime d) {
    const std::string t = d.DateText();
    return QDate::fromString(QString::fromStdString(t), "yyyy-MM-dd");
}

}  // namespace

Tfrm_PayTaxR7LSCXMain::Tfrm_PayTaxR7LSCXMain(QWidget* parent) : TSettleScreen(parent) {
    condition_ = pay_->NewPCQueryCondition();
    batches_ = pay_->NewPCItems();
    QHBoxLayout* top = Heading();
    std::tie(dtSdyfQ, dtSdyfZ) = NewDateRange(this, QStringLiteral("yyyy.M"), "dtSdyfQ", "dtSdyfZ");
    cbxJkzt = new QComboBox(this);
    cbxJkzt->setObjectName("cbxJkzt");
    cbxJkzt->setMinimumWidth(130);
    btnSearch = NamedButton(this, "btnSearch", "查 询");
    btnClear = NamedButton(this, "btnClear", "重 置");
    btnFeedBack = NamedButton(this, "btnFeedBack", kPaymentsAwaitingFeedbackCaption);
    btnFeedBack->setVisible(false);
    AddRangeFields(top, this, QString::fromUtf8(ui::kTaxPeriodCaption), dtSdyfQ, dtSdyfZ);
    top->addWidget(new QLabel(QStringLiteral("缴款状态："), this));
    top->addWidget(cbxJkzt);
    top->addWidget(btnSearch);
    top->addWidget(btnClear);
    top->addStretch();
    top->addWidget(btnFeedBack);
    QWidget* pnlVST = PlaceGridPanel();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnShowDetail = NamedButton(this, "btnShowDetail", "查看明细");
    btnExport = NamedButton(this, "btnExport", "导出");
    bottom->addWidget(btnShowDetail);
    bottom->addWidget(btnExport);
    Column()->addLayout(bottom);

    grid_ = new TVSTGridViewer(pnlVST);
    TVstUtils::InitVst(grid_, false, true);
    grid_->Events().OnDblClick = [this](IInterface* row, int) {
        if (Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(row))
            ShowDetail(b.get());
    };
    grid_->Events().OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        if (Ref<ITaxPayR7PCItem> b = Query<ITaxPayR7PCItem>(row))
            text = BatchText(b.get(), grid_->Columns()[column].PropName.toStdString());
    };
    CountAndSum(grid_, [this] { return Ref<IItems>(batches_.get()); });
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        Load();
        Fill();
    });
    connect(btnClear, &QPushButton::clicked, this, &Tfrm_PayTaxR7LSCXMain::Defaults);
    connect(btnShowDetail, &QPushButton::clicked, this, [this] {
        const std::vector<IInterface*> selected = grid_->GetSelectedList();
        Ref<ITaxPayR7PCItem> b = selected.empty() ? nullptr : Query<ITaxPayR7PCItem>(selected[0]);
        if (!b) {
            ShowInfo("请选择需要查看的数据。");
            return;
        }
        ShowDetail(b.get());
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        if (batches_->GetCount() == 0) {
            ShowInfo("请先查询待导出的数据。");
            return;
        }
        ExportList(pay_, "LSCX_PC", batches_.get(), "缴款历史记录");
    });
    connect(tmrInit, &QTimer::timeout, this, [this] {
        btnFeedBack->setVisible(pay_->CanFeedBack());
        Defaults();
        AddColumns(grid_, {{ui::kTaxPeriodColumn, "SDYF", 100, 0, TSummaryKind::Count},
                           {"申报表", "BBLB", 150, 0, TSummaryKind::None},
                           {kTaxStillDueCaption, "YBTSE", 150, 1, TSummaryKind::Sum},
                           {"实缴税额", "SJSE", 150, 1, TSummaryKind::Sum},
                           {"缴款日期", "JKRQ", 120, 0, TSummaryKind::None},
                           {"缴款状态", "JKZT", 100, 0, TSummaryKind::None}});
        grid_->BuildGrid();
        Load();
        Fill();
        loaded_ = true;
    });
    tmrInit->start();
}

void Tfrm_PayTaxR7LSCXMain::Defaults() {
    const std::string month = GetSystemBusinessInfo()->GetSDYF();
    dtSdyfQ->setDate(QtDate(GetBaseFuncs()->MonthFirstDay(month)));
    dtSdyfZ->setDate(QtDate(GetBaseFuncs()->MonthLastDay(month)));
    cbxJkzt->clear();
    cbxJkzt->addItems({QStringLiteral("－请选择－"), QStringLiteral("缴款成功"),
                       QString::fromUtf8(kPaidWithoutFeedbackState)});
    cbxJkzt->setCurrentIndex(0);
}

void Tfrm_PayTaxR7LSCXMain::Load() {
    if (dtSdyfZ->date() < dtSdyfQ->date()) {
        ShowInfo("起始税款所属期不能大于截止税款所属期，请重新输入。");
        return;
    }
    condition_->Reset();
    condition_->SetSDYF_Q(dtSdyfQ->date().toString("yyyyMM").toStdString());
    condition_->SetSDYF_Z(dtSdyfZ->date().toString("yyyyMM").toStdString());
    if (cbxJkzt->currentIndex() == 1)
        condition_->SetJKZT(1);
    else if (cbxJkzt->currentIndex() == 2)
        condition_->SetJKZT(5);
    if (pay_->LoadObjects(batches_, condition_.get(), ScreenProgress().get()) != 0)
        ShowResultInfo("查询结果", pay_->GetErrorInfo().get(), "关闭");
}

void Tfrm_PayTaxR7LSCXMain::Fill() {
    ShowList(grid_, batches_.get());
}

void Tfrm_PayTaxR7LSCXMain::ShowDetail(ITaxPayR7PCItem* batch) {
    if (batch->GetKKFKTBBZ() != 0 || batch->GetSJSE() == batch->GetSJSEHZ())
        ShowPayTaxDetail(batch);
    else
        ShowInfo("获取税局扣款反馈延时，暂无法显示明细信息，请至税局查询。");
}

Tfrm_PayTaxR7LSCXDetail::Tfrm_PayTaxR7LSCXDetail(ITaxPayR7PCItem* batch, QWidget* parent)
    : Tfrm_CustomedDlg(parent), batch_(batch) {
    SetTitle(QStringLiteral("缴款明细查看"));
    SetClientSize(980, 520);
    auto* body = new QVBoxLayout(Body());
    auto* form = new QGridLayout;
    const std::pair<const char*, QLineEdit**> edits[] = {
        {"缴款账户：", &edtJkzh}, {"开户银行：", &edtKhyh}, {ui::kTaxPeriodCaption, &edtSdyf},
        {"申报表：", &edtBBLB},   {"缴款日期：", &edtJkrq}, {"缴款状态：", &edtJkzt},
        {"实缴税额：", &edtSjse}};
    int n = 0;
    for (const auto& [caption, edit] : edits) {
        *edit = new QLineEdit(Body());
        (*edit)->setReadOnly(true);
        form->addWidget(new QLabel(QString::fromUtf8(caption), Body()), n / 2, (n % 2) * 2);
        form->addWidget(*edit, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    body->addLayout(form);
    auto* pnlVST = new QWidget(Body());
    pnlVST->setObjectName("pnlVST");
    body->addWidget(pnlVST, 1);
    grid_ = NewTickGrid(pnlVST);
    grid_->Events().OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        if (Ref<ITaxPayR7ZSPMItem> d = Query<ITaxPayR7ZSPMItem>(row))
            text = DetailText(d.get(), grid_->Columns()[column].PropName.toStdString());
    };
    Ref<ITaxPayR7ZSPMItems> details = batch_->GetZSPMItems();
    CountAndSum(grid_, [details] { return Ref<IItems>(details.get()); });
    btnExport = new QPushButton(QStringLiteral("导出"), this);
    btnExport->setObjectName("btnExport");
    ButtonLayout()->addWidget(btnExport);
    connect(btnExport, &QPushButton::clicked, this, [this] {
        ITaxPayR7Manager* pay = GetTaxPayR7Manager();
        if (!pay)
            return;
        ExportList(pay, "LSCX_MX", batch_->GetZSPMItems().get(),
                   (MonthText(batch_->GetSDYF()) + "[" + Utf8(GetBBLBName(batch_->GetBBLB())) + "]缴款明细")
                       .toStdString());
    });
}

void Tfrm_PayTaxR7LSCXDetail::FormCreate() {
    Tfrm_CustomedDlg::FormCreate();
    AddColumns(grid_, {{"征收品目", "ZSPM", 200, 0, TSummaryKind::Count},
                       {"税率", "SL", 70, 1, TSummaryKind::None},
                       {kTaxPeriodFromColumn, "SKSSQ_Q", 100, 0, TSummaryKind::None},
                       {kTaxPeriodToColumn, "SKSSQ_Z", 100, 0, TSummaryKind::None},
                       {kTaxStillDueCaption, "YBTSE", 150, 1, TSummaryKind::Sum},
                       {"实缴税额", "SJSE", 150, 1, TSummaryKind::Sum},
                       {"缴款期限", "JKQX", 120, 0, TSummaryKind::None}});
    grid_->BuildGrid();
    if (Ref<ITaxPayR7XYItem> x = batch_->GetSFXY()) {
        edtJkzh->setText(Utf8(x->GetJKZHMC()));
        edtKhyh->setText(Utf8(x->GetYHHBMC()));
    }
    edtSdyf->setText(MonthText(batch_->GetSDYF()));
    edtBBLB->setText(Utf8(GetBBLBName(batch_->GetBBLB())));
    edtJkrq->setText(DayText(batch_->GetJKRQ()));
    edtJkzt->setText(Utf8(batch_->GetJKZTText(batch_->GetJKZT())));
    edtSjse->setText(MoneyText(batch_->GetSJSE()));
    Ref<ITaxPayR7ZSPMItems> details = batch_->GetZSPMItems();
    ShowList(grid_, details.get());
}

void ShowPayTaxDetail(ITaxPayR7PCItem* batch) {
    Tfrm_PayTaxR7LSCXDetail dialog(batch, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace kwo::ui
