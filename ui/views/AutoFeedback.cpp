#include "ui/views/AutoFeedback.h"

#include <QApplication>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SysConfigIntf.h"

namespace kwo::ui {

namespace {

QWidget* Bar(QWidget* parent, const char* name, const QString& colour, int radius) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
                           .arg(QString::fromLatin1(name), colour)
                           .arg(radius));
    return bar;
}

}  // namespace

Tfrm_AutoFeedback::Tfrm_AutoFeedback(const TAutoFeedbackLook& look, QWidget* parent, int total)
    : Tfrm_CustomedDlg(parent), percentText_(look.percent) {
    setObjectName(QStringLiteral("frm_AutoFeedback"));
    if (!look.caption.isEmpty())
        setWindowTitle(look.caption);
    SetTitle(QStringLiteral("提示"));
    if (!look.closeButton)
        btn_Close->hide();
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(40, 24, 40, 16);
    body->setSpacing(14);
    auto* lbl1 = new QLabel(QStringLiteral("局端服务器处理结果如下："), Body());
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont f = lbl1->font();
    f.setFamily(QStringLiteral("微软雅黑"));
    f.setPixelSize(14);
    lbl1->setFont(f);
    lbl2 = new QLabel(look.message, Body());
    lbl2->setObjectName(QStringLiteral("lbl2"));
    const int radius = look.bar.height() / 2;
    imgProcessOuter = Bar(Body(), "imgProcessOuter", QStringLiteral("#E6E9EF"), radius);
    imgProcessOuter->setFixedSize(look.bar);
    imgProcessInner = Bar(imgProcessOuter, "imgProcessInner", QStringLiteral("#2F7BEA"), radius);
    imgProcessInner->setGeometry(0, 0, 0, look.bar.height());
    lbl3 = new QLabel(percentText_.arg(0), Body());
    lbl3->setObjectName(QStringLiteral("lbl3"));
    QFont f3 = lbl3->font();
    f3.setPixelSize(12);
    lbl3->setFont(f3);
    QPalette p = lbl3->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    lbl3->setPalette(p);
    body->addWidget(lbl1);
    body->addWidget(lbl2);
    body->addWidget(imgProcessOuter, 0, Qt::AlignHCenter);
    body->addWidget(lbl3, 0, Qt::AlignHCenter);
    body->addStretch();
    SetClientSize(look.client.width(), look.client.height());

    if (total == 0)
        total = GetSysConfig()->GetAutoFeedbackTime();
    // A length of 0 or less would divide by nothing.
    total_ = total > 0 ? total : look.nothingEndsAtOnce ? 0 : 30;
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &Tfrm_AutoFeedback::Tick);
    tmr1->start();
}

void Tfrm_AutoFeedback::ShowPercent(int percent, int width) {
    imgProcessInner->resize(std::min(width, imgProcessOuter->width()), imgProcessInner->height());
    lbl3->setText(percentText_.arg(percent));
}

void Tfrm_AutoFeedback::Tick() {
    const int outer = imgProcessOuter->width();
    int percent = total_ > 0 ? count_ * 100 / total_ : 100;
    int width = total_ > 0 ? count_ * outer / total_ : outer;
    if (percent < 100 && resultIn_ && resultIn_()) {
        percent = 100;
        width = outer;
    }
    ShowPercent(percent, width);
    QApplication::processEvents();
    ++count_;
    if (percent >= 100) {
        tmr1->stop();
        accept();
    }
}

void ShowAutoFeedback(const TAutoFeedbackLook& look, std::function<bool()> resultIn) {
    Tfrm_AutoFeedback dialog(look, QApplication::activeWindow());
    dialog.SetResultIn(std::move(resultIn));
    dialog.exec();
}

}  // namespace kwo::ui
