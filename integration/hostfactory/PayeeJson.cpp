#include "integration/hostfactory/PayeeJson.h"

#include <charconv>

namespace kwo::payroll {

const std::vector<TPayeeField>& PayeeTextFields() {
    using U = TUpdateRule;
    using A = TAddRule;
    static const std::vector<TPayeeField> fields = {
        {"employeeNo", "GH", true, U::Text, A::Set},
        {"dateOfBirth", "CSNY", true, U::Text, A::Date},
        {"nation", "GJ", true, U::Text, A::Set},
        {"mobile", "LXDH", true, U::Text, A::Set},
        {"address", "LXDZ", true, U::Text, A::Set},
        {"entranceTime", "RZSGRQ", true, U::Text, A::DateTime},
        {"departureTime", "LZRQ", true, U::Text, A::NotTaken},
        {"educationCode", "XL", true, U::Text, A::Set},
        {"disabilityNo", "CJZH", true, U::Text, A::Set},
        {"martyrNo", "LSZH", true, U::Text, A::Set},
        {"householdAddress", "HJSZD_XXDZ", true, U::Text, A::Set},
        {"connectAddress", "NEWLXDZ_XXDZ", true, U::Text, A::Set},
        {"email", "DZYX", true, U::Text, A::Set},
        {"bankName", "KHYH", true, U::Text, A::Set},
        {"salaryAccount", "YHZH", true, U::Text, A::Set},
        {"remark", "NSRBZ", false, U::Text, A::Set},
        {"personalInvestment", "GRGBZE", true, U::TextStars, A::Amount},
        {"personalInvestmentRate", "GRTZBL", true, U::TextStars, A::Amount},
        {"deductDjxh", "DJXH", true, U::OnlyWhileEmpty, A::Set},
        {"deductRecordNum", "ZZRDZDAH", true, U::OnlyWhileEmpty, A::Set},
        {"professionCode", "ZW", true, U::Text, A::Set},
    };
    return fields;
}

const std::vector<TPayeeFlag>& PayeeFlags() {
    static const std::vector<TPayeeFlag> flags = {
        {"disabilityFlag", "SFCJ", true, true}, {"martyrFlag", "SFLS", true, true},
        {"aloneFlag", "SFGL", true, true},      {"shareholder", "SFGD", false, true},
        {"overseas", "SFJWRY", false, true},
    };
    return flags;
}

const std::vector<TPayeeRegion>& PayeeRegions() {
    static const std::vector<TPayeeRegion> regions = {
        {"addressCode", {"LXDZ_SHENG", "LXDZ_SHI", "LXDZ_QX", "LXDZ_JD"}},
        {"householdAddressCode", {"HJSZD_SHENG", "HJSZD_SHI", "HJSZD_QX", "HJSZD_JD"}},
        {"connectAddressCode", {"NEWLXDZ_SHENG", "NEWLXDZ_SHI", "NEWLXDZ_QX", "NEWLXDZ_JD"}},
    };
    return regions;
}

std::array<std::string, 4> SplitRegion(const std::string& code) {
    if (code.size() < 6)
        return {};
    return {code.substr(0, 2) + "0000", code.substr(0, 4) + "00", code.substr(0, 6),
            code.size() > 6 ? code : std::string()};
}

int IntOr(const std::string& text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() ? value : fallback;
}

int HiredKind(const std::string& text) {
    if (text == "1")
        return 10;
    if (text == "0")
        return 29;
    return IntOr(text, 10);
}

}  // namespace kwo::payroll
