#pragma once
// The declaration of the deductions the agent entered (J111) and the feedback on it (J112), one manager
// per deduction kind behind the kind manager's Declare and FeedBack (docs/BureauMessages.md,
// "Declaring special additional deductions").
//
// Declare sends the heads in requests of at most 5000, each carrying one business envelope per 50 heads
// with the zipped JSON of their records (built in memory: no work file holds payee data). Only the heads
// a request carries are flagged "待反馈" (SBBZ 1) under the request's serial, and that before it is
// posted; a request the bureau refused puts them back as they were, one without a usable answer leaves
// them waiting for the feedback to decide. Records sent successfully and unchanged since (SBBZ 2, CZZT 0)
// are neither sent nor flagged again.
//
// FeedBack asks per serial what became of the heads and applies the answer kind by kind: a head
// accepted is "报送成功" with the records the bureau now holds, a refused one "报送失败" with the
// bureau's reason, one the answer does not name "无反馈信息。", one the bureau no longer holds is
// deleted. Each serial's group is saved whole; the first failing group ends the run.
//
// Results are 0 or -1 with the reason in GetErrorInfo (code 1 a message to show, 1000001 an internal
// failure, 1000002 a database failure).

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "deductions/exchange/DownloadValues.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// The exchange of one kind (code "0201".."0206") for its manager; null for another code.
std::unique_ptr<ZXFJKCExchange> MakeZXFJKCExchange(const std::string& kind, IKWO_ZXFJKC_Manager* manager);

class TKWO_ZXFJKC_DeclareMgrBase : public ZXFJKCExchange {
  public:
    static constexpr int kHeadsPerRequest = 5000;
    static constexpr int kHeadsPerEnvelope = 50;

    explicit TKWO_ZXFJKC_DeclareMgrBase(IKWO_ZXFJKC_Manager* manager);
    ~TKWO_ZXFJKC_DeclareMgrBase() override;

