#pragma once
// The records of a unit download, judged one by one: new, newer than the stored one, stale, void or the
// agent's own. An accepted record gives one batch entry with all the statements that store it; nothing
// is run here and no record causes a query (the stored state is prepared once per download).
//
// Results: 0 the entry was given (or the record needed none), 5 skipped (the message says why), -1 not
// taken (the message says why). A statement that cannot be built rejects its whole record.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "deductions/exchange/DownloadValues.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// The kind codes of the special-deduction dictionary.
struct ZXFJKCKindCodes {
    std::string znjy = "0201", jxjy = "0202", dbyl = "0203", zfdk = "0204", zfzj = "0205", sylr = "0206";
};

// What the judging reads: the download's mode and the state stored before it.
struct ZXFJKCStoredState {
    bool full = false;  // a whole-year download
    // kind code + "_" + NSRID of every stored head of the agent and year
    std::unordered_set<std::string> heads;
    // NSRID + "_" + TMZY of every row the agent collected ("0204" in place of TMZY for a loan); full only
    std::unordered_set<std::string> agentCollected;
    // NSRID + "_" + kind code of every row a payee collected; full only
    std::unordered_set<std::string> payeeCollected;
    // CJXH -> CJSJ ("yyyy-MM-dd hh:nn:ss") of every stored row; incremental only
    std::unordered_map<std::string, std::string> details;
};

// What the statements take from outside: the agent, fresh ids, and the cleaning of texts.
struct ZXFJKCRecordEnv {
    int agent = 0;
    ZXFJKCKindCodes codes;
    std::string chinaCode = "156";
    std::string gjjLoanCode = "1", commercialLoanCode = "2";
    std::string onlyChildCode = "10";
    // The monthly elderly support of an only child in a year ("yyyy"), from the standards dictionary.
    std::function<Amount(const std::string& year)> onlyChildStandard = [](const std::string&) {
        return Amount();
    };
    std::string personLessorCode = "0";
    std::function<std::string()> newRowId;   // WYID of a new row
    std::function<std::string()> newSerial;  // WYSBH of a new head
    std::function<std::string(const std::string&)> clean;
    std::function<int(bool)> flag = [](bool value) { return value ? 1 : 0; };  // a flag column's integer
};

class ZXFJKCUnitRecords {
  public:
    ZXFJKCUnitRecords(const ZXFJKCRecordEnv& env, const ZXFJKCStoredState& state)
        : env_(env), state_(state) {}

    // The record of kind `kclxdm` of the payee, judged by its kind's rules (housing loan, rent, children's
    // education, continuing education, elderly support; serious illness is refused): its entry appended
    // to `batch` when one is given; -2 for a code of no kind. `env` and `state` must outlive the judging.
    int Deal(const std::string& kclxdm, INsrItem* payee, const std::string& record,
             std::vector<ZXFJKCEntry>& batch, std::string& message);
    // The same for a record already parsed (a download walks its lists once).
    int Deal(const std::string& kclxdm, INsrItem* payee, const nlohmann::json& record,
             std::vector<ZXFJKCEntry>& batch, std::string& message);
    // Takes out of `batch`, the one every Deal since the last call filled, each head statement that a
    // later entry's head of the same payee, kind and year overwrites (the same statement text, which
    // replaces the whole row or sets the same columns): a payee's two children write their head once.
    // The entries keep their other statements in their order.
    void DropOverwrittenHeads(std::vector<ZXFJKCEntry>& batch);

    struct Kind;

  private:
    // An entry of the batch that starts with a head statement of text `text`; `key` is the payee, the
    // year and the text's address.
    struct HeadNote {
        size_t entry;
        const std::string* text;
        std::string key;
    };

    int DealCommon(const Kind& kind, INsrItem* payee, const nlohmann::json& record,
                   std::vector<ZXFJKCEntry>& batch, std::string& message);
    int DealLoan(INsrItem* payee, const nlohmann::json& record, std::vector<ZXFJKCEntry>& batch,
                 std::string& message);

    const ZXFJKCRecordEnv& env_;
    const ZXFJKCStoredState& state_;
    std::vector<HeadNote> heads_;
};

// The records of the person download (the per-payee lists of every kind), built as one entry per kind
// that replaces the payee's rows of the kind and year. Results: 0 with the entry (empty for an empty
// list), -1 with the message, or with an empty message when a statement could not be built. A void
// housing-loan record gives the removal of the payee's housing-loan rows of the year alone (0), so that
// the payee's other kinds are still stored.
class ZXFJKCPersonRecords {
  public:
    explicit ZXFJKCPersonRecords(const ZXFJKCRecordEnv& env) : env_(env) {}

    int DealZFDKKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry, std::string& message);
    int DealZFZJKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry, std::string& message);
    int DealZNJYKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry, std::string& message);
    int DealSYLRKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry, std::string& message);
    // Degree rows; the head only when `writeHead` (the payee has no vocational records), with the latest
    // collection time of `latest` and the list.
    int DealXueLKCInfo(INsrItem* payee, const nlohmann::json& list, bool writeHead, const std::string& latest,
                       ZXFJKCEntry& entry, std::string& message);
    int DealFXueLKCInfo(INsrItem* payee, const nlohmann::json& list, const std::string& latest,
                        ZXFJKCEntry& entry, std::string& message);
    // The latest cjrq of the list's records ("yyyy-MM-dd hh:nn:ss"), or `from` when it is later.
    static std::string LatestCollection(const nlohmann::json& list, const std::string& from);

  private:
    int DealList(const char* method, std::string ZXFJKCKindCodes::*code, INsrItem* payee,
                 const nlohmann::json& list, int degree, bool writeHead, const std::string& latest,
                 ZXFJKCEntry& entry, std::string& message);

    const ZXFJKCRecordEnv& env_;
};

}  // namespace kwo
