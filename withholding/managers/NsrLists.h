#pragma once
// The payee lists of one kind and month: payees without a row (option 0), with rows summing to no
// income (1) or to some income (2), and payees with rows who are not normal in the month (5). The given
// month is used for the rows and for the payees' states alike.

#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

int LoadPayeeList(TItemManagerOps& manager, INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows,
                  IProgressView* view, int option, const std::string& month);

}  // namespace kwo
