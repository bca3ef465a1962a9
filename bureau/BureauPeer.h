#pragma once
// The local bureau: an HTTPS server on 127.0.0.1 that answers as the bureau does. The tests start it in
// their own process and script its answers; the program kwo-bureau runs it with the desks open to any
// agent (BureauProgram.h).
//
//   POST /sbzs/...   multipart bureau requests; answers the XML reply whose data is a zip with SB_HEAD.xml
//                    (result 0, or what SetXmlAnswer scripted for the ACTION_CODE, "WAIT" answers of an
//                    asynchronous action included; a poll carries the field ASYNC_SEQUENCEID)
//   POST /dkdj/...   signed, encrypted JSON requests (checked); answers signed JSON with sealed data: the
//                    services J030, J031, J032, J040, J041 and J119 (paths ending so) as below, the payee
//                    services J801-J805 from the persons a test scripts (SetPerson), J078 from the
//                    earlier-period answers a test scripts (SetEarlierPeriods), J108/J109 from the deduction
//                    desk (Deductions), the logins and agent records of the account desk (Accounts), the
//                    declared-report queries CX01-CX03 and the agents' report J117 (Reports), any
//                    other path an echo
//   POST /sxfw/api/… the tax-risk service: SUCCESS with the request and the agent headers it received,
//                    FAIL with a "content" when the header qydjxh is missing
//                    (J024, J025, J060, J061: the insurance platform services, see SetPlatformRecords)
//   POST /sxfw/...   any other path: plain JSON of the tax-risk service; echoes it
//   GET  /files/...  files registered by the test, with HEAD, Last-Modified and byte ranges
//   GET  /status/N   answers status N
//   GET  /time/...   a time server: answers with the Date header scripted for the path (SetTimeAnswer)
//   GET  /sbzs, /dkdj, /sxfw   the servers' own addresses: an empty page
//
// Every answer but those of /time/ carries the Date header of the moment by the bureau's clock (Clock),
// so the launcher's network date check can ask any server address of the client.
//
// Faults can be scripted per path prefix. The peer uses the transport's own scheme functions and the
// base functions of the service library, so both sides of the road run the same code.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bureau/AccountDesk.h"
#include "bureau/BizPaymentDesk.h"
#include "bureau/BureauClock.h"
#include "bureau/BytesInFlight.h"
#include "bureau/Certificates.h"
#include "bureau/DeclarationDesk.h"
#include "bureau/DeductionDesk.h"
#include "bureau/FilingDesk.h"
#include "bureau/MessageDesk.h"
#include "bureau/PackageZip.h"
#include "bureau/PaymentDesk.h"
#include "bureau/PostedRequest.h"
#include "bureau/ReportDesk.h"
#include "bureau/StandingFigures.h"
#include "transport/TransportSettings.h"

namespace kwo {
class IBaseFuncs;
}  // namespace kwo

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace kwo::localbureau {

enum class Fault {
    None,
    Timeout,         // never answers (until the peer stops or the fault is cleared)
    BrokenZip,       // the multipart answer's data is no zip
    WrongSignature,  // the JSON answer is signed with another key
    ServerError,     // HTTP 500
    RangeRefused,    // every ranged request is answered 416
    NotGzip,         // the JSON answer comes without gzip
    // A request of the declaration desk, the filing desk or a payment service is taken (the
    // declaration received) and then never answered.
    TimeoutAfterReceipt,
    // The connection breaks before the answer: as the request arrives (the desk never sees it), or
    // after the desk took it.
    DropConnection,
    DropAfterReceipt,
};

// The scripted answer of an XML action.
struct XmlAnswer {
    std::string result = "0";  // SB_HEAD.xml RESULT
    std::string message = "受理成功";
    // Further entries of the package (name, bytes), after SB_HEAD.xml; names are written as given.
    std::vector<std::pair<std::string, std::string>> files;
    bool withoutHead = false;  // the package lacks SB_HEAD.xml
    int waits = 0;             // "WAIT" answers before this one
};

// How the payee services answer for one person (docs/BureauMessages.md, "Payee services").
struct PersonAnswer {
    std::string refusal;                         // J802: the submission is refused with this reason
    bool pending = false;                        // J802: not yet decided
    std::string feedbackRzzt = "1";              // J802: verification state of a registered person
    std::string verifyRzzt = "2";                // J803
    bool collected = false;                      // J804
    std::string name;                            // J804 and J805: the name the bureau holds
    std::string zzlx = "201", zzhm, gj = "156";  // J804: the collected document and nationality
};

// The answer of service J078 (earlier months' cumulative withholding data) for one registration serial
// number and month ("yyyy-MM" as the request sends it).
struct EarlierPeriodAnswer {
    std::string xzjgbz = "1";     // the result flag of the answer document
    std::string errMsg;           // written when not empty
    std::string businessFile;     // the text of "ywbw.xml"
    std::string archive;          // when not empty: the archive sent instead of a zip with businessFile
    bool withoutArchive = false;  // the answer document lacks ywbw
};

// How a time server answers: the Date header (left out when empty) after a delay.
struct TimeAnswer {
    std::string date;
    int delayMs = 0;
};

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::map<std::string, std::string> fields;  // multipart fields (file parts: their content)
    std::string plainJson;                      // JSON posts: the opened body
    bool signatureValid = false;                // JSON posts: the request signature checked out
    std::string Header(const std::string& name) const;
};

