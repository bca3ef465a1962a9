#pragma once
// The notice manager: the notices the bureau sends the agent (dispute appeals among them), kept in the
// table XXZXB of the client's database per agent. Found by its GUID.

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
};

// The four filter values a list is loaded with; empty values do not filter.
struct NoticeQuery {
    std::string handled;  // "0" not handled, "1" handled
    int valid = 1;        // 1: only notices still valid
    std::string needsReply;
    std::string kind;
};

class INoticeManager : public IInterface {
  public:
    KWO_INTERFACE("{6D422DDC-B901-442D-B1CA-516E602E8043}");

    // The current agent's notices of the query, newest first; 0, or -1 with the reason.
    virtual int LoadNotices(const NoticeQuery& query, std::vector<NoticeInfo>& notices) = 0;
    virtual int GetUnreadCount() = 0;
    // Keeps a notice of the current agent (a new id when 0); 0 or -1.
    virtual int SaveNotice(NoticeInfo& notice) = 0;
    // Fetches new notices; without a bureau channel for notices it keeps what it has and answers 0.
    virtual int RefreshNotices() = 0;
    virtual std::string GetErrorText() = 0;
};

}  // namespace kwo
