#include "views/inboxscreens/MessageInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

#include "framework/module/Trace.h"
#include "ui/kit/WindowPlacement.h"

namespace kwo::inbox {

QString DecodeNoticeContent(const std::string& base64) {
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(base64));
    QString page = QString::fromUtf8(bytes);
    page.remove(QChar(0xFF1F));  // "？"
    return page;
}

TSafePageBrowser::TSafePageBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

QVariant TSafePageBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("data") && type == QTextDocument::ImageResource) {
        // data:image/png;base64,....
        const QString text = name.toString(QUrl::FullyEncoded);
        const int comma = text.indexOf(',');
        if (comma > 0 && text.left(comma).endsWith(QLatin1String(";base64")))
            return QByteArray::fromBase64(text.mid(comma + 1).toLatin1());
    }
    refused_ << name.toString();
    return {};
}

TfrmMessageInfo::TfrmMessageInfo(const QString& title, const QString& page, const QString& sendTime,
                                 int countdown, QWidget* parent)
    : QDialog(parent), countdown_(countdown) {
    setObjectName("frmMessageInfo");
    setWindowTitle(QStringLiteral("消息"));
    // 760 x 520 where the screen has room; on a low one the page gives up height, the buttons stay.
    resize(kwo::ui::SizeForScreen(QSize(760, 520), this));
    setStyleSheet("QDialog{background:white;}");
    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(title, this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setWordWrap(true);
    lblTitle->setStyleSheet("font-size:18px;font-weight:bold;color:#333333;padding:8px;");
    root->addWidget(lblTitle);
    pnlWEB = new TSafePageBrowser(this);
    pnlWEB->setObjectName("pnlWEB");
    pnlWEB->setHtml(page);
    root->addWidget(pnlWEB, 1);
    lblFSSJ = new QLabel(sendTime, this);
    lblFSSJ->setObjectName("lblFSSJ");
    lblFSSJ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    root->addWidget(lblFSSJ);
    auto* bottom = new QHBoxLayout;
    lblDJS = new QLabel(QStringLiteral("倒计时"), this);
    lblDJS->setObjectName("lblDJS");
    lblDJS->setStyleSheet("color:#F48542;");
    lblDJS->setMinimumWidth(lblDJS->fontMetrics().horizontalAdvance(QStringLiteral("倒计时 999 秒")) + 8);
    lblDJS->hide();
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName("btnClose");
    btnClose->setMinimumSize(90, 32);
    bottom->addStretch();
    bottom->addWidget(lblDJS);
    bottom->addWidget(btnClose);
    root->addLayout(bottom);
    tmrCountdown = new QTimer(this);
    tmrCountdown->setInterval(1000);
    connect(tmrCountdown, &QTimer::timeout, this, &TfrmMessageInfo::Tick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmMessageInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Every showing counts down from the start again.
    remaining_ = countdown_;
    const bool counting = remaining_ > 0;
    btnClose->setEnabled(!counting);
    lblDJS->setText(QStringLiteral("倒计时 %1 秒").arg(remaining_));
    lblDJS->setVisible(counting);
    layout()->activate();  // the label takes its place beside the button before the first paint
    if (counting)
        tmrCountdown->start();
}

void TfrmMessageInfo::Tick() {
    if (remaining_ <= 0) {
        tmrCountdown->stop();
        lblDJS->hide();
        btnClose->setEnabled(true);
        return;
    }
    lblDJS->setText(QStringLiteral("倒计时 %1 秒").arg(remaining_));
    --remaining_;
}

void TfrmMessageInfo::reject() {
    // Escape and the title bar's close wait for the countdown as the button does.
    if (btnClose->isEnabled())
        QDialog::reject();
}

void ShowMessageInfo(const std::string& title, const std::string& content, const std::string& sendTime,
                     int countdown) {
    TraceScope trace("ShowMessageInfo");
    try {
        // The page goes straight into the window: no copy of it is left on disk.
        TfrmMessageInfo dialog(QString::fromStdString(title), DecodeNoticeContent(content),
                               QString::fromStdString(sendTime), countdown);
        dialog.exec();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::inbox
