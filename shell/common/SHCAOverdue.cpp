#include "shell/common/SHCAOverdue.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo::shell {

namespace {

QString Setting(const char* key) {
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        return app ? QString::fromStdString(app->ReadSysConfig("SHCAOverdue", key, "")) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

QLabel* Text(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold)
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

// A line of texts and links, left-aligned.
QHBoxLayout* Line(std::initializer_list<QWidget*> parts) {
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    for (QWidget* part : parts)
        line->addWidget(part);
    line->addStretch();
    return line;
}

}  // namespace

QString Tfrm_SHCAOverdue::DateText(const std::string& date) {
    const QString d = QString::fromStdString(date);
    return d.mid(0, 4) + QStringLiteral("年") + d.mid(4, 2) + QStringLiteral("月") + d.mid(6, 2) +
           QStringLiteral("日");
}

bool Tfrm_SHCAOverdue::OpenLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http")))
        return false;
    return QDesktopServices::openUrl(url);
}

Tfrm_SHCAOverdue::Tfrm_SHCAOverdue(const std::string& date, QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_SHCAOverdue"));
    SetTitle(QStringLiteral("过期提醒"));
    SetClientSize(640, 330);
    QWidget* body = Body();
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(24, 12, 24, 6);
    lblDate = Text(DateText(date), body, true);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    v->addLayout(Line({Text(QStringLiteral("您的CA证书已于"), body, true), lblDate,
                       Text(QStringLiteral("过期，请您及时更新CA证书。更新CA证书前"), body, true)}));
    v->addWidget(Text(QStringLiteral("必须先完成获取反馈操作。"), body, true));
    v->addWidget(Text(QStringLiteral("纳税人可以按照以下方式进行过期证书的更新升级："), body));
    auto link = [body](const char* caption) {
        QPushButton* button = NewLink(QString::fromUtf8(caption), body);
        button->setStyleSheet(button->styleSheet() + QStringLiteral("QPushButton { color: #7372E8; }"));
        return button;
    };
    lblAssistant = link("协卡助手");
    lblPortal = link("证书自助服务门户");
    lblWindows = link("CA服务窗口地址");
    v->addLayout(Line({Text(QStringLiteral("方式一：下载并安装"), body), lblAssistant,
                       Text(QStringLiteral("，点击”一证通升级图标“，根据提示进行在线更新升级"), body)}));
    v->addLayout(Line({Text(QStringLiteral("方式二：登录"), body), lblPortal,
                       Text(QStringLiteral("，根据页面提示进行在线更新升级"), body)}));
    v->addWidget(
        Text(QStringLiteral("方式三：至上海CA中心在本市设立的服务窗口，现场进行更新升级，现场跟新后需与对"),
             body));
    v->addLayout(Line({Text(QStringLiteral("口网上电子申报服务公司联系"), body), lblWindows}));
    v->addWidget(
        Text(QStringLiteral("注意事项：请务必在更新证书前获取反馈，否则无法正常获取相关信息，建议尽量不要"),
             body, true));
    v->addWidget(Text(QStringLiteral("在申报期内更新。"), body, true));
    v->addWidget(Text(QStringLiteral("需要咨询更新升级事宜或在更新升级过程中遇到问题的，请拨打") +
                          Setting("Hotline") + QStringLiteral("服务热线进行咨询。"),
                      body));
    v->addStretch();
    btnSave = new QPushButton(QStringLiteral("知道了"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(lblAssistant, &QPushButton::clicked, this, [] { OpenLink(Setting("AssistantUrl")); });
    connect(lblPortal, &QPushButton::clicked, this, [] { OpenLink(Setting("PortalUrl")); });
    connect(lblWindows, &QPushButton::clicked, this, [] { OpenLink(Setting("WindowsUrl")); });
}

void Tfrm_SHCAOverdue::showEvent(QShowEvent* event) {
    Tfrm_CustomDlgNew::showEvent(event);
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

bool ShowSHCAOverdue(const std::string& date) {
    Tfrm_SHCAOverdue notice(date);
    notice.exec();
    return true;
}

}  // namespace kwo::shell
