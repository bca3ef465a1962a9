#pragma once
// The texts grids and spreadsheets show for the stored values of the non-resident and the classified
// rows, and the stored values of typed or imported texts: the withholding rows' texts, and beyond them
// month counts ("5个月"), rates with "%", the donation method by name, the acquisition-cost
// certificate as 是/否 and "不减除" as a deduction of 0.

#include <optional>
#include <string>

#include "framework/records/ColumnInfo.h"

namespace kwo {

std::string CodedDisplayText(const std::string& stored, IColumnInfo* column);
// nullopt when the column stores what it is given; throws std::runtime_error with the reason for a text
// the column refuses (an unknown donation method among them).
std::optional<std::string> CodedStoredText(IColumnInfo* column, const std::string& text);

}  // namespace kwo
