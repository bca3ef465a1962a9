#pragma once
// The tax calculation manager of the withholding module: computes the current month's withholding tax
// of every payee and income kind, stores the results in the calculation tables, loads them back for
// display, totals the month into the declaration record and removes results whose income rows are gone.
//
// Results of CalcTax: 0 everything computed; 1 done, but some payees or rows failed (error code 2, the
// message is the name of the ".~tmp" failure file, GBK, one line per failure); -1 nothing of the run
// stays (the error record says why; a kind that could not run at all, for example because the
// earlier-period figures could not be loaded, makes the month run -1). GetLastRun tells per kind what
// the last month run did. LoadData: 0 or -1. Booleans: true on success. No call throws.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/accessors/CacheCell.h"
#include "framework/core/Interface.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IYKYJCalcItem;
class IYKYJCalcItems;
class IYKYJCalcFilter;
class IKWO_YKYJ_TaxItem;
class IKWO_YKYJ_TaxItems;
class INsrItems;

// What one gathering of a month run did.
struct TaxCalcKindRun {
    std::string kind;     // the gathering: "AccumulateWage", "AccumulateNonWage", ...
    bool ran = false;     // false: the kind could not be computed at all (message says why)
    int total = 0;        // payees or rows found
    int failed = 0;       // payees or rows that failed
    std::string message;  // the failure lines, or why the kind did not run
};

// What the last CalcTax over the month did.
struct TaxCalcRunReport {
    int result = -1;
    bool committed = false;
    int payees = 0;           // payees with changed rows
    std::string failureFile;  // the ".~tmp" file when result is 1
    int64_t elapsedMs = 0;
    std::vector<TaxCalcKindRun> kinds;  // in gathering order
};

class IYKYJTaxCalcManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{972B290D-71ED-4B56-8E55-90C86EC47CDC}");

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Removes the current month's results whose income rows are gone.
    virtual bool Init(IProgressView* progress) = 0;
    // A new calculation record of the kind of `sdxm` for the current month; empty for a code of no kind.
    virtual Ref<IYKYJCalcItem> NewCalcItem(const std::string& sdxm) = 0;
    // The month's results of one kind: valid records into `items`, records of payees that are gone (or
    // abnormal while the month is not declared) into `invalid`. Lists passed empty are made.
    virtual int LoadData(const std::string& sdxm, Ref<IYKYJCalcItems>& items, Ref<IYKYJCalcItems>& invalid,
                         IProgressView* progress) = 0;
    // The payees of the given income rows, all of income item `sdxm` (a valid code).
    virtual int CalcTax(IKWO_YKYJ_TaxItems* items, const std::string& sdxm, IProgressView* progress) = 0;
    // The payee of one income row; the payee's own transaction.
    virtual int CalcTax(IKWO_YKYJ_TaxItem* item, IProgressView* progress) = 0;
    // Every payee of the month with a changed row, every kind, in one transaction.
    virtual int CalcTax(IProgressView* progress) = 0;
    virtual Ref<IYKYJCalcItems> NewCalcItems() = 0;
    // The month's results into a spreadsheet (the month export service does the writing).
    virtual bool ExportItems(IInterface* unused, const std::string& file, const std::string& params,
                             IProgressView* progress) = 0;
    // Deletes the results of records whose payee is gone or abnormal: 0 all, 1 some refused, -1 no list.
    virtual int DeleteInvalidItems(IYKYJCalcItems* items) = 0;
    virtual Ref<IYKYJCalcFilter> NewCalcFilter() = 0;
    // The payees that have changed rows in the month; empty when the query failed.
    virtual Ref<INsrItems> UnCalcClerkList() = 0;
    // Init, then the month's payee counts and totals into the current declaration record (saved).
    virtual bool Summarize(IProgressView* progress) = 0;
    // As LoadData above; `params` "LWBC=ACCUMULATE;" or "LWBC=INDIVIDUAL;" chooses the labour part
    // (neither: both). Leaves the progress view open.
    virtual int LoadData(const std::string& sdxm, Ref<IYKYJCalcItems>& items, Ref<IYKYJCalcItems>& invalid,
                         IProgressView* progress, const std::string& params) = 0;
    // Removes the results of month `sdyf` whose payee has no income row of that kind left; its own
    // (nested) transaction.
    virtual bool CleanDirtyData(const std::string& sdyf, IProgressView* progress) = 0;

    virtual TaxCalcRunReport GetLastRun() = 0;
};

// The month export of the calculation results, a service of its own that ExportItems hands the work to.
class IYKYJMonthExport : public virtual IInterface {
  public:
    KWO_INTERFACE("{5B0F3C1E-9D47-4A2B-8C6E-1F7A2D9B4E53}");
    // Writes the current month's results into `file`; false with the reason in `error`.
    virtual bool ExportMonth(const std::string& file, const std::string& params, IProgressView* progress,
                             IErrorInfo* error) = 0;
};

// The manager cannot be had from the service factory.
inline constexpr const char* kTaxCalcManagerUnavailableText = "创建预扣预缴累计不平均计税管理接口失败！";

// The module's cached manager: found in the service factory, else created by its GUID and registered;
// null (with "[YKYJTaxCalcManager]" and the reason in the trace) when it cannot be had. Inline, so that
// a caller needs no link to the manager's library and each module keeps its own cell.
inline Ref<IYKYJTaxCalcManager> GetYKYJTaxCalcManager() noexcept {
    static CacheCell<IYKYJTaxCalcManager> cell;
    try {
        return Ref<IYKYJTaxCalcManager>(
            GetCachedService(cell.service, "创建预扣预缴累计不平均计税管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[YKYJTaxCalcManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
