#pragma once
// The fill state of the attached forms a declaration carries: a record is not filled, filled or
// filled incompletely; a list of records is one of these when all its records are, filled
// incompletely when they differ, and needs no filling when it is empty. Every attached form and its
// screens count states by this one rule.

#include <span>
#include <string>

namespace kwo {

enum TFillState : int {
    fsNotFilled = 1,   // "未填写"
    fsFilled = 2,      // "已填写"
    fsIncomplete = 3,  // "填写不完整"
    fsNothingToFill = 4,
};

// The text of a list filled incompletely.
inline constexpr const char* kIncompleteFillText = "填写不完整";

// 1 "未填写", 2 "已填写", 3 "填写不完整"; any other value the empty text.
std::string FillStateText(int state);

// The state of a list whose records are in `states`: 4 when there are none; 1 or 2 when every record
// is in that state; otherwise 3.
int ListFillState(std::span<const int> states);

}  // namespace kwo
