#pragma once
// The deduction category service: the one service through which the rest of the client reaches the
// special additional deductions as a whole. It downloads what the payees claimed at the bureau for the
// whole withholding agent (J108/J109) and stores it, keeps the monthly amounts that the withholding
// calculation reads (KWO_ZXFJKC_KCJEB) in step with the stored records, and checks the stored records.
//
// One instance serves the process: it is registered under IKWO_ZXFJKC_CategoryManager when deductcore
// starts; a module finds it through the service factory by this interface's id.
//
// What every caller may rely on:
// - Nothing throws across the interface. Integer results are 0 for success and -1 for failure unless an
//   operation says otherwise; the reason, and after a download also the result text, is in
//   GetErrorInfo: code 1 with a message to show, code 2 with the path of a temporary GBK text file
//   (".~tmp", one line per finding) that the caller reads and deletes, 1000002 with
//   "执行数据库操作失败，请联系服务商。" after a failed statement.
// - Every progress view may be null (nothing is shown then). A view given to a download or a
//   recalculation must be modal: its positions are set while the database transaction is open.
// - The agent (KJYWRID) and the income year are read at every call, never cached.
// - Stored records and their monthly amounts change together or not at all: one transaction holds a
//   download's records, the recomputed amounts and the download record.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

class IKWO_ZXFJKC_CategoryManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{0213008D-F057-41CD-BA14-909B23986A15}");
    using Base = IBusinessObject;

    // Stored records of `year` that contradict each other, for the given payees (null: none). 0 when
    // there are none; -1 with code 2 (the report file: per payee a header line "name 【document kind：
    // number】" and numbered lines) when there are, or -1 with the reason after a failure.
    virtual int CheckZXFJKCData(int kjywrid, const std::string& year, INsrItems* payees, IInterface* reserved,
                                IProgressView* view) = 0;
    // The unit download of the current agent and income year. Parameters "QL=1" for the whole year (else
    // only what changed since the last download), "ZD=1" for the result texts of the automatic download.
    // The answer is prepared by the bureau: a first call sends the request and waits (up to the
    // shared parameter "ZXFJKC.WaitMs" × 10 milliseconds, default 10 seconds) before fetching; when the
    // answer is still not ready the call fails and a later call fetches it under the same serial.
    virtual int DownLoadZXFJKXInfo(const std::string& params, IProgressView* view) = 0;
    // The download for chosen payees: not in this client yet (-1, saying so).
    virtual int DownLoadZXFJKXInfoByNsrItems(INsrItems* payees, const std::string& params,
                                             IProgressView* view) = 0;
    // A package content that a payroll program hands in (GBK text of the JSON array of lists), stored as
    // a whole-year download: 0, or -1 with nothing stored.
    virtual int AnalyticZXFJKXInfoFromFKNR(const std::string& content, IProgressView* view) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The state of the current mode's download record: 0 failure, 1 an answer waits to be fetched, 2 no
    // request pending. The mode is that of the last download (incremental at first).
    virtual int GetFKZT() = 0;
    // The payees' standing at the bureau: 1 no payee, 2 none reported yet, 3 some reported, 4 all
    // reported (reported payees carry a natural-person file number); -1 failure.
    virtual int GetAllNsrItemsZT() = 0;
    // Recomputes the monthly amounts of every payee of the agent and income year in one transaction:
    // 0; or -1, nothing changed, with the failing payees' reasons in the report file (code 2).
    virtual int ReCalcZxfjkcJE(int reserved, IProgressView* view) = 0;
    // ReCalcZxfjkcJE once per new version of the amount rules (the shared parameter "DKJEVer"), with the
    // version recorded for the agent after a success; 0 also when nothing needed doing.
    virtual int CheckAndReCalcZxfjkcJE(int reserved, IProgressView* view) = 0;
    // 2 when employed payees of the income month have heads still waiting for declaration feedback;
    // else `payees` (made when null) receives the employed payees without any deduction head: 0 when
    // there are some, 6 when there are none; -1 failure.
    virtual int CheckZxfjkcStatus(const std::string& reserved, Ref<INsrItems>& payees,
                                  IProgressView* view) = 0;
    // The combined flows (not in this client yet: -1, saying so).
    virtual int DownLoadZXFJKXInfoByNsrItemsLess50(INsrItems* payees, const std::string& params,
                                                   IProgressView* view) = 0;
    virtual int HomePageHint(const std::string& params, IProgressView* view) = 0;
    virtual int DownLoadZXFJKXInfo_BC(const std::string& params, IProgressView* view) = 0;
    // 5 when monthly amounts exist for the agent and income year, 0 when none do, -1 failure.
    virtual int HasZxfjkcInfo() = 0;
    // True when monthly amounts exist for the agent and `year` ("yyyy"); false when none do and after a
    // failure. Reads only; safe to call before every calculation.
    virtual bool IsExistZXFJKCInfos(const std::string& year) = 0;
};
// The special deductions' manager cannot be had from the service factory.
inline constexpr const char* kDeductionManagerUnavailableText = "创建专项附加扣除综合管理接口失败！";

}  // namespace kwo