    int Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view);
    int FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view);
    Ref<IErrorInfo> GetErrorInfo() { return error_; }

    // ZXFJKCExchange: the same, with this manager's reason copied into `error` after a failure.
    int Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view, IErrorInfo* error) override;
    int FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view, IErrorInfo* error) override;
    int Export(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder, IProgressView* view,
               std::string& text) override;

    // The JSON array of the person objects of `heads` (one per head whose rows load); the heads it
    // carries are appended to `carried`.
    std::string GetYWBWJson(IKWO_ZXFJKC_SBZBItems* heads, std::vector<Ref<IKWO_ZXFJKC_SBZB>>& carried);
    // The envelope of one business message in its declaration form; empty after a failure.
    std::string DoAfterGetYWBW(const std::string& message, int xh, const std::string& jylsh);

  protected:
    // A list of a head's records as the bureau's messages name it.
    struct RecordList {
        std::string key;    // the array key of the business message and the feedback
        std::string table;  // where the rows are stored
        Ref<IKWO_ZXFJKC_SBMXBItems> rows;
        bool keepConfirmed = true;  // rows sent successfully and unchanged keep their flag
        bool declared = true;       // sent as records of their own (co-supporters travel inside them)
    };
    // How the feedback treats a head the bureau answered without records of a list.
    enum class NoRecords {
        DeleteOnSuccess,              // housing loan: an accepted head without records is gone
        DeleteWhenEmptyAfterSuccess,  // housing rent: sent deletions dropped, then an empty head is gone
        DeleteWhenEmpty,              // sent deletions dropped on success, an empty head is gone anyway
        KeepPerList,                  // continuing education: the head goes only when both lists are empty
    };

  public:
    // Sets the head and row tables.
    virtual void Init() = 0;

  protected:
    virtual std::string KindCode() const = 0;
    // The class of the kind's heads; a head of another class is refused ("参数异常。").
    virtual std::string HeadClass() const = 0;
    bool KindHead(IKWO_ZXFJKC_SBZB* head) const { return head->GetClassName() == HeadClass(); }
    virtual std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) = 0;
    // The kind's own keys of a record object of list `list`.
    virtual void KindKeys(IKWO_ZXFJKC_SBZB* head, int list, IKWO_ZXFJKC_SBMXB* row,
                          nlohmann::json& record) = 0;
    // The key by which a record of the feedback finds its row, from either side.
    virtual std::string ElementKey(const nlohmann::json& element, int list) = 0;
    virtual std::string RowKey(IKWO_ZXFJKC_SBMXB* row, int list) = 0;
    virtual NoRecords NoRecordsRule() const { return NoRecords::DeleteWhenEmpty; }
    // Housing loan and rent send the change type as a number, the other kinds as a string.
    virtual bool NumericChangeType() const { return false; }
    // The year of a record: the row's (loan, rent, education) or the head's.
    virtual bool RowYear() const { return false; }
    virtual bool SpouseBlock() const { return false; }
    // The elderly kind reads the bureau's state as it came; the others trim it.
    virtual bool TrimState() const { return true; }
    // The housing loan applies the first record to the first row instead of matching.
    virtual bool FirstRecordToFirstRow() const { return false; }
    // After the matched records of an accepted head were applied (elderly: its co-supporters).
    virtual void AfterMatched(IKWO_ZXFJKC_SBZB*, const std::vector<nlohmann::json>&) {}

    // Writes SBBZ `flag` of the head's stored rows (rows sent and unchanged keep theirs where the list
    // says so), inside the caller's transaction.
    int DoUpdateSBMXB(IKWO_ZXFJKC_SBZB* head, int flag);
    // The rows of a head without feedback marked failed (objects only; the group's save writes them).
    int DoUpdateNoFeedBackMxItem(IKWO_ZXFJKC_SBZB* head);
    int DealWithFKMXBW(const std::string& text, IKWO_ZXFJKC_SBZBItems* heads,
                       IKWO_ZXFJKC_SBZBItems* deletions);
    IKWO_ZXFJKC_Manager* ZXFJKCManager() { return manager_; }

    std::string headTable_;
    std::string detailTable_;

  private:
    struct Snapshot;
    int DoDeclare(IKWO_ZXFJKC_SBZBItems* batch, IProgressView* view);
    int BuildZXFJKCQQJson(IKWO_ZXFJKC_SBZBItems* batch, IProgressView* view, const std::string& yblsh,
                          const std::string& wysbh, std::vector<Ref<IKWO_ZXFJKC_SBZB>>& carried,
                          std::string& request);
    int BeforeDeclare(const std::vector<Ref<IKWO_ZXFJKC_SBZB>>& heads, const std::string& yblsh,
                      const std::string& wysbh, IProgressView* view, Snapshot& snapshot);
    int DoUpdateSBZB(IKWO_ZXFJKC_SBZB* head);
    void Restore(const Snapshot& snapshot);
    nlohmann::json PersonObject(IKWO_ZXFJKC_SBZB* head);

    int GetDFKYBLSHList(IKWO_ZXFJKC_SBZBItems* heads,
                        std::vector<std::pair<std::string, Ref<IKWO_ZXFJKC_SBZBItems>>>& groups);
    int SendFeedBackRequest(const std::string& yblsh, IKWO_ZXFJKC_SBZBItems* heads, std::string& data);
    void DoSBSBToItems(const std::string& message, IKWO_ZXFJKC_SBZBItems* heads);
    int DealWithFKBW(const std::string& data, IKWO_ZXFJKC_SBZBItems* heads, int share, IProgressView* view,
                     IKWO_ZXFJKC_SBZBItems* deletions);
    int DoFindNoFeedBackItems(IKWO_ZXFJKC_SBZBItems* heads, IKWO_ZXFJKC_SBZBItems* deletions);
    bool Execute(const std::string& sql, const std::vector<ZXFJKCValue>& values, const char* trace);
    // A step that threw: traced after `where`, the clerk's `message` kept under 1000001; -1.
    int Failed(const char* where, const std::exception& e, const char* message);

    IKWO_ZXFJKC_Manager* manager_;
    Ref<IErrorInfo> error_;
    Ref<IKWO_ZXFJKC_SBZBItems> fedBack_;
};

}  // namespace kwo
