#include "payment/screens/bizsettlescreens/FrmSKJN.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "payment/PaymentTexts.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/settlescreens/PayTaxDialogs.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/PropertyEditLink.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

namespace {

constexpr int kAgreementColumn = 11;

std::string AgentKey(const char* key) {
    return key + std::to_string(GetKjywrInfo()->GetKJYWRID());
}

void ShowLines(const std::string& text) {
    GetUIService()->ShowResultText(text, "保存;确定", "提示信息");
}

}  // namespace

TfrmSKJN::TfrmSKJN(QWidget* parent)
    : TBizPayScreen(parent, QStringLiteral("税款缴纳"), QStringLiteral("生产经营所得税款缴纳")) {
    enterpriseAgreements_ = pay_->NewXYItems();
    cbJKFS = new QComboBox(this);
    cbJKFS->setObjectName("cbJKFS");
    cbJKFS->addItems({QStringLiteral("个人三方协议账户缴税"), QString::fromUtf8(kPrintQueriedVoucherTitle)});
    cbJKFS->setVisible(false);
    Heading()->addWidget(cbJKFS);
    lblModeltips = AddModelTips(QString());
    btnGXSFXY = NamedButton(this, "btnGXSFXY", "更新三方协议");
    btnJKFK = NamedButton(this, "btnJKFK", "缴款反馈");
    btnLJJK = NamedButton(this, "btnLJJK", "立即缴款");
    btnDYJSPZ = NamedButton(this, "btnDYJSPZ", kPrintQueriedVoucherTitle);
    for (QPushButton* b : {btnGXSFXY, btnJKFK, btnLJJK, btnDYJSPZ})
        Heading()->addWidget(b);
    PlaceGrid(
        QStringLiteral("温馨提示：<br>"
                       "1、若投资人、税局、银行已签订《委托银行代缴税款三方协议书》，可使用【三方协议缴款】"
                       "方式缴款；<br>2、<font "
                       "color='#e0541b'>缴款前请先点击【更新三方协议】按钮</font>，更新到最新的三方"
                       "协议，而后点击【立即缴款】完成税款缴纳；<br>"
                       "3、若有【缴款状态】为待反馈的记录，可点击【缴款反馈】"
                       "按钮获取缴款结果。"),
        true);

    AddDueColumns("SBLX");
    AddColumns(grid_, {{"个人三方协议账户", "SFXY", 175}});
    grid_->Columns()[kAgreementColumn].Editable = true;
    grid_->Columns()[kAgreementColumn].EditorKind = 3;
    grid_->SetEditable(true);
    grid_->BuildGrid();

    TVSTEvents& ev = grid_->Events();
    ev.OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        text.clear();
        Ref<ITaxPayItem> item = Query<ITaxPayItem>(row);
        if (!item)
            return;
        if (column != kAgreementColumn) {
            text = RecordText(pay_, item.get(), grid_->Columns()[column].PropName.toStdString());
            return;
        }
        Ref<ISCJYTaxPayXYItems> list = item->GetXYItems();
        // A record with exactly one agreement is paid under it.
        if (!item->GetPayXY() && list->GetCount() == 1)
            item->SetPayXY(list->GetXYItem(0).get());
        text = AgreementText(item->GetPayXY().get());
    };
    ev.OnCreateEditor = [this](IInterface* row, TVSTColumn&, int column) -> TPropertyEditLink* {
        Ref<ITaxPayItem> item = Query<ITaxPayItem>(row);
        if (column != kAgreementColumn || !item || item->GetXYItems()->GetCount() == 0)
            return nullptr;
        auto* link = new TPropertyEditLink(3);
        link->OnInitComboBox = [item](TKWOComboBox& combo, const QModelIndex&) {
            Ref<ISCJYTaxPayXYItems> list = item->GetXYItems();
            combo.clear();
            for (int i = 0; i < list->GetCount(); ++i)
                combo.addItem(AgreementText(list->GetXYItem(i).get()));
            if (!item->GetPayXY())
                item->SetPayXY(list->GetXYItem(0).get());
            combo.setCurrentIndex(std::max(0, list->IndexOf(item->GetPayXY().get())));
        };
        link->OnEndEdit = [item](QWidget* editor, const QModelIndex&) {
            auto* combo = qobject_cast<QComboBox*>(editor);
            if (combo && combo->currentIndex() >= 0 && item->Investor()->GetKKZT() != 1)
                item->SetPayXY(item->GetXYItems()->GetXYItem(combo->currentIndex()).get());
        };
        return link;
    };

    connect(cbJKFS, &QComboBox::currentIndexChanged, this, &TfrmSKJN::ModeChanged);
    connect(btnLJJK, &QPushButton::clicked, this, &TfrmSKJN::Pay);
    connect(btnGXSFXY, &QPushButton::clicked, this, &TfrmSKJN::RefreshAgreements);
    connect(btnJKFK, &QPushButton::clicked, this, &TfrmSKJN::FeedBack);
    connect(btnDYJSPZ, &QPushButton::clicked, this, &TfrmSKJN::PrintVouchers);
    if (!GetSysConfig()->CanUseSCJYYHDDY())
        cbJKFS->setEnabled(false);
}

