#include "shell/common/LogPwdMgr.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

void Log(const std::string& text) {
    try {
        GetGlobalVars()->WriteDKDJLog(text);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_LogPwdMgr]") + e.what());
    }
}

}  // namespace

Tfrm_CancelLogSet::Tfrm_CancelLogSet(Ref<ICZYManager> czy, QWidget* parent, TDesk desk)
    : Tfrm_CustomDlgNew(parent), czy_(ShellOperators(std::move(czy))) {
    const bool old = desk == TDesk::OldDesk;
    setObjectName(QStringLiteral("Tfrm_CancelLogSet"));
    SetTitle(old ? QStringLiteral("取消启用登录密码") : QStringLiteral("关闭登录密码"));
    SetClientSize(439, 222);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(30, 14, 30, 6);
    auto* banner = new QLabel(old ? QStringLiteral("取消启用登录密码前，请输入当前的登录密码进行验证。")
                                  : QStringLiteral("关闭登录密码前，请输入当前的登录密码进行验证。"),
                              Body());
    banner->setStyleSheet(
        QStringLiteral("background: rgb(255,248,225); color: rgb(153,102,0); padding: 6px;"));
    v->addWidget(banner);
    auto* form = new QFormLayout;
    edtPwd = NewPasswordEdit("edtPwd", Body());
    form->addRow(new QLabel(QStringLiteral("<span style='color:red'>*</span>登录密码："), Body()), edtPwd);
    v->addLayout(form);
    lblWarn = new QLabel(Body());
    lblWarn->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(lblWarn);
    v->addStretch();
    btnSave = new QPushButton(old ? QStringLiteral("确认") : QStringLiteral("保存"), this);
    btnCancel = new QPushButton(old ? QStringLiteral("取消") : QStringLiteral("关闭"), this);
    ButtonLayout()->addWidget(btnSave);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (DoVerify())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

bool Tfrm_CancelLogSet::DoVerify() {
    const std::string password = edtPwd->text().trimmed().toStdString();
    if (password.empty()) {
        ShowShellInfo("登录密码不能为空！");
        return false;
    }
    if (!czy_ || czy_->VerifyPassword(password) != 0) {
        ShowShellInfo(czy_ ? czy_->GetErrorText() : std::string(kOperatorManagerUnavailableText));
        return false;
    }
    lblWarn->clear();
    verified_ = true;
    return true;
}

void Tfrm_CancelLogSet::btnCancelClick() {
    if (!edtPwd->text().isEmpty()) {
        Ref<IUIService> ui = ShellUIService();
        if (ui && ui->ShowConfirm("界面数据有修改，是否需要保存？"))
            DoVerify();
    }
    reject();
}

bool ShowCancelLogSet(Ref<ICZYManager> czy, TDesk desk) {
    Tfrm_CancelLogSet dialog(std::move(czy), nullptr, desk);
    dialog.exec();
    return dialog.Verified();
}

Tfrm_LogPwdMgr::Tfrm_LogPwdMgr(Ref<ICZYManager> czy, QWidget* parent, TDesk desk)
    : Tfrm_CustomEx("LogPwdMgr", parent), czy_(ShellOperators(std::move(czy))), desk_(desk) {
    const TSettingsPageFrame page =
        LayOutSettingsPage(*this, QStringLiteral("登录密码"), "btnSave", QStringLiteral("登录密码设置"));
    btnSave = page.save;
    QWidget* sheet = page.sheet;
    auto* body = new QVBoxLayout(sheet);
    chkLogPwd = new QCheckBox(QString::fromUtf8(kEnableLoginPasswordCaption), sheet);
    body->addWidget(chkLogPwd);
    auto* frame = new QGroupBox(sheet);
    auto* grid = new QGridLayout(frame);
    auto row = [&](int r, QLabel*& label, const QString& caption, QLineEdit*& edit, const char* name) {
        label = new QLabel(caption, frame);
        edit = NewPasswordEdit(name, frame);
        grid->addWidget(label, r, 0, Qt::AlignRight);
        grid->addWidget(edit, r, 1);
        auto* hint = new QLabel(QString::fromUtf8(kPasswordRuleHint), frame);
        hint->setStyleSheet(QStringLiteral("color: gray;"));
        grid->addWidget(hint, r, 2);
        return hint;
    };
    QLabel* hintYMM = row(0, lblYMM, QStringLiteral("请输入原密码："), edtYMM, "edtYMM");
    row(1, lblXMM, QStringLiteral("请输入新密码："), edtXMM, "edtXMM");
    row(2, lblQRMM, QStringLiteral("请确认新密码："), edtQRMM, "edtQRMM");
    grid->setColumnStretch(3, 1);
    // The old-password row as one piece, so that the first-setting layout hides it whole.
    rowYMM = hintYMM;
    body->addWidget(frame);
    body->addStretch();
    edtQRMM->installEventFilter(this);
    edtQRMM->setAttribute(Qt::WA_Hover);

    const bool enabled = czy_ && czy_->GetQDDLMM();
    if (!enabled)
        SetFirstSetting(true);
    SetBoxQuietly(enabled);
    connect(chkLogPwd, &QCheckBox::clicked, this, [this] { chkLogPwdClick(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { DoSave(); });
}

bool Tfrm_LogPwdMgr::eventFilter(QObject* watched, QEvent* event) {
    // A copied password is not to be pasted into the confirmation.
    if (watched == edtQRMM && (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter))
        QApplication::clipboard()->clear();
    return Tfrm_CustomEx::eventFilter(watched, event);
}

void Tfrm_LogPwdMgr::SetBoxQuietly(bool checked) {
    QSignalBlocker block(chkLogPwd);
    chkLogPwd->setChecked(checked);
}

void Tfrm_LogPwdMgr::EnableRows(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(lblXMM), static_cast<QWidget*>(edtXMM),
                       static_cast<QWidget*>(lblQRMM), static_cast<QWidget*>(edtQRMM)})
        w->setEnabled(on);
    btnSave->setEnabled(on);
}

void Tfrm_LogPwdMgr::SetFirstSetting(bool first) {
    firstSetting_ = first;
    for (QWidget* w : {static_cast<QWidget*>(lblYMM), static_cast<QWidget*>(edtYMM), rowYMM})
        w->setVisible(!first);
    lblXMM->setText(first ? QString::fromUtf8(kLoginPasswordCaption) : QStringLiteral("请输入新密码："));
    lblQRMM->setText(first ? QString::fromUtf8(kConfirmLoginPasswordCaption)
                           : QStringLiteral("请确认新密码："));
    EnableRows(!first);
}

void Tfrm_LogPwdMgr::ShowFieldHint(QLineEdit* edit, const std::string& message) {
    ShowShellInfo(message);
    if (edit)
        edit->setFocus();
}

void Tfrm_LogPwdMgr::chkLogPwdClick() {
    TraceScope trace("Tfrm_LogPwdMgr.chkLogPwdClick");
    try {
        if (!czy_)
            return;
        if (chkLogPwd->isChecked()) {
            ShowShellInfo(
                "系统已为您启用登录密码验证功能，请先设置登录密码，保存成功后，您下次需输入密码，验证通过后方"
                "可"
                "进入系统。");
            Log("启用登录密码验证功能。");
            EnableRows(true);
            return;
        }
        if (!czy_->GetQDDLMM()) {
            edtYMM->clear();
            edtXMM->clear();
            edtQRMM->clear();
            EnableRows(false);
            return;
        }
        if (!ShowCancelLogSet(czy_, desk_)) {
            SetBoxQuietly(true);
            return;
        }
        // Switched off, the operator manager drops the password (and a remembered one) with the save.
        czy_->SetQDDLMM(false);
        if (czy_->Save() == -1) {
            SetBoxQuietly(true);
            ShowShellInfo("保存设置失败。");
            TraceError("Tfrm_LogPwdMgr.chkLogPwdClick:" + czy_->GetErrorText());
            return;
        }
        ShowShellInfo("登录密码验证功能已取消，请注意系统使用安全！");
        Log("取消登录密码验证功能。");
        edtYMM->clear();
        edtXMM->clear();
        edtQRMM->clear();
        SetFirstSetting(true);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void Tfrm_LogPwdMgr::DoSave() {
    TraceScope trace("Tfrm_LogPwdMgr.DoSave");
    try {
        if (!czy_)
            return;
        const std::string oldPassword = edtYMM->text().trimmed().toStdString();
        const std::string newPassword = edtXMM->text().trimmed().toStdString();
        const std::string confirm = edtQRMM->text().trimmed().toStdString();
        const bool withOld = !firstSetting_;
        if (withOld && oldPassword.empty())
            return ShowFieldHint(edtYMM, kOldPasswordMissingText);
        if (newPassword.empty() && confirm.empty())
            return ShowFieldHint(edtXMM, lblXMM->text().remove(QStringLiteral("：")).toStdString() + "。");
        if (newPassword != confirm)
            return ShowFieldHint(edtXMM, kPasswordsDifferText);
        // A stored password is compared before the rule: the same one again is refused as such.
        if (withOld && czy_->VerifyPassword(newPassword) == 0)
            return ShowFieldHint(edtXMM, "新密码不能等于原密码。");
        if (czy_->CheckPassword(newPassword) != 0)
            return ShowFieldHint(edtXMM, czy_->GetErrorText());
        if (withOld && czy_->VerifyPassword(oldPassword) != 0)
            return ShowFieldHint(edtYMM, "原密码错误。");
        if (czy_->SetPassword(newPassword) == -1) {
            ShowShellInfo(kPasswordSaveFailureText);
            TraceError(" Tfrm_LogPwdMgr.btnSaveClick:" + czy_->GetErrorText());
            return;
        }
        czy_->SetQDDLMM(true);
        if (czy_->Save() == -1) {
            ShowShellInfo(kPasswordSaveFailureText);
            TraceError(" Tfrm_LogPwdMgr.btnSaveClick:" + czy_->GetErrorText());
            return;
        }
        ShowShellInfo(withOld ? "修改密码成功。" : "保存密码成功。");
        edtYMM->clear();
        edtXMM->clear();
        edtQRMM->clear();
        if (firstSetting_)
            SetFirstSetting(false);
        chkLogPwd->setEnabled(true);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::shell
