#include "payment/screens/bizsettlescreens/YLJKDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/Trace.h"
#include "ui/kit/ModalSpeedButton.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ui {

namespace {

constexpr const char* kHelpUrl = "https://www.unionpay.com/help/browser";

// The income month the confirmation is ticked off for; the calendar month before one is chosen.
std::string IncomeMonth() {
    const std::string month = GetSystemBusinessInfo()->GetSDYF();
    return month.empty() ? DateTime::Today().MonthText() : month;
}

QPushButton* Button(QWidget* parent, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setMinimumWidth(90);
    return b;
}

}  // namespace

Tfrm_YLJKHint::Tfrm_YLJKHint(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    SetTitle(QStringLiteral("提示"));
    btn_Close->hide();
    SetClientSize(480, 230);
    auto* body = new QVBoxLayout(Body());
    auto* text = new QLabel(
        QStringLiteral("是否确定要对当前勾选的记录进行缴款？\r\n若确定，请尽量保证缴款成功，否则可能需要"
                       "等待较长时间才能再次缴款。"),
        Body());
    text->setWordWrap(true);
    body->addWidget(text);
    chkNoRemind = new QCheckBox(QString::fromUtf8(ui::kNoRemindThisMonthCaption), Body());
    body->addWidget(chkNoRemind);
    btnOK = Button(this, "确定");
    btnCancel = Button(this, "取消");
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnOK, &QPushButton::clicked, this, [this] { Close(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(0); });
}

void Tfrm_YLJKHint::Close(int result) {
    if (chkNoRemind->isChecked())
        GetUserConfig()->WriteValue("ShowFrmYLJKHint", IncomeMonth(), "1");
    done(result);
}

int ShowFrmYLJKHint() {
    try {
        if (GetUserConfig()->ReadValue("ShowFrmYLJKHint", IncomeMonth(), "0") == "1")
            return 1;
        Tfrm_YLJKHint dialog(QApplication::activeWindow());
        return dialog.exec() == 1 ? 1 : 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowFrmYLJKHint]") + e.what());
        return 0;
    }
}

TfrmDialog::TfrmDialog(const QString& title, const QString& message, QWidget* parent)
    : Tfrm_CustomedDlg(parent) {
    SetTitle(title.isEmpty() ? QStringLiteral("银联支付提示") : title);
    btn_Close->hide();
    SetClientSize(420, 180);
    auto* body = new QVBoxLayout(Body());
    lblMessage = new QLabel(message, Body());
    lblMessage->setWordWrap(true);
    body->addWidget(lblMessage);
    QPushButton* done1 = Button(this, "支付完成");
    QPushButton* done2 = Button(this, "支付未完成");
    ButtonLayout()->addWidget(done1);
    ButtonLayout()->addWidget(done2);
    connect(done1, &QPushButton::clicked, this, [this] { done(1); });
    connect(done2, &QPushButton::clicked, this, [this] { done(2); });
}

int AskPaymentDone(const QString& title, const QString& message) {
    TfrmDialog dialog(title, message, QApplication::activeWindow());
    const int result = dialog.exec();
    return result == 1 || result == 2 ? result : 0;
}

TfrmIERemind::TfrmIERemind(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    SetTitle(QStringLiteral("提示"));
    SetClientSize(620, 260);
    btn_Close->setEnabled(false);
    auto* counter = new QHBoxLayout;
    counter->addStretch();
    counter->addWidget(new QLabel(QStringLiteral("倒计时"), Body()));
    lblCount = new QLabel(QStringLiteral("9"), Body());
    lblCount->setStyleSheet("color: red;");
    counter->addWidget(lblCount);
    counter->addWidget(new QLabel(QStringLiteral("s"), Body()));
    auto* body = new QVBoxLayout(Body());
    body->addLayout(counter);
    const QString help =
        QString::fromStdString(GetSysConfig()->ReadValue("YLJK", "BrowserHelpUrl", kHelpUrl));
    auto* text = new QLabel(
        QStringLiteral(
            "在银联缴税界面点击立即缴款会自动跳转到银联缴款浏览器界面，所以对浏览器及版本有一定的要求，具体可"
            "查询"
            "银联网站（<a href='%1'>浏览器兼容说明</a>）。<font "
            "color='red'>请将支持银联缴款的浏览器设置为默认浏"
            "览器</font>，以免造成跳转到银联缴款浏览器界面失败导致<font "
            "color='red'>需等待30分钟才能再次获取到欠"
            "税信息并缴款</"
            "font>。<br>跳转到银联缴款浏览器界面后，请尽量保证缴款成功，否则也会造成需等待30分钟才能"
            "再次获取到欠税信息并缴款。")
            .arg(help.toHtmlEscaped()),
        Body());
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    connect(text, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    body->addWidget(text);
    btnClose = Button(this, "关  闭");
    btnClose->setEnabled(false);
    ButtonLayout()->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    tmrCount = new QTimer(this);
    tmrCount->setInterval(1000);
    connect(tmrCount, &QTimer::timeout, this, &TfrmIERemind::Tick);
}

void TfrmIERemind::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    tmrCount->start();
}

void TfrmIERemind::Tick() {
    if (count_ <= 0)
        return;
    lblCount->setText(QString::number(--count_));
    if (count_ > 0)
        return;
    tmrCount->stop();
    btn_Close->setEnabled(true);
    btnClose->setEnabled(true);
    lblCount->clear();
    lblCount->hide();
}

}  // namespace kwo::ui
