#pragma once
// Which payees of an agent had income, and which had tax to pay, in an income month: what the payee
// list's no-income and no-tax filters ask. Read from the withholding module's income rows and results
// in the same database; a table the database does not hold (no withholding data yet) has no rows.

#include <set>
#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo {

struct NsrMonthActivity {
    std::set<std::string> withIncome;  // NSRIDs with an income row of the month
    std::set<std::string> withTax;     // NSRIDs with a result whose tax to pay is not 0

    // False with the database's reason when a table that exists could not be read.
    static bool Read(IDBMechanism* db, int kjywrid, const std::string& month, NsrMonthActivity& activity,
                     std::string& error);
};

}  // namespace kwo
