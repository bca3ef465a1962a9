#include "payment/screens/bizsettlescreens/FrmYHDJK.h"

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "payment/PaymentTexts.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

TfrmYHDJK::TfrmYHDJK(QWidget* parent)
    : TBizPayScreen(parent, QString::fromUtf8(kBankVoucherTitle), QString::fromUtf8(kPrintBankVoucherTitle)) {
    Heading()->addStretch();
    btnDYJSPZ = NamedButton(this, "btnDYJSPZ", "打印");
    btnCXXZ = NamedButton(this, "btnCXXZ", "作废");
    Heading()->addWidget(btnDYJSPZ);
    Heading()->addWidget(btnCXXZ);
    PlaceGrid(
        QStringLiteral("温馨提示：<br>1、打印银行端缴税凭证后，请及时前往银行缴款，<font color='#e0541b'>"
                       "逾期将需要作废重打并可能产生滞纳金；</font><br>2、重新打印后，<font "
                       "color='#e0541b'>请以最新打印的凭证为准</font>完成税款缴纳。"),
        false);
    AddColumns(grid_, {{"", "", 22},
                       {"姓名", "XM", 85},
                       {"证照类型", "ZZLX", 105},
                       {"证照号码", "ZZHM", 175},
                       {kBizTaxPeriodFromColumn, "SKSSQQ", 110},
                       {kBizTaxPeriodToColumn, "SKSSQZ", 110},
                       {"报表类型", "BBLX", 100},
                       {"申报类型", "SBLX", 100},
                       {kTaxStillDueFigure, "SJSE", 130, 1},
                       {"滞纳金", "ZNJ", 100, 1},
                       {"打印状态", "YHDZSPHM", 95},
                       {"缴款状态", "KKZT", 95}});
    grid_->BuildGrid();
    grid_->Events().OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        Ref<ITaxPayItem> item = Query<ITaxPayItem>(row);
        text =
            item ? RecordText(pay_, item.get(), grid_->Columns()[column].PropName.toStdString()) : QString();
    };
    connect(btnDYJSPZ, &QPushButton::clicked, this, &TfrmYHDJK::Print);
    connect(btnCXXZ, &QPushButton::clicked, this, &TfrmYHDJK::Cancel);
}

void TfrmYHDJK::Load() {
    const char* const where = "TfrmYHDJK.tmrLoadDataTimer";
    Traced(where, [&] {
        if (!LoadUnpaid(where, false, nullptr))
            return;
        for (int i = items_->GetCount() - 1; i >= 0; --i) {
            Ref<ITaxPayItem> item = items_->GetTaxPayItem(i);
            // A printed voucher keeps its amount: no new arrears are asked for it.
            if (!item->GetYHDZSPHM().empty())
                continue;
            Ref<ITaxPayItems> alone = pay_->NewTaxPayItems();
            alone->Add(item.get());
            if (pay_->DownLoadQSXX(alone.get(), ScreenProgress().get()) == -1)
                ShowInfo(pay_->GetErrorInfo()->GetErrorMsg());
            if (item->GetHQQSXXJG() == 2)
                continue;
            if (item->GetHQQSXXJG() == 1)
                pay_->GetTaxPaymentResult(item.get(), ScreenProgress().get());
            items_->Delete(i);
        }
    });
    ShowList(grid_, items_.get());
    if (items_->GetCount() == 1)
        grid_->Model().SetChecked(0, true);
}

void TfrmYHDJK::Print() {
    Traced("TfrmYHDJK.btnDYJSPZClick", [&] {
        Ref<ITaxPayItems> list = pay_->NewTaxPayItems();
        std::string notes;
        for (const Ref<ITaxPayItem>& item : TickedRecords(grid_)) {
            if (item->Investor()->GetKKZT() == 1)
                notes += "\n\r" + item->Investor()->GetTZZXM() + "-" + item->Investor()->GetZZHM() +
                         " 已缴款成功，不可打印银行端缴款凭证。";
            else
                list->Add(item.get());
        }
        if (list->GetCount() == 0) {
            ShowInfo(kChooseVoucherRowsLine + notes);
            return;
        }
        if (pay_->DownLoadYHJKPZ(list.get(), ScreenProgress().get()) == -1)
            ShowInfo(pay_->GetErrorInfo()->GetErrorMsg() + "\n\r" + notes);
        tmrLoadData->start();
    });
}

void TfrmYHDJK::Cancel() {
    Traced("TfrmYHDJK.btnCXXZClick", [&] {
        std::vector<Ref<ITaxPayItem>> list;
        std::string notes;
        for (const Ref<ITaxPayItem>& item : TickedRecords(grid_)) {
            Ref<ISCJYTZZXX> investor = item->Investor();
            if (item->GetYHDZSPHM().empty())
                notes += "\n\r" + investor->GetTZZXM() + " 未通过银行端缴款！";
            else if (investor->GetKKZT() == 1)
                notes += "\n\r" + investor->GetTZZXM() + "-" + investor->GetZZHM() +
                         " 已缴款成功，不可作废银行端缴款凭证。";
            else
                list.push_back(item);
        }
        if (list.empty()) {
            ShowInfo("请选择列表中需要作废的记录。\n\r" + notes);
            return;
        }
        for (const Ref<ITaxPayItem>& item : list) {
            notes += "\n\r" + item->Investor()->GetTZZXM() + "-" + item->Investor()->GetZZHM();
            notes += pay_->CancelYHJKPZ(item.get(), ScreenProgress().get()) == 0
                         ? " 作废成功。"
                         : " 作废失败，原因：" + pay_->GetErrorInfo()->GetErrorMsg();
        }
        GetUIService()->ShowResultText(notes, "保存;确定", "提示信息");
        tmrLoadData->start();
    });
}

}  // namespace kwo::ui
