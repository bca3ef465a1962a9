/*
 * Fetches the special deduction records of the current agent's payees for one year, judges them
 * against what is stored and saves them in one transaction. A download has two halves: a request
 * whose serial is kept in KWO_ZXFJKC_XZB, then a fetch of the prepared packages under that serial.
 * The fetch runs in a fixed order: ResetDownloadState, the DealLoad methods that fill state_,
 * DealFKNRData for each package, and DealSaveInfo. Workers may unpack and judge lists, but batch_,
 * table_ and the counters change only on the calling thread. The text for the user is left in
 * error_, on success as well, so the return value alone tells the outcome.
 */
#include "deductions/exchange/CategoryMgrImpl.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/ExchangeShared.h"
#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "deductions/exchange/ZXFJKCNsrMDManager.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/JsonText.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/AnswerJson.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"

namespace kwo {

// What judging made of a list's records, touching nothing of the service: the entries of the records
// taken, in order, with their persons, the counters and the messages of the others. The service takes it
// over when the list's turn comes.
struct ZXFJKCJudgedList {
    std::string error;  // the list could not be judged
    // Each entry is a sequence of statements that RunBatch runs in order as part of the save.
    std::vector<ZXFJKCEntry> entries;
    struct Taken {
        // Holding the reference keeps the payee alive between the judging in a worker and the
        // take-over on the calling thread.
        Ref<INsrItem> payee;
        std::string zrrdah, kind;
    };
    // One element for each record taken, not for each person: a payee with three records appears
    // three times, and TakeJudgedList folds them into one table_ row.
    std::vector<Taken> taken;
    // Records with result 5 count in both `failed` and `skipped`, so `skipped` is a part of
    // `failed` and the two must not be added up. Ten records with two failures, one of them of
    // that kind, give 10, 2 and 1.
    int downloaded = 0, failed = 0, skipped = 0;
    // `latest` is the greatest zxgxsj among the records that are objects, those refused afterwards
    // included, since it is noted before the payee is looked up.
    std::string messages, latest;
};

// A list of a package read from its text: unpacked and parsed, and judged when read ahead, touching
// nothing of the service, so that workers read and judge the next lists while the current one is taken.
struct ZXFJKCReadList {
    ArchiveEntryFault fault = ArchiveEntryFault::None;
    std::string reason;
    std::string refusal;     // a record that cannot be read refuses the whole list, with this message
    nlohmann::json records;  // null when the content is no JSON or nests too deep; dropped once judged
    std::optional<ZXFJKCJudgedList> judged;
};

namespace {

using nlohmann::json;

const char* const kClass = "TKWO_ZXFJKC_CategoryManager.";
// A decoded list is held in memory whole; a larger one is refused.
constexpr size_t kListBytes = kAnswerJsonBytes;

// The exit is traced from the destructor, so a method that returns early or throws still leaves a
// balanced pair in the trace.
class Traced {
  public:
    explicit Traced(const char* name) : name_(std::string(kClass) + name) { TraceEnter(name_); }
    ~Traced() { TraceExit(name_); }

  private:
    std::string name_;
};

// The year that every statement here is bound to as KCND or BSND. It is empty when the system
// information is not available.
std::string Year() {
    Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
    return info ? info->GetSDNF() : std::string();
}

std::string Now() {
    return DateTime::Now().DateTimeText();
}

// A text of a JSON value: strings as they are, numbers as their digits, nothing for null.
std::string ValueText(const json& object, const char* key) {
    return JsonMemberText(object, key);
}

// The record's update time (ValueText's reading) when it is later than `latest`; a text is compared in
// place and copied only when it is the latest so far.
void NoteLatest(const json& record, std::string& latest) {
    auto it = record.find("zxgxsj");
    if (it != record.end() && it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        if (latest < text)
            latest = text;
        return;
    }
    std::string text = ValueText(record, "zxgxsj");
    if (latest < text)
        latest = std::move(text);
}

// Counts are read through their text, so 12 and "12" in the answer give the same number.
int ValueInt(const json& object, const char* key) {
    return zxfjkc_json::WholeNumber(ValueText(object, key));
}

// An object or an array that may come as the JSON text holding it.
json Inner(const json& value) {
    // Text that is no valid JSON gives a null value instead of an exception, so callers need only
    // test for the object or array they expect.
    if (value.is_string()) {
        json inner = json::parse(value.get<std::string>(), nullptr, false);
        return inner.is_discarded() ? json() : inner;
    }
    return value;
}

// Does not report anything itself: a fault, its reason or a refusal is carried in the result, and
// DealDecodeFKNR turns it into the user's message when the list's turn comes. That lets a worker
// run it without touching error_.
ZXFJKCReadList ReadListText(const std::string& text) {
    ZXFJKCReadList list;
    ArchiveEntry entry = ReadArchiveEntry(DecodeBase64(text), "", kListBytes);
    list.fault = entry.fault;
    list.reason = std::move(entry.reason);
    if (entry.fault != ArchiveEntryFault::None)
        return list;
    // A view into `entry`, which therefore has to live until the parse below is done.
    std::string_view content = entry.content;
    // The three bytes are the UTF-8 byte order mark; they are cut off so that the parser starts at
    // the JSON itself.
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);
    list.records = ParseJsonWithin(content, kAnswerJsonDepth);
    // Each record's body text is parsed here too, and stands in its place for the judging to read.
    if (list.records.is_array())
        for (json& record : list.records) {
            if (!record.is_object())
                continue;
            // A record without a text body is left as it came; JudgeList decides what that means
            // for it.
            auto body = record.find("bmxxxx");
            if (body == record.end() || !body->is_string())
                continue;
            bool tooDeep = false;
            json parsed = ParseJsonWithin(body->get_ref<const std::string&>(), kAnswerJsonDepth, &tooDeep);
            if (tooDeep) {
                // Judged, such a record would be missing from the store without a word.
                list.refusal = "专项附加扣除信息中有记录的内容嵌套超过了" + std::to_string(kAnswerJsonDepth) +
                               "层，已拒绝接收。";
                list.records = json();
                return list;
            }
            // Only an object replaces the text. A body that parses to something else, or not at
            // all, stays a string for the judging to deal with.
            if (parsed.is_object())
                *body = std::move(parsed);
        }
    return list;
}

// The compressed text of a list given in place whose records are to be read (its count not 0, its
// text not empty); null when there is none to read ahead.
const std::string* ListTextAhead(const json& list, bool& stop) {
    // `stop` starts as true because a list of an unexpected shape, or one whose fkmx comes as a
    // text, ends the reading ahead: from there on each list is read in its turn, where an error is
    // reported in order.
    stop = true;
    if (!list.is_object())
        return nullptr;
    auto fkmx = list.find("fkmx");
    if (fkmx == list.end() || !fkmx->is_object())
        return nullptr;
    // From here the shape is known, so a null result means only that this list has nothing to
    // read, and the caller may look at the next one.
    stop = false;
    if (zxfjkc_json::WholeNumber(ValueText(*fkmx, "bcjls")) == 0)
        return nullptr;
    auto text = fkmx->find("compressZxfjkcMxListBase64");
    if (text == fkmx->end() || !text->is_string())
        return nullptr;
    const std::string& t = text->get_ref<const std::string&>();
    return t.empty() || t == "null" ? nullptr : &t;
}

// Used only for messages. A code that matches none of the five compared here gets the last name.
std::string KindName(const ZXFJKCKindCodes& k, const std::string& code) {
    if (code == k.znjy)
        return "子女教育";
    if (code == k.jxjy)
        return "继续教育";
    if (code == k.zfdk)
        return "房贷利息";
    if (code == k.zfzj)
        return "住房租金";
    if (code == k.sylr)
        return "赡养老人";
    return "大病医疗";
}

// The records of a list judged against the stored state: nothing of the service is read or changed,
// so lists are judged side by side. `env` and `state` are only read; `payees` is only searched (its
// index must be built before several threads search it).
ZXFJKCJudgedList JudgeList(const json& records, const ZXFJKCRecordEnv& env, const ZXFJKCStoredState& state,
                           INsrItems* payees) {
    ZXFJKCJudgedList out;
    if (!records.is_array() || records.empty()) {
        out.error = kDownloadEmptyText;
        return out;
    }
    ZXFJKCUnitRecords judge(env, state);
    for (const json& record : records) {
        ++out.downloaded;
        if (!record.is_object()) {
            ++out.failed;
            continue;
        }
        // Noted before any check can refuse the record, so a refused record still moves the time
        // from which the next download asks.
        NoteLatest(record, out.latest);
        std::string zrrdah = ValueText(record, "zrrdah");
        // A payee unknown here fails only its own record: the loop goes on, the message is added
        // to the list's messages, and the list as a whole still succeeds.
        Ref<INsrItem> payee = payees->FindByZRRDAH(zrrdah);
        if (!payee) {
            ++out.failed;
            out.messages += "无此纳税人[" + zrrdah + "]\r\n";
            continue;
        }
        if (payee->IsAbnormal()) {
            ++out.failed;
            out.messages += "纳税人[" + payee->GetXM() + "]非正常。\r\n";
            continue;
        }
        if (zxfjkc_json::NoText(record, "bmxxxx")) {
            ++out.failed;
            out.messages += "纳税人[" + payee->GetXM() + "]：下载报文中没有专项附加扣除数据。\r\n";
            continue;
        }
        std::string kind = ValueText(record, "kclxdm");
        std::string message;
        const int result = judge.Deal(kind, payee.get(), record, out.entries, message);
        // The result decides the record's fate: 0 takes it, -2 reports a wrong kind code, and any
        // other value is a failure whose text Deal left in `message`. Result 5 is counted as
        // skipped too.
        if (result == -2) {
            ++out.failed;
            out.messages += "纳税人[" + payee->GetXM() + "]：下载报文中专项附加扣除代码错误。\r\n";
            continue;
        }
        if (result != 0) {
            ++out.failed;
            if (result == 5)
                ++out.skipped;
            out.messages +=
                "纳税人[" + payee->GetXM() + "]" + KindName(env.codes, kind) + "：" + message + "\r\n";
            continue;
        }
        // `payee`, `zrrdah` and `kind` are moved from here, so this has to stay the last use of
        // them in the loop.
        out.taken.push_back({std::move(payee), std::move(zrrdah), std::move(kind)});
    }
    // Runs once over the entries of the whole list, so it has to wait until the last record has
    // been judged.
    judge.DropOverwrittenHeads(out.entries);
    return out;
}

// The record environment of a worker: the same values, with a supply of row ids of its own (the
// service's supply serves one thread).
ZXFJKCRecordEnv WorkerEnv(const ZXFJKCRecordEnv& env, IBaseFuncs* base) {
    ZXFJKCRecordEnv own = env;
    // The pool of ids is part of the closure and changes with each call, hence `mutable`. Each
    // worker gets its own copy of the environment and with it a pool no other thread touches.
    own.newRowId = [base, pool = std::vector<std::string>()]() mutable { return ZXFJKCNewRowId(base, pool); };
    return own;
}

// While it lives, the connection's page cache holds a whole download's pages: the one transaction that
// stores it then writes each page once at the commit, instead of spilling pages to the file and reading
// them back while it runs. The earlier size comes back after.
class LargePageCache {
  public:
    explicit LargePageCache(IDBMechanism* db) : db_(db) {
        // The present size is asked first, as the destructor needs it. If it cannot be read,
        // nothing is changed and set_ stays false.
        Ref<IDBQuery> q = db_->NewQuery();
        q->SetSQL("PRAGMA cache_size");
        if (!q->Open() || q->IsEof())
            return;
        previous_ = q->GetFields()->GetField(0)->AsString();
        q->Close();
        // SQLite reads a negative cache_size as an amount in KiB and a positive one as a number of
        // pages: -65536 is 64 MiB. The earlier size is put back in whichever form it was read.
        set_ = Set("-65536");  // KiB
    }
    ~LargePageCache() {
        if (set_)
            Set(previous_);
    }
    LargePageCache(const LargePageCache&) = delete;
    LargePageCache& operator=(const LargePageCache&) = delete;

