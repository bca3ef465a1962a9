#pragma once
// The documents of bureau service J078 (earlier months' cumulative withholding data): the request
// document, and the reading of the answer document down to the record elements of its business file
// "ywbw.xml", which travels Base64-encoded as a zip inside the answer. The answer is read in memory, its
// business file as it is inflated.

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Amount.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"

namespace kwo {

// The business file is refused beyond this size (packed or inflated). A million payees' wages and
// labour remuneration are some 900 MB of it; it is read as it is inflated, none of it kept.
inline constexpr size_t kMaxBusinessFileBytes = size_t{1} << 30;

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
// the child elements it is read for (the first of each name); other children are passed by. The texts
// are the reader's, and last only while the record is handed on.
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
};

// Reads the answer document (the decoded "data" of the bureau's answer): the result flag, the
// business archive, its "ywbw.xml" and the record list, whose records are handed to `take` one by one
// in document order as the file is read. An answer that fails after some were handed on is not ok: what
// was taken from it must be let go.
J078Answer ReadJ078Answer(std::string_view answerXml, const std::function<void(const J078Record&)>& take,
                          size_t maxBusinessFileBytes = kMaxBusinessFileBytes);

// A plain decimal number with a point and at most four decimals ("3000", "-12.50"); nothing for any
// other text (an empty one, a thousands separator, a currency sign).
std::optional<Amount> ParsePlainAmount(std::string_view text);

}  // namespace kwo
