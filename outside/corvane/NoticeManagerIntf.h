#pragma once
// The notice manager: the notices the bureau sends the agent (dispute appeals among them), kept in the
// table XXZXB of the client's database per agent. Found by its GUID. New notices and the disputes
// come from the client's own J-code services XX01-XX03 (docs/BureauMessages.md, "Message centre").

#include <string>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

struct NoticeInfo {
    int id = 0;
    std::string title;
    std::string time;       // "yyyy-MM-dd hh:nn:ss"
    std::string kind;       // "ZYSS" dispute appeals, …
    std::string extension;  // the notice's business extension (JSON text)
    bool read = false;
    bool handled = false;
    // What the message centre shows of a notice.
    std::string content;   // Base64 of a UTF-8 HTML page
    std::string showFrom;  // first and last moment of display ("yyyy-MM-dd hh:nn:ss"; empty: always)
    std::string showTo;
    int countdown = 0;     // seconds before the message window may be closed
    bool popup = false;    // shown by itself after the login
    std::string readTime;  // "yyyy-MM-dd hh:nn:ss" once read
};

// A list of notices; the index of a message id, -1 when absent.
using NoticeInfos = std::vector<NoticeInfo>;
inline int IndexOfNotice(const NoticeInfos& notices, int id) {
    for (size_t i = 0; i < notices.size(); ++i)
        if (notices[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// The four filter values a list is loaded with; empty values do not filter.
struct NoticeQuery {
    std::string handled;  // "0" not handled, "1" handled
    int valid = 1;        // 1: only notices still valid
    std::string needsReply;
    std::string kind;  // the type code ("TZGG" notices, "ZYSS" disputes)
    // The message centre's further conditions; empty or 0 do not filter.
    std::string readFlag{};      // "0" unread, "1" read
    std::string popup{};         // "1" pop-up notices only
    std::string textOption{};    // kept with the condition; it filters nothing in this store
    std::string titleKeyword{};  // part of the title
    std::string month{};         // "yyyy-MM": sent in that month, while monthFilter is 1
    int monthFilter = 0;
};

// A dispute appeal of a payee against the agent's declaration and the agent's feedback to it. "null"
// stands for a value the bureau did not give.
struct DisputeInfo {
    int messageId = 0;        // the message it came with
    std::string extension;    // that message's business extension
    std::string zyssxh;       // dispute number
    std::string sslxDm;       // "10" income dispute, "30" employment dispute, others
    std::string sslxMc;       // its name
    std::string xqfkrq;       // feedback deadline
    std::string ssrXm;        // appellant's name
    std::string ssrSfzjlxMc;  // appellant's document kind
    std::string ssrSfzjhm;    // appellant's document number
    std::string ssrq;         // appeal date
    std::string bcsm;         // supplementary note
    std::string fksm;         // feedback note
    std::string fkrxm;        // feedback person
    std::string fkrlxdh;      // feedback person's telephone
    std::string fkrq;         // feedback date (set when the feedback was received)
    std::string mxxx;         // the detail lines: a JSON array
    bool submitted = false;   // the feedback was sent already
};

class INoticeManager : public IInterface {
  public:
    KWO_INTERFACE("{6D422DDC-B901-442D-B1CA-516E602E8043}");

    // The current agent's notices of the query, newest first; 0, or -1 with the reason.
    virtual int LoadNotices(const NoticeQuery& query, std::vector<NoticeInfo>& notices) = 0;
    virtual int GetUnreadCount() = 0;
    // Keeps a notice of the current agent (a new id when 0); 0 or -1.
    virtual int SaveNotice(NoticeInfo& notice) = 0;
    // Fetches the bureau's new notices into the store (the home page's refresh); 0, or nonzero with the
    // reason in GetErrorText.
    virtual int RefreshNotices() = 0;
    virtual std::string GetErrorText() = 0;

    // The message centre. Each answers 0, or nonzero with the reason in GetErrorText.
    // Fetches the bureau's new notices into the store; `params` is the message menu's parameter text.
    virtual int DownloadNotices(const std::string& params) = 0;
    // Stores the read flag and read time of the listed notices, all or none.
    virtual int SaveNotices(const NoticeInfos& notices) = 0;
    // Marks every unread notice of the current agent read.
    virtual int MarkAllRead() = 0;
    // Asks the bureau for the dispute of a message (its id and business extension).
    virtual int LoadDispute(int id, const std::string& extension, DisputeInfo& dispute) = 0;
    // Sends the agent's feedback; on success the dispute holds the feedback date and is submitted, and
    // its message counts as handled.
    virtual int SubmitDispute(DisputeInfo& dispute, int flags) = 0;
};
// The notice manager cannot be had from the service factory.
inline constexpr const char* kNoticeManagerUnavailableText = "创建消息中心管理接口失败！";

}  // namespace kwo
