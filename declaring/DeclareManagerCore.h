#pragma once
// The declaring road that every declaring module runs: the income month the module works on, the
// agent's declaration records in the module's main table (one row per record, one column per
// published property, and MARK: "-1" for the record made automatically as a month's first, "0" for
// every other write), and the five workflows on them: declaring (service 6012), fetching and applying
// the feedback (6022), invalidating (6047), starting and revoking an amendment.
//
// A module's manager holds one core made with the module's description (DeclareModule.h) and hands
// its operations through; results are 0 for success and -1 for failure, the reason then in
// GetErrorInfo. The operations' promises are those of the module managers' interfaces.
//
// Declare writes the documents first, stores the record as sent and waiting (SBBZ 2, SBFKBZ 5) right
// before they go out, and makes the record declarable again only when the bureau answered that it
// refused them; an unknown outcome leaves it sent and waiting for the feedback to decide. FeedBack
// applies each package in a transaction of its own to a copy of the record: applied means committed,
// and a package that fails changes nothing and makes the whole run answer -1 with its report.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "declaring/DeclareModule.h"
#include "declaring/DeclareStatus.h"
#include "declaring/MadeFiles.h"
#include "framework/module/Trace.h"

namespace kwo {

class TDeclareManagerCore {
  public:
    explicit TDeclareManagerCore(const TDeclareModule& module);

    const TDeclareModule& Module() const { return module_; }

    int Init();
    std::string GetSDYF();
    Ref<IErrorInfo> GetErrorInfo() { return error_; }
    Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo();
    void SetSDYF(const std::string& sdyf);
    Ref<IKWO_DeclareInfo> NewDeclareInfo();
    int SaveDeclareInfo(IKWO_DeclareInfo* info);
    // The month's record with the highest SBCS; null unless the query gives exactly one row.
    Ref<IKWO_DeclareInfo> LoadData(const std::string& sdyf);
    int LoadData(Ref<IKWO_DeclareInfos>& list);
    // The current month's record exists and allows fetching the feedback.
    bool IsDeclared();
    void ClearCurrentDeclareInfo();

