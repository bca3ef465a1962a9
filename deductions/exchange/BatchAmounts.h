#pragma once
// The rows and heads that a save's batch stores in the tables of the kinds whose monthly amounts are
// figured from rows, read from the batch's statements instead of back from the store, as the store
// gives them: the same texts, money and dates. What the statements leave uncertain is said: a payee
// whose rows are not all known here (Unsure), or a table the batch does more to than storing rows and
// heads, or names them in a statement of another form (Touched). The statements must outlive it.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "deductions/deductcore/ZXFJKCBaseImpl.h"
#include "deductions/exchange/DownloadValues.h"

namespace kwo {

class ZXFJKCBatchAmounts : public ZXFJKCAmountSource {
  public:
    // The statements of `batch` that store heads in `headTables` and rows in `rowTables` of the agent's
    // year `bsnd`.
    ZXFJKCBatchAmounts(const std::vector<ZXFJKCEntry>& batch, int agent, const std::string& bsnd,
                       const std::vector<std::string>& headTables, const std::vector<std::string>& rowTables);

    // The rows a REPLACE of the batch stores in `table`, in the batch's order. A payee is unsure when a
    // row is no download's own (CJLY other than "0") or a cell is not as the store would give it.
    bool Rows(const std::string& table, const std::vector<std::string>& columns,
              const ZXFJKCTakeAmountRow& take, std::unordered_map<std::string, ZXFJKCAmountRows>& out,
              std::string& error) override;
    // The heads the batch writes in `table`; a payee is unsure when the head's money column is asked for
    // and the batch leaves it as stored before.
    bool Heads(const std::string& table, const char* headAmount,
               const std::function<void(std::string nsrid, Amount amount)>& each,
               std::string& error) override;

    // The batch removes rows of `table` or changes them otherwise than by a REPLACE (or an UPDATE of a
    // head).
    bool Touched(const std::string& table) const { return touched_.count(table) > 0; }
    // Whether a payee was found unsure since the last Forget.
    bool Unsure(const std::string& nsrid) const { return unsure_.count(nsrid) > 0; }
    void Forget() { unsure_.clear(); }

    // The parameters of a statement text in the order of their first appearance, and its verb and table.
    struct Layout {
        std::string verb, table;
        std::vector<std::string> params;
        int Index(const std::string& name) const;
        // Of the batch's reading: -1 a table not read, 0 a row table, 1 a head table; where the agent,
        // the year and the payee are among the values.
        int role = -1;
        int agentAt = -1, yearAt = -1, payeeAt = -1;
        // Of a text that writes no table read: the tables read that it names all the same.
        std::vector<std::string> mentions;
    };

  private:
    struct Stored {
        const ZXFJKCStatement* statement;
        const Layout* layout;
    };
    std::unordered_map<const std::string*, Layout> layouts_;
    std::unordered_map<std::string, std::vector<Stored>> rows_;  // by table
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<Stored>>>
        heads_;  // by table, payee
    std::unordered_set<std::string> touched_;
    std::unordered_set<std::string> unsure_;
};

}  // namespace kwo
