#include "views/inboxscreens/InboxAccess.h"

#include <QDateTime>
#include <exception>

#include <nlohmann/json.hpp>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/NoticeManagerIntf.h"
#include "ui/views/CaVerify.h"

namespace kwo::inbox {

namespace {

CacheCell<INoticeManager> g_notices;

}  // namespace

INoticeManager* GetNoticeManager() noexcept {
    return ObtainCachedService(g_notices, kNoticeManagerUnavailableText, "[NoticeManager]").get();
}

void SendUnreadCount() noexcept {
    try {
        INoticeManager* notices = GetNoticeManager();
        Ref<IStageBridge> bridge = GetStageBridge();
        if (notices && bridge)
            bridge->SetChannelMenuMsgNum("KWO-TOLVA-MESSAGE", notices->GetUnreadCount());
    } catch (const std::exception& e) {
        TraceError(std::string("[SendUnreadCount]") + e.what());
    }
}

std::string KindCaption(const std::string& typeCode) {
    if (typeCode == kDisputeKind)
        return "【争议申诉】";
    if (typeCode == kNoticeKind)
        return "【通知公告】";
    return std::string();
}

std::string KindName(const std::string& typeCode) {
    if (typeCode == kDisputeKind)
        return "争议申诉";
    if (typeCode == kNoticeKind)
        return "通知公告";
    return typeCode;
}

std::string CompleteExtension(const std::string& extension) {
    if (extension.empty())
        return extension;
    nlohmann::json object = nlohmann::json::parse(extension, nullptr, false);
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!object.is_object() || !agent)
        return extension;
    object["kjdswjgDm"] = agent->GetZGSWSKFJ_DM();
    return object.dump();
}

bool ReadyToOpen(NoticeInfo& notice) {
    notice.extension = CompleteExtension(notice.extension);
    if (!ui::CurrentAgentCaAccepted())
        return false;
    Ref<ICAManager> ca = GetCAManager();
    Ref<IUIService> ui = GetUIService();
    std::string message;
    if (ca && ca->CheckToken(ui ? ui->GetProgressView().get() : nullptr, message))
        return true;
    if (ui)
        ui->ShowInfo(message.empty() ? "安全验证失败，请稍后重试。" : message);
    return false;
}

std::string NowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

}  // namespace kwo::inbox
