#pragma once
// The notice manager over the table XXZXB.

#include "framework/services/TesseraIntf.h"
#include "outside/corvane/NoticeManagerIntf.h"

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
    int DownloadNotices(const std::string& params) override;
    int SaveNotices(const NoticeInfos& notices) override;
    int MarkAllRead() override;
    int LoadDispute(int id, const std::string& extension, DisputeInfo& dispute) override;
    int SubmitDispute(DisputeInfo& dispute, int flags) override;

  private:
    bool Context(IDBMechanism*& db, int& agent);
    // Runs `work` in one transaction (or in the caller's); false, rolled back, when it fails.
    template <class Work>
    bool InTransaction(IDBMechanism& db, Work&& work);
    // One bureau service of the message centre: 0 with its data, or the reason kept.
    int Post(const char* service, const std::string& body, std::string& data);

    Ref<IDBMechanism> db_;
    int agent_ = -1;
    std::string error_;
};

}  // namespace kwo::corvane
