/*
 * Draws a progress bar that a one-second timer fills, and closes the dialog when the count reaches
 * its total. The constructor builds the screen from the kind, settles the length and starts the
 * timer; Tick then moves the bar and ends the wait. ShowAutoFeedback wraps both for a caller that
 * only wants to wait.
 */
#include "ui/views/FrmAutoFeedback.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SysConfigIntf.h"

namespace kwo::ui {

namespace {

// The object name serves as the style's selector, so the colours do not spread to child widgets;
// the two bars therefore need different names.
QWidget* Bar(QWidget* parent, const char* name, const QString& style) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(QString::fromLatin1(name), style));
    return bar;
}

int ConfiguredLength() {
    try {
        return GetSysConfig()->GetAutoFeedbackTime();
    } catch (const std::exception&) {
        return 30;
    }
}

}  // namespace

Tfrm_AutoFeedback::Tfrm_AutoFeedback(const TAutoFeedbackKind& kind, QWidget* parent, int total)
    : Tfrm_CustomedDlg(parent), percent_(kind.percent) {
    setObjectName(QStringLiteral("frm_AutoFeedback"));
    SetTitle(QStringLiteral("提示"));
    btn_Close->setVisible(kind.closeButton);
    auto* body = new QVBoxLayout(Body());
    // The bar stands 8 pixels into its panel; a wide bar narrows the side margins so that it fits.
    const int side = std::min(40, (kind.client.width() - kind.bar.width() - 16) / 2);
    // A client 400 wide with a bar of 360 gives (400 - 360 - 16) / 2 = 12; with a bar of 200 the
    // result 92 is capped at 40.
    body->setContentsMargins(side, 24, side, 16);
    body->setSpacing(14);
    auto* lbl1 = new QLabel(QStringLiteral("局端服务器处理结果如下："), Body());
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont f = lbl1->font();
    f.setFamily(QStringLiteral("微软雅黑"));
    f.setPixelSize(14);
    lbl1->setFont(f);
    lbl2 = new QLabel(QString::fromUtf8(kind.message), Body());
    lbl2->setObjectName(QStringLiteral("lbl2"));
    auto* pnl1 = new QWidget(Body());
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFixedHeight(kind.bar.height() + 12);
    const QString rounded = QStringLiteral("border-radius: %1px;").arg(kind.bar.height() / 2);
    imgProcessOuter = Bar(pnl1, "imgProcessOuter", QStringLiteral("background: #E6E9EF; ") + rounded);
    imgProcessOuter->setGeometry(8, 6, kind.bar.width(), kind.bar.height());
    imgProcessInner = Bar(pnl1, "imgProcessInner", QStringLiteral("background: #2F7BEA; ") + rounded);
    imgProcessInner->setGeometry(8, 6, 0, kind.bar.height());
    // percent_ is a pointer, not a copy, so the kind's text has to outlive the dialog: Tick reads
    // it again.
    lbl3 = new QLabel(QString::fromUtf8(percent_).arg(0), Body());
    lbl3->setObjectName(QStringLiteral("lbl3"));
    QFont f3 = lbl3->font();
    f3.setPixelSize(12);
    lbl3->setFont(f3);
    QPalette p = lbl3->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    lbl3->setPalette(p);
    body->addWidget(lbl1);
    body->addWidget(lbl2);
    body->addWidget(pnl1);
    body->addWidget(lbl3);
    body->addStretch();
    SetClientSize(kind.client.width(), kind.client.height());

    // Only 0 asks for the setting; a negative total goes straight to whenNotPositive.
    if (total == 0)
        total = ConfiguredLength();
    total_ = total > 0 ? total : kind.whenNotPositive;
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &Tfrm_AutoFeedback::Tick);
    tmr1->start();
}

void Tfrm_AutoFeedback::Tick() {
    // A length of 0 has nothing to wait for: the first tick ends it.
    const int full = imgProcessOuter->width();
    // counter_ starts at 0, so with a total of 30 the first tick shows 0 %, the eleventh 33 % and
    // the thirty-first 100 %.
    const int percent = total_ > 0 ? counter_ * 100 / total_ : 100;
    const int width = total_ > 0 ? counter_ * full / total_ : full;
    imgProcessInner->resize(std::min(width, full), imgProcessInner->height());
    lbl3->setText(QString::fromUtf8(percent_).arg(percent));
    // Lets the last step be painted before accept takes the dialog away.
    QApplication::processEvents();
    ++counter_;
    if (percent >= 100) {
        tmr1->stop();
        accept();
    }
}

// The result of exec is dropped, so the caller cannot tell a finished wait from a dialog closed
// early.
void ShowAutoFeedback(const TAutoFeedbackKind& kind) {
    Tfrm_AutoFeedback dialog(kind, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace kwo::ui
