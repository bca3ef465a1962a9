#pragma once
// An income table may hold several rows of one payee and income item in a month (several periods,
// several payments) where the calculation keeps one row of them. The document statements therefore
// take a calculation row's income rows together: its amounts summed over them (grouped by the
// calculation table's key), and its texts from the first of them in the income table's key order,
// which this gives.

#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo {

// The scalar subquery "(SELECT F.<column> FROM <table> F WHERE ... ORDER BY <key> LIMIT 1)" of the
// first income row of the calculation row aliased "A" (same agent, month, payee and item), ordered by
// the table's primary key. Throws DocumentFailure when the table's columns cannot be read.
std::string FirstIncomeText(IDBMechanism* db, const std::string& table, const std::string& column,
                            const std::string& operation);

}  // namespace kwo
