#pragma once
// The documents that go with the withholding declaration when the month has such data: the relief
// items ("TaxMLBd_A061001054.xml"), the commercial health insurance deductions
// ("TaxMLBd_BDA0610855.xml") and the tax-deferred pension insurance deductions
// ("TaxMLBd_A061001051.xml"), one row per detail record of the month's schedules as their managers load
// them. Amounts are written without trailing zeros, dates as "yyyy-mm-dd".
//
// Each writer answers whether it wrote a document to list; a document without rows is not kept (an
// earlier file of its name is removed). A manager's failed Init throws DocumentFailure with the
// manager's code and message.

#include <string>

#include "declaring/DocumentContext.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"

namespace kwo {

inline constexpr const char* kReliefDocument = "TaxMLBd_A061001054.xml";
inline constexpr const char* kHealthDocument = "TaxMLBd_BDA0610855.xml";
inline constexpr const char* kPensionDocument = "TaxMLBd_A061001051.xml";

// The relief-amount summaries' detail items; no item, no document.
bool WriteReliefDocument(const std::string& folder, const std::string& dataNamespace,
                         TDocumentContext& context, IKWO_YKYJ_JMXXManager* manager);
// Every summary's policy rows; a month without summaries has no document, one with summaries but no
// rows a document with an empty list.
bool WriteHealthDocument(const std::string& folder, const std::string& dataNamespace,
                         TDocumentContext& context, IKWO_YKYJ_SYJKBXManager* manager);
// Every summary's account rows; no row, no document.
bool WritePensionDocument(const std::string& folder, const std::string& dataNamespace,
                          TDocumentContext& context, IKWO_YKYJ_SYYLBXManager* manager);

}  // namespace kwo
