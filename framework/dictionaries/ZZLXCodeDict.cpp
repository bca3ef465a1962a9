#include "framework/dictionaries/ZZLXCodeDict.h"

#include "framework/module/Trace.h"

namespace kwo {

TZZLXCodeDict::TZZLXCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources), BaseDictSpec{"证照类型",
                                               "ZZLX.txt",
                                               {"201", "203", "208", "210", "213", "220", "227", "233", "237",
                                                "238", "239", "240", "241", "30", "40", "50", "99"},
                                               {},
                                               true}) {}

void TZZLXCodeDict::LoadExtra(const DictTable& table) {
    const int code = table.Column("code"), newCode = table.Column("newcode"),
              oldCode = table.Column("oldcode"), type = table.Column("zrrdjzclx"),
              foreign = table.Column("foreign");
    std::vector<Extra> extras;
    std::unordered_map<std::string, int> byOld, byNew;
    std::string foreignList, otherList;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const int index = static_cast<int>(row);
        Extra extra{table.Cell(row, newCode), table.Cell(row, oldCode), table.Cell(row, type)};
        if (!extra.oldCode.empty())
            byOld.emplace(extra.oldCode, index);
        if (!extra.newCode.empty())
            byNew.emplace(extra.newCode, index);
        const std::string& flag = table.Cell(row, foreign);
        if (flag != "Y" && flag != "N" && !flag.empty())
            Refuse(table, row, "foreign列只能为Y或N");
        // The pseudo payees' kind belongs to neither list.
        if (table.Cell(row, code) != "50") {
            std::string& list = flag == "Y" ? foreignList : otherList;
            list += (list.empty() ? "" : ",") + table.Cell(row, code);
        }
        extras.push_back(std::move(extra));
    }
    extras_ = std::move(extras);
    byOldCode_ = std::move(byOld);
    byNewCode_ = std::move(byNew);
    foreignList_ = std::move(foreignList);
    otherList_ = std::move(otherList);
}

std::string TZZLXCodeDict::ToNewCode(const std::string& code) {
    int index = FindIndex(byOldCode_, code);
    if (index < 0)
        index = IndexOfCode(code);
    return index < 0 ? std::string() : extras_[static_cast<size_t>(index)].newCode;
}

std::string TZZLXCodeDict::ToOldCode(const std::string& newCode) {
    int index = FindIndex(byNewCode_, newCode);
    return index < 0 ? std::string() : Entries()[static_cast<size_t>(index)].code;
}

std::string TZZLXCodeDict::GetZRRDJZCLXByCode(const std::string& code) {
    int index = IndexOfCode(code);
    std::string type = index < 0 ? std::string() : extras_[static_cast<size_t>(index)].registrationType;
    if (type.empty())
        TraceError("[TZZLXCodeDict.GetZRRDJZCLXByCode]获取不到登记注册类型ACode：" + code);
    return type;
}

std::string TZZLXCodeDict::GetForeignKindNames() {
    std::vector<std::string> names;
    for (const char* code : {"210", "213", "237", "238", "208", "233", "239", "240", "241"})
        names.push_back(GetNameByCode(code));
    return JoinLines(names);
}

std::string TZZLXCodeDict::GetDomesticKindNames() {
    return JoinLines({GetNameByCode("201"), GetNameByCode("227")});
}

std::string TZZLXCodeDict::GetOtherKinds(const std::string& code) {
    if (code == "210")
        return "237";
    if (code == "237")
        return "210";
    if (code == "213")
        return "238";
    if (code == "238")
        return "213";
    if (code == "208")
        return "233,239,240,241";
    if (code == "233" || code == "239" || code == "240" || code == "241")
        return "208";
    return {};
}

}  // namespace kwo
