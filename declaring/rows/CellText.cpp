#include "declaring/rows/CellText.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Amount.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

namespace {

std::optional<int64_t> ParseInteger(const std::string& text) {
    const std::string t(Trim(text));
    if (t.empty() || t.find_first_not_of("0123456789", t[0] == '-' ? 1 : 0) != std::string::npos || t == "-")
        return std::nullopt;
    try {
        return std::stoll(t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IsMonth(const std::string& text) {
    if (text.size() != 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const int month = std::stoi(text.substr(4));
    return month >= 1 && month <= 12;
}

// The characters (code points) of a UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

bool IsYesText(const std::string& text) {
    const std::string t = AsciiUpper(Trim(text));
    for (const char* yes : {"1", "TRUE", "T", "Y", "是", "对", "正确", "有"})
        if (t == yes)
            return true;
    return false;
}

std::string DisplayText(const std::string& stored, IColumnInfo* column) {
    const std::string path = AsciiUpper(column->GetPropName());
    if (path == "ZZHM")  // the summary declaration's payee shows no number
        return stored == GetZZLXCodeDict()->GetSummaryZZHM() ? std::string() : stored;
    if (path == "ZZLX")
        return GetZZLXCodeDict()->GetNameByCode(stored);
    if (path == "SDYF" || path == "KJYF")
        return stored.size() == 6 ? stored.substr(0, 4) + "年" + stored.substr(4, 2) + "月" : stored;
    if (path == "SDXM")
        return GetSDXMCodeDict()->GetNameByCode(stored);
    if (path == "GJ")
        return GetGJDQCodeDict()->GetNameByCode(stored);
    if (column->GetColumnType() == kColumnBoolean)
        return IsYesText(stored) ? "是" : "否";
    return stored;
}

std::optional<std::string> StoredText(IColumnInfo* column, const std::string& text, bool anySeparators) {
    const std::string path = AsciiUpper(column->GetPropName());
    if (path == "ZZLX") {
        const std::string code = GetZZLXCodeDict()->GetCodeByName(text);
        if (code.empty() || code == "99")
            throw std::runtime_error(UnsupportedIdKindText(text));
        return code;
    }
    if (path == "SDYF") {
        // "2024年06月" is 4 + 3 + 2 + 3 bytes in UTF-8; the typed six digits stand as they are.
        std::string month = text;
        if (text.size() == 12 && text.substr(4, 3) == "年" && text.substr(9, 3) == "月")
            month = text.substr(0, 4) + text.substr(7, 2);
        else if (std::vector<std::string> chars = Characters(text); anySeparators && chars.size() == 8)
            month = chars[0] + chars[1] + chars[2] + chars[3] + chars[5] + chars[6];
        if (!IsMonth(month))
            throw std::runtime_error("[" + text + "]不是正确的月份数据格式。");
        return month;
    }
    if (path == "SDXM") {
        const std::string code = GetSDXMCodeDict()->GetCodeByName(text);
        if (code.empty())
            throw std::runtime_error(UnsupportedItemText(text));
        return code;
    }
    if (path == "GJ")
        return GetGJDQCodeDict()->GetCodeByName(text);
    switch (column->GetColumnType()) {
        case kColumnBoolean:
            return std::string(IsYesText(text) ? "1" : "0");
        case kColumnPercent: {
            std::string out = text;
            std::erase(out, '%');
            return out;
        }
        case kColumnDateTime:
            if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos)
                return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::string ComputeColumnValue(const std::string& op, int type, const std::string& oldText,
                               const std::string& operand) {
    const bool divide = op == "÷";
    if (type == kColumnInteger) {
        const int64_t a = ParseInteger(oldText).value_or(0);
        const int64_t b = ParseInteger(operand).value_or(divide ? 1 : 0);
        if (op == "＋")
            return std::to_string(a + b);
        if (op == "－")
            return std::to_string(a - b);
        if (op == "×")
            return std::to_string(a * b);
        if (b == 0)
            throw std::runtime_error(kDivisionByZeroText);
        return std::to_string(a / b);
    }
    const Amount a = Amount::Parse(std::string(Trim(oldText))).value_or(Amount());
    const Amount b =
        Amount::Parse(std::string(Trim(operand))).value_or(divide ? Amount::FromYuan(1) : Amount());
    Amount r;
    if (op == "＋")
        r = a + b;
    else if (op == "－")
        r = a - b;
    else if (op == "×")
        r = a * b;
    else if (b == Amount())
        throw std::runtime_error(kDivisionByZeroText);
    else
        r = a / b;
    return GetBaseFuncs()->FormatMoney(4, r);
}

}  // namespace kwo
