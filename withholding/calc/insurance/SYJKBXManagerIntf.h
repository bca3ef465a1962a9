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

namespace kwo {

class IKWO_YKYJ_SYJKBXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{F6909982-3231-4A47-A990-871E0B3666C1}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // One summary per payee with an amount in the month; filled by Init.
    virtual Ref<IKWO_YKYJ_SYJKBXSummaryItems> GetSummaryItems() = 0;
    // One summary per payee with policy rows but no amount in the month; filled by Init.
    virtual Ref<IKWO_YKYJ_SYJKBXSummaryItems> GetZeroList() = 0;
    virtual Ref<IKWO_YKYJ_SYJKBXItem> NewItem() = 0;
    virtual Ref<IKWO_YKYJ_SYJKBXItems> NewItems() = 0;
    virtual Ref<IKWO_YKYJ_SYJKBXSummaryItems> NewSummaryItems() = 0;
    virtual Ref<IKWO_YKYJ_SYJKBXSummaryItem> NewSummaryItem() = 0;
    virtual Ref<IKWO_YKYJ_SYJKBXQueryCondition> NewQueryCondition() = 0;
    // Loads the month "yyyyMM"; with carryForward the latest policies of the eleven months before are
    // written into the month for payees that have an amount and no policy rows. `reserved` is unused.
    virtual int Init(const std::string& month, int reserved, bool carryForward) = 0;
    virtual int LoadObjects(IInterface* reserved) = 0;
    // Replaces the payee's policy rows of the month (one transaction).
    virtual int SaveObject(IKWO_YKYJ_SYJKBXSummaryItem* summary) = 0;
    // Many payees in one transaction; the parameter text is unused.
    virtual int SaveObjects(IKWO_YKYJ_SYJKBXSummaryItems* summaries, const std::string& params,
                            IProgressView* view) = 0;
    // One policy row: its own check, the code's uniqueness among payees (checkCode) and the monthly cap.
    virtual int VerifyObject(IKWO_YKYJ_SYJKBXItem* item, std::string& message, bool checkCode,
                             std::string& field) = 0;
    // One payee's rows against the payee's total.
    virtual int VerifyObject(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field, bool checkCode) = 0;
    // On 0 `summaries` holds the accepted rows per payee and the error info the import log (code 2).
    virtual int ImportObjectsFromFile(const std::string& fileName,
                                      Ref<IKWO_YKYJ_SYJKBXSummaryItems>& summaries, IProgressView* view) = 0;
    virtual int ExportObjectsToFile(const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                                    IProgressView* view) = 0;
    // The agent has a policy row in the current month.
    virtual bool CheckSYJKBXExist() = 0;
    // Every payee's rows agree with the total; else false with a report file (code 2) or the load error.
    virtual bool GetCanDeclare() = 0;
    // Deletes the policy rows that the zero list names, then empties it.
    virtual int ClearZeroList() = 0;
    // The payee manager whose agent list the schedule looks payees up in (else the registered one).
    virtual void SetTaxNsrManager(ITaxNsrManager* manager) = 0;
};

}  // namespace kwo
