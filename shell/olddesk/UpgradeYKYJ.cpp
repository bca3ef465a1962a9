#include "shell/olddesk/UpgradeYKYJ.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <exception>
#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo::olddesk {

namespace {

const char* const kParagraph1 =
    "为方便纳税人及时享受专项附加扣除优惠政策，便于扣缴义务人代扣个人所得税，Quenmoor先行发布人员信息、"
    "专项附加扣除信息的采集功能，以及申报表的填写和计税功能。";
const char* const kParagraph2 =
    "采集的信息和填写的申报表，目前暂无需报送，可于2019年1月1日正式实施相关政策后，按照规定及时进行报送，"
    "具体可查询相关政策文件。";

}  // namespace

std::string AgentsReportBody(const std::vector<TReportedAgent>& agents) {
    nlohmann::json list = nlohmann::json::array();
    for (const TReportedAgent& agent : agents)
        list.push_back({{"djxh", agent.djxh}, {"nsrsbh", agent.nsrsbh}});
    return nlohmann::json{{"qyxxList", list}}.dump();
}

void ReportAgents(const std::vector<TReportedAgent>& agents, const std::string& mac) {
    try {
        Ref<IWireLink> link = GetWireLinkJson();
        Ref<IHttpClient> client = GetHttpClient();
        Ref<INetInfo> request = link ? link->NewNetInfo("J117") : nullptr;
        if (!request || !client)
            return;
        // The shared client carries the header for this request only.
        struct HeaderOff {
            IHttpClient* client;
            ~HeaderOff() { client->RemoveCustomHeader("mac"); }
        } off{client.get()};
        client->SetCustomHeaders("mac=" + mac);
        request->SetRequestData(AgentsReportBody(agents));
        TraceMessage("J117 上报扣缴义务人户数：" + std::to_string(agents.size()));
        link->HttpPost(request.get());
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmUpgradeYKYJ.ReportAgents]") + e.what());
    }
}

bool NewClientInstalled(const std::filesystem::path& subAppRootFolder) {
    std::error_code ec;
    return !subAppRootFolder.empty() &&
           std::filesystem::exists(subAppRootFolder / "AppComs" / "Main" / "KWOKHDAppComs.app", ec);
}

bool NewClientInstalled(const std::filesystem::path& subAppRootFolder,
                        const std::filesystem::path& programFolder) {
    return NewClientInstalled(subAppRootFolder) || NewClientInstalled(programFolder);
}

TfrmUpgradeYKYJ::TfrmUpgradeYKYJ(TUpgradeContext context, QWidget* parent)
    : shell::Tfrm_CustomDlgNew(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("TfrmUpgradeYKYJ"));
    SetClientSize(560, 330);
    btn_Close->hide();
    // The notice has no caption of its own in the title bar: its title stands in the body.
    pnl_Titile->hide();
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(36, 24, 36, 8);
    v->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("通 知 说 明"), Body());
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setPointSize(19);
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    const QString indent(8, QLatin1Char(' '));
    auto* text = new QLabel(indent + QString::fromUtf8(kParagraph1) + QStringLiteral("\n") + indent +
                                QString::fromUtf8(kParagraph2),
                            Body());
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    v->addWidget(text);
    v->addStretch();
    btnUpgrade = new QPushButton(QStringLiteral("下载升级"), this);
    btnUpgrade->setCursor(Qt::PointingHandCursor);
    btnUpgrade->setDefault(true);
    ButtonLayout()->addStretch();
    ButtonLayout()->addWidget(btnUpgrade);
    ButtonLayout()->addStretch();
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfrmUpgradeYKYJ::TimerTick);
    connect(btnUpgrade, &QPushButton::clicked, this, &TfrmUpgradeYKYJ::btnUpgradeClick);
    for (QWidget* w : {static_cast<QWidget*>(Body()), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(title), static_cast<QWidget*>(pnl_Bottom)})
        w->installEventFilter(this);
}

bool TfrmUpgradeYKYJ::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !isMaximized() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return shell::Tfrm_CustomDlgNew::eventFilter(watched, event);
}

void TfrmUpgradeYKYJ::TimerTick() {
    if (dots_ == 4) {
        btnUpgrade->setText(QStringLiteral("下载中"));
        dots_ = 1;
    } else {
        btnUpgrade->setText(btnUpgrade->text() + QStringLiteral("."));
        ++dots_;
    }
}

void TfrmUpgradeYKYJ::btnUpgradeClick() {
    btnUpgrade->disconnect(this);
    btnUpgrade->setText(QStringLiteral("下载中"));
    dots_ = 1;
    Timer->start();
    try {
        if (context_.showWaitText)
            context_.showWaitText("正在安装Quenmoor");
        if (context_.clickChannel)
            context_.clickChannel("M9", "Quenmoor", "", "1");
        ReportAgents(context_.agents ? context_.agents() : std::vector<TReportedAgent>{}, context_.mac);
        if (NewClientInstalled(context_.subAppRootFolder, context_.programFolder)) {
            if (context_.openFunction)
                context_.openFunction("93100-04-15-00-00");
        } else {
            context_.ui->ShowInfo(
                "升级失败，系统将在重新打开时再次重试，或自行从当地税务局相关网站下载进行手工升级。");
            hide();
            if (context_.clickChannel)
                context_.clickChannel("93", "Quenmoor", "", "1");
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmUpgradeYKYJ.btnUpgradeClick]") + e.what());
    }
    Timer->stop();
    btnUpgrade->setText(QStringLiteral("下载升级"));
    connect(btnUpgrade, &QPushButton::clicked, this, &TfrmUpgradeYKYJ::btnUpgradeClick);
    accept();
}

void ShowUpgradeYKYJ(const TUpgradeContext& context) {
    if (NewClientInstalled(context.subAppRootFolder, context.programFolder))
        return;
    if (AsciiUpper(context.platformVersion.substr(0, 4)) != "V3.1") {
        context.ui->ShowInfo("由于异常原因，软件升级失败，请联系服务商解决。");
        return;
    }
    TfrmUpgradeYKYJ dialog(context);
    dialog.exec();
}

}  // namespace kwo::olddesk
