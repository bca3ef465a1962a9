#include "shell/olddesk/AppNotice.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kwo::olddesk {

Tfrm_AppNotice::Tfrm_AppNotice(IUserConfig* config, QWidget* parent)
    : shell::Tfrm_CustomDlgNew(parent), config_(config) {
    setObjectName(QStringLiteral("Tfrm_AppNotice"));
    // Read to the end of the countdown, then confirmed: the close button of the title bar is not offered.
    const TNoticePanel notice = BuildNotice(QSize(620, 380), "pnlText", "#FFFFFF", 8);
    QFrame* frame = notice.panel;
    QVBoxLayout* v = notice.column;
    auto line = [&](const QString& text) {
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #333333; font-size: 14px;"));
        v->addWidget(label);
    };
    line(QStringLiteral("尊敬的扣缴义务人："));
    line(QStringLiteral(
        "    根据国家税务总局关于提高个人所得税申报质量的要求，原【Veldane】现已升级为【Quenmoor】。"
        "为更好的帮助广大扣缴义务人准确办税，系统新增员工身份验证功能。该功能目前正在试运行，"
        "不影响您正常申报，系统验证结果当前仅供参考。请您自行核对员工身份信息，确保申报信息的"
        "真实准确。"));
    line(QStringLiteral("    详细功能操作，请参见【人员信息采集】菜单界面的“功能说明”部分。"));
    v->addStretch();
    btnClose = new QPushButton(QStringLiteral("我已知道（%1秒）").arg(kCountdown), this);
    btnClose->setCursor(Qt::PointingHandCursor);
    btnClose->setEnabled(false);
    ButtonLayout()->addWidget(btnClose);
    tmr1 = new QTimer(this);
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &Tfrm_AppNotice::Tick);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        config_->WriteValue("AppNotice", "NewApp", "1");
        accept();
    });
}

void Tfrm_AppNotice::showEvent(QShowEvent* event) {
    shell::Tfrm_CustomDlgNew::showEvent(event);
    counter_ = kCountdown;
    btnClose->setText(QStringLiteral("我已知道（%1秒）").arg(counter_));
    btnClose->setEnabled(false);
    tmr1->start();
}

void Tfrm_AppNotice::Tick() {
    --counter_;
    btnClose->setText(QStringLiteral("我已知道（%1秒）").arg(counter_));
    if (counter_ <= 0) {
        tmr1->stop();
        btnClose->setEnabled(true);
    }
}

void ShowAppNotice(IUserConfig& config, bool verificationAvailable) {
    if (!verificationAvailable) {
        config.WriteValue("AppNotice", "NewApp", "1");
        return;
    }
    if (config.ReadValue("AppNotice", "NewApp", "0") == "1")
        return;
    Tfrm_AppNotice notice(&config);
    notice.exec();
}

}  // namespace kwo::olddesk