void TfrmSKJN::BeforeFirstLoad() {
    const QSignalBlocker quiet(cbJKFS);
    cbJKFS->setCurrentIndex(0);
    cbJKFS->setEnabled(false);
    ApplyMode(0);
}

void TfrmSKJN::ApplyMode(int mode) {
    mode_ = mode;
    btnLJJK->setVisible(mode == 0);
    btnJKFK->setVisible(mode == 0);
    btnGXSFXY->setVisible(mode == 0);
    btnDYJSPZ->setVisible(mode == 1);
    lblModeltips->setText(
        mode == 0 ? QStringLiteral("投资人已签订自然人三方协议的，首次使用请先【更新三方协议】，并"
                                   "使用【立即缴款】完成缴税。")
                  : QStringLiteral("投资人未签订自然人三方协议的，可点击【打印银行端查询缴税凭证】"
                                   "并携此凭证前往商业银行网点完成缴税。"));
    grid_->Frame()->vstMain->setColumnHidden(kAgreementColumn, mode != 0);
    GetUserConfig()->WriteValue("SCJY", AgentKey("SKJNPayTaxModel"), mode == 0 ? "SFXY" : "YHD");
}

void TfrmSKJN::ModeChanged(int entry) {
    const bool fromVouchers =
        GetUserConfig()->ReadValue("SCJY", AgentKey("SKJNPayTaxModel"), "SFXY") == "YHD";
    bool printed = false;
    for (int i = 0; i < items_->GetCount(); ++i) {
        Ref<ITaxPayItem> item = items_->GetTaxPayItem(i);
        printed = printed || (item->Investor()->GetKKZT() == 0 && !item->GetYHDZSPHM().empty());
    }
    if (fromVouchers && entry != 1 && printed &&
        !AskConfirm("你已打印了《银行端查询缴税凭证》而未前往银行缴税，变更缴税方式将无法获取欠税信息，确定要"
                    "变更吗？")) {
        const QSignalBlocker quiet(cbJKFS);
        cbJKFS->setCurrentIndex(1);
        return;
    }
    ApplyMode(entry);
}

std::string TfrmSKJN::AgreementLines(ITaxPayItem* item, int result) {
    if (result == -1)
        return InvestorLead(item) + "获取三方协议失败，请稍候点击【更新三方协议】手动获取。\r\n";
    if (item->GetXYItems()->GetCount() == 0)
        return InvestorLead(item) + "还未签订《委托银行代缴税款三方协议书》，请先签订再缴税。\r\n";
    return "";
}

void TfrmSKJN::Load() {
    const char* const where = "TfrmSKJN.tmrLoadDataTimer";
    Traced(where, [&] {
        if (!LoadUnpaid(where, true, ScreenProgress().get()))
            return;
        Ref<IUserConfig> config = GetUserConfig();
        if (config->ReadValue("SCJY", AgentKey("DownloadXY"), "0") == "0") {
            std::string lines;
            for (int i = 0; i < items_->GetCount(); ++i) {
                Ref<ITaxPayItem> item = items_->GetTaxPayItem(i);
                lines += AgreementLines(item.get(), pay_->DownloadXY(item.get(), ScreenProgress().get()));
            }
            if (!lines.empty())
                ShowLines(lines);
            config->WriteValue("SCJY", AgentKey("DownloadXY"), "1");
        }
        KeepDue();
    });
    Fill();
}

void TfrmSKJN::Fill() {
    ShowList(grid_, items_.get());
    grid_->SetSelectAllMark(false);
    if (items_->GetCount() == 1) {
        grid_->Model().SetChecked(0, true);
        grid_->SetSelectAllMark(true);
    }
}

