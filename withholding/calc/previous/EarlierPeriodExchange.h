#pragma once
// The documents of bureau service J078 (earlier months' cumulative withholding data): the request
// document, and the reading of the answer document down to the record elements of its business file
// "ywbw.xml", which travels Base64-encoded as a zip inside the answer. Everything is read in memory.

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Amount.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"

namespace kwo {

// The business file is refused beyond this size (packed or inflated).
inline constexpr size_t kMaxBusinessFileBytes = size_t{256} << 20;

// The taxML namespace of the bureau's formats: the declaration files' setting "TaxmlDataNamespace" of
// [DeclareFiles] in the system settings (docs/DeclareFiles.md), with the same placeholder default.
inline constexpr const char* kTaxmlNamespaceSection = "DeclareFiles";
inline constexpr const char* kTaxmlNamespaceKey = "TaxmlDataNamespace";
inline constexpr const char* kDefaultTaxmlNamespace = "http://taxml.invalid/dataspec/";

// The request document: UTF-8 XML of the agent's registration serial number, the income month
// "yyyyMM" (sent as "yyyy-MM") and the department number.
std::string MakeJ078Request(const std::string& djxh, const std::string& sdyf, const std::string& bmbh,
                            const std::string& taxmlNamespace);

// The amount elements of a record and the record fields they fill.
struct J078AmountField {
    const char* element;
    void (IYKYJPreviousTaxItem::*set)(Amount);
};
inline constexpr size_t kJ078AmountCount = 14;
extern const J078AmountField kJ078Amounts[kJ078AmountCount];

// The child elements of a record the client reads, by their place: the payee's document number and
// type, the income item, then the amounts in the order of kJ078Amounts.
enum J078Field : size_t { kJ078Sfzjhm, kJ078Sfzjlxdm, kJ078SdxmDm, kJ078FirstAmount };
inline constexpr size_t kJ078FieldCount = kJ078FirstAmount + kJ078AmountCount;
// The element name of a field.
const char* J078FieldName(size_t field);

// One record element of the business file: its position (from 1, in document order) and the texts of
// the child elements it is read for (the first of each name); other children are passed by.
struct J078Record {
    int position = 0;
    std::array<std::string_view, kJ078FieldCount> texts;  // where they lie in the answer's file
    std::bitset<kJ078FieldCount> present;
    bool Has(size_t field) const { return present.test(field); }
    std::string_view Text(size_t field) const { return texts[field]; }
};

struct J078Answer {
    bool ok = false;
    std::string message;  // for the user, when not ok
    std::string trace;    // the trace line, when not ok
    std::vector<J078Record> records;
    // The business file as read, which holds the records' texts: ten thousand records are some
    // hundred and seventy thousand texts, not copied out of it.
    std::shared_ptr<const std::string> file;
};

// Reads the answer document (the decoded "data" of the bureau's answer): the result flag, the
// business archive, its "ywbw.xml" and the record list.
J078Answer ReadJ078Answer(std::string_view answerXml, size_t maxBusinessFileBytes = kMaxBusinessFileBytes);

// A plain decimal number with a point and at most four decimals ("3000", "-12.50"); nothing for any
// other text (an empty one, a thousands separator, a currency sign).
std::optional<Amount> ParsePlainAmount(std::string_view text);

}  // namespace kwo
