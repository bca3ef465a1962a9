#include "declaring/rows/CodedCellText.h"

#include <stdexcept>

#include "declaring/rows/BusinessMonths.h"
#include "declaring/rows/CellText.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

namespace {

std::string WithoutPercent(std::string text) {
    std::erase(text, '%');
    return std::string(Trim(text));
}

}  // namespace

std::string CodedDisplayText(const std::string& stored, IColumnInfo* column) {
    if (!column)
        return stored;
    const std::string path = AsciiUpper(column->GetPropName());
    if (path == "CGYFS" || path == "GDYFS")
        return MonthCountToText(std::atoi(stored.c_str()));
    if (path == "SL" || path == "XDSL" || path == "JJBL") {
        // "20.00" shows as "20%", "2.50" as "2.5%".
        std::string rate = stored;
        if (rate.find('.') != std::string::npos) {
            rate.erase(rate.find_last_not_of('0') + 1);
            if (!rate.empty() && rate.back() == '.')
                rate.pop_back();
        }
        return rate + "%";
    }
    if (path == "JZLX")
        return GetYXLZJZECodeDict()->GetNameByCode(stored);
    if (path == "SFTGCCYZPZ")
        return stored == "0" ? "否" : stored == "1" ? "是" : stored;
    return DisplayText(stored, column);
}

std::optional<std::string> CodedStoredText(IColumnInfo* column, const std::string& text) {
    const std::string path = AsciiUpper(column->GetPropName());
    if (path == "CGYFS" || path == "GDYFS")
        return std::to_string(MonthCountFromText(text));
    if (path == "SL" || path == "XDSL" || path == "JJBL")
        return WithoutPercent(text);
    if (path == "JZLX") {
        // A method is named by its deduction ratio ("0.3", "1") or by its name; any other text would
        // store a method the user did not choose.
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        const std::string t(Trim(text));
        int code = methods->GetCodeByRatio(t == "1" ? "1.0" : t);
        if (code < 0 && !methods->GetCodeByName(t).empty())
            code = std::atoi(methods->GetCodeByName(t).c_str());
        if (code < 0)
            throw std::runtime_error("[" + text + "]为不支持的捐赠扣除方式。");
        return std::to_string(code);
    }
    if (path == "SFTGCCYZPZ") {
        const std::string t(Trim(text));
        return t == "是" ? "1" : (t == "否" || t.empty()) ? "0" : "";
    }
    if (path == "JCFY" && Trim(text) == "不减除")
        return std::string("0.00");
    return StoredText(column, text);
}

}  // namespace kwo
