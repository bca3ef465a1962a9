#pragma once
// The withholding declaration manager: the income month that the whole module works on and the
// declaration records of the agent in KWO_YKYJ_SBZB. The declaring workflow (send, feedback,
// invalidation, amendment, checks) extends this interface.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "outside/ravelin/ProgressViewIntf.h"
#include "withholding/declare/YKYJDeclareInfo.h"

namespace kwo {

class IYKYJDeclareManager : public virtual IKWO_DeclareManager {
  public:
    KWO_INTERFACE("{05E9BDA7-7BC4-43E1-8EC2-7931D667FC55}");
    using Base = IKWO_DeclareManager;
    using IKWO_DeclareManager::LoadData;

    // Takes the income month of the system business information; -1 when it cannot be had.
    virtual int Init() = 0;
    // The income month "yyyyMM": read once (Init), then kept until SetSDYF or ClearCurrentDeclareInfo.
    // Callers that need it for many rows ask once per operation.
    virtual std::string GetSDYF() = 0;
    // The record of the current month: the cached one, else the stored one, else a new one that is
    // stored at once (null when that fails).
    virtual Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() = 0;
    // Moves to another month (compared without regard to case) and loads its record, which may be null.
    virtual void SetSDYF(const std::string& sdyf) = 0;
    // An empty record of the module's kind (report category only).
    virtual Ref<IYKYJDeclareInfo> NewDeclareInfo() = 0;
    // SaveDeclareInfo writes the record as its row of KWO_YKYJ_SBZB (a row of the same agent, month and
    // SBCS is replaced). Refuses a record that is not a withholding record.
    // The month's record with the highest SBCS; null unless the query gives exactly one row.
    virtual Ref<IYKYJDeclareInfo> LoadData(const std::string& sdyf) = 0;
    virtual Ref<IKWO_DeclareInfos> NewDeclareInfos() = 0;
    // The current month's record exists and allows fetching the feedback.
    virtual bool IsDeclared() = 0;
    // Drops the record of the month and the month itself: the next use reads the month again.
    virtual void ClearCurrentDeclareInfo() = 0;

    // The declaring workflow (DeclareSend.cpp, DeclareFeedback.cpp, DeclareAmend.cpp). Each refuses a
    // record that is null, not a withholding record or not in a state that allows the action; the
    // progress view may be null. The record passed in carries the stored state afterwards.
    //
    // Declare writes the documents, stores the record as sent and waiting (SBBZ 2, SBFKBZ 5) and sends
    // it (service 6012). -1 when the bureau refused it (the record is declarable again) and also when
    // the outcome is unknown (no answer, an answer that does not read, a result code that is no known
    // success): the record then stays sent and waiting, and only a feedback run decides it.
    virtual int Declare(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // FeedBack fetches and applies the bureau's feedback (service 6022), one package per transaction.
    // The report is a result file (error code 2, its name the message); -1 also when a package could
    // not be applied, which then changed nothing.
    // A new amendment record of the month (SBLX 1, SBCS + 1) after the month's data were backed up.
    virtual int StartAmend(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // Restores the backup and deletes the unsent amendment record; the previous record is current.
    virtual int RevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // Requests the invalidation of a successful declaration (service 6047); feedback decides it.
    virtual int InvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // The per-kind checks: true when every kind passes; the error record holds code 1 and a JSON object
    // of the failing kinds' messages ("{}" when none failed).
    virtual bool CanDeclare() = 0;
    virtual bool GenerateQueryFile(IKWO_DeclareInfo* info, std::string& fileName, int flag) = 0;
    // The declaration form of the month into `fileName` (withholding/declare/forms); -1 on failure.
    virtual int GenerateReport(IKWO_DeclareInfo* info, const std::string& fileName,
                               IProgressView* progress) = 0;
    // "Check=WholeClerk": the whole-staff check (1 with a result file, error code 2; -1 on failure);
    // otherwise the per-kind checks (0 pass, -1 fail).
    virtual int CanDeclare(IProgressView* progress, const std::string& params) = 0;
};

}  // namespace kwo
