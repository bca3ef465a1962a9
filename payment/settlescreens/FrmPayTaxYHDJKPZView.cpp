#include "payment/settlescreens/FrmPayTaxYHDJKPZView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "payment/PaymentTexts.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

Tfrm_PayTaxYHDJKPZView::Tfrm_PayTaxYHDJKPZView(QWidget* parent) : TSettleScreen(parent) {
    setWindowTitle(QString::fromUtf8(kPrintBankVoucherTitle));
    all_ = pay_->NewYHDJKPZItems();
    ticked_ = pay_->NewYHDJKPZItems();
    QHBoxLayout* top = Heading();
    AddTitle(QStringLiteral("打印缴税凭证"), lblBBInfo, lblSDYF);
    btnDYJSPZ = NamedButton(this, "btnDYJSPZ", "打印");
    btnExport = NamedButton(this, "btnExport", "导出");
    btnCancel = NamedButton(this, "btnCancel", "作废");
    top->addWidget(btnDYJSPZ);
    top->addWidget(btnExport);
    top->addWidget(btnCancel);
    QWidget* pnlVST = PlaceGridPanel();
    auto* ImageWLSB =
        new QLabel(QStringLiteral("请持打印的银行端缴税凭证，于缴款期限内到银行网点缴纳税款。"), this);
    ImageWLSB->setObjectName("ImageWLSB");
    Column()->addWidget(ImageWLSB);

    grid_ = NewTickGrid(pnlVST);
    grid_->Events().OnGetText = [](IInterface*, IInterface* row, QString& text, int column, int) {
        Ref<ITaxPayYHDJKPZItem> v = Query<ITaxPayYHDJKPZItem>(row);
        Ref<IKWO_DeclareInfo> d = v ? v->GetDeclareInfo() : nullptr;
        text.clear();
        if (!d)
            return;
        const bool printed = v->GetDYCS() != 0;
        switch (column) {
            case 1:
                text = Utf8(GetBBLBName(d->GetBBLB()));
                break;
            case 2:
                text = d->GetSBLX() == 0   ? QStringLiteral("正常申报")
                       : d->GetSBLX() == 1 ? QStringLiteral("更正申报")
                       : d->GetSBLX() == 3 ? QStringLiteral("补录申报")
                                           : QString();
                break;
            case 3:
                text = QString::number(d->GetSBRS());
                break;
            case 4:
                text = MoneyText(d->GetSRE());
                break;
            case 5:
                text = MoneyText(d->GetYINGKJSE());
                break;
            case 6:
                text = v->GetDYCS() < 1 ? QStringLiteral("未打印") : QStringLiteral("已打印");
                break;
            case 7:
                text = printed ? Utf8(v->GetDYSJ().DateTimeText()) : QStringLiteral("--");
                break;
            case 8:
                text = printed ? MoneyText(v->GetSJJE()) : QStringLiteral("--");
                break;
            default:
                break;
        }
    };
    CountAndSum(grid_, [this] { return Ref<IItems>(all_.get()); });
    connect(btnDYJSPZ, &QPushButton::clicked, this, &Tfrm_PayTaxYHDJKPZView::Print);
    connect(btnExport, &QPushButton::clicked, this, &Tfrm_PayTaxYHDJKPZView::Export);
    connect(btnCancel, &QPushButton::clicked, this, &Tfrm_PayTaxYHDJKPZView::Cancel);
    connect(tmrInit, &QTimer::timeout, this, [this] {
        lblSDYF->setText(MonthText(GetSystemBusinessInfo()->GetSDYF()));
        AddColumns(grid_, {{"", "", 25},
                           {"申报种类", "SBZL", 155, 0, TSummaryKind::Count},
                           {"申报类别", "SBLB", 100},
                           {"纳税人数", "NSRS", 100, 1},
                           {"收入总额", "SLZE", 150, 1},
                           {kTaxToWithholdFigure, "SBSE", 150, 1},
                           {"打印状态", "DYCS", 100, 1},
                           {"首次打印时间", "DYSJ", 150},  // the whole time fits
                           {"缴款凭证税额(含滞纳金)", "JKPZSE", 165, 1}});
        grid_->BuildGrid();
        Load();
        Fill();
        loaded_ = true;
    });
    tmrInit->start();
}

