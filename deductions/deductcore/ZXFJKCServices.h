#pragma once
// What the deduction records take from the rest of the program: the current agent and income month,
// the payee manager, the record-id maker and the check parameter reader.

#include <string>

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/tessera/TesseraIntf.h"
#include "payees/manager/TaxNsrManagerIntf.h"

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
bool ZXFJKCCheckRowId(const std::string& id);
// VERIFY_PROP of a check parameter text, and a Boolean key ("1", "true", "yes").
std::string ZXFJKCVerifyProp(const std::string& params);
bool ZXFJKCParamFlag(const std::string& params, const std::string& key);
// The monthly standard of a deduction (see the standards table: "0201", "0206.FT"...) in "yyyyMM".
Amount ZXFJKCStandard(const std::string& kind, const std::string& month);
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

// A kind's cached manager accessor: the service, or ServiceUnavailable(failureText …) traced under
// `traceName` and passed on to the caller.
template <class I>
I* ZXFJKCKindManager(I*& cell, const char* failureText, const char* traceName) {
    try {
        return GetCachedService(cell, failureText);
    } catch (const ServiceUnavailable& e) {
        TraceError("[" + std::string(traceName) + "]" + e.what());
        throw;
    }
}

// Binds `values` to the ":" parameters of `cmd`'s prepared text in order and runs it.
bool ZXFJKCExecute(IDBCommand* cmd, const std::vector<std::string>& values);

}  // namespace kwo
