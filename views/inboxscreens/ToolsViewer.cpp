#include "views/inboxscreens/ToolsViewer.h"

#include <QDateTime>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "views/inboxscreens/DisputeInfo.h"
#include "views/inboxscreens/InboxAccess.h"
#include "views/inboxscreens/MessageInfo.h"
#include "views/inboxscreens/MessageLists.h"
#include "views/inboxscreens/ToolsParams.h"

namespace kwo::inbox {

namespace {

// A display moment read tolerantly; `fallback` when the text is no date-time.
QDateTime Moment(const std::string& text, const QDateTime& fallback) {
    const QString t = QString::fromStdString(text).trimmed();
    for (const char* format :
         {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid())
            return at;
    }
    return fallback;
}

bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool ShowPupopMessages(const std::string& params, char* buffer, size_t capacity) {
    TraceScope trace("ShowPupopMessages");
    bool ok = false;
    try {
        INoticeManager* notices = GetNoticeManager();
        NoticeQuery condition;
        condition.readFlag = "0";
        condition.popup = "1";
        condition.valid = 1;
        condition.needsReply.clear();
        condition.textOption = "0";
        NoticeInfos list;
        if (!notices || notices->LoadNotices(condition, list) != 0)
            TraceError("[ShowPupopMessages]加载弹出通知公告失败");
        const QDateTime earliest = QDateTime::fromMSecsSinceEpoch(0);
        const QDateTime latest(QDate(9999, 12, 31), QTime(23, 59, 59));
        for (NoticeInfo& n : list) {
            const QDateTime now = QDateTime::currentDateTime();
            if (Moment(n.showFrom, earliest) > now || Moment(n.showTo, latest) < now)
                continue;
            ShowMessageInfo(n.title, n.content, n.time, n.countdown);
            n.read = true;
            n.readTime = NowText();
        }
        if (notices && notices->SaveNotices(list) != 0) {
            TraceError("[ShowPupopMessages]保存弹出通知公告已读状态失败");
        } else if (notices) {
            WriteBackParams(params, buffer, capacity);
            ok = true;
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowPupopMessages]") + e.what());
    }
    SendUnreadCount();
    return ok;
}

void ShowUnReadMessages(const std::string& params, char* buffer, size_t capacity) {
    TraceScope trace("ShowUnReadMessages");
    try {
        const std::string type = GetEscapedParamValue(params, "xxlx");
        if (type.empty()) {
            INoticeManager* notices = GetNoticeManager();
            Ref<IStageBridge> bridge = GetStageBridge();
            if (bridge)
                bridge->ShowMsgHint("正在获取最新消息，请稍后...");
            const int result = notices ? notices->DownloadNotices(params) : -1;
            if (bridge)
                bridge->HideMsgHint();
            if (result != 0) {
                if (Ref<IUIService> ui = GetUIService())
                    ui->ShowInfo("最新消息获取失败，原因：" +
                                 (notices ? notices->GetErrorText() : std::string()));
                return;
            }
        }
        WriteBackParams(params, buffer, capacity);
        TfrmUnReadMessages window(type);
        window.LoadMessages();
        window.exec();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowUnReadMessages]") + e.what());
    }
}

void ShowReadMessages(const std::string& params, char* buffer, size_t capacity) {
    TraceScope trace("ShowReadMessages");
    try {
        WriteBackParams(params, buffer, capacity);
        TfrmReadMessages window;
        window.exec();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowReadMessages]") + e.what());
    }
}

void ShowDisputeOf(const std::string& params) {
    const std::string id = GetEscapedParamValue(params, "id");
    ShowDispute(GetEscapedParamValue(params, "bt"), GetEscapedParamValue(params, "sj"),
                GetEscapedParamValue(params, "ywkzzd"), std::atoi(id.c_str()));
}

int RunToolsViewer(const char* code, char* params, size_t capacity) noexcept {
    try {
        if (!code)
            return -1;
        const std::string text = params ? std::string(params, strnlen(params, capacity)) : std::string();
        const std::string_view c(code);
        if (SameCode(c, "12-01-01-00"))
            ShowPupopMessages(text, params, capacity);
        else if (SameCode(c, "12-01-02-00"))
            ShowUnReadMessages(text, params, capacity);
        else if (SameCode(c, "12-01-03-00"))
            ShowReadMessages(text, params, capacity);
        else if (SameCode(c, "12-01-04-00"))
            ShowDisputeOf(text);
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowToolsViewer]") + e.what());
    } catch (...) {
        TraceError("[ShowToolsViewer]");
    }
    return -1;
}

}  // namespace kwo::inbox
