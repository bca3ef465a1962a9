#pragma once
// Stored values and the texts grids and spreadsheets show for them: months as "yyyy年MM月", codes of
// document kinds, income items and countries as names, yes/no flags as "是"/"否", percentages without
// "%", eight-digit dates as "yyyy-MM-dd"; and the new value a whole-column edit gives a cell.

#include <optional>
#include <string>

#include "framework/records/ColumnInfo.h"

namespace kwo {

// Column types of the layouts.
inline constexpr int kColumnInteger = 1;
inline constexpr int kColumnDecimal = 2;
inline constexpr int kColumnAmount = 3;
inline constexpr int kColumnDateTime = 6;
inline constexpr int kColumnPercent = 10;
inline constexpr int kColumnBoolean = 11;

// The text shown for a stored text of the column.
std::string DisplayText(const std::string& stored, IColumnInfo* column);
// The stored text of a shown text; nullopt when the column stores what it is given. Throws
// std::runtime_error with the reason for a text the column refuses. A month is six digits or the year,
// "年", the month and "月"; with `anySeparators` any two characters may stand for "年" and "月".
std::optional<std::string> StoredText(IColumnInfo* column, const std::string& text,
                                      bool anySeparators = false);
// "是", "有", "对", "正确", "1", "Y", "T", "TRUE" in any letter case.
bool IsYesText(const std::string& text);

// The new text of a whole-column edit's "＋", "－", "×" or "÷" on an integer column (type 1) or a
// decimal one: an empty or unreadable text counts 0, an empty operand of "÷" 1. Throws
// std::runtime_error("除数不能为零。").
std::string ComputeColumnValue(const std::string& op, int type, const std::string& oldText,
                               const std::string& operand);

}  // namespace kwo
