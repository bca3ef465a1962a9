#pragma once
// The commercial health insurance schedule of the current agent and one income month: the payees'
// totals from the income rows (SYJKBX), their policy rows in KWO_YKYJ_SYJKBXMXB, checks and caps,
// spreadsheet import and export, and whether the month may be declared.
//
// Results: 0 success, -1 failure (reason in GetErrorInfo); the checks answer -1 error, 1 warning,
// 0 clean. Error code 2 means the message is the path of a report file.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/calc/insurance/SYJKBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleIntf.h"

namespace kwo {

class IKWO_YKYJ_SYJKBXManager : public virtual KWO_INSURANCE_SCHEDULE_MANAGER_BASE(SYJKBX) {
  public:
    KWO_INTERFACE("{F6909982-3231-4A47-A990-871E0B3666C1}");
    using Base = IBusinessObject;

    // Loads the month "yyyyMM"; with carryForward the latest policies of the eleven months before are
    // written into the month for payees that have an amount and no policy rows. `reserved` is unused.
    virtual int Init(const std::string& month, int reserved, bool carryForward) = 0;
    // One policy row: its own check, the code's uniqueness among payees (checkCode) and the monthly cap.
    virtual int VerifyObject(IKWO_YKYJ_SYJKBXItem* item, std::string& message, bool checkCode,
                             std::string& field) = 0;
    // One payee's rows against the payee's total.
    virtual int VerifyObject(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field, bool checkCode) = 0;
    virtual int ExportObjectsToFile(const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                                    IProgressView* view) = 0;
    // The agent has a policy row in the current month.
    virtual bool CheckSYJKBXExist() = 0;
};

}  // namespace kwo
