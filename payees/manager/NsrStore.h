#pragma once
// The payee tables of one agent: NSRJCXXZB (the record), NSRJCXXFB (its secondary fields) and
// NSRJCXXBDB (its month states). Every statement is prepared once with bound parameters and limited
// to the agent. The caller holds the transaction.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "payees/manager/NsrItems.h"

namespace kwo {

// The first month of every payee's first state.
inline constexpr const char* kFirstStateMonth = "201901";

class NsrStore {
  public:
    NsrStore(Ref<IDBMechanism> db, int kjywrid);

    int Kjywrid() const { return kjywrid_; }
    IDBMechanism* Db() const { return db_.get(); }

    // Every payee of the agent, in the order they were stored, with its month states.
    bool Load(TNsrItems& items, IProgressView* view, std::string& error);
    // A new payee with its first month state (which `states` receives).
    bool Insert(TNsrItem& item, std::vector<NsrMonthStateData>& states, std::string& error);
    // The payee's fields; when its state (status, employment, relief, shareholder) changed, the open
    // month state ends before `month` and a new one begins there. `states` holds the payee's states
    // and receives the new ones.
    bool Update(TNsrItem& item, const std::string& month, std::vector<NsrMonthStateData>& states,
                std::string& error);
    bool Delete(const std::string& nsrid, std::string& error);
    // How many of the agent's stored payees `condition` (a fixed fragment over NSRJCXXZB's own columns,
    // never outside text) selects, read from the table's indexes without loading a payee; nullopt, with
    // `error` filled in, when the statement failed.
    std::optional<int> CountWhere(std::string_view condition, std::string& error);

    static NsrMonthStateData StateOf(TNsrItem& item);

  private:
    bool LoadStates(TNsrItems& items, std::string& error);
    void BindFields(IDBCommand& cmd, TNsrItem& item, NsrTable table, int first, bool skipKeys);
    // The payee's row of the side table (NSRJCXXFB), written whole over any stored one.
    bool WriteSideRow(TNsrItem& item, std::string& error);
    bool WriteState(const std::string& nsrid, const NsrMonthStateData& state, bool insert,
                    std::string& error);
    bool Run(IDBCommand& cmd, std::string& error);
    Ref<IDBCommand>& Command(Ref<IDBCommand>& cell, const std::string& sql);

    Ref<IDBMechanism> db_;
    int kjywrid_;
    Ref<IDBCommand> insertZB_, insertFB_, updateZB_, insertState_, updateState_;
    Ref<IDBCommand> deleteZB_, deleteFB_, deleteStates_;
};

}  // namespace kwo
