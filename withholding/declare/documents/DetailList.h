#pragma once
// The detail list of the withholding declaration document (zhsdykyjbgbLjMxLb): one row per row of the
// month's calculation tables, joined with its income row (by WYID) or with the payee's income rows of
// the item taken together, then the rows of the income items declared as summaries, and the month's
// totals that the rows add up to (zhsdykyjbgbLjMxHj).

#include <span>

#include "declaring/DocumentContext.h"
#include "declaring/TaxmlWriter.h"
#include "framework/core/Amount.h"
#include "withholding/declare/documents/IncomeTables.h"

namespace kwo {

inline constexpr const char* kDetailOperation = "TReportFileGenerator.DoGenerateYKYJSDXMDetail";

// Writes the list and adds every row to `totals` (42 of them); the number of rows written.
// Throws DocumentFailure for a failed statement, a missing payee or a rate of 0.
int WriteDetailList(TXmlDocumentFile& file, TDocumentContext& context, const TIncomeTables& tables,
                    const std::string& summaryCodes, std::span<Amount> totals);

// The totals element, each total with exactly two decimals.
void WriteTotals(TXmlDocumentFile& file, std::span<const Amount> totals);

}  // namespace kwo
