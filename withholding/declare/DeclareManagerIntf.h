#pragma once
// The withholding declaration manager: the income month that the whole module works on and the
// declaration records of the agent in KWO_YKYJ_SBZB. The declaring workflow (send, feedback,
// invalidation, amendment, checks) extends this interface.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "withholding/declare/YKYJDeclareInfo.h"

namespace kwo {

class IYKYJDeclareManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{05E9BDA7-7BC4-43E1-8EC2-7931D667FC55}");
    using Base = IBusinessObject;

    // Takes the income month of the system business information; -1 when it cannot be had.
    virtual int Init() = 0;
    // The income month "yyyyMM": read once (Init), then kept until SetSDYF or ClearCurrentDeclareInfo.
    // Callers that need it for many rows ask once per operation.
    virtual std::string GetSDYF() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The record of the current month: the cached one, else the stored one, else a new one that is
    // stored at once (null when that fails).
    virtual Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() = 0;
    // Moves to another month (compared without regard to case) and loads its record, which may be null.
    virtual void SetSDYF(const std::string& sdyf) = 0;
    // An empty record of the module's kind (report category only).
    virtual Ref<IYKYJDeclareInfo> NewDeclareInfo() = 0;
    // Writes the record as its row of KWO_YKYJ_SBZB (a row of the same agent, month and SBCS is
    // replaced). Refuses a record that is not a withholding record.
    virtual int SaveDeclareInfo(IKWO_DeclareInfo* info) = 0;
    // The month's record with the highest SBCS; null unless the query gives exactly one row.
    virtual Ref<IYKYJDeclareInfo> LoadData(const std::string& sdyf) = 0;
    virtual Ref<IKWO_DeclareInfos> NewDeclareInfos() = 0;
    // The current record (highest SBCS) of every month of the agent, newest month first, into `list`
    // (made when null, emptied first).
    virtual int LoadData(Ref<IKWO_DeclareInfos>& list) = 0;
    // The current month's record exists and allows fetching the feedback.
    virtual bool IsDeclared() = 0;
    // Drops the record of the month and the month itself: the next use reads the month again.
    virtual void ClearCurrentDeclareInfo() = 0;
};

}  // namespace kwo