  private:
    // The size is joined into the statement's text rather than bound, so only a minus sign and
    // digits are let through. That holds for the value read back from the database as well.
    bool Set(const std::string& size) {
        if (size.empty() || size.find_first_not_of("-0123456789") != std::string::npos)
            return false;
        Ref<IDBCommand> cmd = db_->NewCommand();
        cmd->SetSQL("PRAGMA cache_size = " + size);
        return cmd->Execute();
    }

    IDBMechanism* db_;
    std::string previous_;
    bool set_ = false;
};

// Runs the statements of a batch: each text through one prepared command whose parameters are fetched
// once, found by the text's address (statements of one text share it), as a download runs the same few
// texts for each of its many records. The statements must outlive it.
class StatementRunner {
  public:
    explicit StatementRunner(IDBMechanism* db) : db_(db) {}

    bool Run(const ZXFJKCStatement& statement, std::string& error) {
        // try_emplace adds an empty Prepared on the first sight of a text, and only then is the
        // command made. Two statements with equal text at different addresses would merely get a
        // command each.
        auto [it, added] = prepared_.try_emplace(&statement.sql.str());
        Prepared& p = it->second;
        if (added) {
            p.cmd = ZXFJKCCommand(db_, statement.sql);
            Ref<IDBParamList> params = p.cmd->GetParams();
            for (int i = 0; i < params->GetCount(); ++i)
                p.params.push_back(params->GetParam(i));
        }
        // Values are bound by position: the first value goes to the first parameter. Only the
        // shorter of the two lengths is bound, so neither list is read past its end.
        const size_t n = std::min(p.params.size(), statement.values.size());
        for (size_t i = 0; i < n; ++i)
            ZXFJKCBindValue(p.params[i].get(), statement.values[i]);
        if (p.cmd->Execute())
            return true;
        error = p.cmd->GetLastErrorText();
        return false;
    }

  private:
    struct Prepared {
        Ref<IDBCommand> cmd;
        std::vector<Ref<IDBParam>> params;
    };
    IDBMechanism* db_;
    std::unordered_map<const std::string*, Prepared> prepared_;
};

}  // namespace

// The save's one transaction with the connection's larger page cache, and how far the batch has run in
// it. A package handed in whole opens it before its lists are taken, so that each list's entries run
// while workers still read and judge the next lists. Undone unless the save commits it.
struct TKWO_ZXFJKC_CategoryManager::Saving {
    // The members are built before this body runs, so the cache size is changed before the
    // transaction begins.
    explicit Saving(IDBMechanism* connection) : db(connection), cache(connection), runner(connection) {
        db->BeginTrans();
    }
    // The body runs before the members are destroyed, so the transaction is rolled back first and
    // the prepared commands and the larger cache go after it. An early return or an exception in
    // the caller is thereby enough to undo the save.
    ~Saving() {
        if (open)
            db->RollbackTrans();
    }
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;

    IDBMechanism* db;
    LargePageCache cache;
    StatementRunner runner;
    // True while the transaction is this object's to undo. DealSaveInfo sets it to false just
    // before the commit.
    bool open = true;
    bool cleared = false;  // the rows of a whole year that payees collected are removed
    // An index into batch_, so entries may be appended while a Saving lives, but those before it
    // must not be removed or reordered.
    size_t ran = 0;        // the entries of the batch run
    bool failed = false;   // a statement failed (reported): nothing more runs
};

// payees_ stays null when the payee manager is not available yet; ResetDownloadState tries again,
// and the other methods test it before use.
TKWO_ZXFJKC_CategoryManager::TKWO_ZXFJKC_CategoryManager() : error_(NewErrorInfo()) {
    if (Ref<ITaxNsrManager> payees = ZXFJKCPayees())
        payees_ = payees->NewNsrItems();
}

TKWO_ZXFJKC_CategoryManager::~TKWO_ZXFJKC_CategoryManager() {
    FreeKcxmTable();
}

// table_ keeps plain pointers to the TRecKcxm records that TakeJudgedList creates with new. They
// are owned by this object, so they are deleted here, cast back to their type, before the table
// forgets them.
void TKWO_ZXFJKC_CategoryManager::FreeKcxmTable() {
    for (int i = 0; i < table_.GetCount(); ++i)
        delete static_cast<TRecKcxm*>(table_.GetObject(table_.GetKey(i)));
    table_.Clear();
}

// Has to run before the DealLoad methods and before any list is judged: it empties what the
// previous download left and sets env_, whose agent and kind codes those methods use.
void TKWO_ZXFJKC_CategoryManager::ResetDownloadState() {
    batch_.clear();
    FreeKcxmTable();
    if (!payees_)
        if (Ref<ITaxNsrManager> payees = ZXFJKCPayees())
            payees_ = payees->NewNsrItems();
    if (payees_)
        payees_->Clear();
    // `full` is the caller's choice of mode, made before the reset, so it is carried over while
    // the loaded rows are dropped.
    const bool full = state_.full;
    state_ = ZXFJKCStoredState();
    state_.full = full;
    // One package is assumed until the first answer tells the real number; with 0 the fetch loop
    // in DoDownLoad would not even start.
    packageCount_ = packageNo_ = 1;
    downloaded_ = stored_ = failed_ = skipped_ = 0;
    expected_ = received_ = 0;
    ownRows_.reset();

    env_ = ZXFJKCCurrentRecordEnv();
}

// With `append` the new text goes below the present message, otherwise above it. The line break is
// added in both cases, even when one of the texts is empty.
void TKWO_ZXFJKC_CategoryManager::AddMsgToLastError(const std::string& text, bool append) {
    const std::string message = error_->GetErrorMsg();
    error_->SetError(1, append ? message + "\r\n" + text : text + "\r\n" + message);
}

// The SFQL value under which the download record is stored. Full and incremental downloads have
// separate rows, so state_.full must be set before any statement that binds this.
std::string TKWO_ZXFJKC_CategoryManager::ModeText() {
    return GetDefaultBaseFuncs()->BoolToText(state_.full);
}

