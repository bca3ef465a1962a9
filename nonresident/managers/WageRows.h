#pragma once
// Rows read back from their table, and the stored normal-wage rows of a payee and month, as the whole-year
// bonus asks for them to find the wage's shortfall below its standard deduction.

#include <string>

#include "framework/services/TesseraIntf.h"
#include "nonresident/items/TaxItemQNJ.h"
#include "nonresident/managers/FJMKindTables.h"

namespace kwo {

// Adds a row of the kind to `rows` for every record of the open `query`, each column the kind writes
// put back into the property it came from (the query names them as the table does).
void ReadFJMRows(IDBQuery* query, const KindTable& table, TFJMKind kind, IKWO_FJM_TaxItems* rows);

// Adds to `rows` the agent's stored normal-wage rows of the payee (exact id) and income month: 0, or -1
// with "查询数据库信息失败。" in `error` when the database does not answer.
int LoadFJMWageRows(IDBMechanism* db, int kjywrid, const std::string& nsrid, const std::string& sdyf,
                    IKWO_FJM_TaxItems* rows, std::string& error);

// The loader a bonus row is given: it reads the rows of the bonus row's own agent and income month, as
// they stand when the row asks, from the current database.
FJMWageRowsLoader FJMStoredWages(IKWO_FJM_TaxItem* bonus);

}  // namespace kwo
