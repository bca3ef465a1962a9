#pragma once
// The payee lists of one kind and month: payees without a row (option 0), with rows summing to no
// income (1) or to some income (2), and payees with rows who are not normal in the month (5). The given
// month is used for the rows and for the payees' states alike.

#include "withholding/managers/ManagerParts.h"

namespace kwo {

int LoadPayeeList(IItemManagerParts& manager, INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows,
                  IProgressView* view, int option, const std::string& month);

// The payees of a search (the option text of QueryNsrInfos) into `list`, emptied first, without those
// that are not normal in the declaration month; for a listed agent a search for the special document
// kind answers that kind's payees without the month test.
int QueryPayees(IItemManagerParts& manager, const std::string& options, INsrItems* list);

}  // namespace kwo
