#pragma once
// How the members of a payee object of the payroll programs map onto the payee record: the text fields,
// the flags and the region codes, with how each is answered, changed and taken for a new payee.

#include <array>
#include <string>
#include <vector>

namespace kwo::payroll {

inline constexpr const char* kTenStars = "**********";

enum class TUpdateRule {
    Text,            // an absent or empty member changes nothing; another text replaces a different one
    TextStars,       // the same, "**********" stored as 0
    OnlyWhileEmpty,  // set only while the payee has none
    NotTaken,
};
enum class TAddRule { Set, Date, DateTime, Amount, NotTaken };

struct TPayeeField {
    const char* member;
    const char* field;
    bool answered;
    TUpdateRule update;
    TAddRule add;
};
struct TPayeeFlag {
    const char* member;
    const char* field;
    bool answered;
    bool updated;
};
struct TPayeeRegion {
    const char* member;                 // "addressCode"; the numbered members add 1 to 4
    std::array<const char*, 4> levels;  // province, city, county, street
};

const std::vector<TPayeeField>& PayeeTextFields();
const std::vector<TPayeeFlag>& PayeeFlags();
const std::vector<TPayeeRegion>& PayeeRegions();

// Province ("11" + "0000"), city ("1101" + "00"), county (six digits), street (the code when longer
// than six characters, else empty) of a region code of six or more digits.
std::array<std::string, 4> SplitRegion(const std::string& code);
// "1" an employee (10), "0" other (29), another text its number, 10 when it is none.
int HiredKind(const std::string& text);
// The text's integer, `fallback` when it is none.
int IntOr(const std::string& text, int fallback);
// The document kind of the payee record for a kind of the payroll programs (empty when the
// identity-document dictionary knows neither), and back.
std::string LocalKind(const std::string& code);
std::string ExchangeKind(const std::string& local);

}  // namespace kwo::payroll
