#include "shell/newshell/ResetPassword.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "payees/intf/PayeeTables.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

constexpr const char* kChoose = "－请选择－";

}  // namespace

TfrmResetPassword::TfrmResetPassword(Ref<ICZYManager> czy, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), czy_(ShellOperators(std::move(czy))) {
    setObjectName(QStringLiteral("TfrmResetPassword"));
    SetTitle(QStringLiteral("重置登录密码"));
    SetClientSize(670, 395);
    auto* v = new QVBoxLayout(Body());
    pgcStep = new QStackedWidget(Body());
    v->addWidget(pgcStep);

    auto* step1 = new QWidget;
    auto* g = new QGridLayout(step1);
    g->addWidget(new QLabel(QStringLiteral("请先输入当前系统中已存在的人员信息，以完成身份验证："), step1), 0,
                 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("姓名"), step1), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("证照类型"), step1), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("证照号码"), step1), 1, 2);
    for (int i = 0; i < 3; ++i) {
        Row row{new QWidget(step1), new QLineEdit(step1), new QComboBox(step1), new QLineEdit(step1)};
        row.cboZZLX->setMinimumWidth(160);
        g->addWidget(row.edtXM, i + 2, 0);
        g->addWidget(row.cboZZLX, i + 2, 1);
        g->addWidget(row.edtZZHM, i + 2, 2);
        rows.push_back(row);
    }
    g->setRowStretch(5, 1);
    pgcStep->addWidget(step1);

    auto* step2 = new QWidget;
    auto* g2 = new QGridLayout(step2);
    const QString rule = QString::fromUtf8(kPasswordRuleHint);
    edtXMM = new QLineEdit(step2);
    edtQRMM = new QLineEdit(step2);
    for (QLineEdit* e : {edtXMM, edtQRMM}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(20);
    }
    g2->addWidget(new QLabel(QString::fromUtf8(kLoginPasswordCaption), step2), 0, 0);
    g2->addWidget(edtXMM, 0, 1);
    g2->addWidget(new QLabel(rule, step2), 1, 1);
    g2->addWidget(new QLabel(QString::fromUtf8(kConfirmLoginPasswordCaption), step2), 2, 0);
    g2->addWidget(edtQRMM, 2, 1);
    g2->addWidget(new QLabel(rule, step2), 3, 1);
    g2->setRowStretch(4, 1);
    pgcStep->addWidget(step2);

    auto* step3 = new QWidget;
    auto* v3 = new QVBoxLayout(step3);
    auto* done = new QLabel(QStringLiteral("新密码设置成功！"), step3);
    QFont bold = done->font();
    bold.setBold(true);
    bold.setPixelSize(20);
    done->setFont(bold);
    v3->addStretch();
    v3->addWidget(done, 0, Qt::AlignCenter);
    v3->addWidget(new QLabel(QStringLiteral("现在您可使用新密码重新登录系统"), step3), 0, Qt::AlignCenter);
    v3->addStretch();
    pgcStep->addWidget(step3);

    btnNext = new QPushButton(QStringLiteral("下一步"), this);
    btnCancle = new QPushButton(QStringLiteral("取消"), this);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->hide();
    for (QPushButton* b : {btnNext, btnOk, btnCancle})
        ButtonLayout()->addWidget(b);
    connect(btnNext, &QPushButton::clicked, this, &TfrmResetPassword::Next);
    connect(btnCancle, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmResetPassword::showEvent(QShowEvent* event) {
    Tfrm_CustomDlgNew::showEvent(event);
    if (!loaded_)
        QTimer::singleShot(5, this, &TfrmResetPassword::LoadData);
}

std::string TfrmResetPassword::KindName(const std::string& code) {
    try {
        return GetZZLXCodeDict()->GetNameByCode(code);
    } catch (...) {
        return code;
    }
}

void TfrmResetPassword::LoadData() {
    if (loaded_)
        return;
    loaded_ = true;
    payees_.clear();
    try {
        Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
        if (!q->OpenSQL(payee_tables::IdentitiesSQL())) {
            ShowShellInfo("查询纳税人信息失败。");
            TraceError("[TfrmResetPassword.tmrLoadDataTimer]" + payee_tables::IdentitiesSQL());
            return;
        }
        for (; !q->IsEof(); q->Next()) {
            Ref<IDBFields> f = q->GetFields();
            payees_.push_back(
                {f->GetField(2)->AsString(), f->GetField(0)->AsString(), f->GetField(1)->AsString()});
        }
    } catch (const std::exception& e) {
        ShowShellInfo("查询纳税人信息失败。");
        TraceError(std::string("[TfrmResetPassword.tmrLoadDataTimer]") + e.what());
        return;
    }
    // Without payees nobody can prove to know the client's data: no reset then.
    noPayees_ = payees_.empty();
    if (noPayees_) {
        for (const Row& row : rows)
            for (QWidget* w : std::initializer_list<QWidget*>{row.edtXM, row.cboZZLX, row.edtZZHM})
                w->setEnabled(false);
        btnNext->setEnabled(false);
        ShowShellInfo("系统中还没有人员信息，无法验证身份，不能重置登录密码。");
        return;
    }
    QStringList kinds{QString::fromUtf8(kChoose)};
    try {
        for (const QString& name :
             QString::fromStdString(GetZZLXCodeDict()->GetNameList()).split(QStringLiteral("\r\n")))
            if (!name.isEmpty())
                kinds << name;
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmResetPassword.tmrLoadDataTimer]") + e.what());
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < payees_.size();
        for (QWidget* w : std::initializer_list<QWidget*>{rows[i].edtXM, rows[i].cboZZLX, rows[i].edtZZHM})
            w->setVisible(used);
        rows[i].cboZZLX->clear();
        rows[i].cboZZLX->addItems(kinds);
    }
}

