#pragma once
// The rows of the reduction schedule document ("jmssxMx" of "TaxMLBd_A061001054.xml") that every
// declaring module with a relief schedule writes: one row per item of each summary, numbered over the
// whole document, the payee's identity, the relief type ("1" reduced tax, "2" tax-exempt income), the
// income item, the reduction item and nature with their names, and the amount without trailing zeros.

#include "declaring/AttachedDocument.h"
#include "declaring/DocumentContext.h"
#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

inline constexpr const char* kReliefSchedule = "jmssxbgbYwbw";
inline constexpr const char* kReliefScheduleSchema = "TaxMLBd_A061001054_v1.1.xsd";
inline constexpr const char* kReliefScheduleList = "jmsxxlb";

// Appends the rows of the summaries' items; a payee missing from the item and its summary is looked up
// by id, and a missing one fails the document (DocumentFailure).
void AddReliefRows(TAttachedDocument& doc, TDocumentContext& context, IKWO_YKYJ_JMSummarys* summaries,
                   const char* ssyhlx);

}  // namespace kwo
