#pragma once
// The filing service's road to the bureau: the send (YHBA01) and feedback (YHBA02) services over the
// JSON bureau link, as docs/BureauMessages.md describes them. One family of filings ("FQBA" and its
// later twins) is one call; each filing is named by its unique id.

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kwo {

class IBusinessObject;

// The fields a filing or row carries to the bureau: its published texts, less the client's own keys and
// states named in `own`.
nlohmann::json FilingFields(IBusinessObject* record, std::initializer_list<const char*> own);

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

}  // namespace kwo
