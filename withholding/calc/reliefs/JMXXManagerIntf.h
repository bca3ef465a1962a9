#pragma once
// The relief manager: the month's relief schedule behind the relief amounts (JMSE) and tax-exempt
// incomes (MSSD) of the income rows, with its detail rows in KWO_YKYJ_JMMXB, the checks before a
// declaration and the spreadsheet import, export and template.
//
// Results are 0 on success and -1 on failure with the reason in the error info (code 1 a message for
// the user, 2 the path of a report file, 1000001 a caught exception), unless stated otherwise.

#include <string>

#include "declaring/reliefs/ReliefRoadIntf.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IKWO_YKYJ_JMXXManager : public virtual IReliefRoad {
  public:
    KWO_INTERFACE("{8DF24AAF-AB2F-4496-885D-351DB3C30E56}");
    using Base = IBusinessObject;

    // Of the shared calls: when GetCanDeclare refuses, the error info says why (code 2: the path of the
    // report of the faults).

    // The last error: the same record as GetErrorInfo.
    virtual Ref<IErrorInfo> GetLastError() = 0;
    // The month's lists as Init left them (live lists): relief amounts, tax-exempt incomes, and the
    // summaries of stored detail rows that belong to neither.
    virtual Ref<IKWO_YKYJ_JMSummarys> GetJMSummarys() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> GetMSSummarys() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> GetOrphanSummarys() = 0;
    // Loads the month's three lists; `reserved` is not used.
    virtual int Init(const std::string& sdyf, int reserved = 0) = 0;

    virtual Ref<IKWO_YKYJ_JMQueryCondition> NewJMQueryCondition() = 0;

    // Empties `out` and fills it with the summaries (the same objects) of the condition's mode and
    // fill state.
    virtual int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out) = 0;
    // Replaces the stored detail rows of the summary's payee, month, income item and mode by its rows.
    virtual int SaveObject(IKWO_YKYJ_JMSummary* summary, int reserved = 0) = 0;
    // Every summary in one transaction; nothing is stored when one fails.
    virtual int SaveObjects(IKWO_YKYJ_JMSummarys* summaries, int reserved = 0,
                            IProgressView* progress = nullptr) = 0;
    // Copies the import template to `fileName` with its reference sheet filled.
    virtual int ExportTemplate(const std::string& fileName, IProgressView* progress = nullptr) = 0;
    // Writes the relief-amount schedule into the export form saved as `fileName`.
    virtual int ExportObjects(IKWO_YKYJ_JMSummarys* jmSummarys, IKWO_YKYJ_JMSummarys* msSummarys,
                              const std::string& fileName) = 0;
    // Deletes the stored rows of every orphan summary and empties the orphan list.
    virtual int ClearZeroList() = 0;
};

}  // namespace kwo
