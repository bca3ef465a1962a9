#pragma once
// The filter of a load as SQL with bound values: the payee filters on the payee table "n" (a name or
// number of a reserved payee also finds that payee's rows, which have no payee row), the row filters on
// the row table "t", and the kind's income items; and the same filter over rows in memory.

#include <string>
#include <utility>
#include <vector>

#include "nonresident/managers/TaxItemManagerIntf.h"
#include "outside/tessera/TesseraIntf.h"
#include "withholding/managers/PayeeWhere.h"

namespace kwo {

using FJMWhere = TSQLWhere;

// `itemsSQL` is the kind's list of income items (" AND t.SDXM IN (...)"), empty for a kind of one item,
// whose filter is then the condition's SDXM.
FJMWhere BuildFJMWhere(IKWO_FJM_TaxQueryCondition* c, const ReservedPayees& reserved, bool listedAgent,
                       const std::string& itemsSQL);
std::string FJMLoadSQL(const std::string& table, const FJMWhere& where);

// Whether a row meets the condition: texts ignoring case, exactly with PreciseQuery and anywhere
// otherwise; months, dates, payee and amount bounds as set.
bool FJMRowMatches(IKWO_FJM_TaxQueryCondition* c, IKWO_FJM_TaxItem* row);

}  // namespace kwo
