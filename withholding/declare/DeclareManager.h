#pragma once
// The withholding declaration manager: keeps the income month of the module and the agent's
// declaration records in KWO_YKYJ_SBZB (one row per record, one column per published property, and
// MARK: "-1" for the record made automatically as a month's first, "0" for every other write).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/declare/DeclareStatus.h"
#include "withholding/declare/files/ReportFileGenerator.h"

namespace kwo {

class TYKYJDeclareManager : public Extends<TYKYJDeclareManager, TBusinessObject, IYKYJDeclareManager> {
  public:
    static constexpr const char* kTable = "KWO_YKYJ_SBZB";

    TYKYJDeclareManager();

    int Init() override;
    std::string GetSDYF() override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() override;
    void SetSDYF(const std::string& sdyf) override;
    Ref<IYKYJDeclareInfo> NewDeclareInfo() override;
    int SaveDeclareInfo(IKWO_DeclareInfo* info) override;
    Ref<IYKYJDeclareInfo> LoadData(const std::string& sdyf) override;
    Ref<IKWO_DeclareInfos> NewDeclareInfos() override;
    int LoadData(Ref<IKWO_DeclareInfos>& list) override;
    bool IsDeclared() override;
    void ClearCurrentDeclareInfo() override;

    int Declare(IKWO_DeclareInfo* info, IProgressView* progress) override;
    int FeedBack(IKWO_DeclareInfo* info, IProgressView* progress) override;
    int StartAmend(IKWO_DeclareInfo* info, IProgressView* progress) override;
    int RevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) override;
    int InvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress) override;
    bool CanDeclare() override;
    bool GenerateQueryFile(IKWO_DeclareInfo* info, std::string& fileName, int flag) override;
    int GenerateReport(IKWO_DeclareInfo* info, const std::string& fileName, IProgressView* progress) override;
    int CanDeclare(IProgressView* progress, const std::string& params) override;

    // Writes the record's row; `autoCreated` marks the month's first record made by the manager. A
    // change that other programs are told of (DeclareStatus.h) is published once the row is stored for
    // good: at once, or when the manager's own transaction commits.
    int DoSaveDeclareInfo(IYKYJDeclareInfo* info, bool autoCreated);
    bool DeleteDeclareInfo(IKWO_DeclareInfo* info);
    // The month after the record's has a declared record (SBBZ 2).
    bool HasAleadySBInfo(IKWO_DeclareInfo* info);
    // The error-level log line of an action the record's state does not allow.
    void LogRefusedAction(IKWO_DeclareInfo* info, TDeclareAction action);
    // The whole-staff check: 1 with the result file (error code 2) that lists every employee without a
    // wage row and every commission earner without a commission row of the month (empty when nobody
    // is missing; a month without any rows lists everyone); -1 on failure.
    int WholeClerkCheck(IProgressView* progress, const std::string& params);

    // The declaration-file generator, made anew for each operation: the withholding documents'
    // (TYKYJReportFileGenerator) unless another factory is set.
    using GeneratorFactory = std::function<std::unique_ptr<TReportFileGenerator>()>;
    static void SetReportGeneratorFactory(GeneratorFactory factory);

    // Where status changes are published; DeclareStatusTarget() unless set (tests).
    void SetStatusTarget(TDeclareStatusTarget target) { statusTarget_ = std::move(target); }

  private:
    // How a request to the bureau ended.
    enum class SendResult {
        Accepted,  // a known success code: the answer's files are in the list
        Refused,   // the bureau answered with a failure code: it did not take the request
        Unknown,   // no answer, an unreadable one or an unknown code: the bureau may have it
    };

    // The record of a new declaration of the current month.
    Ref<IYKYJDeclareInfo> NewMonthDeclareInfo();
    // The record as a withholding record, or null after storing the refusal (code 1, `message`).
    Ref<IYKYJDeclareInfo> Checked(IKWO_DeclareInfo* info, const char* traceName, const char* message);
    bool Allows(IYKYJDeclareInfo* info, TDeclareAction action, const char* message);
    std::unique_ptr<TReportFileGenerator> NewGenerator();

    bool DoDeclare(IYKYJDeclareInfo* info, IProgressView* progress);
    bool LockSBB(IYKYJDeclareInfo* info);
    bool UnLockSBB(IYKYJDeclareInfo* info);
    bool GenerateReportFile(IYKYJDeclareInfo* info, std::vector<std::string>& files, IProgressView* progress);
    SendResult DoSendRequest(IYKYJDeclareInfo* info, const std::string& action, IProgressView* progress,
                             std::vector<std::string>& files);

    // Feedback: DoFeedBack answers whether every package was applied.
    bool DoFeedBack(IYKYJDeclareInfo* info, IProgressView* progress);
    bool SaveHQFKXX(IYKYJDeclareInfo* work, const std::string& file, const std::string& folder,
                    std::string& report);
    bool DealwithSbfkwj(const std::string& file, std::string& text, const std::string& digest,
                        IYKYJDeclareInfo* work);
    bool DealwithKkfkwj(const std::string& file, std::string& text, IYKYJDeclareInfo* work);
    bool Dealwithzffkwj(const std::string& file, std::string& report, IYKYJDeclareInfo* work);
    void BuildSbfkMsg(const std::string& file, std::string& text, IYKYJDeclareInfo* work);

    int DoInvalidDeclare(IYKYJDeclareInfo* info, IProgressView* progress);
    int DoStartAmendDeclare(IYKYJDeclareInfo* info, IProgressView* progress);
    int DoRevokeAmend(IYKYJDeclareInfo* info, IProgressView* progress);

    // A copy of the record (same kind, every property).
    Ref<IYKYJDeclareInfo> CopyOf(IYKYJDeclareInfo* info);
    // The record takes over `values`; so does the manager's current record when it stands for the
    // same row.
    void TakeOver(IYKYJDeclareInfo* info, IYKYJDeclareInfo* values);
    void WriteOperationLog(IKWO_DeclareInfo* info, const char* operation);

    // Transactions of the manager: publications made inside wait for the outermost commit.
    bool BeginOwnTransaction();
    bool CommitOwnTransaction();
    void RollbackOwnTransaction();
    void Publish(const TDeclareStatusRecord& record);

    // Set when a declaration feedback item says the month must be declared again (result 6).
    bool refusedFeedback_ = false;
    std::optional<TDeclareStatusTarget> statusTarget_;
    std::vector<TDeclareStatusRecord> pendingStatus_;
    int ownTransactions_ = 0;

    bool initialized_ = false;
    std::string sdyf_;
    Ref<IErrorInfo> error_;
    Ref<IYKYJDeclareInfo> current_;
};

}  // namespace kwo
