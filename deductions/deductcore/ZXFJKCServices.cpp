/*
 * Gives the deduction records their statements, record ids, standards and stored rows, and
 * remembers them per thread while a batch is open. The outermost batch object creates the state
 * behind g_batch and deletes it; the functions below look there first and, without a batch, ask
 * the services or the connection afresh. Statements and bulk rows belong to the first connection
 * used in the batch, and calls on another connection bypass them. Bulk rows take a round trip: a
 * head asks, is told to read the whole key, hands the rows back to be kept, and later heads take
 * theirs out while the connection's change count stands still.
 */
#include "deductions/deductcore/ZXFJKCServices.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// Heads whose rows a batch reads one by one before it reads all rows of their key at once: more than
// the fifty heads whose record ids a declaration checks, which a bulk read of a large agent would slow.
constexpr int kHeadsBeforeBulk = 64;

// The rows of one key, usable only while the change count still matches or the span that vouched
// for them is still open.
struct BulkRows {
    int64_t changes = -1;  // the connection's change count when they were read
    int64_t freshIn = 0;   // the read-only span in which they are known fresh (0: none)
    // A payee's entry, once its rows went out, stays empty: asked again, the payee reads its own.
    ZXFJKCRowsByPayee rows;
};

struct BatchState {
    // Null until the first statement is made in the batch, then fixed until the batch ends.
    IDBMechanism* db = nullptr;
    std::map<std::string, Ref<IDBCommand>> commands;
    std::map<std::string, Ref<IDBQuery>> queries;
    std::optional<int> agent;
    std::optional<std::string> month;
    std::vector<std::string> ids;
    // Requests per key that found no held rows, counted up to and past kHeadsBeforeBulk.
    std::map<std::string, int> headsRead;
    std::map<std::string, BulkRows> bulk;
    // Keys whose held rows went stale: the batch writes between the reads, so it reads head by head.
    std::set<std::string> stale;
    std::unordered_map<std::string, Amount> standards;
    std::unordered_map<std::string, std::array<Amount, 12>> yearStandards;  // by kind and year
    std::map<std::pair<const void*, std::type_index>, ZXFJKCColumnProps> props;
    std::map<std::pair<const void*, int>, Ref<IDBCommand>> ownedCommands;
    // The parameters of the commands above, fetched once when each was made: a kept command's text
    // stays the one it was made with.
    std::unordered_map<const IDBCommand*, std::vector<Ref<IDBParam>>> commandParams;
    std::map<const void*, std::vector<std::string>> lists;
    std::map<std::string, std::unordered_set<std::string>> amountHolders;  // by agent, year and kind
    int readOnly = 0;                                                      // read-only spans open
    // Raised when an outermost span opens, so the first one is 1 and a freshIn of 0 never matches
    // an open span.
    int64_t span = 0;  // the current read-only span's number
};

// One state per thread, so nothing here takes a lock; a batch opened in one thread is invisible to
// the others.
thread_local BatchState* g_batch = nullptr;
thread_local int g_storedRecords = 0;

int AskAgent() {
    Ref<IKjywrInfo> info = GetKjywrInfo();
    return info ? info->GetKJYWRID() : 0;
}