class BureauPeer {
  public:
    enum class Identity { Trusted, OtherHost, SelfSigned };
    // Listens on the port given (0: any free one); throws std::runtime_error when it cannot.
    BureauPeer(const CertFiles& certs, Identity identity = Identity::Trusted,
               TransportSettings settings = TransportSettings::Defaults(), int port = 0);
    ~BureauPeer();
    BureauPeer(const BureauPeer&) = delete;
    BureauPeer& operator=(const BureauPeer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;

    void SetFault(const std::string& pathPrefix, Fault fault);
    void ClearFaults();
    // A file under /files/<name>.
    void AddFile(const std::string& name, std::string bytes, const std::string& lastModified);
    // What the XML action answers from now on.
    void SetXmlAnswer(const std::string& action, XmlAnswer answer);
    // The declaration password the J030/J031 services know for a registration number (its MD5 text;
    // empty: none set).
    void SetDeclarationPassword(const std::string& djxh, const std::string& md5);
    std::string DeclarationPassword(const std::string& djxh) const;
    // Marks the password of a registration number temporary (J032 answers so until J031 changes it).
    void SetTemporaryPassword(const std::string& djxh);
    // The one-time code services: J040 "sends" a code by SMS (kept for the test to read), J041 checks
    // it together with the online-filing password of the registration number.
    // A declaration (6012) sealed with the declaration password's kind "0006" by an agent whose password
    // the bureau knows is taken only after J032 verified it, once per verification; one sealed with the
    // one-time code's kind "0009" only after J041 confirmed a code; else it is refused (9001).
    void SetOnlinePassword(const std::string& djxh, const std::string& password);
    // The serial number of the area certificate (kind "0013") of a registration number: J119 of that
    // kind that presents a certificate (its serial as `zsxx`) then answers a token only for this
    // serial. An agent without one is not checked.
    void SetAreaCertificate(const std::string& djxh, const std::string& serial);
    std::string SentCode(const std::string& djxh) const;
    // The person of a document number (J804 by taxpayer number: of that number); a person nobody
    // scripted is registered, waits for verification and is not collected.
    void SetPerson(const std::string& number, PersonAnswer answer);
    // What J078 answers for the agent and month; a pair nobody scripted gets a success with no records.
    void SetEarlierPeriods(const std::string& djxh, const std::string& skssyf, EarlierPeriodAnswer answer);
    // A J-code service that answers SUCCESS with this business data (JSON text; empty: no data).
    void SetJsonAnswer(const std::string& service, const std::string& data);
    // A J-code service that refuses every request with this message (empty: answers again).
    void SetJsonRefusal(const std::string& service, const std::string& message);
    // Refuses only the call-th call of the service from now on (1 = the next), with this message; the
    // calls before and after it are answered as usual.
    void SetJsonRefusalOfCall(const std::string& service, int call, const std::string& message);
    // The insurance platform services (docs/BureauMessages.md, "Insurance platform services"): the
    // records J024 (health) or J060 (pension) answers as "data", a JSON array text; none scripted: [].
    void SetPlatformRecords(const std::string& service, std::string recordsJson);
    // The request bodies J025 or J061 accepted, in order.
    std::vector<std::string> PlatformUploads(const std::string& service) const;
    // The persons J801 received, by their nsrid: their fields as sent.
    std::map<std::string, std::map<std::string, std::string>> Submitted() const;
    // From now on the declaration actions 6012, 6022 and 6047 go to the declaration desk (instead of
    // the scripted XML answers).
    void EnableDeclarations() { declarations_ = true; }
    DeclarationDesk& Declarations() { return desk_; }
    // The declarations' rows, and each agent's year as they stand, are kept in the files of the folder
    // from now on, rather than in memory.
    void KeepFiguresIn(const std::shared_ptr<const FiguresFolder>& folder) {
        desk_.KeepFiguresIn(folder);
        standing_.KeepIn(folder);
    }
    // What GET of the path (below /time/) answers; an unscripted path answers 404.
    void SetTimeAnswer(const std::string& path, TimeAnswer answer);
    // From now on the payment actions 6042 and 6043 and the services J026, J053 and J023 go to the
    // payment desk, which pays what the declaration desk accepted.
    void EnablePayments() {
        paymentDesk_.Attach(&desk_);
        payments_ = true;
    }
    PaymentDesk& Payments() { return paymentDesk_; }
    // The desk of the business-income payments (J070, J099-J104, J120, J128).
    BizPaymentDesk& BizPayments() { return bizPayments_; }
    // The JSON services of the path answer exactly `text` from now on (gzip-encoded), whatever was sent:
    // a server's reply as hostile as a test needs it.
    void SetRawJsonAnswer(const std::string& path, std::string text);
    // Runs at the start of every request (on the server's thread).
    void SetRequestHook(std::function<void(const std::string& path)> hook);
    // The desk of the preferential filings (YHBA01, YHBA02).
    FilingDesk& Filings() { return filings_; }
    ReportDesk& Reports() { return reports_; }
    // The desk of the message centre (XX01-XX03).
    MessageDesk& Messages() { return messages_; }
    // The desk of the special additional deductions (J108, J109).
    DeductionDesk& Deductions() { return deductions_; }
    // The desk of the logins and the agents' registration data (DL01-DL03, QY01, QY02).
    AccountDesk& Accounts() { return accounts_; }

    // The clock of the Date headers and of the declarations' times; real time unless set.
    BureauClock& Clock() { return clock_; }

    // What keeps each POST that may change what the bureau holds before a desk acts on it (on the
    // server's thread, one POST at a time while it is set; a query, ReadOnlyRequests.h, is not kept):
    // `keep` runs first with the request as it arrived, and when it throws the request is
    // answered with a server error and changes nothing; when the answer is then a refusal (an HTTP
    // status of 400 or more, or a declaration refused before its desk saw it), `withdraw` takes the
    // request back.
    // `kept` runs once the answer of a request it kept (and did not take back) is made, before the next
    // request is kept.
    struct RequestKeeper {
        std::function<void(const PostedRequest&)> keep;
        std::function<void()> withdraw;
        std::function<void()> kept = {};
    };
    void SetKeeper(RequestKeeper keeper);
    // Runs `step` while no request that may change the bureau is being kept or answered.
    void BetweenKeptRequests(const std::function<void()>& step);
    // What the requests made of the bureau, its desks' included (BureauState.cpp), as a JSON object; and
    // that put back in place of what the bureau holds of it. Restore throws nlohmann::json::exception
    // when the state is not one State gave.
    nlohmann::json State() const;
    void Restore(const nlohmann::json& state);
    // The same state as the JSON text of a snapshot, a piece at a time: the declarations' rows named by
    // the files that hold them (DeclarationDesk::SnapshotText). Throws nlohmann::json::exception when a
    // text cannot be written as JSON.
    std::vector<std::string> SnapshotText() const;
    // From now on declarations (6012) are taken only of the agents the account desk registered (and so
    // payments, which pay only what the declaration desk accepted), and a declaration number or a signed
    // request's sequence id seen before, or made more than a day ago, is refused as a captured request sent
    // again (9001, or FAIL "REPLAY" with HTTP 401); so is a signed request without its sequence id or
    // Date. The numbers are noted before too, so that a bureau guarded after replaying its journal knows
    // them; a sequence id only while its Date is fresh. A request the journal sends again is judged at the
    // moment it was first taken (AcceptOnlyReplay), one an older journal kept without it is let through.
    void GuardRequests() { guarded_ = true; }
    // While `token` is not empty, only the requests a start sends again from its journal (Replay with
    // that token) are taken, each judged and stamped at the moment it first was; any other POST is
    // answered 503 as the bureau being busy.
    void AcceptOnlyReplay(const std::string& token);
    // The requests a start sent again (Replay) that the bureau refused: their index among those sent, the
    // request in a few words (its target, action and declaration number) and what the refusal said.
    struct ReplayRefusal {
        size_t index = 0;
        std::string request;
        std::string why;
    };
    std::vector<ReplayRefusal> ReplayRefusals() const;
    // Whether the requests are kept for Seen (by default; a long-running bureau keeps none).
    void KeepSeen(bool keep);
    // The signed requests' sequence ids are kept while their Date is fresh (ten minutes), and at most
    // `most` of them (kMostSequencesSeen unless set): past that the oldest are forgotten, and a request
    // dated no later than one forgotten is refused as too old.
    static constexpr size_t kMostSequencesSeen = size_t{1} << 16;
    // Wrong tries of an agent's declaration password in a row (J032, J031's old password, a digest sent
    // with a request) after which its password step is locked for kPasswordLockMinutes: every check of
    // it is refused meanwhile, the right password too.
    static constexpr int kMostWrongTries = 5;
    static constexpr int kPasswordLockMinutes = 15;
    void SetMostSequencesSeen(size_t most);

    std::vector<SeenRequest> Seen() const;
    size_t CountSeen(const std::string& method, const std::string& pathPrefix) const;
    void Stop();

  private:
    // What the requests made of the bureau's own members.
    nlohmann::json OwnState() const;
    nlohmann::json StandingState() const;
    void RestoreStanding(const nlohmann::json& years);
    struct File {
        std::string bytes;
        std::string lastModified;
    };
    // Writes one entry of a table of answers under the lock: a later one for the same key replaces it.
    template <class Table, class Value>
    void Put(Table& table, const std::string& key, Value&& value) {
        std::lock_guard lock(mutex_);
        table[key] = std::forward<Value>(value);
    }
    // One entry of a table of texts read under the lock; empty when there is none.
    std::string TextOf(const std::map<std::string, std::string>& table, const std::string& key) const;
    Fault FaultOf(const std::string& path) const;
    // Kept only while the seen requests are kept: a declaration's request may hold a large package.
    void Record(const SeenRequest& r);
    void Hang();
    // Plays the faults that answer a request alone: a time-out hangs, a server error answers 500. True
    // when one of them answered.
    bool AnsweredByFault(Fault fault, httplib::Response& res);
    // The request as it is seen, once the hook has been told its path.
    SeenRequest SeenOf(const httplib::Request& req);
    // The routes, a group of services at a time; the answers' Date header set once for all of them.
    void Routes();
    void RouteBusinessForms();
    void RouteJsonServices();
    void RoutePlatform();
    void RouteFilesAndTime();
    // When a request was taken, by the bureau's clock and by the real one. A request the journal sends
    // again carries the moment it was first taken; `known` is false for one an older journal kept without
    // it.
    struct Moment {
        std::chrono::system_clock::time_point clock, real;
        bool known = true;
        long long replayed = -1;  // the index of a request the journal sends again (-1: none)
    };
    void NoteReplayRefused(const std::string& request, const httplib::Response& res, size_t index);
    std::vector<ReplayRefusal> replayRefusals_;
    // The moment of the request; false when it is to be refused because the journal is being sent again
    // (AcceptOnlyReplay) and it is none of the journal's.
    bool MomentOf(const httplib::Request& req, Moment& at) const;
    // A POST route whose body is taken within the bureau's limits (RequestLimits.h) and kept by the
    // keeper before the handler runs. The handler sets `refused` for a refusal it answers in the
    // business form (HTTP 200), which the keeper takes back as it does an HTTP failure. `refusal`, when
    // given, answers a request the keeper could not keep in that form, with the keeper's reason; else
    // that is an HTTP 500 with the reason as its text. The handler has the request to itself (and may
    // take its parts' contents rather than copy them): it is kept by then.
    using Handler =
        std::function<void(httplib::Request&, httplib::Response&, bool& refused, const Moment& at)>;
    using Refusal = std::function<void(const httplib::Request&, httplib::Response&, const std::string& why)>;
    void Post(const std::string& pattern, Handler handler, Refusal refusal = {});
    // The business answer of a J-code service: type, error code, message and data.
    struct JsonReply {
        std::string type = "SUCCESS";
        std::string errorCode;
        std::string errorMessage;
        std::string data;                                       // business JSON text
        ravelin::Packing packing = ravelin::Packing::Smallest;  // how `data` is gzipped in the answer
    };
    JsonReply JsonService(const std::string& path, const std::string& plainJson, const Moment& at);
    // A business form below /sbzs/: the filer's proof and the door, then the desks, then the answer
    // scripted for the action (and the polls it asks for).
    void ServeBusinessForm(httplib::Request& req, httplib::Response& res, bool& refused, const Moment& at);
    // The payment desk's, the password's and the declaration desk's answers to a form that passed the
    // door, into `scripted`, with `refused` set when one of them refused it; true when the declaration
    // desk answered.
    bool AnswerAtDesks(const std::string& action, std::map<std::string, std::string>& fields,
                       const Moment& at, XmlAnswer& scripted, bool& refused);
    // The answer scripted for an action that no desk answers, into `scripted` (read under the lock); true
    // when the answer is still to be waited for (a poll "WAIT" answers).
    bool ScriptedAnswer(const std::string& action, const std::map<std::string, std::string>& fields,
                        const std::string& sequence, XmlAnswer& scripted);
    // A signed J-code request below /dkdj/ or /other/, and its sealed, signed answer.
    void ServeJson(const httplib::Request& req, httplib::Response& res, const Moment& at);
    void SendJsonAnswer(httplib::Response& res, IBaseFuncs& base, nlohmann::json answer, std::string data,
                        const std::string& sequence, Fault fault);
    // The answer of an XML action: the root document whose data is the zip with SB_HEAD.xml.
    void AnswerXml(httplib::Response& res, const std::string& action, const std::string& sequence,
                   const XmlAnswer& scripted, bool wait, Fault fault);
    JsonReply PayeeService(const std::string& service, const std::string& plainJson);
    JsonReply EarlierPeriodService(const std::string& plainJson);
    // The figures of the agent's declarations of the wages that stand for the months from `from` to `to`
    // ("yyyyMM"), earliest first.
    StandingFigures::Months StandingMonths(const std::string& djxh, const std::string& from,
                                           const std::string& to) const;
    // Brings the agent's kept years up to its declarations as they stand now.
    void KeepStanding(const std::string& djxh);
    // The answer of an insurance platform service; empty for a path that is none of them.
    std::string PlatformService(const std::string& path, const SeenRequest& request);

    TransportSettings settings_;
    BureauClock clock_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::string> rawJson_;
    std::map<std::string, File> files_;
    std::map<std::string, TimeAnswer> timeAnswers_;
    std::vector<SeenRequest> seen_;
    std::function<void(const std::string&)> hook_;
    RequestKeeper keeper_;
    std::mutex keeping_;  // held from keeping a request until its answer is made
    std::string replayToken_;
    BytesInFlight inFlight_{kMaxBytesInFlight};  // the bytes of the requests' bodies being read or answered
    bool keepSeen_ = true;
    int sessions_ = 0;
    int codesSent_ = 0;  // J040
    std::map<std::string, XmlAnswer> xmlAnswers_;
    std::map<std::string, int> pendingPolls_;  // first sequence id -> "WAIT" answers still due
    std::map<std::string, std::string> passwords_;
    std::set<std::string> temporary_;
    std::map<std::string, std::string> onlinePasswords_;
    std::map<std::string, std::string> areaCertificates_;
    std::map<std::string, std::string> sentCodes_;
    // The filers proved since: the declaration password verified (J032), for the next request that
    // changes the agent's months or payments; the one-time code confirmed (J041), for the token's session.
    std::set<std::string> passwordProved_;
    std::set<std::string> codeProved_;
    // Why a request of the agent that changes its months or payments (`what`: "申报", "作废请求",
    // "缴款请求") is refused for want of the filer's proof; empty when it may go on. One sealed with the
    // one-time code's kind ("0009") needs the code confirmed, one sealed with a certificate's kind is
    // proved by it. Of an agent with a declaration password of its own, any other (unsealed, sealed by
    // the bureau's seal "0004" or the password's kind "0006") needs the password: verified by J032 just
    // before (once per verification), or its digest sent with the request (`digest`: SBMM, sbmm), a wrong one
    // counting as a wrong try.
    std::string UnprovedFiler(const std::string& djxh, const std::string& kind, const std::string& digest,
                              const Moment& at, const std::string& what);
    // The same for a form below /sbzs/ of an action that changes the agent's months or payments (6012,
    // 6047, 6044); empty for any other.
    std::string UnprovedForm(const std::string& action, const std::map<std::string, std::string>& fields,
                             const Moment& at);
    // The wrong tries of an agent's declaration password in a row, and until when (real time, ms) its
    // password step is locked after kMostWrongTries of them.
    struct PasswordTries {
        int wrong = 0;
        long long lockedUntil = 0;
    };
    std::map<std::string, PasswordTries> passwordTries_;
    // Under the lock: whether the agent's password step is locked at the moment; what the clerk is told
    // then. A wrong try is counted (the step locked at the last allowed), a right one clears the count.
    std::string PasswordLocked(const std::string& djxh, const Moment& at) const;
    void CountPasswordTry(const std::string& djxh, bool right, const Moment& at);
    // Why a declaration is refused before its desk sees it (GuardRequests); empty when it
    // may go on, with `noted` set to the number it noted as seen (empty: none).
    std::string RefusedAtTheDoor(const std::string& action, const std::map<std::string, std::string>& fields,
                                 const Moment& at, std::string& noted);
    std::string ReplayOfJson(const std::string& sequence, const std::string& date, const Moment& at);
    // Under the lock: the oldest ids forgotten until at most mostSequences_ are kept.
    void ForgetSequencesPastTheMost();
    std::set<std::string> numbersSeen_;  // "6012:" and the declaration numbers taken
    // The signed requests' sequence ids taken, with their Date (milliseconds), while they are fresh.
    std::map<std::string, long long> sequencesSeen_;
    std::multimap<long long, std::string> sequencesByTime_;
    size_t mostSequences_ = kMostSequencesSeen;
    // The latest Date of an id forgotten to keep within mostSequences_: a request dated no later is
    // refused as too old, since the bureau could no longer tell it from one sent again.
    long long sequencesForgottenUpTo_ = std::numeric_limits<long long>::min();
    std::atomic<bool> guarded_{false};
    XmlAnswer ChangeDeclarationPassword(const std::map<std::string, std::string>& fields);
    JsonReply OneTimeCodeService(const std::string& service, const std::string& plainJson);
    std::map<std::string, PersonAnswer> persons_;
    std::map<std::string, std::string> refusals_;
    struct CallRefusal {
        int call = 0;
        std::string message;
    };
    std::map<std::string, CallRefusal> callRefusals_;
    std::map<std::string, int> jsonCalls_;  // calls of a service since its call refusal was set
    std::map<std::string, std::string> jsonAnswers_;
    std::map<std::string, std::map<std::string, std::string>> submitted_;
    std::map<std::string, EarlierPeriodAnswer> earlierPeriods_;  // djxh + "/" + skssyf
    StandingFigures standing_;  // each agent's years as its declarations stand (djxh + "/" + yyyy)
    FilingDesk filings_;
    ReportDesk reports_;
    MessageDesk messages_;
    DeductionDesk deductions_;
    AccountDesk accounts_;
    // The insurance platform services: records to answer (J024, J060) and uploads kept (J025, J061).
    std::map<std::string, std::string> platformRecords_;
    std::map<std::string, std::vector<std::string>> platformUploads_;
    std::atomic<bool> declarations_{false};
    DeclarationDesk desk_;
    std::atomic<bool> payments_{false};
    PaymentDesk paymentDesk_;
    BizPaymentDesk bizPayments_;
};

}  // namespace kwo::localbureau