void Tfrm_PayTaxYHDJKPZView::Load() {
    if (pay_->LoadTaxPayYHDJKPZObject(all_.get(), ScreenProgress().get()) == -1)
        ShowResultInfo("获取结果", pay_->GetErrorInfo().get(), "关闭");
}

void Tfrm_PayTaxYHDJKPZView::Fill() {
    ShowList(grid_, all_.get());
}

bool Tfrm_PayTaxYHDJKPZView::OneTicked(const char* none, const char* several) {
    ticked_->Clear();
    for (IInterface* row : grid_->GetSelectedList())
        if (Query<ITaxPayYHDJKPZItem>(row))
            ticked_->Add(row);
    if (ticked_->GetCount() == 0)
        ShowInfo(none);
    else if (ticked_->GetCount() > 1)
        ShowInfo(several);
    return ticked_->GetCount() == 1;
}

void Tfrm_PayTaxYHDJKPZView::Print() {
    if (!OneTicked("请选择需要打印银行端缴税凭证的记录。", "一次打印只能勾选一条记录。"))
        return;
    if (pay_->CompareYkjseWithHisDeclareInfo(ticked_.get()) == -1) {
        ShowResultInfo(kPrintQueriedVoucherTitle, pay_->GetErrorInfo().get(), "关闭");
        return;
    }
    if (pay_->PrintYHJKPZ(ticked_.get(), ScreenProgress().get()) == -1)
        ShowResultInfo(kPrintQueriedVoucherTitle, pay_->GetErrorInfo().get(), "关闭");
    Load();
    Fill();
}

void Tfrm_PayTaxYHDJKPZView::Export() {
    TraceScope trace("Tfrm_PayTaxYHDJKPZView.btnExportClick");
    try {
        if (!OneTicked("请选择需要导出银行端缴税凭证的记录。", "一次导出只能勾选一条记录。"))
            return;
        if (pay_->CompareYkjseWithHisDeclareInfo(ticked_.get()) == -1) {
            ShowResultInfo("导出银行端查询缴税凭证", pay_->GetErrorInfo().get(), "关闭");
            return;
        }
        Ref<IKWO_DeclareInfo> d = ticked_->GetYHDJKPZItem(0)->GetDeclareInfo();
        const std::string file =
            AskExportFile(kBankVoucherTitle,
                          GetSystemBusinessInfo()->GetSDYF() + "_" + GetBBLBName(d->GetBBLB()) + "_缴税凭证");
        if (file.empty())
            return;
        if (pay_->ExportYHJKPZ(ticked_.get(), file, ScreenProgress().get()) == -1)
            ShowResultInfo("导出银行端查询缴税凭证", pay_->GetErrorInfo().get(), "关闭");
        else
            ShowInfo("导出成功。");
        Load();
        Fill();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_PayTaxYHDJKPZView.btnExportClick]") + e.what());
    }
}

void Tfrm_PayTaxYHDJKPZView::Cancel() {
    TraceScope trace("Tfrm_PayTaxYHDJKPZView.btnCancelClick");
    try {
        if (!OneTicked("请选择需要作废银行端缴税凭证的记录。", "一次作废只能勾选一条记录。"))
            return;
        if (ticked_->GetYHDJKPZItem(0)->GetYHDZSPHM().empty()) {
            ShowInfo("所选报表还未打印过缴税凭证。");
            return;
        }
        if (!AskConfirm("确定要作废该缴税凭证吗？作废后需重新打印，并携带新的缴税凭证前往银行网点缴税。"))
            return;
        const int result = pay_->CancelYHJKPZ(ticked_.get(), ScreenProgress().get());
        // Only a whole cancellation is one: the numbers left stand on the record, and the reasons say why.
        if (result == 0)
            ShowInfo("作废成功。");
        else
            ShowResultInfo("作废银行端查询缴税凭证", pay_->GetErrorInfo().get(), "关闭");
        Load();
        Fill();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_PayTaxYHDJKPZView.btnCancelClick]") + e.what());
    }
}

}  // namespace kwo::ui
