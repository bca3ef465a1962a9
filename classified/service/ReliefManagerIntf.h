#pragma once
// The reduction-matters schedule of classified income: per payee and income item whose rows of a
// month carry a reduced tax (JMSE), the matters and natures behind it, kept in KWO_FLSD_JMMXB. Detail
// rows of a payee and item without a reduced tax form the other summaries. Classified income gives
// no exempt-income summaries; their list is carried for the screens and stays empty.
//
// The records are the relief schedule's (declaring/reliefs/JMRecordsIntf.h): the declaring
// modules' reduction forms differ in where their amounts come from, not in their rows.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo (code 1 a message for the user, 2 the
// path of an import report, 1000001 a caught exception). No call throws.

#include <string>

#include "declaring/reliefs/ReliefRoadIntf.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// The import template the clerk downloads, in the help folder of the module.
inline constexpr const char* kFLSDReliefImportTemplate = "分类所得减免事项附表导入.xlsx";

class IKWO_FLSD_JMXXManager : public virtual IReliefRoad {
  public:
    KWO_INTERFACE("{E1F9E4F6-23B5-4A40-871D-B4857A05F5AC}");
    using Base = IBusinessObject;

    // Of the shared calls: GetCanDeclare asks every main summary filled; VerifyJMSummary passes the
    // rows complete, no matter twice, adding up to the reduced tax of the payee's rows of the item, and
    // within the monthly quota of the reduction for disabled persons, lonely elderly and martyrs'
    // families; ImportJMFromFile reads against the loaded month.

    // The loaded month's lists, the manager's own objects.
    virtual Ref<IKWO_YKYJ_JMSummarys> GetJMSummarys() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> GetMSSRSummarys() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> GetOtherSummarys() = 0;
    // Loads the month; again only for another month or agent, or with mode "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& mode) = 0;

    virtual Ref<IKWO_YKYJ_JMQueryCondition> NewJMQueryCondition() = 0;

    // The summaries of the condition's method (JMFS 0 reduced tax, else exempt income) in the fill
    // state asked (0 any) whose payee matches the job number, name and document number (contained) and
    // the document kind (equal): the held objects themselves.
    virtual int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                            IProgressView* progress = nullptr) = 0;
    // Replaces the summary's rows ("SAVETYPE=DELETE;": deletes them), inside the caller's transaction
    // when it holds one.
    virtual int SaveObject(IKWO_YKYJ_JMSummary* summary, const std::string& params) = 0;
    // Every summary of the list in one transaction: the first refused rolls them all back.
    virtual int SaveObjects(IKWO_YKYJ_JMSummarys* summaries, const std::string& params,
                            IProgressView* progress = nullptr) = 0;
    // Copies the template `source` to `target`.
    virtual int ExportTemplate(const std::string& source, const std::string& target,
                               IProgressView* progress = nullptr) = 0;
    // The detail rows of the reduced-tax summaries into the export form, saved as `target`.
    virtual int ExportObjects(IKWO_YKYJ_JMSummarys* jmSummarys, IKWO_YKYJ_JMSummarys* mssrSummarys,
                              const std::string& target) = 0;
    // "【<name>:<number>】减免税额【<item>】<state>。" per summary not filled, CR LF after each.
    virtual std::string GetUnfinishedText() = 0;
};

Ref<IKWO_FLSD_JMXXManager> GetKWO_FLSD_JMXXManager() noexcept;

}  // namespace kwo
