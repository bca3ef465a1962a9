#pragma once
// The reduction-matters schedule of classified income: per payee and income item whose rows of a
// month carry a reduced tax (JMSE), the matters and natures behind it, kept in KWO_FLSD_JMMXB. Detail
// rows of a payee and item without a reduced tax form the other summaries.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo. No call throws.

#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "outside/ravelin/ProgressViewIntf.h"
#include "payees/manager/TaxNsrManagerIntf.h"

namespace kwo {

// One reduction detail: matter (JMSX), nature (JMXZ) and amount (JMJE).
struct TFLSDReliefRow {
    std::string jmsx, jmxz;
    Amount jmje;
    int sjly = 0;
};

// The reductions of one payee, income item and method (0 reduced tax, 1 exempt income).
class IKWO_FLSD_JMSummary : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{5A0C3E71-2B8D-4C6F-9E14-7D3B2A6F0C58}");
    using Base = IBusinessObject;

    virtual std::string GetNSRID() = 0;
    virtual Ref<INsrItem> GetNsr() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSDXM() = 0;
    virtual int GetJMFS() = 0;
    // The reduced tax of the payee's rows of the item.
    virtual Amount GetJMJE() = 0;
    virtual std::vector<TFLSDReliefRow>& Rows() = 0;
    // 1 not filled, 2 filled (the rows add up to JMJE), 3 incomplete.
    virtual int GetTXZT() = 0;
};

class IKWO_FLSD_JMXXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{E1F9E4F6-23B5-4A40-871D-B4857A05F5AC}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual int GetJMSummaryCount() = 0;
    virtual Ref<IKWO_FLSD_JMSummary> GetJMSummary(int index) = 0;
    virtual int GetOtherSummaryCount() = 0;
    virtual Ref<IKWO_FLSD_JMSummary> GetOtherSummary(int index) = 0;
    // The summary of a payee, item and method among the main ones; null when none.
    virtual Ref<IKWO_FLSD_JMSummary> FindSummary(const std::string& nsrid, const std::string& sdxm,
                                                 int jmfs) = 0;
    // Every main summary filled.
    virtual bool GetCanDeclare() = 0;
    // Loads the month; again only for another month or agent, or with mode "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& mode) = 0;
    // The rows complete, no matter twice, and adding up to the reduced tax of the payee's rows.
    virtual int VerifyJMSummary(IKWO_FLSD_JMSummary* summary) = 0;
    // Replaces the summary's rows ("SAVETYPE=DELETE;": deletes them), inside the caller's transaction
    // when it holds one.
    virtual int SaveObject(IKWO_FLSD_JMSummary* summary, const std::string& params) = 0;
    // "【<name>:<number>】减免税额【<item>】<state>。" per summary not filled, CR LF after each.
    virtual std::string GetUnfinishedText() = 0;
};

Ref<IKWO_FLSD_JMXXManager> GetKWO_FLSD_JMXXManager() noexcept;

}  // namespace kwo
