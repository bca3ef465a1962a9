#pragma once
// The reduction schedules that go with the non-resident report when the month has such rows: the
// reduction items ("TaxMLBd_A061001054.xml": the reduced-tax items, then the tax-exempt ones) and the
// tax-treaty rows ("TaxMLBd_A061001055.xml"), as the reduction-form manager derives them for the
// month. Each writer answers whether it wrote a document to list; a document without rows is not
// kept. A failed Init of the manager throws DocumentFailure with its code and message.

#include <string>

#include "declaring/DocumentContext.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"

namespace kwo {

inline constexpr const char* kFJMReliefDocument = "TaxMLBd_A061001054.xml";
inline constexpr const char* kFJMTreatyDocument = "TaxMLBd_A061001055.xml";

// Init of the manager for the context's month, then the reduction items.
bool WriteFJMReliefDocument(const std::string& folder, const std::string& dataNamespace,
                            TDocumentContext& context, IKWO_FJM_JMXXManager* manager);
// The treaty rows the manager holds since that Init.
bool WriteFJMTreatyDocument(const std::string& folder, const std::string& dataNamespace,
                            TDocumentContext& context, IKWO_FJM_JMXXManager* manager);

}  // namespace kwo