void TfrmSKJN::Pay() {
    Traced("TfrmSKJN.btnLJJKClick", [&] {
        grid_->EndEdit();
        Ref<ITaxPayItems> list = pay_->NewTaxPayItems();
        std::string notes;
        for (const Ref<ITaxPayItem>& item : TickedRecords(grid_)) {
            Ref<ISCJYTZZXX> investor = item->Investor();
            if (investor->GetKKZT() == 1) {
                notes += "\n\r" + investor->GetTZZXM() + kAlreadyDebitedSuffix;
                continue;
            }
            if (mode_ == 0 && !item->GetPayXY()) {
                const std::string lead = "\n\r【" + investor->GetTZZXM() + "】(" +
                                         KindName(investor->GetZZLX()).toStdString() + "-" +
                                         investor->GetZZHM() + ")";
                notes += lead + (item->GetXYItems()->GetCount() == 0
                                     ? " 没有三方协议信息！"
                                     : " 存在多个三方协议，请先在三方协议账户所在列选择需要扣款的三方协议！");
                continue;
            }
            list->Add(item.get());
        }
        if (list->GetCount() == 0) {
            ShowInfo("请选择列表中需要扣款的记录。\n\r" + notes);
            return;
        }
        if (pay_->TaxPay(list.get(), ScreenProgress().get()) != 0) {
            ShowInfo(notes + pay_->GetErrorInfo()->GetErrorMsg());
            // Sent records are followed up; a record refused before sending is not waiting.
        }
        ShowPaymentWait({}, BusinessPaymentWait());
        pay_->FeedBack(list.get(), pay_->NewQueryCondition().get(), ScreenProgress().get());
        ShowLines(pay_->GetErrorInfo()->GetErrorMsg());
        tmrLoadData->start();
    });
}

void TfrmSKJN::RefreshAgreements() {
    Traced("TfrmSKJN.btnGXSFXYClick", [&] {
        const std::vector<Ref<ITaxPayItem>> ticked = TickedRecords(grid_);
        if (ticked.empty()) {
            ShowInfo("请选择列表中需要更新三方协议的记录！");
            return;
        }
        Ref<IProgressView> view = ScreenProgress();
        view->Start("正在更新三方协议信息", 100, "进度");
        const int step = 100 / static_cast<int>(ticked.size());
        std::string lines;
        int position = 0;
        for (const Ref<ITaxPayItem>& item : ticked) {
            position += step;
            view->SetPosition(position);
            lines += AgreementLines(item.get(), pay_->DownloadXY(item.get(), nullptr));
        }
        view->Finish();
        if (lines.empty())
            ShowInfo("三方协议更新成功！");
        else
            ShowLines(lines);
        tmrLoadData->start();
    });
}

void TfrmSKJN::FeedBack() {
    Traced("TfrmSKJN.btnJKFKClick", [&] {
        pay_->FeedBack(nullptr, pay_->NewQueryCondition().get(), ScreenProgress().get());
        ShowLines(pay_->GetErrorInfo()->GetErrorMsg());
        tmrLoadData->start();
    });
}

void TfrmSKJN::PrintVouchers() {
    Traced("TfrmSKJN.btnDYJSPZClick", [&] {
        Ref<ITaxPayItems> list = pay_->NewTaxPayItems();
        std::string notes;
        bool printedBefore = false;
        for (const Ref<ITaxPayItem>& item : TickedRecords(grid_)) {
            if (item->Investor()->GetKKZT() == 1) {
                notes += "\n\r" + item->Investor()->GetTZZXM() + kAlreadyDebitedSuffix;
                continue;
            }
            printedBefore = printedBefore || !item->GetYHDZSPHM().empty();
            list->Add(item.get());
        }
        if (list->GetCount() == 0) {
            ShowInfo(kChooseVoucherRowsLine + notes);
            return;
        }
        if (printedBefore &&
            !AskConfirm("您已经打印过《银行端查询缴税凭证》了，确定要重新打印吗？\n\r重打后前次打印的凭证"
                        "将自动作废，请携带最新打印的凭证前往银行缴纳税款。"))
            return;
        if (pay_->DownLoadYHJKPZ(list.get(), ScreenProgress().get()) == -1)
            ShowInfo(pay_->GetErrorInfo()->GetErrorMsg() + "\n\r" + notes);
        tmrLoadData->start();
    });
}

}  // namespace kwo::ui