// The details go to the trace and the user gets a general text. It returns false in every case, so
// that a caller returning bool can end with it.
bool TKWO_ZXFJKC_CategoryManager::DatabaseFailure(const std::string& trace) {
    TraceError(trace);
    error_->SetError(1000002, kDatabaseFailureText);
    return false;
}

// Prepares a command for a single use, on whatever transaction the connection has open; the many
// statements of a batch go through StatementRunner instead.
bool TKWO_ZXFJKC_CategoryManager::Run(const ZXFJKCStatement& statement, std::string& error) {
    Ref<IDBMechanism> db = GetDBMechanism();
    Ref<IDBCommand> cmd = ZXFJKCCommand(db.get(), statement.sql);
    ZXFJKCBind(cmd->GetParams().get(), statement.values);
    if (cmd->Execute())
        return true;
    error = cmd->GetLastErrorText();
    return false;
}

// Gives back an opened query, or a null reference with the reason in `error`. The caller has to
// test it before reading a field.
Ref<IDBQuery> TKWO_ZXFJKC_CategoryManager::Open(const ZXFJKCStatement& statement, std::string& error) {
    Ref<IDBMechanism> db = GetDBMechanism();
    Ref<IDBQuery> q = db->NewQuery();
    q->SetSQL(statement.sql);
    ZXFJKCBind(q->GetParams().get(), statement.values);
    if (q->Open())
        return q;
    error = q->GetLastErrorText();
    return {};
}

// ---- the download record ----

int TKWO_ZXFJKC_CategoryManager::GetFKZT() {
    // Returns 0 when the record cannot be read, 2 when a new request is to be sent and 1 when a
    // request sent earlier is still to be fetched. It also fills recordFound_, and for a row found
    // recordSerial_ and recordStart_, which DoDownLoad relies on.
    Traced trace("GetFKZT");
    const ZXFJKCStatement s{
        "SELECT YBLSH, FKBZ, SCFWDSJ FROM KWO_ZXFJKC_XZB WHERE KJYWRID = :KJYWRID AND SFQL = :SFQL AND KCND "
        "= "
        ":KCND",
        {int64_t{ZXFJKCCurrentAgent()}, ModeText(), Year()}};
    try {
        std::string error;
        Ref<IDBQuery> q = Open(s, error);
        if (!q) {
            DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.GetFKZT]:" + error + ", SQL:" + s.sql);
            return 0;
        }
        // Set before the return below, because DoDownLoad must tell an agent without a record from
        // one whose last download is finished: both give 2, but only the second has a start time
        // to go on from.
        recordFound_ = !q->IsEof();
        if (!recordFound_)
            return 2;
        Ref<IDBFields> f = q->GetFields();
        recordSerial_ = f->GetField(0)->AsString();
        recordStart_ = f->GetField(2)->AsString();
        // Any FKBZ other than 2 counts as a request still open. DoDownLoad writes 1 when it sends
        // one, and DealSaveInfo writes 2 when its records are stored.
        return f->GetField(1)->AsInteger() == 2 ? 2 : 1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.GetFKZT]") + e.what());
        return 0;
    }
}

// Changes only the row of the present mode and year. With the value 2 the next GetFKZT asks for a
// new request instead of fetching under the old serial.
bool TKWO_ZXFJKC_CategoryManager::ChangeFKZT(int value) {
    Traced trace("ChangeFKZT");
    const ZXFJKCStatement s{
        "UPDATE KWO_ZXFJKC_XZB SET FKBZ = :FKBZ WHERE KJYWRID = :KJYWRID AND SFQL = :SFQL AND KCND = :KCND",
        {int64_t{value}, int64_t{ZXFJKCCurrentAgent()}, ModeText(), Year()}};
    std::string error;
    if (Run(s, error))
        return true;
    return DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.ChangeFKZT]:" + error + ", SQL:" + s.sql);
}

// Removes the rows of both modes for the year. Without them GetFKZT finds nothing, so the next
// download sends a new request with the earliest start time.
int TKWO_ZXFJKC_CategoryManager::ClearXiaZJL() {
    Traced trace("ClearXiaZJL");
    const ZXFJKCStatement s{"DELETE FROM KWO_ZXFJKC_XZB WHERE KJYWRID = :KJYWRID AND KCND = :KCND",
                            {int64_t{ZXFJKCCurrentAgent()}, Year()}};
    std::string error;
    if (Run(s, error))
        return 0;
    TraceError("[TKWO_ZXFJKC_CategoryManager.ClearXiaZJL]出错:" + error + "，SQL:" + s.sql + "。");
    return -1;
}

// ---- the download ----

int TKWO_ZXFJKC_CategoryManager::DownLoadZXFJKXInfo(const std::string& params, IProgressView* view) {
    Traced trace("DownLoadZXFJKXInfo");
    try {
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        // The token is checked before anything is read or sent, and a failure is left in error_ by
        // the check.
        if (!ZXFJKCCheckToken(v.get(), error_.get()))
            return -1;
        return DoDownLoadZXFJKXInfo(params, v.get());
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DownLoadZXFJKXInfo]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::DoDownLoadZXFJKXInfo(const std::string& params, IProgressView* view) {
    Traced trace("DoDownLoadZXFJKXInfo");
    Ref<IProgressView> v = ProgressViewOrDefault(view);
    IBaseFuncs* base = GetDefaultBaseFuncs();
    // The flag has to be set before DoDownLoad, as GetFKZT finds the download record through it
    // and the loading of the stored state depends on it.
    state_.full = base->GetParamFlag(params, "QL");
    zd_ = base->GetParamFlag(params, "ZD");
    bool newRequest = false;
    int result = DoDownLoad(newRequest, v.get());
    if (!newRequest)
        return result;
    // The bureau prepares the answer: wait before the first fetch.
    int waitMs = 1000;
    // The pause can be set by the shared parameter ZXFJKC.WaitMs, counted for each of ten steps:
    // the default of 1000 waits ten seconds in all, 250 waits two and a half. A negative value
    // becomes 0 and skips the waiting.
    if (IServiceFactory* factory = GetServiceFactory())
        if (Ref<ISharedParams> shared = factory->GetSharedParams())
            if (std::string text = shared->GetValue("ZXFJKC.WaitMs"); !text.empty())
                waitMs = std::max(0, zxfjkc_json::WholeNumber(text));
    v->Start("下载请求已发送，请稍候，软件会自动下载专项附加扣除信息", 10, "进度");
    for (int i = 0; i < 10; ++i) {
        if (waitMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        v->SetPosition(i);
    }
    v->Finish();
    // The row written by the first call now has FKBZ 1, so this second call takes the fetching
    // branch under the same serial.
    return DoDownLoad(newRequest, v.get());
}

// Does one half of a download per call, chosen by GetFKZT: it either sends a request, sets
// `newRequest` and returns 0 with nothing fetched, or fetches, judges and saves the packages of
// the request already sent.
int TKWO_ZXFJKC_CategoryManager::DoDownLoad(bool& newRequest, IProgressView* view) {
    Traced trace("DoDownLoad");
    error_->Clear();
    newRequest = false;
    const int state = GetFKZT();
    if (state == 0)
        return -1;
    const int agent = ZXFJKCCurrentAgent();
    if (state == 2) {
        IBaseFuncs* base = GetDefaultBaseFuncs();
        const std::string serial = base->NewSerialNo();
        // A finished download left the greatest update time it met in its row, and the next
        // request starts from there. Without a row, or with a time that does not parse or is
        // empty, it starts from the first day of January 2018.
        std::optional<DateTime> start = recordFound_ ? DateTime::Parse(recordStart_) : std::nullopt;
        if (!start || start->IsEmptyDate())
            start = base->MonthFirstDay("201801");
        const std::string startText = start->DateTimeText();
        // The record is written only after the request was accepted; written earlier, a failed
        // request would leave a serial that the next call tries to fetch. A full download sends no
        // start time, though its row still keeps one.
        if (DealRequest(serial, view, state_.full ? std::string() : startText) != 0)
            return -1;
        // REPLACE takes the place of a row with the same key, so the new serial and FKBZ 1
        // supersede the finished download.
        const ZXFJKCStatement s{
            "REPLACE INTO KWO_ZXFJKC_XZB (KJYWRID, YBLSH, FKBZ, QQSJ, FKSJ, SCFWDSJ, SFQL, KCND) VALUES "
            "(:KJYWRID, :YBLSH, :FKBZ, :QQSJ, :FKSJ, :SCFWDSJ, :SFQL, :KCND)",
            {int64_t{agent}, serial, int64_t{1}, Now(), DateTime::NoDate().DateTimeText(), startText,
             ModeText(), Year()}};
        std::string error;
        if (!Run(s, error)) {
            DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.DoDownLoad]:" + error + ", SQL:" + s.sql);
            return -1;
        }
        newRequest = true;
        return 0;
    }

    int outcome = -1;
    // Copies of what GetFKZT read, which stay the same for all packages of this fetch.
    const std::string serial = recordSerial_;
    const std::string start = recordStart_;
    ZXFJKCBatch batch;  // fresh ids in blocks, the agent read once
    ResetDownloadState();
    // The greatest time starts at the request's own start, and TakeJudgedList only raises it. A
    // download without newer records therefore does not move the next start backwards.
    maxUpdate_ = start;
    try {
        if (DealLoadNsrKcList() != 0)
            return -1;
        // Each mode loads only what it is judged by: a full download the person and kind pairs
        // already collected by agent and by payee, an incremental one the CJXH and time of each
        // stored detail row.
        if (state_.full ? (DealLoadKJYWRCJList() != 0 || DealLoadNsrCJList() != 0)
                        : DealLoadMXCJXHList() != 0)
            return -1;
        // packageCount_ is read anew from each answer, so the limit changes within the loop. It
        // starts at 1; if the first answer says 3, packages 2 and 3 follow.
        while (packageNo_ <= packageCount_) {
            if (DealDownLoad(serial, view) != 0) {
                Report(outcome);
                return -1;
            }
            ++packageNo_;
        }
        // The total that the first list announced must equal the sum of the bcjls of all lists.
        // With 250 announced, lists of 100, 100 and 50 pass, while 100 and 100 stop the download
        // here, before anything is written.
        if (received_ != expected_) {
            TraceFmt("下载的总记录[%d]和累计记录数[%d]不一致。", expected_, received_);
            error_->SetError(1, "下载数据缺失，请重新下载。");
            Report(outcome);
            return -1;
        }
        if (DealSaveInfo(view) != 0) {
            Report(outcome);
            return -1;
        }
        outcome = 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DoDownLoad]") + e.what());
    }
    // Reached on success and after an exception; the returns above make their own call, so the
    // counters are reported once either way.
    Report(outcome);
    return outcome;
}

