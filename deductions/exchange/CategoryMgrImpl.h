#pragma once
// The deduction category service (see ZXFJKCCategoryMgrIntf.h for what callers rely on). The unit
// download's state lives here between the request (J108) and the packages (J109): the records judged
// so far, the stored state they are judged against, and the persons of the download.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "deductions/exchange/ExchangeShared.h"
#include "deductions/exchange/UnitRecords.h"
#include "deductions/intf/ZXFJKCCategoryMgrIntf.h"
#include "framework/services/TesseraIntf.h"
#include "withholding/items/HashTable.h"

namespace kwo {

struct ZXFJKCReadList;
struct ZXFJKCJudgedList;

// The records of one person accepted in a download, per kind, and the payee.
struct TRecKcxm {
    int ZNJYCount = 0, DBYLCount = 0, ZFZJCount = 0, ZFDKCount = 0, SYLRCount = 0, JXJYCount = 0;
    Ref<INsrItem> NsrItem;
};

class TKWO_ZXFJKC_CategoryManager
    : public Extends<TKWO_ZXFJKC_CategoryManager, TBusinessObject, IKWO_ZXFJKC_CategoryManager> {
  public:
    TKWO_ZXFJKC_CategoryManager();
    ~TKWO_ZXFJKC_CategoryManager() override;

    int CheckZXFJKCData(int kjywrid, const std::string& year, INsrItems* payees, IInterface* reserved,
                        IProgressView* view) override;
    int DownLoadZXFJKXInfo(const std::string& params, IProgressView* view) override;
    int DownLoadZXFJKXInfoByNsrItems(INsrItems* payees, const std::string& params,
                                     IProgressView* view) override;
    int AnalyticZXFJKXInfoFromFKNR(const std::string& content, IProgressView* view) override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetFKZT() override;
    int GetAllNsrItemsZT() override;
    int ReCalcZxfjkcJE(int reserved, IProgressView* view) override;
    int CheckAndReCalcZxfjkcJE(int reserved, IProgressView* view) override;
    int CheckZxfjkcStatus(const std::string& reserved, Ref<INsrItems>& payees, IProgressView* view) override;
    int DownLoadZXFJKXInfoByNsrItemsLess50(INsrItems* payees, const std::string& params,
                                           IProgressView* view) override;
    int HomePageHint(const std::string& params, IProgressView* view) override;
    int DownLoadZXFJKXInfo_BC(const std::string& params, IProgressView* view) override;
    int HasZxfjkcInfo() override;
    bool IsExistZXFJKCInfos(const std::string& year) override;

    // The download without the token check (the combined flows call it).
    int DoDownLoadZXFJKXInfo(const std::string& params, IProgressView* view);
    bool ChangeFKZT(int value);
    int ClearXiaZJL();

    // The counters of the last download.
    int DownloadedRecords() const { return downloaded_; }
    int StoredRecords() const { return stored_; }
    int FailedRecords() const { return failed_; }
    int SkippedRecords() const { return skipped_; }
    int PersonCount() const { return table_.GetCount(); }
    // The stored-record statements waiting to be run (one entry per accepted record).
    const std::vector<ZXFJKCEntry>& StatementBatch() const { return batch_; }

  private:
    void ResetDownloadState();
    void FreeKcxmTable();
    void AddMsgToLastError(const std::string& text, bool append);
    std::string ModeText();

    int DoDownLoad(bool& newRequest, IProgressView* view);
    void Report(int outcome);
    int DealRequest(const std::string& serial, IProgressView* view, const std::string& gxsj);
    int DealDownLoad(const std::string& serial, IProgressView* view);
    // The save's transaction (defined with the saving).
    struct Saving;
    // The lists of a package judged in order; with `saving`, each list's entries also run in it.
    int DealFKNRData(const nlohmann::json& lists, IProgressView* view, Saving* saving = nullptr);
    int DealDecodeFKNR(const ZXFJKCReadList& list);
    int DealZxfjkcList(const nlohmann::json& records, std::string& messages);
    // Takes over a judged list: its entries into the batch, its persons, counters and messages.
    int TakeJudgedList(ZXFJKCJudgedList& judged, std::string& messages);

    // Runs a query of the stored state and hands each row to `add`; -1 after a failure (traced as `name`).
    int LoadRows(const char* name, const ZXFJKCStatement& statement,
                 const std::function<void(IDBFields*)>& add);
    int DealLoadNsrKcList();
    int DealLoadMXCJXHList();
    int DealLoadKJYWRCJList();
    int DealLoadNsrCJList();

    // Stores the batch with the amounts in one transaction: `saving`'s when given (opened before the
    // lists were taken), else one of its own.
    int DealSaveInfo(IProgressView* view, Saving* saving = nullptr);
    // The rows of a whole year that payees collected removed in the save, once; false after a failure.
    bool Cleared(Saving& saving);
    // Runs what of the batch has not run in the save: the clearing of a whole year first, then the
    // entries in order (the position shown on `view` when given). False after a failure, which is
    // reported once; nothing more runs then.
    bool RunBatch(Saving& saving, IProgressView* view);
    int DoClearNsrCJMx();
    int DoClearZBData();
    int DoReCalcNsrKCInfo(IProgressView* view);
    // Reads, right after a whole year's clearing and before the batch runs, the payees with rows left of
    // each kind whose amounts are figured from rows (the agent's own); nothing is known after a failure.
    void LoadOwnRows();
    int DoClearDirtyKCJEB();

    // Runs one bound statement through the cached commands; false with the database's reason.
    bool Run(const ZXFJKCStatement& statement, std::string& error);
    // The open query of a bound statement; empty with the reason.
    Ref<IDBQuery> Open(const ZXFJKCStatement& statement, std::string& error);
    bool DatabaseFailure(const std::string& trace);

    Ref<IErrorInfo> error_;
    int packageCount_ = 1;
    int packageNo_ = 1;
    std::vector<ZXFJKCEntry> batch_;
    ZXFJKCStoredState state_;
    THashTable table_;  // zrrdah -> TRecKcxm, owned here
    Ref<INsrItems> payees_;
    bool zd_ = false;
    std::string maxUpdate_;
    int downloaded_ = 0, stored_ = 0, failed_ = 0, skipped_ = 0;
    int expected_ = 0, received_ = 0;
    // The download record GetFKZT found.
    bool recordFound_ = false;
    std::string recordSerial_, recordStart_;
    ZXFJKCRecordEnv env_;
    // Kind code: the payees with rows of their own that a whole year's clearing left.
    std::optional<std::unordered_map<std::string, std::unordered_set<std::string>>> ownRows_;
};

}  // namespace kwo
