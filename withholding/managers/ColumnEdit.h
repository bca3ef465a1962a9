#pragma once
// The whole-column edit: one operation on one column of many rows, each row re-checked. The operation
// works on copies of the rows; the copies that pass are saved as updates, and only when that save
// committed do the rows take the new values. A log of every row goes to a report file (error code 2).

#include "withholding/managers/ManagerParts.h"

namespace kwo {

// The new text of "＋", "－", "×" or "÷" on an integer column (type 1) or a decimal one: an empty or
// unreadable text counts 0, an empty operand of "÷" 1. Throws std::runtime_error("除数不能为零。").
std::string ComputeColumnValue(const std::string& op, int type, const std::string& oldText,
                               const std::string& operand);

// 0 when the edited rows were saved; else non-zero with the reason in the manager's error info.
int EditColumn(IItemManagerParts& manager, IKWO_YKYJ_TaxItems* rows, const std::string& op,
               const std::string& operand, const std::string& caption, IProgressView* view);

}  // namespace kwo