// Turns the counters and the outcome into the text the user sees. The numbers in that text are
// persons, the rows of table_, whereas the trace counts records.
void TKWO_ZXFJKC_CategoryManager::Report(int outcome) {
    TraceFmt("下载%d条记录，处理成功%d条记录，失败%d条记录(其中存在%d条无需更新)。", downloaded_, stored_,
             failed_, skipped_);
    const int persons = table_.GetCount();
    if (outcome != 0) {
        // With the ZD flag the failure text also wraps the reason found so far, so the message is
        // read before SetError replaces it.
        if (zd_) {
            const std::string message = error_->GetErrorMsg();
            error_->SetError(1, message.empty() ? "下载失败。可从【专项附加扣除信息采集】菜单进行查看和维护。"
                                                : "下载失败，【" + message + "】。");
            // A failed ZD download forgets the request, so the next one starts over. Without the
            // flag the open request stays in its row and is fetched again.
            ClearXiaZJL();
        } else if (error_->GetErrorMsg().empty()) {
            error_->SetError(1, "下载失败。");
        }
        return;
    }
    if (zd_) {
        if (persons == 0)
            error_->SetError(1, "下载成功，没有新的采集信息。");
        else
            AddMsgToLastError(
                "下载成功，共下载【" + std::to_string(persons) +
                    "】位人员的采集信息，可从【专项附加扣除信息采集】菜单进行查看和维护。在收入信息填写"
                    "完成后，可通过预填功能享受专项附加扣除。",
                false);
        return;
    }
    // Here error_ may hold a message from an earlier step. It is kept below the new text, and the
    // sentence about nothing new is added only when there was none.
    if (persons == 0)
        AddMsgToLastError(error_->GetErrorMsg().empty() ? "下载成功，没有新的采集信息。" : "", false);
    else
        AddMsgToLastError("下载成功，共下载" + std::to_string(persons) + "位人员的采集信息。", false);
}

// Asks the service to prepare the records changed since `gxsj` under the given serial. It stores
// nothing; the caller writes the download record once this returns 0.
int TKWO_ZXFJKC_CategoryManager::DealRequest(const std::string& serial, IProgressView* view,
                                             const std::string& gxsj) {
    Traced trace("DealRequest");
    FinishOnExit finish(view);
    view->Start("正在发送请求...", 100, "进度");
    view->SetPosition(10);
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const json body = {{"yblsh", serial},
                       {"kjdwdjxh", agent ? agent->GetDJXH() : std::string()},
                       {"kcnd", Year()},
                       {"gxsj", gxsj}};
    TraceFmt("第%d次(共%d)下载上传的更新时间[gxsj]：%s，请求时间：%s", packageNo_, packageCount_,
             gxsj.c_str(), Now().c_str());
    view->SetPosition(20);
    Ref<IWireLink> wire;
    Ref<INetInfo> request = ZXFJKCNewRequest("J108", wire, *error_);
    if (!request)
        return -1;
    request->SetRequestData(body.dump());
    const int posted = wire->HttpPost(request.get());
    view->SetPosition(80);
    const json answer = ParseAnswerJson(request->GetResponseData(), "J108");
    // The answer's own error is looked at before the result of the post, because its errorMessage
    // tells the user more than the link's text.
    if (answer.is_object() && (ValueText(answer, "errorCode") == "10043" ||
                               std::string(Trim(ValueText(answer, "type"))) == "ERROR")) {
        error_->SetError(1, "请求错误：" + ValueText(answer, "errorMessage"));
        TraceError("TKWO_ZXFJKC_CategoryManager.DealRequest" + ValueText(answer, "errorMessage"));
        return -1;
    }
    if (posted != 0 || !answer.is_object()) {
        const std::string message = wire->GetErrorInfo()->GetErrorMsg();
        TraceError("[TKWO_ZXFJKC_CategoryManager.DealRequest] " + message);
        error_->SetError(1, message);
        return -1;
    }
    view->SetPosition(90);
    return 0;
}

// Fetches package packageNo_ of the serial and hands its lists to DealFKNRData. It also updates
// packageCount_, by which the loop in DoDownLoad knows when to end.
int TKWO_ZXFJKC_CategoryManager::DealDownLoad(const std::string& serial, IProgressView* view) {
    Traced trace("DealDownLoad");
    FinishOnExit finish(view);
    view->Start(packageNo_ == 1 ? std::string("正在下载专项附加扣除，")
                                : "正在下载专项附加扣除[" + std::to_string(packageNo_) + "/共" +
                                      std::to_string(packageCount_) + "个包]，",
                100, "进度");
    view->SetPosition(5);
    Ref<IWireLink> wire;
    Ref<INetInfo> request = ZXFJKCNewRequest("J109", wire, *error_);
    if (!request)
        return -1;
    request->SetRequestData(json({{"yblsh", serial}, {"dbxh", packageNo_}}).dump());
    view->SetPosition(10);
    const int posted = wire->HttpPost(request.get());
    const json answer = ParseAnswerJson(request->GetResponseData(), "J109");
    const std::string linkMessage = wire->GetErrorInfo()->GetErrorMsg();
    auto refused = [&](const std::string& text) {
        error_->SetError(1, kFeedbackRequestFailurePrefix + text);
        TraceError("TKWO_ZXFJKC_CategoryManager.DealDownLoad" + text);
        return -1;
    };
    // The bureau's verdict counts whatever the link made of the post.
    if (answer.is_object()) {
        const std::string code = ValueText(answer, "errorCode");
        if (code == "10043" || std::string(Trim(ValueText(answer, "type"))) == "ERROR") {
            // Marks the request as finished, so that the next download sends a new one instead of
            // asking again for a serial the service has rejected.
            ChangeFKZT(2);
            return refused(ValueText(answer, "errorMessage"));
        }
        // Unlike the case above, FKBZ is left as it is: the request stays open and the next call
        // fetches under the same serial.
        if (code == "10042")
            return refused(ValueText(answer, "errorMessage"));
    }
    if (posted != 0 || !answer.is_object()) {
        error_->SetError(1, kRequestFailureText + linkMessage);
        TraceError("[TKWO_ZXFJKC_CategoryManager.DealDownLoad] 发送请求失败。" + linkMessage);
        return -1;
    }
    view->SetPosition(40);
    // `data`, and `fknr` within it, may arrive either as JSON or as a text holding JSON; Inner
    // brings both to one form. Whatever cannot be read becomes null and is refused just below.
    const json data = Inner(answer.contains("data") ? answer["data"] : json());
    if (!data.is_object() || data.empty())
        return refused("没有反馈报文（data = '）");
    packageCount_ = ValueInt(data, "dbzs");
    view->SetPosition(45);
    TraceFmt("正在处理下载信息：第%d个包/总数：%d...", packageNo_, packageCount_);
    const json lists = Inner(data.contains("fknr") ? data["fknr"] : json());
    // No Saving is passed, so the lists of a fetched package are only judged and collected;
    // nothing is written until every package has arrived and the totals agree.
    if (DealFKNRData(lists.is_array() ? lists : json::array(), view) != 0) {
        TraceFmt("处理第%d个(共%d个)包出错：%s", packageNo_, packageCount_, error_->GetErrorMsg().c_str());
        return -1;
    }
    view->SetPosition(90);
    return 0;
}

