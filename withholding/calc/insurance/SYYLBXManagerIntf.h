#pragma once
// The tax-deferred pension insurance schedule of the current agent and one income month: the payees'
// totals and incomes from the income rows (SYYLBX, SRE), their account rows in KWO_YKYJ_SYYLBXMXB,
// checks and the monthly cap, spreadsheet import and export, and whether the month may be declared.
//
// Results as the health insurance schedule's: 0 success, -1 failure (reason in GetErrorInfo); checks
// -1 error, 1 warning, 0 clean; error code 2 names a report file.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleIntf.h"

namespace kwo {

class IKWO_YKYJ_SYYLBXManager : public virtual KWO_INSURANCE_SCHEDULE_MANAGER_BASE(SYYLBX) {
  public:
    KWO_INTERFACE("{3146E72D-F2F7-4BDA-9CB1-8AFDBAA3A1F2}");
    using Base = IBusinessObject;

    virtual int Init(const std::string& month, bool carryForward) = 0;
    // The mode "False" gives messages without row numbers (the import's wording).
    virtual int VerifyObject(IKWO_YKYJ_SYYLBXSummaryItem* summary, std::string& field,
                             const std::string& mode) = 0;
    // Every summary's total against its cap; -1 with the list of those above it.
    virtual int VerifySyylbxSx(IKWO_YKYJ_SYYLBXSummaryItems* summaries, IProgressView* view) = 0;
    // The monthly cap of the schedule's month as the standards dictionary gives it: the largest monthly
    // deduction with the fixed flag, else the smallest of the month's rate of the income (to the cent),
    // that largest deduction and the monthly premiums. The annual premiums take no part.
    virtual Amount GetSyylbxSx(bool fixedMaximum, Amount income, Amount monthlyPremiums,
                               Amount annualPremiums) = 0;
    virtual int ExportObjects(const std::string& fileName, IKWO_YKYJ_SYYLBXItems* items,
                              IProgressView* view) = 0;
    virtual bool CheckSYYLBXExist() = 0;

    // The cap without the annual premiums (the wage row check asks for the fixed maximum so).
    Amount GetSyylbxSx(bool fixedMaximum, Amount income, Amount monthlyPremiums) {
        return GetSyylbxSx(fixedMaximum, income, monthlyPremiums, Amount());
    }
};

}  // namespace kwo
