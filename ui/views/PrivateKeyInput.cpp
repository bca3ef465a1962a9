#include "ui/views/PrivateKeyInput.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

Tfrm_PrivateKeyInput::Tfrm_PrivateKeyInput(QWidget* parent)
    : Tfrm_CustomedDlg(parent),
      edtKJYWRBM(new TKWOEdit(Body())),
      edtPrivateKey(new TKWOEdit(Body())),
      ckPSD(new TKWOCheckBox(QStringLiteral("记住密码"), Body())),
      ckShowPsd(new TKWOCheckBox(QStringLiteral("显示密码"), Body())) {
    SetTitle(QStringLiteral("请输入CA密码"));
    edtKJYWRBM->setObjectName(QStringLiteral("edtKJYWRBM"));
    edtPrivateKey->setObjectName(QStringLiteral("edtPrivateKey"));
    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(40, 20, 40, 10);
    grid->setVerticalSpacing(12);
    grid->addWidget(new QLabel(QString::fromUtf8(ui::kOnlineTaxAccountCaption), Body()), 0, 0);
    grid->addWidget(edtKJYWRBM, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("证书私钥密码："), Body()), 1, 0);
    grid->addWidget(edtPrivateKey, 1, 1, 1, 2);
    grid->addWidget(ckPSD, 2, 1);
    grid->addWidget(ckShowPsd, 2, 2);
    edtKJYWRBM->setReadOnly(true);
    edtKJYWRBM->setEnabled(false);
    edtPrivateKey->setEchoMode(QLineEdit::Password);
    // Remembering a password is the user's choice, never the default.
    ckPSD->setChecked(false);
    connect(ckShowPsd, &QCheckBox::toggled, this, [this](bool show) {
        edtPrivateKey->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    });
    auto* ok = AddOkCancelButtons();
    connect(ok, &TKWOSpeedButton::OnClick, this, [this] {
        if (Confirm())
            accept();
    });
    SetClientSize(512, 244);
}

bool Tfrm_PrivateKeyInput::Confirm() {
    if (edtPrivateKey->text().isEmpty()) {
        ShowInfoMessage("请输入CA密码。");
        return false;
    }
    return true;
}

std::optional<PrivateKeyAnswer> ShowPrivateKeyInput(const std::string& account, bool showRemember,
                                                    const std::string& title,
                                                    const std::string& savedPassword) {
    Tfrm_PrivateKeyInput dialog;
    if (!title.empty())
        dialog.SetTitle(QString::fromStdString(title));
    dialog.edtKJYWRBM->setText(QString::fromStdString(account));
    dialog.edtPrivateKey->setText(QString::fromStdString(savedPassword));
    dialog.ckPSD->setVisible(showRemember);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PrivateKeyAnswer{dialog.edtPrivateKey->text().toStdString(), dialog.ckPSD->isChecked()};
}

}  // namespace kwo::ui