// A failing service counts as no month. Inside a batch that empty text is kept like a real month
// and is not asked for again.
std::string AskMonth() {
    try {
        Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
        return info ? info->GetSDYF() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// Only the object that finds no batch makes the state; nested ones share it and leave it alone
// when they end.
ZXFJKCBatch::ZXFJKCBatch() : outer_(g_batch == nullptr) {
    if (outer_)
        g_batch = new BatchState;
}

// Must run in the thread that opened the batch, since g_batch means a different state elsewhere,
// and the outermost object must go last, as it takes the shared state with it.
ZXFJKCBatch::~ZXFJKCBatch() {
    if (outer_) {
        delete g_batch;
        g_batch = nullptr;
    }
}

// Nested spans share one number: two spans inside each other give readOnly 2 and span 1. A span
// opened after both have closed gets 2, so rows vouched for in span 1 are checked against the
// change count again.
ZXFJKCReadOnlySpan::ZXFJKCReadOnlySpan() : batch_(g_batch) {
    if (g_batch && g_batch->readOnly++ == 0)
        ++g_batch->span;
}

// The count goes down only in the batch it went up in; a span opened without a batch, or left over
// from an ended one, must not lower a later batch's count.
ZXFJKCReadOnlySpan::~ZXFJKCReadOnlySpan() {
    if (g_batch && g_batch == batch_)
        --g_batch->readOnly;
}

namespace {

template <class Statement>
Ref<Statement> NewStatement(IDBMechanism* db, const std::string& sql) {
    Ref<Statement> statement;
    // The choice is made at compile time because the two calls return different types and only the
    // matching one can be assigned.
    if constexpr (std::is_same_v<Statement, IDBQuery>)
        statement = db->NewQuery();
    else
        statement = db->NewCommand();
    statement->SetSQL(sql);
    return statement;
}

// A statement of |db| with the text |sql| gives: inside a batch on that connection kept in the batch's
// slot |slot| picks and made the first time only (|reused| says whether it was kept from before),
// elsewhere made each time.
template <class Statement, class Slot, class Sql>
Ref<Statement> BatchStatement(IDBMechanism* db, Slot slot, Sql sql, bool* reused = nullptr) {
    // On this path the flag behind reused is not touched, so callers start it at false.
    if (!g_batch || (g_batch->db && g_batch->db != db))
        return NewStatement<Statement>(db, sql());
    g_batch->db = db;
    // The slot's map entry is created here with a null reference. If making the statement throws,
    // it stays null and the next call tries again.
    Ref<Statement>& kept = slot(*g_batch);
    if (reused)
        *reused = kept != nullptr;
    if (!kept) {
        kept = NewStatement<Statement>(db, sql());
        if constexpr (std::is_same_v<Statement, IDBCommand>) {
            Ref<IDBParamList> params = kept->GetParams();
            // The command's address can be the key because the batch holds the command for as long
            // as it holds this list.
            std::vector<Ref<IDBParam>>& fetched = g_batch->commandParams[kept.get()];
            for (int i = 0; i < params->GetCount(); ++i)
                fetched.push_back(params->GetParam(i));
        }
    }
    return kept;
}

}  // namespace

Ref<IDBCommand> ZXFJKCCommand(IDBMechanism* db, const std::string& sql) {
    return BatchStatement<IDBCommand>(
        db, [&sql](BatchState& b) -> Ref<IDBCommand>& { return b.commands[sql]; }, [&sql] { return sql; });
}

// The owner's address and slot replace the text as key, so the text is not built again for each
// record. Within a batch, one pair must therefore stand for one text; a different text given later
// under the same pair would be ignored.
Ref<IDBCommand> ZXFJKCCommand(IDBMechanism* db, const void* owner, int slot,
                              const std::function<std::string()>& sql) {
    return BatchStatement<IDBCommand>(
        db,
        [owner, slot](BatchState& b) -> Ref<IDBCommand>& {
            return b.ownedCommands[{owner, slot}];
        },
        sql);
}

Ref<IDBQuery> ZXFJKCQuery(IDBMechanism* db, const std::string& sql) {
    bool reused = false;
    Ref<IDBQuery> query = BatchStatement<IDBQuery>(
        db, [&sql](BatchState& b) -> Ref<IDBQuery>& { return b.queries[sql]; }, [&sql] { return sql; },
        &reused);
    // A kept query may still be open from its last use. In a batch, two readers must not step
    // through the same text at once, because the second request closes the first one's result.
    if (reused)
        query->Close();
    return query;
}

namespace {

// The rows this connection has changed since it opened; -1 when that cannot be read.
int64_t ChangeCount(IDBMechanism* db) {
    // total_changes() is SQLite's count of rows inserted, updated or deleted through this
    // connection. The query is itself kept by the batch, so asking often stays cheap.
    Ref<IDBQuery> query = ZXFJKCQuery(db, "SELECT total_changes()");
    if (!query->Open() || query->IsEof())
        return -1;
    return query->GetFields()->GetField(0)->AsInt64();
}

}  // namespace

// With the limit at 64, the first 64 requests for a key give None and the 65th gives Read. Once
// the caller has kept the rows, later requests give Held. If they could not be kept, the next
// request gives Read again.
ZXFJKCBulk ZXFJKCBulkRows(IDBMechanism* db, const std::string& key, const std::string& nsrid,
                          std::vector<Ref<IKWO_ZXFJKC_SBMXB>>& rows) {
    rows.clear();
    if (!g_batch || (g_batch->db && g_batch->db != db))
        return ZXFJKCBulk::None;
    auto held = g_batch->bulk.find(key);
    if (held != g_batch->bulk.end()) {
        // Within the span that already vouched for the rows, the connection is not asked at all.
        bool fresh = g_batch->readOnly > 0 && held->second.freshIn == g_batch->span;
        if (!fresh) {
            const int64_t changes = ChangeCount(db);
            fresh = changes >= 0 && changes == held->second.changes;
            // One matching count is enough for the rest of the span, as its holder promises to
            // change nothing.
            if (fresh && g_batch->readOnly > 0)
                held->second.freshIn = g_batch->span;
        }
        if (fresh) {
            // A payee's rows go out once: asked again, the payee reads what is stored then.
            auto [it, added] = held->second.rows.try_emplace(nsrid);
            // A payee missing from the map had no stored rows: the entry is added now and Held
            // goes out with an empty list. An empty entry that already existed was handed out
            // before, so the payee reads its own rows.
            if (!added && it->second.empty())
                return ZXFJKCBulk::None;
            // The caller's list was cleared at the start, so the swap leaves the entry empty,
            // which marks it as handed out.
            rows.swap(it->second);
            return ZXFJKCBulk::Held;
        }
        g_batch->bulk.erase(held);
        // The key stays here until the batch ends, so a run that alternates reads and writes does
        // not load the whole key again and again for nothing.
        g_batch->stale.insert(key);
    }
    if (g_batch->stale.count(key))
        return ZXFJKCBulk::None;
    return ++g_batch->headsRead[key] > kHeadsBeforeBulk ? ZXFJKCBulk::Read : ZXFJKCBulk::None;
}

// The count is taken now, not when the rows were read, so the caller must keep them right after
// reading, with no write in between. The rows must cover every payee of the key, since a missing
// one is later taken to have none.
void ZXFJKCKeepBulkRows(IDBMechanism* db, const std::string& key, ZXFJKCRowsByPayee rows) {
    if (!g_batch || (g_batch->db && g_batch->db != db))
        return;
    const int64_t changes = ChangeCount(db);
    // Without a count, staleness could not be noticed later, so nothing is kept.
    if (changes < 0)
        return;
    BulkRows& kept = g_batch->bulk[key];
    kept.changes = changes;
    kept.freshIn = g_batch->readOnly > 0 ? g_batch->span : 0;
    kept.rows = std::move(rows);
}

// A change of agent during a batch is not seen until the outermost batch has ended.
int ZXFJKCCurrentAgent() {
    if (!g_batch)
        return AskAgent();
    if (!g_batch->agent)
        g_batch->agent = AskAgent();
    return *g_batch->agent;
}

std::string ZXFJKCCurrentMonth() {
    if (!g_batch)
        return AskMonth();
    if (!g_batch->month)
        g_batch->month = AskMonth();
    return *g_batch->month;
}

Ref<ITaxNsrManager> ZXFJKCPayees() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->Find<ITaxNsrManager>() : Ref<ITaxNsrManager>();
}

Ref<INsrItem> ZXFJKCNewPayee() {
    Ref<ITaxNsrManager> payees = ZXFJKCPayees();
    return payees ? payees->NewNsrItem() : Ref<INsrItem>();
}

std::string ZXFJKCNewRowId() {
    if (!g_batch)
        return GetDefaultBaseFuncs()->MakeRowId();
    return ZXFJKCNewRowId(GetDefaultBaseFuncs(), g_batch->ids);
}

// Ids are taken from the back of the block, so none is handed out twice. If the block request
// yields nothing, a single id is asked for instead.
std::string ZXFJKCNewRowId(IBaseFuncs* base, std::vector<std::string>& pool) {
    if (pool.empty())
        pool = base->MakeRowIds(256);
    if (pool.empty())
        return base->MakeRowId();
    std::string id = std::move(pool.back());
    pool.pop_back();
    return id;
}

// A counter rather than a flag, so the end of an inner object does not switch the mode off for an
// outer one.
ZXFJKCStoredRecords::ZXFJKCStoredRecords() {
    ++g_storedRecords;
}

ZXFJKCStoredRecords::~ZXFJKCStoredRecords() {
    --g_storedRecords;
}

bool ZXFJKCMakingStoredRecords() {
    return g_storedRecords > 0;
}

bool ZXFJKCCheckRowId(const std::string& id) {
    return GetDefaultBaseFuncs()->VerifyRowId(id);
}

// Two Chinese characters and two Latin letters count as 6 in GBK, against 8 in UTF-8.
size_t ZXFJKCBureauLength(const std::string& text) {
    const std::optional<std::string> gbk = Utf8ToGbk(text);
    return gbk ? gbk->size() : text.size();
}

std::string ZXFJKCVerifyProp(const std::string& params) {
    return GetParamValue(params, "VERIFY_PROP");
}

// Case does not matter, so "TRUE" counts as set; any other text, an empty one included, is false.
bool ZXFJKCParamFlag(const std::string& params, const std::string& key) {
    std::string v = GetParamValue(params, key);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "1" || v == "true" || v == "yes";
}

Amount ZXFJKCStandard(const std::string& kind, const std::string& month) {
    if (!g_batch)
        return GetZHCSCodeDict()->GetZXFJKCBZ(kind, month);
    auto [it, added] = g_batch->standards.try_emplace(kind + "|" + month);
    if (added)
        it->second = GetZHCSCodeDict()->GetZXFJKCBZ(kind, month);
    return it->second;
}

std::array<Amount, 12> ZXFJKCStandardsOfYear(const std::string& kind, const std::string& year) {
    auto ofYear = [&] {
        std::array<Amount, 12> months;
        // The month is padded to two digits: for "2024", month 3 asks for "202403" and lands at
        // index 2.
        for (int m = 1; m <= 12; ++m)
            months[static_cast<size_t>(m - 1)] =
                ZXFJKCStandard(kind, year + (m < 10 ? "0" : "") + std::to_string(m));
        return months;
    };
    if (!g_batch)
        return ofYear();
    std::string key = kind + "|" + year;
    if (auto it = g_batch->yearStandards.find(key); it != g_batch->yearStandards.end())
        return it->second;
    // Kept only once found: a failing dictionary is asked again.
    const std::array<Amount, 12> months = ofYear();
    g_batch->yearStandards.emplace(std::move(key), months);
    return months;
}

// The result refers either to scratch or to the batch's map, so it must not be used after scratch
// is refilled or the batch ends. The key uses the record's actual class, because the same column
// may have another index in another class.
const ZXFJKCColumnProps& ZXFJKCPropIndexes(IKWO_ZXFJKC_Base* record, const void* owner,
                                           const std::vector<std::string>& columns,
                                           ZXFJKCColumnProps& scratch) {
    auto find = [&](ZXFJKCColumnProps& found) -> const ZXFJKCColumnProps& {
        found.indexes.clear();
        found.kinds.clear();
        for (const std::string& column : columns) {
            // An unknown column still gets an entry in both lists, which keeps them parallel to
            // the columns.
            found.indexes.push_back(record->IndexOfProp(column));
            found.kinds.push_back(record->GetPropKind(found.indexes.back()));
        }
        return found;
    };
    if (!g_batch)
        return find(scratch);
    auto [it, added] = g_batch->props.try_emplace({owner, std::type_index(typeid(*record))});
    return added ? find(it->second) : it->second;
}

// As the owner alone is the key, it must stand for the same list throughout a batch; the reference
// lasts as long as scratch or the batch.
const std::vector<std::string>& ZXFJKCBatchList(const void* owner, std::vector<std::string>& scratch,
                                                const std::function<std::vector<std::string>()>& make) {
    if (!g_batch) {
        scratch = make();
        return scratch;
    }
    auto [it, added] = g_batch->lists.try_emplace(owner);
    if (added)
        it->second = make();
    return it->second;
}

namespace {

std::string AmountsKey(int agent, const std::string& year, const std::string& kclx) {
    return std::to_string(agent) + "|" + year + "|" + kclx;
}

}  // namespace

// An empty list is not the same as null: it records that no payee holds amounts, while null
// returns the key to unknown.
void ZXFJKCKnowAmountHolders(int agent, const std::string& year, const std::string& kclx,
                             const std::vector<std::string>* payees) {
    if (!g_batch)
        return;
    const std::string key = AmountsKey(agent, year, kclx);
    if (!payees) {
        g_batch->amountHolders.erase(key);
        return;
    }
    std::unordered_set<std::string>& holders = g_batch->amountHolders[key];
    holders.clear();
    holders.insert(payees->begin(), payees->end());
}

// True is the cautious answer, given without a batch and for a key never made known, so that the
// caller still removes old amounts.
bool ZXFJKCMayHoldAmounts(int agent, const std::string& year, const std::string& kclx,
                          const std::string& nsrid) {
    if (!g_batch || g_batch->amountHolders.empty())
        return true;
    auto it = g_batch->amountHolders.find(AmountsKey(agent, year, kclx));
    return it == g_batch->amountHolders.end() || it->second.count(nsrid) > 0;
}

void ZXFJKCCountAmountHolder(int agent, const std::string& year, const std::string& kclx,
                             const std::string& nsrid) {
    if (!g_batch || g_batch->amountHolders.empty())
        return;
    // A key that is not known must not be created here: a set holding just this payee would make
    // all others look as if they had no amounts.
    if (auto it = g_batch->amountHolders.find(AmountsKey(agent, year, kclx));
        it != g_batch->amountHolders.end())
        it->second.insert(nsrid);
}

// Values and parameters are paired up to the shorter of the two lists; surplus values are ignored
// and surplus parameters are left as they are. Commands kept by the batch use the parameters
// fetched when they were made, others fetch them on each run.
bool ZXFJKCExecute(IDBCommand* cmd, const std::vector<std::string>& values) {
    if (g_batch) {
        if (auto kept = g_batch->commandParams.find(cmd); kept != g_batch->commandParams.end()) {
            const size_t n = std::min(kept->second.size(), values.size());
            for (size_t i = 0; i < n; ++i)
                kept->second[i]->SetAsString(values[i]);
            return cmd->Execute();
        }
    }
    Ref<IDBParamList> params = cmd->GetParams();
    for (int i = 0; i < params->GetCount() && i < static_cast<int>(values.size()); ++i)
        params->GetParam(i)->SetAsString(values[static_cast<size_t>(i)]);
    return cmd->Execute();
}

}  // namespace kwo
