#pragma once
// The whole-column edit: one operation on one column of many rows, each row re-checked. The operation
// works on copies of the rows; the copies that pass are saved as updates, and only when that save
// committed do the rows take the new values. A log of every row goes to a report file (error code 2).

#include "declaring/rows/CellText.h"
#include "withholding/managers/ManagerParts.h"

namespace kwo {

// 0 when the edited rows were saved; else non-zero with the reason in the manager's error info.
int EditColumn(IItemManagerParts& manager, IKWO_YKYJ_TaxItems* rows, const std::string& op,
               const std::string& operand, const std::string& caption, IProgressView* view);

}  // namespace kwo