// Goes through the lists of one package strictly in order, whether a worker has prepared a list or
// not, so counters, messages and errors come out as if each were read in turn. With `saving` the
// new entries are run after each list; without it they wait in batch_.
int TKWO_ZXFJKC_CategoryManager::DealFKNRData(const json& lists, IProgressView* view, Saving* saving) {
    Traced trace("DealFKNRData");
    const std::string entryText = view->GetText();
    const int count = static_cast<int>(lists.size());
    // The next lists are unpacked, parsed and judged by workers while this one is taken over (reading
    // and judging a list take far longer than taking it). Only lists given in place are read ahead;
    // errors still come in order.
    const size_t mostAhead = std::clamp<size_t>(std::thread::hardware_concurrency(), 3, 12);
    // Holds the list number with its future, in ascending order. A future from std::async waits
    // for its worker when destroyed, so leaving this method early does not leave a worker reading
    // state_ or `lists`.
    std::deque<std::pair<int, std::future<ZXFJKCReadList>>> ahead;
    int nextAhead = 0;  // the first list not yet looked at for reading ahead
    bool stopAhead = false;
    Ref<ITaxNsrManager> manager = ZXFJKCPayees();
    Ref<INsrItems> all = manager ? manager->GetAllNsrItems() : Ref<INsrItems>();
    IBaseFuncs* base = GetDefaultBaseFuncs();
    if (!all || !base)
        stopAhead = true;  // each list is read and judged in its turn, which reports what is missing
    else
        all->FindByZRRDAH(" ");  // builds the payees' index now: the workers only search it
    // Fills the queue up to mostAhead, starting no earlier than `from`, so a list whose turn has
    // passed is not queued.
    auto readAhead = [&](int from) {
        nextAhead = std::max(nextAhead, from);
        while (!stopAhead && ahead.size() < mostAhead && nextAhead < count) {
            const int j = nextAhead++;
            bool stop = false;
            // The pointer leads into `lists`, which is not changed here and outlives the workers,
            // so the text is not copied.
            const std::string* text = ListTextAhead(lists[static_cast<size_t>(j)], stop);
            if (stop) {
                stopAhead = true;
                return;
            }
            if (!text)
                continue;
            try {
                // The worker gets a copy of the environment but reads state_ by reference, so
                // state_ must not change while lists are ahead. launch::async forces a thread of
                // its own; the default policy could put the work off until get().
                ahead.emplace_back(j, std::async(std::launch::async, [text, env = WorkerEnv(env_, base),
                                                                      &state = state_, payees = all.get()] {
                                       ZXFJKCReadList read = ReadListText(*text);
                                       // A list with a fault or a refusal is not judged; `judged`
                                       // stays empty and DealDecodeFKNR reports the reason.
                                       if (read.fault == ArchiveEntryFault::None && read.refusal.empty()) {
                                           read.judged = JudgeList(read.records, env, state, payees);
                                           read.records = json();
                                       }
                                       return read;
                                   }));
            } catch (const std::system_error&) {
                // No worker now: the list is read when its turn comes.
                stopAhead = true;
                return;
            }
        }
    };
    readAhead(0);
    for (int i = 0; i < count; ++i) {
        view->SetText(entryText + "解析[" + std::to_string(i) + "/总序号" + std::to_string(count) + "]...");
        // Spreads the lists over the positions up to 95: with four lists the values are 57, 70, 82
        // and 95.
        view->SetPosition(45 + ((i + 1) * 50) / count);
        // The list's description is read in place; only one delivered as a text is parsed into `parsed`.
        const json& list = lists[static_cast<size_t>(i)];
        const json* given = nullptr;
        if (list.is_object())
            if (auto it = list.find("fkmx"); it != list.end())
                given = &*it;
        json parsed;
        if (!given || given->is_string()) {
            parsed = Inner(given ? *given : json());
            given = &parsed;
        }
        const json& fkmx = *given;
        if (!fkmx.is_object()) {
            error_->SetError(1, kDownloadEmptyText);
            return -1;
        }
        const int bcjls = ValueInt(fkmx, "bcjls");
        // The grand total is taken once, from the first list of the first package, and stands for
        // all packages.
        if (packageNo_ == 1 && i == 0)
            expected_ = ValueInt(fkmx, "zjls");
        received_ += bcjls;
        // An announced total of 0 means nothing to download, so the other lists are left alone.
        if (expected_ == 0)
            return 0;
        if (bcjls == 0) {
            TraceFmt("处理第%d个(共%d个)序号：bcjls为0", i, count);
            continue;
        }
        const std::string text = ValueText(fkmx, "compressZxfjkcMxListBase64");
        if (text.empty() || text == "null") {
            TraceFmt("处理第%d个(共%d个)序号：List为null", i, count);
            continue;
        }
        ZXFJKCReadList read;
        // Lists that readAhead passed over for a count of 0 or an empty text have also been
        // skipped above, so the front of the queue is either this list or a later one. In the
        // second case the list is read here.
        if (!ahead.empty() && ahead.front().first == i) {
            // Waits for the worker if it is not done, and rethrows here any exception it ended
            // with.
            read = ahead.front().second.get();
            ahead.pop_front();
        } else {
            read = ReadListText(text);
        }
        // Called before this list is taken over, so that the place just freed in the queue is busy
        // again while the calling thread works.
        readAhead(i + 1);
        std::string messages;
        // A list that cannot be read fails its package: its records would be missing from the store.
        const int judged = DealDecodeFKNR(read) != 0 ? -1
                           : read.judged             ? TakeJudgedList(*read.judged, messages)
                                                     : DealZxfjkcList(read.records, messages);
        if (judged != 0) {
            TraceFmt("处理第%d个(共%d个)序号数据出错：%s", i, count, error_->GetErrorMsg().c_str());
            return -1;
        }
        // A failure here is the save's to report, after every list was judged as without it.
        if (saving)
            RunBatch(*saving, nullptr);
    }
    return 0;
}

// Reports what ReadListText or a worker could only note, on the calling thread and in the list's
// turn. The -1 makes the whole package fail.
int TKWO_ZXFJKC_CategoryManager::DealDecodeFKNR(const ZXFJKCReadList& list) {
    Traced trace("DealDecodeFKNR");
    if (!ZXFJKCEntryRead(list.fault, list.reason, error_.get(), "TKWO_ZXFJKC_CategoryManager.DealDecodeFKNR",
                         kNothingDownloadedText, kDecompressFailureText))
        return -1;
    if (!list.refusal.empty()) {
        error_->SetError(1, list.refusal);
        return -1;
    }
    return 0;
}

// The way for a list no worker judged: it judges here and then takes the result over just like one
// read ahead. A missing payee manager is reported here, since DealFKNRData merely stops reading
// ahead for it.
int TKWO_ZXFJKC_CategoryManager::DealZxfjkcList(const json& records, std::string& messages) {
    Traced trace("DealZxfjkcList");
    if (!records.is_array() || records.empty()) {
        error_->SetError(1, kDownloadEmptyText);
        return -1;
    }
    Ref<ITaxNsrManager> manager = ZXFJKCPayees();
    Ref<INsrItems> all = manager ? manager->GetAllNsrItems() : Ref<INsrItems>();
    if (!all) {
        error_->SetError(1, kPayeeManagerUnavailableText);
        return -1;
    }
    ZXFJKCJudgedList judged = JudgeList(records, env_, state_, all.get());
    return TakeJudgedList(judged, messages);
}

// Merges one judged list into the members and empties it by moving. It must run on the calling
// thread and in list order, as the order of batch_ is the order in which the statements run.
int TKWO_ZXFJKC_CategoryManager::TakeJudgedList(ZXFJKCJudgedList& judged, std::string& messages) {
    if (!judged.error.empty()) {
        error_->SetError(1, judged.error);
        return -1;
    }
    downloaded_ += judged.downloaded;
    failed_ += judged.failed;
    skipped_ += judged.skipped;
    // The times are compared as texts, which follows the order in time as long as they are written
    // from the year down with padded fields.
    if (maxUpdate_ < judged.latest)
        maxUpdate_ = std::move(judged.latest);
    batch_.reserve(batch_.size() + judged.entries.size());
    std::move(judged.entries.begin(), judged.entries.end(), std::back_inserter(batch_));
    const ZXFJKCKindCodes& k = env_.codes;
    for (ZXFJKCJudgedList::Taken& taken : judged.taken) {
        // A person gets one row however many records were taken. Two records of kind znjy and one
        // of zfdk give one row with ZNJYCount 2 and ZFDKCount 1, while stored_ grows by 3.
        auto* person = static_cast<TRecKcxm*>(table_.GetObject(taken.zrrdah));
        if (!person) {
            person = new TRecKcxm;
            table_.Add(taken.zrrdah, person);
            if (payees_)
                payees_->AddNsrItem(taken.payee.get());
        }
        // Moved only after AddNsrItem above has used the payee. For a later record of the person
        // it replaces the reference with that of the newer lookup.
        person->NsrItem = std::move(taken.payee);
        const std::string& kind = taken.kind;
        (kind == k.znjy   ? person->ZNJYCount
         : kind == k.jxjy ? person->JXJYCount
         : kind == k.zfdk ? person->ZFDKCount
         : kind == k.zfzj ? person->ZFZJCount
         : kind == k.sylr ? person->SYLRCount
                          : person->DBYLCount)++;
        ++stored_;
    }
    // Messages about single records are traced and handed to the caller, but do not make the list
    // fail.
    messages = std::move(judged.messages);
    if (!messages.empty())
        TraceMessage("处理流水错误：" + messages);
    return 0;
}

