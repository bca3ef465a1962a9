#pragma once
// What the deduction records take from the rest of the program: the current agent and income month,
// the payee manager, the record-id maker and the check parameter reader.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "deductions/deductcore/ZXFJKCBaseIntf.h"
#include "framework/accessors/CacheCell.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

int ZXFJKCCurrentAgent();
// "yyyyMM" of the current income month; empty without one.
std::string ZXFJKCCurrentMonth();
// The registered payee manager; null when none is.
Ref<ITaxNsrManager> ZXFJKCPayees();
// A new empty payee record of the payee manager; null without one.
Ref<INsrItem> ZXFJKCNewPayee();
// A fresh record id that the declaration check accepts, and that check.
std::string ZXFJKCNewRowId();
// The same drawn from `pool`, which `base` refills a block at a time (a pool serves one thread).
std::string ZXFJKCNewRowId(IBaseFuncs* base, std::vector<std::string>& pool);
bool ZXFJKCCheckRowId(const std::string& id);
// While one lives, in this thread, the records made are filled from stored rows at once: a row takes no
// fresh record id and a head no empty payee of its own, since the stored ones replace them. Nests.
class ZXFJKCStoredRecords {
  public:
    ZXFJKCStoredRecords();
    ~ZXFJKCStoredRecords();
    ZXFJKCStoredRecords(const ZXFJKCStoredRecords&) = delete;
    ZXFJKCStoredRecords& operator=(const ZXFJKCStoredRecords&) = delete;
};
bool ZXFJKCMakingStoredRecords();
// The length of a text as the bureau limits it: its GBK bytes (its UTF-8 bytes when it has no GBK form).
size_t ZXFJKCBureauLength(const std::string& text);
// VERIFY_PROP of a check parameter text, and a Boolean key ("1", "true", "yes").
std::string ZXFJKCVerifyProp(const std::string& params);
bool ZXFJKCParamFlag(const std::string& params, const std::string& key);
// The monthly standard of a deduction (see the standards table: "0201", "0206.FT"...) in "yyyyMM".
Amount ZXFJKCStandard(const std::string& kind, const std::string& month);
// The same for the months of `year` ("yyyy"), January first: in a batch asked once per kind and year.
std::array<Amount, 12> ZXFJKCStandardsOfYear(const std::string& kind, const std::string& year);
// The property index of each of `columns` in `record`'s class (-1 for none) and the kind of each. In a
// batch they are found once per class and `owner` (an object that lives as long as the program and
// stands for `columns`), otherwise into `scratch`.
struct ZXFJKCColumnProps {
    std::vector<int> indexes;
    std::vector<PropKind> kinds;
};
const ZXFJKCColumnProps& ZXFJKCPropIndexes(IKWO_ZXFJKC_Base* record, const void* owner,
                                           const std::vector<std::string>& columns,
                                           ZXFJKCColumnProps& scratch);
// A list of texts that `owner` stands for, made by `make`: in a batch once, otherwise into `scratch`.
const std::vector<std::string>& ZXFJKCBatchList(const void* owner, std::vector<std::string>& scratch,
                                                const std::function<std::vector<std::string>()>& make);
// One batch of many records (a save or a load of a whole list): while it lives, in this thread, the
// statements below are prepared once and run again, and the current agent, the income month and fresh
// record ids are fetched once (ids in blocks) instead of per record. Batches nest; the outermost one
// counts. Outside a batch every call asks afresh.
class ZXFJKCBatch {
  public:
    ZXFJKCBatch();
    ~ZXFJKCBatch();
    ZXFJKCBatch(const ZXFJKCBatch&) = delete;
    ZXFJKCBatch& operator=(const ZXFJKCBatch&) = delete;

  private:
    bool outer_;
};
// A command (a query) of `db` with `sql` set, the batch's own when one is running.
Ref<IDBCommand> ZXFJKCCommand(IDBMechanism* db, const std::string& sql);
Ref<IDBQuery> ZXFJKCQuery(IDBMechanism* db, const std::string& sql);
// The same for a statement that `owner` (an object that lives as long as the program, such as a kind's
// description) names by `slot`: in a batch its text is made by `sql` once.
Ref<IDBCommand> ZXFJKCCommand(IDBMechanism* db, const void* owner, int slot,
                              const std::function<std::string()>& sql);

// A kind's manager accessor: the service, kept in a cell of this library, or ServiceUnavailable(failureText
// …) traced under `traceName` and passed on to the caller.
template <class I>
I* ZXFJKCKindManager(const char* failureText, const char* traceName) {
    static CacheCell<I> cell;
    try {
        return GetCachedService(cell.service, failureText);
    } catch (const ServiceUnavailable& e) {
        TraceError("[" + std::string(traceName) + "]" + e.what());
        throw;
    }
}

// Rows of many heads read at once. A batch that reads the rows of several heads of one table, agent and
// year (`key`) one by one reads, from the next head on, all rows of that key in one statement and hands
// each head its own. What it read is used only while the connection has changed nothing since.
using ZXFJKCRowsByPayee = std::unordered_map<std::string, std::vector<Ref<IKWO_ZXFJKC_SBMXB>>>;
enum class ZXFJKCBulk {
    None,  // read the payee's rows yourself
    Read,  // read every payee's rows of the key and keep them (ZXFJKCKeepBulkRows)
    Held   // `rows` holds the payee's rows, taken out of the batch
};
// While one lives in a batch, its caller changes nothing through the batch's connection: the rows the
// batch holds stay fresh without asking the connection, head by head, whether it changed since. Nests.
class ZXFJKCReadOnlySpan {
  public:
    ZXFJKCReadOnlySpan();
    ~ZXFJKCReadOnlySpan();
    ZXFJKCReadOnlySpan(const ZXFJKCReadOnlySpan&) = delete;
    ZXFJKCReadOnlySpan& operator=(const ZXFJKCReadOnlySpan&) = delete;

  private:
    const void* batch_ = nullptr;  // the batch it counts in
};
ZXFJKCBulk ZXFJKCBulkRows(IDBMechanism* db, const std::string& key, const std::string& nsrid,
                          std::vector<Ref<IKWO_ZXFJKC_SBMXB>>& rows);
// `rows` holds an entry only for a payee with rows.
void ZXFJKCKeepBulkRows(IDBMechanism* db, const std::string& key, ZXFJKCRowsByPayee rows);

// The payees that hold monthly amounts of a kind of an agent's year, as a large recalculation read them
// once before it writes the kind's amounts: while a batch knows them, writing the amounts of a payee
// outside them need not remove old ones first. Only that recalculation writes the kind's amounts
// meanwhile; each write counts its payee in. `payees` null forgets them.
void ZXFJKCKnowAmountHolders(int agent, const std::string& year, const std::string& kclx,
                             const std::vector<std::string>* payees);
// False only when the batch knows that the payee holds no amounts of the kind in the agent's year.
bool ZXFJKCMayHoldAmounts(int agent, const std::string& year, const std::string& kclx,
                          const std::string& nsrid);
void ZXFJKCCountAmountHolder(int agent, const std::string& year, const std::string& kclx,
                             const std::string& nsrid);

// Binds `values` to the ":" parameters of `cmd`'s prepared text in order and runs it.
bool ZXFJKCExecute(IDBCommand* cmd, const std::vector<std::string>& values);

}  // namespace kwo