bool TfrmResetPassword::CheckIdentity() {
    for (Payee& p : payees_)
        p.matched = false;
    for (const Row& row : rows) {
        if (!row.edtXM->isVisible())
            continue;
        const std::string name = row.edtXM->text().trimmed().toStdString();
        const std::string number = row.edtZZHM->text().trimmed().toStdString();
        const std::string kindName = row.cboZZLX->currentText().toStdString();
        std::string kind;
        try {
            kind = kindName == kChoose ? std::string() : GetZZLXCodeDict()->GetCodeByName(kindName);
        } catch (...) {
        }
        if (name.empty() || kind.empty() || number.empty()) {
            ShowShellInfo("姓名、证照类型、证照号码不能为空！");
            return false;
        }
        auto it = std::find_if(payees_.begin(), payees_.end(), [&](const Payee& p) {
            return !p.matched && p.kind == kind && p.name == name && p.number == number;
        });
        if (it == payees_.end()) {
            ShowShellInfo("姓名：" + name + " 证照类型：" + KindName(kind) + " 证照号码：" + number + "\n\r" +
                          "在系统中不存在，请重新输入！");
            return false;
        }
        it->matched = true;
    }
    return true;
}

bool TfrmResetPassword::SetNewPassword() {
    const std::string password = edtXMM->text().trimmed().toStdString();
    const std::string confirm = edtQRMM->text().trimmed().toStdString();
    if (password.empty() && confirm.empty()) {
        ShowShellInfo("请输入登录密码。");
        edtXMM->setFocus();
        return false;
    }
    if (password != confirm) {
        ShowShellInfo(kPasswordsDifferText);
        edtXMM->setFocus();
        return false;
    }
    if (!czy_ || czy_->CheckPassword(password) != 0) {
        ShowShellInfo(czy_ ? czy_->GetErrorText() : kOperatorManagerUnavailableText);
        return false;
    }
    // Stored at once; the new password must open the login before success is shown.
    if (czy_->SetPassword(password) == -1 || czy_->VerifyPassword(password) != 0) {
        ShowShellInfo(kPasswordSaveFailureText);
        TraceError("[TfrmResetPassword.btnNextClick]" + czy_->GetErrorText());
        return false;
    }
    return true;
}

void TfrmResetPassword::Next() {
    if (noPayees_)
        return;
    if (Step() == 0 && CheckIdentity()) {
        pgcStep->setCurrentIndex(1);
        edtXMM->setFocus();
    } else if (Step() == 1 && SetNewPassword()) {
        btnNext->hide();
        btnCancle->hide();
        btnOk->show();
        pgcStep->setCurrentIndex(2);
    }
}

}  // namespace kwo::shell
