#pragma once
// The filing service's road to the bureau: the send (YHBA01) and feedback (YHBA02) services over the
// JSON bureau link, as docs/BureauMessages.md describes them. One family of filings ("FQBA" and its
// later twins) is one call; each filing is named by its unique id.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Interface.h"

namespace kwo {

class IBusinessObject;
class IItems;

// The fields a filing or row carries to the bureau: its published texts, less the client's own keys and
// states named in `own`.
nlohmann::json FilingFields(IBusinessObject* record, std::initializer_list<const char*> own);

// A filing as it is sent: an object with its unique id, kind and head, and its rows, each row's fields
// (`fieldsOf`) with its payee's name and document (XM, ZZLX, ZZHM), added to `filings`. False, with the
// reason after the filing's `title` in `report`, when it has no rows or a row has no payee (the first
// such row named).
template <class RowAt, class FieldsOf>
bool AddFilingWithPayees(nlohmann::json& filings, const std::string& id, nlohmann::json kind,
                         nlohmann::json head, int count, RowAt rowAt, FieldsOf fieldsOf,
                         const std::string& title, std::string& report) {
    if (count == 0) {
        report += title + "没有备案明细，未发送。\n";
        return false;
    }
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < count; ++r) {
        auto row = rowAt(r);
        auto payee = row->GetNsrItem();
        if (!payee) {
            report += title + "明细第" + std::to_string(r + 1) + "行的人员信息已不存在，未发送。\n";
            return false;
        }
        nlohmann::json fields = fieldsOf(row.get());
        fields["XM"] = payee->GetXM();
        fields["ZZLX"] = payee->GetZZLX();
        fields["ZZHM"] = payee->GetZZHM();
        rows.push_back(fields);
    }
    filings.push_back(
        {{"id", id}, {"kind", std::move(kind)}, {"head", std::move(head)}, {"rows", std::move(rows)}});
    return true;
}

// The filings to send as SendAndRecord takes them.
template <class Filing>
std::vector<IBusinessObject*> SendingList(const std::vector<Ref<Filing>>& sending) {
    std::vector<IBusinessObject*> plain;
    for (const Ref<Filing>& filing : sending)
        plain.push_back(filing.get());
    return plain;
}

// What the bureau said about one filing.
struct FilingVerdict {
    enum Kind { Taken, Refused, Accepted, Processing, Unknown } kind = Unknown;
    std::string babh;     // the filing number of an accepted filing
    std::string sbjlh;    // the declaration record number of an accepted filing, where the family has one
    std::string reasons;  // the refusal's reasons, one per line
};

struct FilingExchange {
    bool answered = false;  // false: no answer came (the filings may or may not have arrived)
    std::string error;      // why there was no usable answer
    std::map<std::string, FilingVerdict> verdicts;  // by unique id
};

// Sends the filings (each an object with "id", "kind", "head" and "rows") of the family for the month.
FilingExchange SendFilings(const std::string& family, const std::string& sdyf, const nlohmann::json& filings);
// Asks for the verdicts of the filings with these unique ids.
FilingExchange FetchFeedback(const std::string& family, const std::string& sdyf,
                             const std::vector<std::string>& ids);

// What became of one filing of a send: with the bureau (taken, or perhaps taken when no answer came) or
// refused with its reasons; `line` is what the result file says of it after the filing's title.
struct SendOutcome {
    bool withBureau = false;
    std::string why;
    std::string line;
};
SendOutcome SendOutcomeOf(const FilingExchange& sent, const std::string& id);

// The verdict on one filing of an answered feedback: Accepted, Processing, or Refused (also for a
// filing the bureau never received, which may be sent again), with its reasons and its result-file
// line; `numberCaption` names the filing number in that line.
struct FeedbackOutcome {
    FilingVerdict::Kind kind = FilingVerdict::Refused;
    FilingVerdict verdict;
    std::string why;
    std::string line;
};
FeedbackOutcome FeedbackOutcomeOf(const FilingExchange& fed, const std::string& id,
                                  const char* numberCaption);

// What a family's send must know of its filings: their unique id and title, how a filing is marked sent
// or refused with the reasons, and how the filings being sent are stored (false with the reason).
struct FilingSendRoad {
    std::function<std::string(IBusinessObject*)> id;
    std::function<std::string(IBusinessObject*)> title;
    std::function<void(IBusinessObject*)> markSent;
    std::function<void(IBusinessObject*, const std::string& why)> markRefused;
    std::function<bool(std::string& error)> store;
};
enum class FilingSendResult { Complete, Incomplete, StoreFailed };

// The send every family's Declare ends with. The filings (`bodies`, one per filing of `sending`, in
// order) are stored as sent before the request goes out, so that whatever becomes of the answer they
// are followed up, never sent twice; then each is taken or refused as the bureau answered and stored
// again, with one report line each. `list` is left holding only the filings the bureau has (or may
// have). Complete when there was something to send, an answer came and every filing was taken;
// StoreFailed with the reason in `error`.
FilingSendResult SendAndRecord(const std::string& family, const std::string& sdyf,
                               const nlohmann::json& bodies, const std::vector<IBusinessObject*>& sending,
                               const FilingSendRoad& road, IItems* list, std::string& report,
                               std::string& error);

}  // namespace kwo
