#include "auth/certbridge/FrmTJResultNew.h"

#include <QHBoxLayout>
#include <QStyle>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo::auth {

namespace {

ui::TKWOSpeedButton* Button(QWidget* parent, const QString& caption, int width) {
    auto* button = new ui::TKWOSpeedButton(parent);
    button->SetCaption(caption);
    button->SetButtonSize(ui::TKWOSpeedButtonSize::bsSmall);
    button->setFixedSize(width, 32);
    return button;
}

}  // namespace

Tfrm_TJResultNew::Tfrm_TJResultNew(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setWindowTitle(QStringLiteral("天津CA提示"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetTitle(QStringLiteral("CA校验提示"));
    auto* layout = new QHBoxLayout(Body());
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(16);
    imgIcon = new QLabel(Body());
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    imgIcon->setAlignment(Qt::AlignTop);
    layout->addWidget(imgIcon);
    lblMessage = new QLabel(QStringLiteral("CA证书校验失败，请按以下步骤处理："), Body());
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(lblMessage, 1);

    btnContinue = Button(pnl_Bottom, QStringLiteral("继续使用CA"), 100);
    btnUsePassword = Button(pnl_Bottom, QStringLiteral("使用申报密码"), 110);
    ButtonLayout()->addWidget(btnContinue);
    ButtonLayout()->addWidget(btnUsePassword);
    connect(btnContinue, &ui::TKWOSpeedButton::OnClick, this, [this] { reject(); });
    connect(btnUsePassword, &ui::TKWOSpeedButton::OnClick, this, [this] { UsePasswordClick(); });
    SetClientSize(482, 272);
}

void Tfrm_TJResultNew::UsePasswordClick() {
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        GetStageBridge()->SetCryptType(app->GetCode(), "0006");
        // The certificate manager reads the agent's own setting: without it the switch would be told as
        // done and the next declaration would come back here.
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent || app->WriteUserConfig(agent->GetKJYWRBM(), "cryptType", "0006"))
            GetUIService()->ShowInfo("设置加密方式成功。");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_TJResultNew.UsePasswordClick]") + e.what());
    }
    accept();
}

}  // namespace kwo::auth
