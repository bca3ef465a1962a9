#pragma once
// How the values of the bureau's deduction records are read, and the statements that store them.
//
// Reading rules (both the unit and the person download):
// - A text is the JSON string itself, the digits of a number, or "null" for JSON null. A key that is
//   missing raises MissingValue, which rejects the record; the validity keys kcyxqq/kcyxqz alone are read
//   with a default (an empty text).
// - Yes/no values count as yes when they read "Y" (trimmed or as delivered, as the caller asks).
// - Whole numbers default to 0 for a text that is no number; amounts are decimals, 0 when empty or null.
// - Dates are milliseconds since 1970-01-01 00:00 UTC, turned into China's civil time: UTC+8, or UTC+9
//   inside one of China's former summer-time periods, whatever the machine's zone. JSON null or a text
//   that is no number counts as 0 (1970-01-01 08:00).
//
// A record's statements are bound, never pasted: each carries its SQL with named parameters and the
// values in the order the parameters first appear.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"

namespace kwo {

// A value the record needs and does not carry; its text names the key.
class MissingValue : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// China's civil time of an instant (milliseconds since 1970-01-01 00:00 UTC). A period of summer time
// runs from 01:00 standard time of its first day to 23:00 standard time of its last day.
DateTime ChinaTimeOfMillis(int64_t ms);

namespace zxfjkc_json {

using nlohmann::json;

// The object that a text holds; MissingValue when it is no JSON object.
json ParseObject(const std::string& text, const char* what);
// The object that the text under `key` holds: ParseObject(Text(object, key), key) without the copy.
json ParseObjectAt(const json& object, const char* key);
std::string Text(const json& object, const char* key);     // MissingValue when absent
std::string Trimmed(const json& object, const char* key);  // Text, trimmed
std::string TextOr(const json& object, const char* key);   // "" when absent
// `then` of Text(object, key), a JSON text handed to it where it stands rather than copied first.
std::string TextThen(const json& object, const char* key,
                     const std::function<std::string(const std::string&)>& then);
// Trimmed, and empty when it reads "null".
std::string NotNull(const json& object, const char* key);
bool Yes(const std::string& text);  // exactly "Y"
int WholeNumber(const std::string& text);
Amount Decimal(const json& object, const char* key);
DateTime Date(const json& object, const char* key);
// "yyyy-MM-dd" of Date, or empty when the value is empty or "null" (the optional dates of a child).
std::string OptionalDateText(const json& object, const char* key);
// A JSON truth value: true, a non-zero number or a non-empty string; a missing key counts as false.
bool Truth(const json& object, const char* key);
// The key holds no text: missing, null, empty or "null" (a validity period, a record's body).
bool NoText(const json& object, const char* key);
// The list under a key: an array, the array a text holds, or an empty list (missing, null, "null", "").
json List(const json& object, const char* key);

}  // namespace zxfjkc_json

// The four address columns of a region code: province (first 2 + "0000"), city (first 4 + "00"), county
// (first 6) and street (the whole code when longer than 6, else empty).
struct RegionColumns {
    std::string sheng, shi, qx, jd;
};
RegionColumns SplitRegion(const std::string& code);

// "0" for a record that the payee collected himself (collector kind "01"), else "1".
std::string SourceFlagOf(const std::string& cjrlxDm);

// The housing loan's share: FPBL and whether each spouse deducts a share (SFHQST).
struct LoanShare {
    Amount fpbl;
    bool sfhqst = false;
};
LoanShare LoanShareOf(const std::string& sfgzkc, const std::string& fpbl);

// The monthly amount of elderly support: the year's standard of an only child for one, else the
// delivered share.
Amount ElderlyMonthlyAmount(const std::string& nsrsf, const std::string& onlyChildCode, Amount ftje,
                            Amount onlyChildStandard);

using ZXFJKCValue = std::variant<int64_t, std::string, Amount>;

// A statement's SQL text, shared by every statement made with the same text: a download stores the same
// few texts for each of its many records, so each statement holds a reference, not a copy. Immutable;
// `+=` gives this statement a text of its own.
class ZXFJKCSql {
  public:
    ZXFJKCSql() = default;
    ZXFJKCSql(std::string text);  // NOLINT(google-explicit-constructor): a text is a statement's SQL
    ZXFJKCSql(const char* text);  // NOLINT(google-explicit-constructor)
    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT(google-explicit-constructor)
    bool empty() const { return str().empty(); }
    ZXFJKCSql& operator+=(const std::string& more);

  private:
    static const std::string& Empty();
    std::shared_ptr<const std::string> text_;
};
inline std::string operator+(std::string lhs, const ZXFJKCSql& rhs) {
    return lhs += rhs.str();
}
inline std::string operator+(const ZXFJKCSql& lhs, const std::string& rhs) {
    return lhs.str() + rhs;
}

struct ZXFJKCStatement {
    ZXFJKCSql sql;
    std::vector<ZXFJKCValue> values;
};
// The statements of one record, run in order.
using ZXFJKCEntry = std::vector<ZXFJKCStatement>;

// The text of `before` + `table` + `after`, made once per thread for each set of addresses. All three
// are string literals, so the same addresses are the same texts (equal texts elsewhere only make a
// second entry).
ZXFJKCSql ZXFJKCSharedText(const char* before, const char* table = "", const char* after = "");

// A column of a REPLACE and its value. The value is taken over by the statement, not copied: the
// elements of a braced list are const, hence `mutable`.
struct ZXFJKCColumn {
    const char* name;
    mutable ZXFJKCValue value;
};

// REPLACE INTO the table with the columns in order, one parameter each.
ZXFJKCStatement ReplaceInto(const char* table, std::initializer_list<ZXFJKCColumn> columns);
// The same with the columns of `own` followed by those of `shared`: columns that several tables write
// alike, listed once.
ZXFJKCStatement ReplaceInto(const char* table, std::initializer_list<ZXFJKCColumn> own,
                            std::initializer_list<ZXFJKCColumn> shared);

}  // namespace kwo
