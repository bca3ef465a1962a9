#include "filings/KJCGAutoFeedback.h"

#include <QApplication>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SysConfigIntf.h"

namespace kwo::ui {

namespace {

QWidget* Bar(QWidget* parent, const char* name, const QString& style) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(QString::fromLatin1(name), style));
    return bar;
}

}  // namespace

Tfrm_AutoFeedback::Tfrm_AutoFeedback(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("frm_AutoFeedback"));
    setWindowTitle(QStringLiteral("自动获取反馈"));
    SetTitle(QStringLiteral("提示"));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(40, 24, 40, 16);
    body->setSpacing(14);
    auto* lbl1 = new QLabel(QStringLiteral("局端服务器处理结果如下："), Body());
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont f = lbl1->font();
    f.setFamily(QStringLiteral("微软雅黑"));
    f.setPixelSize(14);
    lbl1->setFont(f);
    auto* lbl2 =
        new QLabel(QStringLiteral("[7001]你发送的申报表税局已接收成功，正在为你获取申报结果。"), Body());
    lbl2->setObjectName(QStringLiteral("lbl2"));
    auto* pnl1 = new QWidget(Body());
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFixedHeight(31);
    imgProcessOuter_ =
        Bar(pnl1, "imgProcessOuter", QStringLiteral("background: #E6E9EF; border-radius: 9px;"));
    imgProcessOuter_->setGeometry(8, 6, 367, 19);
    imgProcessInner_ =
        Bar(pnl1, "imgProcessInner", QStringLiteral("background: #2F7BEA; border-radius: 9px;"));
    imgProcessInner_->setGeometry(8, 6, 0, 19);
    lbl3_ = new QLabel(QStringLiteral("请稍后（0%）"), Body());
    lbl3_->setObjectName(QStringLiteral("lbl3"));
    QFont f3 = lbl3_->font();
    f3.setPixelSize(12);
    lbl3_->setFont(f3);
    QPalette p = lbl3_->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    lbl3_->setPalette(p);
    body->addWidget(lbl1);
    body->addWidget(lbl2);
    body->addWidget(pnl1);
    body->addWidget(lbl3_);
    body->addStretch();
    SetClientSize(620, 238);

    try {
        length_ = GetSysConfig()->GetAutoFeedbackTime();
    } catch (const std::exception&) {
        length_ = 30;
    }
    tmr1_ = new QTimer(this);
    tmr1_->setObjectName(QStringLiteral("tmr1"));
    tmr1_->setInterval(1000);
    connect(tmr1_, &QTimer::timeout, this, &Tfrm_AutoFeedback::Tick);
    tmr1_->start();
}

void Tfrm_AutoFeedback::Tick() {
    // A length of 0 or less has nothing to wait for: the first tick ends it.
    const int percent = length_ > 0 ? counter_ * 100 / length_ : 100;
    const int width =
        length_ > 0 ? counter_ * imgProcessOuter_->width() / length_ : imgProcessOuter_->width();
    imgProcessInner_->resize(std::min(width, imgProcessOuter_->width()), imgProcessInner_->height());
    lbl3_->setText(QStringLiteral("请稍后（%1%）").arg(percent));
    QApplication::processEvents();
    ++counter_;
    if (percent >= 100) {
        tmr1_->stop();
        accept();
    }
}

void ShowAutoFeedback() {
    Tfrm_AutoFeedback dialog(QApplication::activeWindow());
    dialog.exec();
}

}  // namespace kwo::ui
