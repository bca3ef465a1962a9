#include "ui/views/SBMMEdit.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ui {

TFrm_SBMMEdit::TFrm_SBMMEdit(QWidget* parent) : Tfrm_CustomedDlg(parent), edtSbmm(new TKWOEdit(Body())) {
    SetTitle(QString::fromUtf8(ui::kDeclarationPasswordHint));
    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(35, 30, 35, 10);
    grid->addWidget(new QLabel(QString::fromUtf8(ui::kEnterDeclarationPasswordCaption), Body()), 0, 0);
    edtSbmm->setObjectName(QStringLiteral("edtSbmm"));
    edtSbmm->setEchoMode(QLineEdit::Password);
    edtSbmm->setMaxLength(20);
    edtSbmm->setFixedWidth(239);
    grid->addWidget(edtSbmm, 0, 1);
    auto* save = new TKWOSpeedButton(pnl_Bottom);
    save->SetCaption(QStringLiteral("确认"));
    save->SetButtonSize(TKWOSpeedButtonSize::bsSmall);
    auto* cancel = new TKWOSpeedButton(pnl_Bottom);
    cancel->SetCaption(QStringLiteral("取消"));
    cancel->SetButtonKind(TModalButtonKind::mbkClose);
    cancel->SetButtonSize(TKWOSpeedButtonSize::bsSmall);
    ButtonLayout()->addWidget(save);
    ButtonLayout()->addWidget(cancel);
    connect(save, &TKWOSpeedButton::OnClick, this, [this] { accept(); });
    connect(cancel, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
    SetClientSize(425, 196);
}

int InputSBMM(std::string& password) {
    TFrm_SBMMEdit dialog;
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    password = dialog.edtSbmm->text().trimmed().toStdString();
    return 1;
}

}  // namespace kwo::ui