// Takes a package handed in as GBK text instead of fetching it. It follows the same steps as the
// fetch in DoDownLoad, but with no serial and no loop, since packageNo_ and packageCount_ stay at
// 1.
int TKWO_ZXFJKC_CategoryManager::AnalyticZXFJKXInfoFromFKNR(const std::string& content, IProgressView* view) {
    Traced trace("AnalyticZXFJKXInfoFromFKNR");
    try {
        error_->Clear();
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        ZXFJKCBatch batch;
        ResetDownloadState();
        // Set after the reset, which would otherwise carry over the mode of an earlier download,
        // and before the Saving is used, as Cleared deletes rows only in full mode.
        state_.full = true;
        if (DealLoadNsrKcList() != 0)
            return -1;
        Ref<IDBMechanism> db = GetDBMechanism();
        // Opened before the lists are taken, so that RunBatch can write after each one. Every
        // return of -1 below destroys it uncommitted and undoes those writes.
        Saving saving(db.get());
        const std::optional<std::string> utf8 = GbkToUtf8(content);
        // Text that is not valid GBK, like text that is no JSON, gives a null value and is refused
        // by the array test that follows.
        const json lists = utf8 ? ParseJsonWithin(*utf8, kAnswerJsonDepth) : json();
        if (!lists.is_array() || DealFKNRData(lists, v.get(), &saving) != 0) {
            const std::string reason = lists.is_array() ? error_->GetErrorMsg() : kDownloadEmptyText;
            error_->SetError(1, "处理第" + std::to_string(packageNo_) + "个(共" +
                                    std::to_string(packageCount_) + "个)包出错：" + reason);
            return -1;
        }
        if (received_ != expected_) {
            error_->SetError(1, "下载数据缺失，请重新下载。");
            return -1;
        }
        return DealSaveInfo(v.get(), &saving) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.AnalyticZXFJKXInfoFromFKNR]") + e.what());
        return -1;
    }
}

// ---- the stored state a download is judged against ----

int TKWO_ZXFJKC_CategoryManager::LoadRows(const char* name, const ZXFJKCStatement& statement,
                                          const std::function<void(IDBFields*)>& add) {
    // Calls `add` for each row of the query. A failed query is reported under `name` and gives -1
    // without a call, so the set being filled stays as the caller left it.
    std::string error;
    Ref<IDBQuery> q = Open(statement, error);
    if (!q) {
        DatabaseFailure(std::string("[TKWO_ZXFJKC_CategoryManager.") + name + "]出错：" + error + "。SQL：" +
                        statement.sql);
        return -1;
    }
    for (; !q->IsEof(); q->Next())
        add(q->GetFields().get());
    return 0;
}

namespace {

// One SELECT per table of `tables`, joined by UNION, each with the agent and year bound (and `lead`
// before them when it is not empty).
ZXFJKCStatement Union(const std::vector<std::pair<std::string, std::string>>& parts, int agent,
                      const std::string& year) {
    ZXFJKCStatement s;
    // Numbers the parts from 1, so that each part has parameter names of its own: in the second
    // part {A} becomes :A2 and {Y} becomes :Y2.
    int n = 0;
    for (const auto& [select, lead] : parts) {
        const std::string i = std::to_string(++n);
        std::string text = select;
        // Replaces each occurrence of the tag but adds a single value, since a name repeated in
        // the text is one parameter.
        auto put = [&](const std::string& name, ZXFJKCValue value) {
            const std::string tag = "{" + name + "}";
            for (size_t at; (at = text.find(tag)) != std::string::npos;)
                text.replace(at, tag.size(), ":" + name + i);
            s.values.push_back(std::move(value));
        };
        // Values go by position, so L, A and Y have to be added in the order in which their tags
        // first appear in each select. A new select must keep that order.
        if (!lead.empty())
            put("L", lead);
        put("A", int64_t{agent});
        put("Y", year);
        s.sql += (s.sql.empty() ? "" : " UNION ") + text;
    }
    return s;
}

}  // namespace

// Fills state_.heads with one key for each stored head row, made of the kind's code, an underscore
// and the NSRID: code c and NSRID 42 give "c_42". The judging can then look a head up without a
// query.
int TKWO_ZXFJKC_CategoryManager::DealLoadNsrKcList() {
    Traced trace("DealLoadNsrKcList");
    const ZXFJKCKindCodes& k = env_.codes;
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& [table, code] :
         std::vector<std::pair<const char*, std::string>>{{"KWO_ZXFJKC_DBYLZB", k.dbyl},
                                                          {"KWO_ZXFJKC_JXJYZB", k.jxjy},
                                                          {"KWO_ZXFJKC_ZNJYZB", k.znjy},
                                                          {"KWO_ZXFJKC_SYLRZB", k.sylr},
                                                          {"KWO_ZXFJKC_ZFDKZCZB", k.zfdk},
                                                          {"KWO_ZXFJKC_ZFZJZCZB", k.zfzj}})
        parts.emplace_back(
            std::string("SELECT {L} || NSRID AS UID FROM ") + table + " WHERE KJYWRID = {A} AND BSND = {Y}",
            code + "_");
    state_.heads.clear();
    return LoadRows("DealLoadNsrKcList", Union(parts, env_.agent, Year()),
                    [&](IDBFields* f) { state_.heads.insert(f->GetField(0)->AsString()); });
}

// Gathers CJXH and CJSJ from the seven detail tables. It is loaded only for an incremental
// download.
int TKWO_ZXFJKC_CategoryManager::DealLoadMXCJXHList() {
    Traced trace("DealLoadMXCJXHList");
    std::vector<std::pair<std::string, std::string>> parts;
    for (const char* table :
         {"KWO_ZXFJKC_ZFDKZCMXB", "KWO_ZXFJKC_ZFZJZCMXB", "KWO_ZXFJKC_ZNJYMXB", "KWO_ZXFJKC_XLJYMXB",
          "KWO_ZXFJKC_FXLJYMXB", "KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_DBYLMXB"})
        parts.emplace_back(
            std::string("SELECT CJXH, CJSJ FROM ") + table + " WHERE KJYWRID = {A} AND BSND = {Y}", "");
    state_.details.clear();
    return LoadRows("DealLoadMXCJXHList", Union(parts, env_.agent, Year()), [&](IDBFields* f) {
        const std::string stored = f->GetField(1)->AsString();
        // The stored time is rewritten in DateTime's own form, so that it can be compared as text;
        // a value that does not parse is kept as it stands.
        std::optional<DateTime> at = DateTime::Parse(stored);
        state_.details.emplace(f->GetField(0)->AsString(), at ? at->DateTimeText() : stored);
    });
}

// Fills state_.agentCollected with keys of NSRID and kind, such as "42_c". The loan table is
// treated apart because CJLY stands in its loan rows, reached through WYID.
int TKWO_ZXFJKC_CategoryManager::DealLoadKJYWRCJList() {
    Traced trace("DealLoadKJYWRCJList");
    std::vector<std::pair<std::string, std::string>> parts = {
        {"SELECT NSRID, {L} AS TMZY FROM KWO_ZXFJKC_ZFDKZCMXB A WHERE KJYWRID = {A} AND BSND = {Y} AND "
         "EXISTS "
         "(SELECT 1 FROM KWO_ZXFJKC_ZFDKLXB B WHERE A.WYID = B.WYID AND B.CJLY <> '0')",
         env_.codes.zfdk}};
    for (const char* table : {"KWO_ZXFJKC_ZFZJZCMXB", "KWO_ZXFJKC_ZNJYMXB", "KWO_ZXFJKC_XLJYMXB",
                              "KWO_ZXFJKC_FXLJYMXB", "KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_DBYLMXB"})
        parts.emplace_back(std::string("SELECT NSRID, TMZY FROM ") + table +
                               " WHERE KJYWRID = {A} AND BSND = {Y} AND CJLY = '1'",
                           "");
    state_.agentCollected.clear();
    return LoadRows("DealLoadKJYWRCJList", Union(parts, env_.agent, Year()), [&](IDBFields* f) {
        state_.agentCollected.insert(f->GetField(0)->AsString() + "_" + f->GetField(1)->AsString());
    });
}

