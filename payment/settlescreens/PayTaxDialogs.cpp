#include "payment/settlescreens/PayTaxDialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SysConfigIntf.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

Tfrm_PayTaxChoose::Tfrm_PayTaxChoose(ITaxPayR7XYItems* agreements, ITaxPayR7PCItems* batches, QWidget* parent)
    : Tfrm_CustomedDlg(parent), batches_(batches) {
    SetTitle(QStringLiteral("请选择三方协议"));
    SetClientSize(860, 420);
    auto* body = new QVBoxLayout(Body());
    auto* pnlVst = new QWidget(Body());
    pnlVst->setObjectName("pnlVst");
    body->addWidget(pnlVst);
    grid_ = NewTickGrid(pnlVst);

    // The tax-office filter works on a copy of the screen's list.
    ITaxPayR7Manager* pay = GetTaxPayR7Manager();
    offered_ = pay ? pay->NewXYItems() : Ref<ITaxPayR7XYItems>();
    std::string office;
    Ref<ITaxPayR7PCItem> first = batches ? batches->GetPCItem(0) : nullptr;
    if (first && first->GetZSPMItems()->GetCount() > 0 && GetSysConfig()->SFGLSKSSSWJG())
        office = first->GetZSPMItems()->GetZSPMItem(0)->GetSKSSSWJGDM();
    for (int i = 0; offered_ && agreements && i < agreements->GetCount(); ++i) {
        Ref<ITaxPayR7XYItem> x = agreements->GetXYItem(i);
        if (office.empty() || x->GetSKSSSWJGDM() == office)
            offered_->Add(x.get());
    }

    auto* label = new QLabel(QStringLiteral("本次扣款金额："), this);
    lblJE = new QLabel(this);
    lblJE->setObjectName("lblJE");
    lblJE->setMinimumWidth(140);
    lblJE->setStyleSheet("color: #e0541b; font-weight: bold;");
    btnOK = new QPushButton(QStringLiteral("确认扣款"), this);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName("btnCancel");
    ButtonLayout()->insertWidget(0, label);
    ButtonLayout()->insertWidget(1, lblJE);
    ButtonLayout()->insertStretch(2);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &Tfrm_PayTaxChoose::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_PayTaxChoose::FormCreate() {
    Tfrm_CustomedDlg::FormCreate();
    AddColumns(grid_, {{"", "", 25},
                       {"三方协议号", "SFXYH", 140, 0, TSummaryKind::Count},
                       {"开户银行", "KHYH", 260},
                       {"账户名称", "ZHMC", 200},
                       {"缴款账户", "JKZH", 145}});
    CountAndSum(grid_, [this] { return Ref<IItems>(offered_.get()); });
    grid_->Events().OnGetText = [](IInterface*, IInterface* row, QString& text, int column, int) {
        Ref<ITaxPayR7XYItem> x = Query<ITaxPayR7XYItem>(row);
        if (!x)
            return;
        switch (column) {
            case 1:
                text = Utf8(x->GetSFXYH());
                break;
            case 2:
                text = Utf8(x->GetYHHBMC());
                break;
            case 3:
                text = Utf8(x->GetJKZHMC());
                break;
            case 4:
                text = Utf8(x->GetJKZH());
                break;
            default:
                text.clear();
        }
    };
    grid_->Events().OnChecked = [this] { Ticked(); };
    grid_->BuildGrid();
    ShowList(grid_, offered_.get());
    // The first agreement of the agent's own tax office comes ticked.
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    for (int i = 0; agent && offered_ && i < offered_->GetCount(); ++i)
        if (offered_->GetXYItem(i)->GetSKSSSWJGDM() == agent->GetZGSWJG()) {
            grid_->Model().SetChecked(grid_->Model().ViewRow(i), true);
            break;
        }
    Ref<ITaxPayR7PCItem> first = batches_ ? batches_->GetPCItem(0) : nullptr;
    lblJE->setText((first ? MoneyText(first->GetYBTSEHZ()) : QString("0.00")) + QStringLiteral("元"));
}

void Tfrm_PayTaxChoose::Ticked() {
    // One agreement at a time: a newly ticked row unticks the others.
    TVSTGridModel& m = grid_->Model();
    int newest = -1;
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.Checked(r) && r != lastTicked_)
            newest = r;
    if (newest < 0)
        return;
    lastTicked_ = newest;
    for (int r = 0; r < m.rowCount(); ++r)
        if (r != newest && m.Checked(r))
            m.SetChecked(r, false);
}

void Tfrm_PayTaxChoose::Confirm() {
    btnOK->setEnabled(false);
    const std::vector<IInterface*> selected = grid_->GetSelectedList();
    if (selected.size() >= 2) {
        ShowInfo("一次缴款只能勾选一条三方协议。");
    } else if (selected.empty()) {
        ShowInfo("请选择一条三方协议。");
    } else if (ITaxPayR7Manager* pay = GetTaxPayR7Manager()) {
        Ref<ITaxPayR7XYItem> agreement = Query<ITaxPayR7XYItem>(selected[0]);
        if (pay->PayTax_YB(agreement.get(), batches_.get(), ScreenProgress().get()) != -1) {
            accept();
            return;
        }
        ShowResultInfo("缴款结果", pay->GetErrorInfo().get(), "关闭");
        done(QDialog::Rejected);
        return;
    }
    btnOK->setEnabled(true);
}

bool ShowPayTaxChoose(ITaxPayR7XYItems* agreements, ITaxPayR7PCItems* batches) {
    Tfrm_PayTaxChoose dialog(agreements, batches);
    return dialog.exec() == QDialog::Accepted;
}

const TAutoFeedbackLook& PaymentWait() {
    static const TAutoFeedbackLook look{{},
                                        QStringLiteral("您的缴款请求已接收成功，正在为您获取缴款结果。"),
                                        QStringLiteral("请稍候（%1%）"),
                                        {520, 220},
                                        {471, 14},
                                        false,
                                        false};
    return look;
}

const TAutoFeedbackLook& BusinessPaymentWait() {
    static const TAutoFeedbackLook look{QStringLiteral("提示信息"),
                                        QStringLiteral("您的缴款请求已接收成功，正在为你获取缴款结果。"),
                                        QStringLiteral("请稍后（%1%）"),
                                        {520, 220},
                                        {471, 14},
                                        true,
                                        false};
    return look;
}

void ShowPaymentWait(std::function<bool()> resultIn, const TAutoFeedbackLook& look) {
    ShowAutoFeedback(look, std::move(resultIn));
}

}  // namespace kwo::ui
