#pragma once
// The cumulative summary list of the withholding declaration document (zhsdykyjbgbLjHzMxLb): one row
// per payee and income item with the year's cumulative figures of the month's calculation tables. It
// adds nothing to the totals.

#include "declaring/DocumentContext.h"
#include "declaring/TaxmlWriter.h"
#include "withholding/declare/documents/IncomeTables.h"

namespace kwo {

inline constexpr const char* kSummaryOperation = "TReportFileGenerator.DoGenerateYKYJSDXMSummary";

// Writes the list; the number of rows. Throws DocumentFailure for a failed statement, a missing payee
// or a rate of 0.
int WriteSummaryList(TXmlDocumentFile& file, TDocumentContext& context, const TIncomeTables& tables);

}  // namespace kwo