// The counterpart for rows with CJLY '0', under the same form of key. The kind comes from the
// bound code here, not from a column, and four tables are covered.
int TKWO_ZXFJKC_CategoryManager::DealLoadNsrCJList() {
    Traced trace("DealLoadNsrCJList");
    const ZXFJKCKindCodes& k = env_.codes;
    std::vector<std::pair<std::string, std::string>> parts = {
        {"SELECT NSRID, {L} AS KCDM FROM KWO_ZXFJKC_ZFDKZCMXB A WHERE KJYWRID = {A} AND BSND = {Y} AND "
         "EXISTS "
         "(SELECT 1 FROM KWO_ZXFJKC_ZFDKLXB B WHERE A.WYID = B.WYID AND B.CJLY = '0')",
         k.zfdk}};
    for (const auto& [table, code] :
         std::vector<std::pair<const char*, std::string>>{{"KWO_ZXFJKC_SYLRMXB", k.sylr},
                                                          {"KWO_ZXFJKC_ZNJYMXB", k.znjy},
                                                          {"KWO_ZXFJKC_ZFZJZCMXB", k.zfzj}})
        parts.emplace_back(std::string("SELECT NSRID, {L} AS KCDM FROM ") + table +
                               " WHERE KJYWRID = {A} AND BSND = {Y} AND CJLY = '0'",
                           code);
    state_.payeeCollected.clear();
    return LoadRows("DealLoadNsrCJList", Union(parts, env_.agent, Year()), [&](IDBFields* f) {
        state_.payeeCollected.insert(f->GetField(0)->AsString() + "_" + f->GetField(1)->AsString());
    });
}

// ---- storing ----

bool TKWO_ZXFJKC_CategoryManager::Cleared(Saving& saving) {
    // Does its work once for each Saving, and does not try again after a failure. It has to come
    // before the first entry of the batch, as the deletion would otherwise take away rows with
    // CJLY '0' that the batch has just stored.
    if (!saving.failed && !saving.cleared) {
        saving.failed = state_.full && DoClearNsrCJMx() != 0;
        saving.cleared = !saving.failed;
        if (saving.cleared && state_.full)
            LoadOwnRows();
    }
    return !saving.failed;
}

bool TKWO_ZXFJKC_CategoryManager::RunBatch(Saving& saving, IProgressView* view) {
    // The result can be ignored, because a failure sets saving.failed and the loop then does not
    // start.
    Cleared(saving);
    // Goes on from where the last call stopped, so DealFKNRData can call it after each list and
    // DealSaveInfo once more for the rest. If 300 entries ran early and batch_ holds 320, the last
    // call runs 20.
    for (; !saving.failed && saving.ran < batch_.size(); ++saving.ran) {
        for (const ZXFJKCStatement& s : batch_[saving.ran]) {
            std::string error;
            if (!saving.runner.Run(s, error)) {
                DatabaseFailure("出错：" + error + "，SQL：" + s.sql);
                // Stays set for the life of the Saving, so later calls run nothing and return
                // false, and the save ends without a commit.
                saving.failed = true;
                break;
            }
        }
        if (view && saving.ran % 50 == 0)
            view->SetPosition(static_cast<int>(saving.ran));
    }
    return !saving.failed;
}

// Completes the save in this order: old rows out, batch in, amounts recalculated, empty heads
// removed, download record marked, commit. With `early` it joins the transaction already open;
// otherwise it opens its own.
int TKWO_ZXFJKC_CategoryManager::DealSaveInfo(IProgressView* view, Saving* early) {
    Traced trace("DealSaveInfo");
    Ref<IDBMechanism> db = GetDBMechanism();
    ZXFJKCBatch batch;
    int result = -1;
    bool staged = false;
    view->Start("正在保存专项附加扣除信息", 100, "进度");
    std::optional<Saving> own;
    // `own` is destroyed when this method returns and then undoes an uncommitted transaction. With
    // `early` that is left to the caller's object.
    Saving& saving = early ? *early : own.emplace(db.get());
    try {
        auto step = [&](int low, int high) {
            if (staged)
                view->EndStage();
            view->BeginStage(low, high);
            staged = true;
        };
        const int agent = ZXFJKCCurrentAgent();
        const std::string year = Year();
        step(0, 5);
        Cleared(saving);
        step(5, 35);
        view->SetMax(static_cast<int>(batch_.size()));
        // The exceptions with an empty text only leave the sequence: the failing step has reported
        // its error already, and the handler traces nothing for them.
        if (!RunBatch(saving, view))
            throw std::runtime_error("");
        step(35, 97);
        if (DoReCalcNsrKCInfo(view) != 0)
            throw std::runtime_error("");
        step(97, 98);
        // Heads are removed only after the batch has run, since a head whose detail rows are still
        // to come would look empty.
        if (DoClearZBData() != 0)
            throw std::runtime_error("");
        step(98, 99);
        if (DoClearDirtyKCJEB() != 0)
            throw std::runtime_error("");
        // A full download marks the rows of both modes, so the next incremental request also
        // starts from maxUpdate_; an incremental one marks only its own. Being part of the
        // transaction, the mark cannot be stored without the records it speaks of.
        const ZXFJKCStatement mark =
            state_.full ? ZXFJKCStatement{"UPDATE KWO_ZXFJKC_XZB SET FKBZ = :FKBZ, FKSJ = :FKSJ, SCFWDSJ = "
                                          ":SCFWDSJ WHERE KJYWRID = :KJYWRID AND KCND = :KCND",
                                          {int64_t{2}, Now(), maxUpdate_, int64_t{agent}, year}}
                        : ZXFJKCStatement{"UPDATE KWO_ZXFJKC_XZB SET FKBZ = :FKBZ, FKSJ = :FKSJ, SCFWDSJ = "
                                          ":SCFWDSJ WHERE KJYWRID = :KJYWRID AND SFQL = :SFQL AND KCND = :KCND",
                                          {int64_t{2}, Now(), maxUpdate_, int64_t{agent}, ModeText(), year}};
        std::string error;
        if (!Run(mark, error)) {
            DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.DealSaveInfo]:" + error + ", SQL:" + mark.sql);
            throw std::runtime_error("");
        }
        result = 0;
    } catch (const std::exception& e) {
        if (*e.what())
            TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DealSaveInfo]") + e.what());
    }
    if (staged)
        view->EndStage();
    view->Finish();
    if (result != 0)
        return result;    // undone with the save
    saving.open = false;  // a commit that fails undoes the transaction itself
    if (!db->CommitTrans()) {
        DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.DealSaveInfo]:" + db->GetLastErrorText());
        return -1;
    }
    return 0;
}

// Deletes the year's rows with CJLY '0' before a full download stores them anew. A loan detail has
// no such column to test here and goes unless a loan row with CJLY '1' shares its WYID; SYLRFB
// rows likewise stay only for a person with a SYLRMXB row of CJLY '1'.
int TKWO_ZXFJKC_CategoryManager::DoClearNsrCJMx() {
    Traced trace("DoClearNsrCJMx");
    static const char* const kTexts[] = {
        "DELETE FROM KWO_ZXFJKC_ZFDKLXB WHERE KJYWRID = :A AND BSND = :Y AND CJLY = '0'",
        "DELETE FROM KWO_ZXFJKC_ZFDKZCMXB WHERE KJYWRID = :A AND BSND = :Y AND NOT EXISTS (SELECT 1 FROM "
        "KWO_ZXFJKC_ZFDKLXB WHERE KWO_ZXFJKC_ZFDKZCMXB.WYID = KWO_ZXFJKC_ZFDKLXB.WYID AND "
        "KWO_ZXFJKC_ZFDKLXB.CJLY "
        "= '1')",
        "DELETE FROM KWO_ZXFJKC_ZFZJZCMXB WHERE KJYWRID = :A AND BSND = :Y AND CJLY = '0'",
        "DELETE FROM KWO_ZXFJKC_ZNJYMXB WHERE KJYWRID = :A AND BSND = :Y AND CJLY = '0'",
        "DELETE FROM KWO_ZXFJKC_XLJYMXB WHERE KJYWRID = :A AND BSND = :Y AND CJLY = '0'",
        "DELETE FROM KWO_ZXFJKC_FXLJYMXB WHERE KJYWRID = :A AND BSND = :Y AND CJLY = '0'",
        "DELETE FROM KWO_ZXFJKC_SYLRMXB WHERE KJYWRID = :A AND BSND = :Y AND CJLY = '0'",
        "DELETE FROM KWO_ZXFJKC_SYLRFB WHERE KJYWRID = :A AND BSND = :Y AND NOT EXISTS (SELECT 1 FROM "
        "KWO_ZXFJKC_SYLRMXB WHERE KWO_ZXFJKC_SYLRFB.KJYWRID = KWO_ZXFJKC_SYLRMXB.KJYWRID AND "
        "KWO_ZXFJKC_SYLRFB.BSND "
        "= KWO_ZXFJKC_SYLRMXB.BSND AND KWO_ZXFJKC_SYLRFB.NSRID = KWO_ZXFJKC_SYLRMXB.NSRID AND CJLY = '1')",
    };
    // Both statement parameters are bound by position, agent first and then year, which is the
    // order in which :A and :Y appear in each text.
    const std::vector<ZXFJKCValue> key = {int64_t{ZXFJKCCurrentAgent()}, Year()};
    for (const char* text : kTexts) {
        std::string error;
        if (!Run({text, key}, error)) {
            DatabaseFailure(std::string("[TKWO_ZXFJKC_CategoryManager.DoClearNsrCJMx]:") + error +
                            ", SQL:" + text);
            return -1;
        }
    }
    return 0;
}

