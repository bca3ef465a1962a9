#include "shell/olddesk/EditWSBS.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

#include "framework/module/Trace.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::olddesk {

std::string CheckOnlineAccount(const std::string& account) {
    if (account.empty())
        return "网上报税账号不能为空";
    for (unsigned char c : account)
        if (!(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return "网上报税账号只允许填写数字和字母和\"-\"";
    return {};
}

TfrmEditWSBS::TfrmEditWSBS(IKjywrInfo* record, TEditWSBSContext context, QWidget* parent)
    : shell::Tfrm_CustomDlgNew(parent), record_(record), context_(std::move(context)) {
    setObjectName(QStringLiteral("TfrmEditWSBS"));
    SetTitle(QStringLiteral("提示信息"));
    SetClientSize(460, 210);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(30, 30, 30, 10);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(ui::kOnlineTaxAccountCaption), Body()));
    edtWSBSZH = new QLineEdit(Body());
    edtWSBSZH->setObjectName(QStringLiteral("edtWSBSZH"));
    // Letters and digits only: no input method.
    edtWSBSZH->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtWSBSZH->setMinimumHeight(30);
    row->addWidget(edtWSBSZH, 1);
    v->addLayout(row);
    v->addStretch();
    btnSave = new QPushButton(QStringLiteral("修改"), this);
    btnCancel = new QPushButton(QStringLiteral("关闭"), this);
    btnSave->setDefault(true);
    ButtonLayout()->addWidget(btnSave);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnSave, &QPushButton::clicked, this, &TfrmEditWSBS::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEditWSBS::reject);
}

void TfrmEditWSBS::showEvent(QShowEvent* event) {
    shell::Tfrm_CustomDlgNew::showEvent(event);
    const size_t dash = context_.currentAccount.find('-');
    const std::string suffix = dash == std::string::npos ? "" : context_.currentAccount.substr(dash);
    const QString number = QString::fromStdString(record_->GetNSRSBH());
    edtWSBSZH->setText(number + QString::fromStdString(suffix));
    edtWSBSZH->setSelection(static_cast<int>(number.size()),
                            static_cast<int>(QString::fromStdString(suffix).size()));
    edtWSBSZH->setFocus();
}

void TfrmEditWSBS::reject() {
    if (!context_.ui->ShowConfirm("您已在大厅通过三证合一业务更换了新的税号，若不更新系统网上报税账号，将无法"
                                  "进行正常申报，是否继续？"))
        return;
    shell::Tfrm_CustomDlgNew::reject();
}

void TfrmEditWSBS::btnSaveClick() {
    const std::string account = edtWSBSZH->text().toStdString();
    if (const std::string refusal = CheckOnlineAccount(account); !refusal.empty()) {
        context_.ui->ShowInfo(refusal);
        return;
    }
    const std::string old = record_->GetDZBSZH();
    record_->SetDZBSZH(account);
    std::string reason;
    if (!context_.verify || context_.verify(record_.get(), reason) != 0) {
        context_.ui->ShowResultText(reason.empty() ? "网上报税账号验证未通过。" : reason, "关闭", "验证失败");
        record_->SetDZBSZH(old);
        return;
    }
    if (context_.setIdentityVerified)
        context_.setIdentityVerified();
    context_.ui->ShowInfo("修改成功");
    accept();
}

int ShowFrmEditWSBS(IKjywrInfo* record, const TEditWSBSContext& context) {
    TraceScope trace("ShowFrmEditWSBS");
    try {
        TfrmEditWSBS dialog(record, context);
        return dialog.exec() == QDialog::Accepted ? 0 : -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo::olddesk
