#include "auth/filepass/FrmSZSBMM.h"

#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include "auth/common/AuthTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::auth {

namespace {

// The three fields are of one width; what one of them asks of the filer that is longer than the field
// stands whole under it.
constexpr int kFieldWidth = 300;

QLineEdit* Edit(QWidget* parent, const char* name, const QString& placeholder) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(20);
    edit->setFixedWidth(kFieldWidth);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// A field's caption, level with the field when a hint under the field makes the row taller.
QLabel* Caption(QWidget* parent, const QString& text, const QLineEdit& edit) {
    auto* caption = new QLabel(text, parent);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setMinimumHeight(edit.sizeHint().height());
    return caption;
}

QLabel* Hint(QWidget* parent, const char* name, const QString& text) {
    auto* hint = new QLabel(text, parent);
    hint->setObjectName(QString::fromLatin1(name));
    hint->setWordWrap(true);
    hint->setFixedWidth(kFieldWidth);
    hint->setStyleSheet(QStringLiteral("color: rgb(128,128,128);"));
    return hint;
}

void Say(const std::string& text) {
    try {
        GetUIService()->ShowInfo(text);
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmSZSBMM]") + e.what());
    }
}

}  // namespace

TfrmSZSBMM::TfrmSZSBMM(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setWindowTitle(QStringLiteral("申报密码设置"));
    SetTitle(QStringLiteral("申报密码设置"));
    try {
        checkSbmm_ = GetSysConfig()->CheckSBMM();
    } catch (const std::exception&) {
    }
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(30, 14, 30, 6);
    lblTip = new QLabel(
        QStringLiteral(
            " 为了您的申报安全，请先设置申报密码，该密码每次申报时都要使用，请牢记并保管好该密码。"),
        Body());
    lblTip->setWordWrap(true);
    lblTip->setStyleSheet(
        QStringLiteral("background: rgb(255,248,225); color: rgb(153,102,0); padding: 6px;"));
    layout->addWidget(lblTip);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->setContentsMargins(60, 12, 0, 0);
    // A field with its hint under it, close to it.
    const auto withHint = [](QLineEdit* edit, QLabel* hint) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(edit);
        cell->addWidget(hint);
        return cell;
    };
    edtOld = Edit(Body(), "edtOld", QString::fromUtf8(kOldDeclarationPasswordHint));
    grid->addWidget(Caption(Body(), QString::fromUtf8(kOldDeclarationPasswordCaption), *edtOld), 0, 0,
                    Qt::AlignTop);
    // A new agent's first setting: the bureau's default is what the filer types as the old password.
    lblOldHint = Hint(Body(), "lblOldHint", QStringLiteral("默认密码为税号后六位"));
    grid->addLayout(withHint(edtOld, lblOldHint), 0, 1);
    // The strength rule is longer than the field: read whole under it, the field asking for the password.
    edtNew = Edit(Body(), "edtNew", QString::fromUtf8(ui::kDeclarationPasswordHint));
    grid->addWidget(Caption(Body(), QString::fromUtf8(kNewDeclarationPasswordCaption), *edtNew), 1, 0,
                    Qt::AlignTop);
    lblRule = Hint(Body(), "lblRule", QString::fromUtf8(kPasswordRuleText));
    lblRule->setVisible(checkSbmm_);
    grid->addLayout(withHint(edtNew, lblRule), 1, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(kConfirmDeclarationPasswordCaption), Body()), 2, 0,
                    Qt::AlignRight);
    edtConfirm = Edit(Body(), "edtConfirm", QStringLiteral("请再次输入申报密码"));
    grid->addWidget(edtConfirm, 2, 1);
    chkShow = new QCheckBox(QStringLiteral("显示密码"), Body());
    grid->addWidget(chkShow, 3, 1);
    layout->addLayout(grid);
    layout->addStretch();

    btnOK = new ui::TKWOSpeedButton(pnl_Bottom);
    btnOK->SetCaption(QStringLiteral("确认"));
    btnOK->SetButtonSize(ui::TKWOSpeedButtonSize::bsSmall);
    btnCancel = new ui::TKWOSpeedButton(pnl_Bottom);
    btnCancel->SetCaption(QStringLiteral("取消"));
    btnCancel->SetButtonKind(ui::TModalButtonKind::mbkClose);
    btnCancel->SetButtonSize(ui::TKWOSpeedButtonSize::bsSmall);
    btnOK->setFixedSize(88, 32);
    btnCancel->setFixedSize(88, 32);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnOK, &ui::TKWOSpeedButton::OnClick, this, [this] { OkClick(); });
    connect(btnCancel, &ui::TKWOSpeedButton::OnClick, this, [this] { reject(); });
    for (QLineEdit* edit : {edtOld, edtNew, edtConfirm})
        connect(edit, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(chkShow, &QCheckBox::toggled, this, [this](bool on) {
        if (changed_)
            ShowPasswords(on);
    });
    SetClientSize(604, 336);
}

void TfrmSZSBMM::showEvent(QShowEvent* event) {
    // The hints under the fields keep the lines they take in the face the dialog shows with, so that
    // the dialog grows for them where its usual height is too low (a larger font, a scaled screen).
    ensurePolished();
    for (QLabel* hint : {lblTip, lblOldHint, lblRule})
        hint->setMinimumHeight(hint->heightForWidth(hint == lblTip ? Body()->width() - 60 : kFieldWidth));
    Tfrm_CustomedDlg::showEvent(event);
}

void TfrmSZSBMM::ShowPasswords(bool plain) {
    for (QLineEdit* edit : {edtOld, edtNew, edtConfirm})
        edit->setEchoMode(plain ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmSZSBMM::OkClick() {
    try {
        const std::string oldPassword = edtOld->text().trimmed().toStdString();
        const std::string newPassword = edtNew->text().trimmed().toStdString();
        const std::string confirm = edtConfirm->text().trimmed().toStdString();
        Ref<ICAManager> ca = GetCAManager();
        std::string message;
        if (oldPassword.empty() && edtOld->isVisible()) {
            Say("原密码不能为空。");
            return;
        }
        if (checkSbmm_ && (ca->CheckPasswordStrength(newPassword, message) != 0 ||
                           ca->CheckPasswordStrength(confirm, message) != 0)) {
            Say(message);
            return;
        }
        if (newPassword.empty()) {
            Say(ui::kDeclarationPasswordHint);
            return;
        }
        if (confirm.empty()) {
            Say("请确认申报密码");
            return;
        }
        if (newPassword != confirm) {
            Say("两次输入的新申报密码不一致！\r\n请修改。");
            return;
        }
        Ref<IProgressView> progress = GetUIService()->GetProgressView();
        progress->Start("正在设置申报密码，请稍后", 100, "进度");
        QApplication::processEvents();
        btnOK->setEnabled(false);
        btnCancel->setEnabled(false);
        const int result = ca->ChangeSBMM(oldPassword, newPassword, 0, message);
        btnOK->setEnabled(true);
        btnCancel->setEnabled(true);
        progress->Hide();
        raise();
        if (result != 0) {
            Say(message);
            return;
        }
        Say("申报密码设置成功。");
        Ref<IUserDBConfig> db = GetUserDBConfig();
        db->SetSFSZSBMM(true);
        if (db->GetSFJZSBMM())
            db->SetSBMMPWD(newPassword);
        accept();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmSZSBMM.btnOKClick]") + e.what());
    }
}

}  // namespace kwo::auth
