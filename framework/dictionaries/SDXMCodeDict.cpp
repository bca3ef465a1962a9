/*
 * Extends the base dictionary of income items with declaration codes, levy-item codes and a
 * formula flag. The base finds the position of a code, and that position indexes a parallel list
 * built by LoadExtra.
 */
#include "framework/dictionaries/SDXMCodeDict.h"

namespace kwo {

TSDXMCodeDict::TSDXMCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources),
              BaseDictSpec{
                  "所得项目",
                  "SDXM.txt",
                  {"0100", "0101", "0102", "0103", "0104", "0107", "0108", "0109", "0110", "0111", "0400",
                   "0401", "0402", "0403", "0499", "0500", "0501", "0600", "0601", "0701", "0702", "0703",
                   "0704", "0705", "0706", "0707", "0708", "0799", "0803", "0904", "0905", "0906", "0999",
                   "1001", "1002", "1003", "1004", "1005", "1006", "1099", "9901", "9999"},
                  {},
                  false}) {}

void TSDXMCodeDict::LoadExtra(const DictTable& table) {
    const int newCode = table.Column("newcode"), zspmdm = table.Column("zspmdm"),
              formula = table.Column("formula");
    std::vector<Extra> extras;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        // An empty flag is accepted and means no formula; anything but "Y", "N" or empty refuses
        // the file.
        const std::string& flag = table.Cell(row, formula);
        if (!flag.empty() && flag != "Y" && flag != "N")
            Refuse(table, row, "formula列只能为Y或N");
        // Every row adds one entry, even with blank cells, because ExtraOf uses the base's index
        // directly; skipping a row would shift all later codes.
        extras.push_back({table.Cell(row, newCode), table.Cell(row, zspmdm), flag == "Y"});
    }
    extras_ = std::move(extras);
}

const TSDXMCodeDict::Extra* TSDXMCodeDict::ExtraOf(const std::string& code) {
    // A negative index means an unknown code, for which the getters return empty text or false.
    int index = IndexOfCode(code);
    return index < 0 ? nullptr : &extras_[static_cast<size_t>(index)];
}

std::string TSDXMCodeDict::GetSdxmdmnew(const std::string& code) {
    const Extra* extra = ExtraOf(code);
    return extra ? extra->newCode : std::string();
}

std::string TSDXMCodeDict::GetZspmdm(const std::string& code) {
    const Extra* extra = ExtraOf(code);
    return extra ? extra->zspmdm : std::string();
}

bool TSDXMCodeDict::IsNotWageItem(const std::string& code) {
    // "0401" gives true, "0101" and "0904" give false. An unknown code also gives false, so false
    // alone does not prove a wage item.
    return IndexOfCode(code) >= 0 && code.compare(0, 2, "01") != 0 && code != "0904";
}

bool TSDXMCodeDict::UsesFormula(const std::string& code) {
    const Extra* extra = ExtraOf(code);
    return extra && extra->formula;
}

std::string TSDXMCodeDict::GetJYSDMC() {
    // The built-in name stands in when the file has no name for "0201".
    std::string name = GetNameByCode("0201");
    return name.empty() ? "经营所得" : name;
}

}  // namespace kwo
