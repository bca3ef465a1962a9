#include "framework/dictionaries/AmountCodeDicts.h"
#include "framework/dictionaries/DictTable.h"

namespace kwo {

TYXLZJZECodeDict::TYXLZJZECodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources),
              BaseDictSpec{"允许列支捐赠额扣除方式", "YXLZJZE.txt", {"0", "1", "2"}, {}, false}) {}

void TYXLZJZECodeDict::LoadExtra(const DictTable& table) {
    std::vector<std::string> ratios;
    const int ratio = table.Column("ratio");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const std::string& text = table.Cell(row, ratio);
        if (!text.empty() && !Amount::Parse(text))
            Refuse(table, row, "扣除比例[" + text + "]不是数字");
        ratios.push_back(text);
    }
    ratios_ = std::move(ratios);
}

int TYXLZJZECodeDict::GetCodeByRatio(const std::string& ratio) {
    std::optional<Amount> wanted = Amount::Parse(ratio);
    if (!wanted)
        return -1;
    for (size_t i = 0; i < ratios_.size(); ++i) {
        if (Amount::Parse(ratios_[i]) == wanted)
            return std::stoi(Entries()[i].code);
    }
    return -1;
}

Amount TYXLZJZECodeDict::GetRatioOfMethod(int code) {
    const auto& entries = Entries();
    for (size_t i = 0; i < entries.size() && i < ratios_.size(); ++i) {
        if (entries[i].code == std::to_string(code))
            return Amount::Parse(ratios_[i]).value_or(Amount());
    }
    return Amount();
}

TZFZJDKJECodeDict::TZFZJDKJECodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources),
              BaseDictSpec{
                  "住房租金工作城市抵扣金额", std::string("ZFZJDKJE_") + kVersion + ".dat", {}, {}, false}) {}

void TZFZJDKJECodeDict::LoadExtra(const DictTable& table) {
    std::vector<Amount> amounts;
    Amount max;
    const int amount = table.Column("amount");
    if (amount < 0)
        throw DictLoadError(kCodeDictFilePrefix + table.FileName() + "]缺少列[amount]。");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        std::optional<Amount> value = Amount::Parse(table.Cell(row, amount));
        if (!value || *value < Amount())
            Refuse(table, row, "金额[" + table.Cell(row, amount) + "]不是非负数字");
        amounts.push_back(*value);
        max = Amount::Max(max, *value);
    }
    amounts_ = std::move(amounts);
    max_ = max;
}

Amount TZFZJDKJECodeDict::GetAmount(const std::string& code) {
    int index = IndexOfCode(code);
    return index < 0 ? Amount() : amounts_[static_cast<size_t>(index)];
}

}  // namespace kwo
