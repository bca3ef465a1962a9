#pragma once
// The withholding declaration manager: the income month that the whole module works on and the
// declaration records of the agent in KWO_YKYJ_SBZB, with the declaring road of every declaring module
// (declaring/DeclareRoadIntf.h) and the withholding module's own checks and form.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "declaring/DeclareRoadIntf.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "withholding/declare/YKYJDeclareInfo.h"

namespace kwo {

class IYKYJDeclareManager : public virtual IKWO_DeclareRoadOf<IYKYJDeclareInfo> {
  public:
    KWO_INTERFACE("{05E9BDA7-7BC4-43E1-8EC2-7931D667FC55}");
    using Base = IKWO_DeclareRoad;
    // SaveDeclareInfo writes the record as its row of KWO_YKYJ_SBZB (a row of the same agent, month and
    // SBCS is replaced). Refuses a record that is not a withholding record.
    // CanDeclare runs the per-kind checks (the error record holds a JSON object of the failing kinds'
    // messages).
    // The declaration form of the month into `fileName` (withholding/declare/forms); -1 on failure.
    virtual int GenerateReport(IKWO_DeclareInfo* info, const std::string& fileName,
                               IProgressView* progress) = 0;
    // "Check=WholeClerk": the whole-staff check (1 with a result file, error code 2; -1 on failure);
    // otherwise the per-kind checks (0 pass, -1 fail).
    virtual int CanDeclare(IProgressView* progress, const std::string& params) = 0;
    using IKWO_DeclareRoad::CanDeclare;
};

// The module's declare manager cannot be had from the category manager.
inline constexpr const char* kDeclareManagerMissingText = "获取申报管理接口失败";

}  // namespace kwo
