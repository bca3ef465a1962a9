#pragma once
// Zero rows for payees without income in the declaration month: one new row per payee, checked, the
// rows that pass saved at once and added to the caller's list. Payees whose row fails its checks, or
// who may not have a row of the kind, are named in a report file (error code 2).

#include <functional>

#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

// The income item of a payee's row; empty with the report line in `refusal` when the payee gets none.
using ZeroRowItem = std::function<std::string(INsrItem* payee, std::string& refusal)>;

int GenerateZeroRows(TItemManagerOps& manager, INsrItems* payees, IKWO_YKYJ_TaxItems* rows,
                     IProgressView* view, const std::string& options, const ZeroRowItem& itemOf);

}  // namespace kwo
