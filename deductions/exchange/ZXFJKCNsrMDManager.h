#pragma once
// The persons whose deductions the bureau lists as claimed or changed for the agent and year, and the
// sync state of every payee built on that list: the person count (J124), the list itself (J125 for up
// to 50 reported payees, J126 beyond), the first initialisation of the year's state, and the incremental
// download that fetches only the persons in state 0, 50 at a time, and marks them synchronised.
//
// Results are 0 or -1; GetLastError then holds code 1 with a message, 1000002 after a failed statement,
// or code 2 with the path of a temporary GBK report file of the batches that failed.

#include <string>
#include <unordered_set>
#include <vector>

#include "framework/core/DateTime.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

class TKWO_ZXFJKC_NsrMDManager {
  public:
    static constexpr int kSyncLimit = 50;  // reported payees up to which the list comes at once (J125)
    static constexpr int kFlushRows = 500;

    TKWO_ZXFJKC_NsrMDManager();

    Ref<IErrorInfo> GetLastError() { return error_; }
    // The payees that are normal and carry a natural-person file number.
    int GetBSCGNsrRS();
    // The bureau's person list of the last answer, consecutive repeats dropped, and its end time.
    const std::vector<std::string>& PersonList() const { return list_; }
    DateTime MDEndTime() const { return endTime_; }

    int DoDownLoad(const std::string& params, IProgressView* view);
    int DealSynBaoWen(const std::string& data, const std::string& params, IProgressView* view);
    int DealASynBaoWen(const std::string& data, IProgressView* view);
    // Appends the file numbers of a JSON array text, skipping one equal to `last`; -1 for no array.
    int DealZrrDAHList(const std::string& arrayText, std::string& last);
    int DownLoadZxfjkcNsrRS(const std::string& params, int& count, IProgressView* view);

    int InitZxfjkcNsrZT(const std::string& params, IProgressView* view);
    int GetInitZT(bool& initialised);
    std::string GetNsrZxfjkcGXSJ();
    int TJNsrRSByZT(int state);
    // The incremental download; `downloaded` receives the payees whose deductions were stored. The
    // persons of a failed batch stay pending (state 0) for the next run, and the result is then -1 with
    // the collected report (code 2).
    int ZengLXiaZ(const std::string& params, Ref<INsrItems>& downloaded, IProgressView* view);
    // Every eligible payee marked synchronised but those in `pending`; `listTime` (when not empty)
    // recorded as the list time of the year.
    int UpdateXiaZaiNsrZT(const std::string& params, INsrItems* persons, IProgressView* view,
                          const std::string& listTime, const std::unordered_set<std::string>& pending = {});

    // How often the state rows were written by the last state operation (one statement per flush).
    int Flushes() const { return flushes_; }

  private:
    int DoListExchange(const char* service, IProgressView* view, std::string& data);
    // The list in one answer (`sync`, a small list) or by the asynchronous exchange.
    int DoListDownload(bool sync, const std::string& params, IProgressView* view);
    std::string ListRequest(bool forCount);
    int DoZxfjkcBSCGNsrList(std::unordered_set<std::string>& list);
    int DoInitNsrZT();
    int DoSetInitZT(const std::string& gxsj);
    int DoLoadNsrZTB(std::unordered_set<std::string>& list);
    int DoUpdateNsrZT(IProgressView* view);
    int DoLoadDTBNsrItems(Ref<INsrItems>& list);
    void CombineErrorInfo(IErrorInfo* error);
    bool DatabaseFailure(const char* operation, const std::string& reason, const std::string& sql);

    Ref<IErrorInfo> error_;
    std::vector<std::string> list_;
    std::unordered_set<std::string> listSet_;
    DateTime endTime_;
    bool initializing_ = false;
    int flushes_ = 0;
};

}  // namespace kwo