    // The record's declaration files, made as Declare makes them and kept: Declare sends these when
    // nothing they were made from changed since (MadeFiles.h), and makes them anew otherwise.
    int MakeFiles(IKWO_DeclareInfo* info, std::vector<std::string>& files, IProgressView* progress);
    int Declare(IKWO_DeclareInfo* info, IProgressView* progress);
    int FeedBack(IKWO_DeclareInfo* info, IProgressView* progress);
    int StartAmend(IKWO_DeclareInfo* info, IProgressView* progress);
    int RevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress);
    int InvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress);
    bool MayInvalidate(IKWO_DeclareInfo* info);
    bool GenerateQueryFile(IKWO_DeclareInfo* info, std::string& fileName);

    // Writes the record's row; `autoCreated` marks the month's first record made by the manager. A
    // change that other programs are told of (DeclareStatus.h) is published once the row is stored for
    // good: at once, or when the manager's own transaction commits.
    int DoSaveDeclareInfo(IKWO_DeclareInfo* info, bool autoCreated);
    bool DeleteDeclareInfo(IKWO_DeclareInfo* info);
    // The month after the record's has a declared record (SBBZ 2).
    bool HasAleadySBInfo(IKWO_DeclareInfo* info);
    // An earlier record of the record's month (a lower SBCS: the declaration it amends) was paid
    // (KKFKBZ 1). Throws when the records cannot be read.
    bool AmendsPaidDeclaration(IKWO_DeclareInfo* info);
    // The record (and the current record when it stands for the same row) takes over its stored row
    // when the row's state flags (SBBZ, SBFKBZ, KKFKBZ, ZFBZ) are not the record's: the row moved on
    // since the record was read, paid by the payment module for one. A record without a stored row
    // stays as it is. False, with the database failure stored, when the row cannot be read.
    bool FollowStored(IKWO_DeclareInfo* info);
    // The error-level log line of an action the record's state does not allow.
    void LogRefusedAction(IKWO_DeclareInfo* info, TDeclareAction action);
    // "<manager class>.<operation>", the trace name of an operation.
    std::string Named(const char* operation) const;

    // Where status changes are published; DeclareStatusTarget() unless set (tests).
    void SetStatusTarget(TDeclareStatusTarget target) { statusTarget_ = std::move(target); }

  private:
    // How a request to the bureau ended.
    enum class SendResult {
        Accepted,  // a known success code: the answer's files are in the list
        Refused,   // the bureau answered with a failure code: it did not take the request
        Unknown,   // no answer, an unreadable one or an unknown code: the bureau may have it
    };

    // The month's record, `rows` the rows of its highest SBCS (-1 when the query failed).
    Ref<IKWO_DeclareInfo> LoadMonth(const std::string& sdyf, int& rows);
    // A stored record that may still be declared takes the module's changed month totals (written as
    // made by the manager); false when the totals cannot be had.
    bool RefreshTotals(IKWO_DeclareInfo* stored);
    // The record of a new declaration of the current month.
    Ref<IKWO_DeclareInfo> NewMonthDeclareInfo();
    // The record if it is one of the module's, or null after storing the refusal (code 1, `message`).
    Ref<IKWO_DeclareInfo> Checked(IKWO_DeclareInfo* info, const std::string& traceName, const char* message);
    // The record, having followed its stored row (FollowStored), allows the action; otherwise false
    // after storing the refusal (code 1, `message`) or the database failure.
    bool Allows(IKWO_DeclareInfo* info, TDeclareAction action, const char* message);
    // Refuses the action on the record: |message| stored as the error, the refusal logged; false.
    bool Refuse(IKWO_DeclareInfo* info, TDeclareAction action, const char* message);
    // The checks of an invalidation before anything is stored or sent: false after storing the
    // refusal. Throws when the records cannot be read.
    bool InvalidationAllowed(IKWO_DeclareInfo* record);
    // A caller's operation on a record, traced under `name`: the record Checked (`message`), then
    // `allowed` (which stores its refusal), then `run` with the record and the caller's progress view or
    // a silent one. An exception is Caught. -1 when the record is refused.
    using RecordCheck = std::function<bool(IKWO_DeclareInfo*)>;
    using RecordRun = std::function<int(IKWO_DeclareInfo*, IProgressView*)>;
    int OnRecord(const std::string& name, IKWO_DeclareInfo* info, IProgressView* progress,
                 const char* message, const RecordCheck& allowed, const RecordRun& run);
    std::unique_ptr<TReportFileGenerator> NewGenerator();

    bool DoDeclare(IKWO_DeclareInfo* info, IProgressView* progress);
    bool LockSBB(IKWO_DeclareInfo* info);
    bool UnLockSBB(IKWO_DeclareInfo* info);
    bool GenerateReportFile(IKWO_DeclareInfo* info, std::vector<std::string>& files, IProgressView* progress);
    SendResult DoSendRequest(IKWO_DeclareInfo* info, const std::string& action, IProgressView* progress,
                             std::vector<std::string>& files);

    // Feedback: DoFeedBack answers whether every package was applied.
    bool DoFeedBack(IKWO_DeclareInfo* info, IProgressView* progress);
    bool SaveHQFKXX(IKWO_DeclareInfo* work, const std::string& file, const std::string& folder,
                    std::string& report);
    bool DealwithSbfkwj(const std::string& file, std::string& text, const std::string& digest,
                        IKWO_DeclareInfo* work);
    bool DealwithKkfkwj(const std::string& file, std::string& text, IKWO_DeclareInfo* work);
    bool Dealwithzffkwj(const std::string& file, std::string& report, IKWO_DeclareInfo* work);
    void BuildSbfkMsg(const std::string& file, std::string& text, IKWO_DeclareInfo* work);

    int DoInvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress);
    int DoStartAmendDeclare(IKWO_DeclareInfo* info, IProgressView* progress);
    int DoRevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress);
    // The month of an amendment record back to the declaration it amended: the rows restored from the
    // backup the amendment made, the amendment's row deleted; the month's record then, null on failure
    // (the reason in the error record). Runs in the caller's transaction.
    Ref<IKWO_DeclareInfo> BackToAmended(IKWO_DeclareInfo* info, IProgressView* progress);
    // The module's services forget what they read of the record's month once its rows were put back.
    void AfterRestore(IKWO_DeclareInfo* info);

    // A copy of the record (same kind, every property).
    Ref<IKWO_DeclareInfo> CopyOf(IKWO_DeclareInfo* info);
    // The record takes over `values`; so does the manager's current record when it stands for the
    // same row.
    void TakeOver(IKWO_DeclareInfo* info, IKWO_DeclareInfo* values);
    void WriteOperationLog(IKWO_DeclareInfo* info, const char* operation);

    // The exception traced and the error record's 1000001 "[<name>]<what>".
    void Caught(const TraceScope& trace, const std::string& name, const std::exception& e);

    // Transactions of the manager: publications made inside wait for the outermost commit.
    bool BeginOwnTransaction();
    // BeginOwnTransaction, or false with the database failure as error 1.
    bool StartOwnTransaction();
    bool CommitOwnTransaction();
    void RollbackOwnTransaction();
    void Publish(const TDeclareStatusRecord& record);

    const TDeclareModule& module_;
    // Set when a declaration feedback item says the month must be declared again (result 6).
    bool refusedFeedback_ = false;
    // Set when an invalidation feedback put the month back to the declaration its amendment amended.
    bool restoredAmended_ = false;
    std::optional<TDeclareStatusTarget> statusTarget_;
    std::vector<TDeclareStatusRecord> pendingStatus_;
    int ownTransactions_ = 0;
    TMadeFiles made_;

    // The manager's month follows the system's when the clerk switches it; a month set by SetSDYF
    // holds until then.
    void FollowSystemMonth();

    bool initialized_ = false;
    std::string sdyf_;
    std::string systemMonth_;  // the system's month when last looked at
    Ref<IErrorInfo> error_;
    Ref<IKWO_DeclareInfo> current_;
};

}  // namespace kwo
