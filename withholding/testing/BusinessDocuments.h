#pragma once
// The withholding declaration's business documents written alone, and timed.

#include "declaring/testing/BusinessDocuments.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"

namespace kwo_bench {

using TBusinessDocumentsOnly = TDocumentsOnly<kwo::TYKYJReportFileGenerator>;

}  // namespace kwo_bench
