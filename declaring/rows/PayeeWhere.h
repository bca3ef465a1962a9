#pragma once
// A load's filter as SQL with bound values, and its payee part shared by the income modules: the
// payee filters of a query condition on the payee table "n", where a name or number of a reserved payee
// (which has no payee row) also finds that payee's rows by their payee id on the row table "t".

#include <string>
#include <utility>
#include <vector>

#include "declaring/rows/ReservedPayees.h"
#include "framework/records/QueryCondition.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// Whether a text matches the wanted one ignoring case: exactly when precise, else anywhere in it; an
// empty wanted text matches everything.
bool TextMatches(const std::string& value, const std::string& wanted, bool precise);

struct TSQLWhere {
    std::string sql;                                          // " AND ..." after "t.KJYWRID=:KJYWRID"
    bool join = false;                                        // tests a payee column
    std::vector<std::pair<std::string, std::string>> values;  // parameter name -> text
    std::string order;                                        // the ORDER BY terms; empty: the stored order

    // A new parameter holding the text; its placeholder.
    std::string Value(const std::string& text);
    // "column=:Wn", or "column LIKE :Wn ESCAPE '\'" finding the text anywhere.
    std::string Test(const char* column, const std::string& value, bool precise);
    void Add(const std::string& clause, bool joins);
    // KJYWRID and every value.
    void Bind(IDBParamList* params, int agent) const;
};

// GH, XM, ZZLX, ZZHM, the disabled-martyr-elderly group, the foreign flag and GJ of the condition,
// exactly with PreciseQuery and anywhere otherwise (ZZLX and GJ always exactly).
void AddPayeeFilters(TSQLWhere& w, IQueryCondition* c, const ReservedPayees& reserved, bool listedAgent);

}  // namespace kwo
