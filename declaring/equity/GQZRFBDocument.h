#pragma once
// The equity-transfer schedule "TaxMLBd_A061001056.xml" of a declaration: one row per contract pair
// (a transferor row and each transferee row of the same contract number) of every record of the month.

#include <string>

#include "declaring/DocumentContext.h"
#include "declaring/equity/GQZRFBIntf.h"

namespace kwo {

inline constexpr const char* kGQZRDocument = "TaxMLBd_A061001056.xml";

// Loads the manager's month and writes the schedule at `path`; true when it holds rows (a month
// without them leaves no file). Throws DocumentFailure: the manager's load failure, or a transferor row
// without a transferee row of its contract.
bool WriteGQZRDocument(const std::string& path, IGQZRFB_Manager* manager, TDocumentContext& context);
// The same in `folder` for a module's manager (null: fails with `missing`); the schedule's path when it
// holds rows, else empty.
std::string WriteMonthGQZRDocument(const std::string& folder, IGQZRFB_Manager* manager, const char* missing,
                                   TDocumentContext& context);

}  // namespace kwo
