#include "declaring/screens/FrmFeedbackWaiting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "declaring/screens/DeclareRoutines.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

Tfrm_FeedbackWaiting::Tfrm_FeedbackWaiting(int seconds, QWidget* parent)
    : Tfrm_DlgBase(parent), seconds_(seconds) {
    setObjectName(QStringLiteral("Tfrm_FeedbackWaiting"));
    SetTitle(QStringLiteral("提示"));
    pnl_Titile->hide();
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(32, 28, 32, 12);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("申报请求成功，系统将在"), Body()));
    lblTimes = new QLabel(QString::number(seconds_), Body());
    lblTimes->setObjectName(QStringLiteral("lblTimes"));
    lblTimes->setStyleSheet(QString::fromUtf8("color: #FC5541; font-weight: bold;"));
    first->addWidget(lblTimes);
    first->addWidget(new QLabel(QStringLiteral("秒后自动获取申报结果，您也可以"), Body()));
    first->addStretch();
    body->addLayout(first);
    body->addWidget(new QLabel(QStringLiteral("通过【获取反馈】按钮手动获取申报结果。"), Body()));
    body->addStretch();
    btnUpdate = AddBarButtons(*this, {"取消"})[0];
    connect(btnUpdate, &QPushButton::clicked, this, [this] {
        tmr1->stop();
        done(2);
    });
    tmr1 = new QTimer(this);
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &Tfrm_FeedbackWaiting::tmr1Timer);
    SetClientSize(455, 173);
}

void Tfrm_FeedbackWaiting::showEvent(QShowEvent* e) {
    Tfrm_DlgBase::showEvent(e);
    tmr1->start();
}

void Tfrm_FeedbackWaiting::tmr1Timer() {
    --seconds_;
    lblTimes->setText(QString::number(seconds_));
    if (seconds_ <= 0) {
        tmr1->stop();
        done(1);
    }
}

int ShowFeedbackWaiting(QWidget* parent) {
    bool automatic = true;
    int seconds = 30;
    try {
        if (Ref<ISysConfig> config = GetSysConfig()) {
            automatic = config->GetIfAutoGetFeedback();
            seconds = config->GetAutoGetFeedbackWaittingTime();
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowFeedbackWaiting]") + e.what());
    }
    if (!automatic)
        return 1;
    Tfrm_FeedbackWaiting dialog(seconds, parent);
    return dialog.exec();
}

}  // namespace kwo::ui
