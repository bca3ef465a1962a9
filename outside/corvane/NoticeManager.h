#pragma once
// The notice manager over the table XXZXB.

#include "outside/corvane/NoticeManagerIntf.h"
#include "outside/tessera/TesseraIntf.h"

namespace kwo::corvane {

class TNoticeManager : public Implements<TNoticeManager, INoticeManager> {
  public:
    TNoticeManager() = default;
    // A given database and agent (tests); the global services' otherwise.
    TNoticeManager(Ref<IDBMechanism> db, int agent) : db_(std::move(db)), agent_(agent) {}

    int LoadNotices(const NoticeQuery& query, std::vector<NoticeInfo>& notices) override;
    int GetUnreadCount() override;
    int SaveNotice(NoticeInfo& notice) override;
    int RefreshNotices() override { return 0; }
    std::string GetErrorText() override { return error_; }

  private:
    bool Context(IDBMechanism*& db, int& agent);

    Ref<IDBMechanism> db_;
    int agent_ = -1;
    std::string error_;
};

}  // namespace kwo::corvane
