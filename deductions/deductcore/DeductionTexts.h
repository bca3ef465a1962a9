#pragma once
// What the special additional deduction records of every kind tell the clerk alike, written once
// (docs/Texts.md).

namespace kwo {

// A record without a detail row.
inline constexpr const char* kNoDetailRowText = "至少填写一条明细信息。";
// A detail row whose validity does not cover the record's deduction year.
inline constexpr const char* kOutsideDeductionYearText = "扣除有效期不包括当前扣除年度，无法采集。";

}  // namespace kwo
