#include "ui/views/CAErrorDialogs.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/corehub/SHCAManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"

namespace kwo::ui {

namespace {

QString Link(const QString& url, const QString& text) {
    return QStringLiteral("<a href=\"%1\" style=\"color:#4285F4;\">%2</a>").arg(url.toHtmlEscaped(), text);
}

void AddOk(Tfrm_CustomedDlg& dialog) {
    auto* ok = dialog.AddBarButton(QStringLiteral("确定"));
    ok->setObjectName(QStringLiteral("btnSaveSBMS"));
    QObject::connect(ok, &TKWOSpeedButton::OnClick, &dialog, [&dialog] { dialog.accept(); });
}

}  // namespace

Tfrm_CANumberErr::Tfrm_CANumberErr(int page, const CertificateLinks& links, QWidget* parent)
    : Tfrm_CustomedDlg(parent), page_(page) {
    SetTitle(QStringLiteral("提示信息"));
    const QString call = QStringLiteral("如仍无法解决，请拨打服务热线%1。").arg(links.hotline);
    const QString download = Link(links.driverDownload, QStringLiteral("点击下载"));
    switch (page) {
        case 0:
            lines_ = {QStringLiteral("CA证书初始化失败，请尝试以下解决方法："),
                      QStringLiteral("1、确认CA证书是否与电脑连接，若已连接请尝试更换一个USB接口；"),
                      QStringLiteral("2、确认电脑上是否只连接了一个CA证书，若有多个请拔除多余的证书；"),
                      QStringLiteral("3、请下载安装最新版本的证书驱动，") + download + QStringLiteral("；"),
                      call};
            break;
        case 1:
            lines_ = {QStringLiteral("您输入的CA证书密码不正确，请尝试以下解决方法："),
                      QStringLiteral("1、确认密码是否正确，如大小写；"),
                      QStringLiteral("2、确认插入的CA证书是否为当前企业的证书；"), call};
            break;
        default:
            lines_ = {QStringLiteral("CA证书初始化失败，请尝试以下解决方法："),
                      QStringLiteral("1、请下载安装最新版本的证书驱动，") + download + QStringLiteral("；"),
                      call};
            break;
    }
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(30, 20, 30, 10);
    for (const QString& line : lines_) {
        auto* label = new QLabel(line, Body());
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    AddOk(*this);
    SetClientSize(612, 301);
}

Tfrm_NoDriver::Tfrm_NoDriver(const CertificateLinks& links, QWidget* parent) : Tfrm_CustomedDlg(parent) {
    SetTitle(QStringLiteral("提示信息"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(30, 20, 30, 10);
    layout->addWidget(new QLabel(QString::fromUtf8(kNoCertDriverText), Body()));
    auto* line = new QLabel(QStringLiteral("请您从") +
                                Link(links.authorityDrivers, QStringLiteral("上海市数字证书认证中心")) +
                                QStringLiteral("选择对应CA驱动下载。"),
                            Body());
    line->setTextFormat(Qt::RichText);
    line->setOpenExternalLinks(true);
    layout->addWidget(line);
    layout->addStretch(1);
    AddOk(*this);
    SetClientSize(493, 216);
}

}  // namespace kwo::ui
