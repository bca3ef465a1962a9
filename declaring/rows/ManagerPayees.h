#pragma once
// What an item manager of any module asks of its surroundings about payees and income items: the
// current agent's id, the payee manager its rows' payees come from (the service library's unless one
// is given), the payee of an id with the reserved payees, and the SQL list of the kind's income items.
// Failures of the global services reach the caller as exceptions, except where said.

#include <string>
#include <vector>

#include "declaring/rows/ReservedPayees.h"

namespace kwo {

class ManagerPayees {
  public:
    // `className` names the manager in trace lines.
    explicit ManagerPayees(const char* className) : className_(className) {}

    // 0 without a current agent.
    static int AgentId();
    void SetTaxNsrManager(ITaxNsrManager* manager);
    Ref<ITaxNsrManager> NsrManager();
    // The reserved payees of the current agent; none (traced) when the dictionary cannot be had.
    ReservedPayees Reserved();
    // The payee of an id: a reserved payee, else the payee manager's; null when none. The finder is
    // made on first use and again after Forget.
    Ref<INsrItem> FindPayee(const std::string& nsrid) { return Finder()(nsrid); }
    // The finder itself, for rows that keep it.
    const NsrFinder& Finder();
    void Forget() { finder_ = nullptr; }

  private:
    const char* className_;
    Ref<ITaxNsrManager> manager_;
    NsrFinder finder_;
};

// The income items of a kind, each quoted, joined by "," (one code: itself, bare), and their number.
int ItemCodesList(const std::vector<std::string>& codes, const std::string& own, std::string& list);
// " AND <column> = '<code>'" or " AND <column> IN (<list>)".
std::string ItemCodesSQL(const std::vector<std::string>& codes, const std::string& own, const char* column);

}  // namespace kwo