int TKWO_ZXFJKC_CategoryManager::DoClearZBData() {
    Traced trace("DoClearZBData");
    // A head left without rows goes; a loan head counts as empty without loan rows.
    static const std::pair<const char*, std::vector<const char*>> kHeads[] = {
        {"KWO_ZXFJKC_ZFDKZCZB", {"KWO_ZXFJKC_ZFDKLXB"}},
        {"KWO_ZXFJKC_ZFZJZCZB", {"KWO_ZXFJKC_ZFZJZCMXB"}},
        {"KWO_ZXFJKC_ZNJYZB", {"KWO_ZXFJKC_ZNJYMXB"}},
        {"KWO_ZXFJKC_JXJYZB", {"KWO_ZXFJKC_XLJYMXB", "KWO_ZXFJKC_FXLJYMXB"}},
        {"KWO_ZXFJKC_SYLRZB", {"KWO_ZXFJKC_SYLRMXB"}},
    };
    const std::vector<ZXFJKCValue> key = {int64_t{ZXFJKCCurrentAgent()}, Year()};
    for (const auto& [head, rows] : kHeads) {
        // One condition is added for each row table and all must hold: a JXJYZB head goes only
        // when neither XLJYMXB nor FXLJYMXB has a row for the same agent, year and person.
        std::string sql = std::string("DELETE FROM ") + head + " WHERE KJYWRID = :A AND BSND = :Y";
        for (const char* row : rows)
            sql += std::string(" AND NOT EXISTS (SELECT 1 FROM ") + row + " R WHERE R.KJYWRID = " + head +
                   ".KJYWRID AND R.BSND = " + head + ".BSND AND R.NSRID = " + head + ".NSRID)";
        std::string error;
        if (!Run({sql, key}, error)) {
            DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.DoClearZBData]:" + error + ", SQL:" + sql);
            return -1;
        }
    }
    return 0;
}

// ---- the combined flows of the next stage ----

int TKWO_ZXFJKC_CategoryManager::DownLoadZXFJKXInfoByNsrItems(INsrItems* payees, const std::string& params,
                                                              IProgressView* view) {
    Traced trace("DownLoadZXFJKXInfoByNsrItems");
    try {
        TKWO_ZXFJKC_DownLoad download;
        download.SetNsrItems(payees);
        const int result = download.DownLoadZXFJKCInfo(params, view);
        // The other object keeps its own error, so its message is copied before `download` goes
        // out of scope.
        error_->Assign(download.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DownLoadZXFJKXInfoByNsrItems]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::DownLoadZXFJKXInfoByNsrItemsLess50(INsrItems* payees,
                                                                    const std::string& params,
                                                                    IProgressView* view) {
    Traced trace("DownLoadZXFJKXInfoByNsrItemsLess50");
    try {
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        error_->Clear();
        if (!ZXFJKCCheckToken(v.get(), error_.get()))
            return -1;
        // Two downloads in a row: first the given payees, then the whole unit incrementally. If
        // the first fails, its error is copied and the second is not started.
        TKWO_ZXFJKC_DownLoad download;
        download.SetNsrItems(payees);
        if (download.DoDownLoadZXFJKCInfo(params, v.get()) != 0) {
            error_->Assign(download.GetLastError().get());
            return -1;
        }
        // The unit download that follows starts with a request of its own.
        state_.full = false;
        ChangeFKZT(2);
        if (DoDownLoadZXFJKXInfo("", v.get()) != 0)
            return -1;
        Ref<INsrItems> stored = download.GetNsrItemsWithXiaZCG();
        const int count = (stored ? stored->GetCount() : 0) + table_.GetCount();
        // Replaces the text that the unit download left, which counts only its own persons.
        error_->SetError(1, count <= 0 ? std::string("下载成功，没有新的采集信息。")
                                       : "下载成功，共下载" + std::to_string(count) + "位人员的采集信息。");
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DownLoadZXFJKXInfoByNsrItemsLess50]") +
                   e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::HomePageHint(const std::string& params, IProgressView* view) {
    Traced trace("HomePageHint");
    try {
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        TKWO_ZXFJKC_NsrMDManager persons;
        if (persons.InitZxfjkcNsrZT(params, v.get()) != 0)
            return -1;
        // A number other than 0 or an error code ends the check with 0 at once; the service is
        // asked only when the local count is exactly 0.
        if (persons.TJNsrRSByZT(0) != 0)
            return 0;
        int count = 0;
        if (persons.DownLoadZxfjkcNsrRS(params, count, v.get()) == 0) {
            TraceMessage("查询到人员名单人数: " + std::to_string(count));
            if (IGlobalVars* globals = GetGlobalVars())
                globals->WriteDKDJLog("用户同步专项附加扣除名单人数:" + std::to_string(count) + "。");
            if (count > 0)
                return 0;
        }
        // Reached when the query fails and also when it succeeds with no persons, so -1 does not
        // by itself mean an error.
        return -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.HomePageHint]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::DownLoadZXFJKXInfo_BC(const std::string& params, IProgressView* view) {
    Traced trace("DownLoadZXFJKXInfo_BC");
    try {
        error_->Clear();
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        const int standing = GetAllNsrItemsZT();
        if (standing == -1)
            return -1;
        // Standings 1 and 2 stop the download, while 3 and the remaining values go on and differ
        // only in the trace.
        if (standing == 1 || standing == 2) {
            error_->SetError(1, "请先进行【人员信息采集】并报送成功后再进行下载更新。");
            return -1;
        }
        TraceMessage(standing == 3 ? "本地人员部分没报送。" : "本地人员全部报送。");
        Ref<INsrItems> employed;
        const int status = CheckZxfjkcStatus("", employed, v.get());
        if (status == -1)
            return -1;
        if (status == 2) {
            error_->SetError(1, "当前存在【待反馈】的信息，请选【获取反馈】后再进行下载更新。");
            return -1;
        }
        TKWO_ZXFJKC_NsrMDManager persons;
        bool initialised = false;
        if (persons.GetInitZT(initialised) != 0) {
            error_->Assign(persons.GetLastError().get());
            return -1;
        }
        // Emptied here because the unit download below may be left out: the counting at the end
        // reads payees_, and an earlier run's payees would be added to the total.
        if (payees_)
            payees_->Clear();
        FreeKcxmTable();
        // A large agent's first update of the year takes the whole unit once; later ones go by person.
        if (!initialised && persons.GetBSCGNsrRS() > TKWO_ZXFJKC_NsrMDManager::kSyncLimit) {
            // QL is set to 1 in the parameters, so DoDownLoadZXFJKXInfo takes the full mode
            // whatever the caller asked for.
            if (DoDownLoadZXFJKXInfo(GetDefaultBaseFuncs()->SetParamValue(params, "QL", "1"), v.get()) != 0)
                return -1;
            if (IGlobalVars* globals = GetGlobalVars())
                globals->WriteDKDJLog("用户执行全量下载获取到最大更新时间(" + maxUpdate_ + ")，人数(" +
                                      std::to_string(PersonCount()) + ")。");
            // Hands over the payees just stored and the greatest update time reached, so it must
            // follow the successful download that fills both.
            if (persons.UpdateXiaZaiNsrZT(params, payees_.get(), v.get(), maxUpdate_) != 0) {
                error_->Assign(persons.GetLastError().get());
                return -1;
            }
        }
        const int unitCount = payees_ ? payees_->GetCount() : 0;
        // The unit download leaves its success text in error_. It is cleared so that the test for
        // an empty message further down sees only what the download by person reports.
        error_->Clear();
        Ref<INsrItems> downloaded;
        const int result = persons.ZengLXiaZ(params, downloaded, v.get());
        if (result != 0)
            error_->Assign(persons.GetLastError().get());
        // Each person counts once across both downloads: with 120 from the unit and 5 by person, 2
        // of whom are among the 120, the total is 123.
        int total = unitCount;
        for (int i = 0; downloaded && i < downloaded->GetCount(); ++i)
            if (!payees_ || payees_->IndexOfNSRID(downloaded->GetNsrItem(i)->GetNSRID()) == -1)
                ++total;
        TraceMessage("本次合计下载到" + std::to_string(total) + "人");
        if (error_->GetErrorMsg().empty())
            error_->SetError(1, total > 0 ? "下载成功，下载成功采集信息有" + std::to_string(total) + "人。"
                                          : std::string("下载成功，未检测到有新的采集信息。"));
        return result;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DownLoadZXFJKXInfo_BC]") + e.what());
        return -1;
    }
}

}  // namespace kwo
