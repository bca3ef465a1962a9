#include "payees/manager/PayeeNames.h"

#include <exception>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/manager/PayeeCodes.h"

namespace kwo {

namespace {

// The code of a text that is a name, a short name, an alias or a code of the dictionary.
std::string CodeIn(IBaseCodeDict& dict, std::string_view nameOrCode) {
    const std::string text(Trim(nameOrCode));
    if (text.empty())
        return {};
    if (dict.IndexOfCode(text) >= 0)
        return text;
    if (std::string code = dict.GetCodeByAnyName(text); !code.empty())
        return code;
    // The dictionaries write their Latin letters in capitals (country letter codes "US", "USA"; the
    // work permit kinds "A", "B", "C"), and a sheet may not: letter case does not tell two entries apart.
    const std::string upper = AsciiUpper(text);
    if (upper == text)
        return {};
    if (dict.IndexOfCode(upper) >= 0)
        return upper;
    return dict.GetCodeByAnyName(upper);
}

}  // namespace

void PayeeNames::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    try {
        kinds_ = GetZZLXCodeDict();
        countries_ = GetGJDQCodeDict();
    } catch (const std::exception& e) {
        kinds_ = nullptr;
        countries_ = nullptr;
        error_ = std::string("读取证照类型和国籍(地区)字典失败：") + e.what();
    }
}

bool PayeeNames::Available() {
    Load();
    return kinds_ && countries_;
}

const std::string& PayeeNames::Error() {
    Load();
    return error_;
}

std::string PayeeNames::KindName(std::string_view zzlx) {
    if (!Available())
        return payee_codes::KindName(zzlx);
    return kinds_->GetNameByCode(std::string(zzlx));
}

std::string PayeeNames::CountryName(std::string_view gj) {
    return Available() ? countries_->GetShortNameByCode(std::string(gj)) : std::string();
}

std::string PayeeNames::KindCode(std::string_view nameOrCode) {
    return Available() ? CodeIn(*kinds_, nameOrCode) : std::string();
}

std::string PayeeNames::CountryCode(std::string_view nameOrCode) {
    return Available() ? CodeIn(*countries_, nameOrCode) : std::string();
}

}  // namespace kwo
