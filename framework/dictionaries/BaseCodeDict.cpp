#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

TBaseCodeDict::TBaseCodeDict(std::shared_ptr<const CodeDictSources> sources, BaseDictSpec spec)
    : sources_(std::move(sources)), spec_(std::move(spec)) {}

void TBaseCodeDict::Refuse(const DictTable& table, size_t row, const std::string& why) const {
    throw DictLoadError("编码字典[" + spec_.title + "]文件[" + table.FileName() + "]第" +
                        std::to_string(table.LineOf(row)) + "行：" + why);
}

TBaseCodeDict::Data TBaseCodeDict::Read(const DictTable& table) const {
    Data data;
    const int code = table.Column("code"), name = table.Column("name"), shortName = table.Column("short"),
              alias = table.Column("alias"), key = table.Column("key");
    std::vector<std::string> codes, names, shorts;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        Entry entry{table.Cell(row, code),
                    table.Cell(row, name),
                    table.Cell(row, shortName),
                    table.Cell(row, key),
                    {}};
        if (entry.code.empty())
            Refuse(table, row, "代码为空");
        for (const std::string& a : SplitLines([&] {
                 std::string list = table.Cell(row, alias);
                 for (char& c : list)
                     c = c == '|' ? '\n' : c;
                 return list;
             }())) {
            if (!a.empty())
                entry.aliases.push_back(a);
        }
        const int index = static_cast<int>(data.entries.size());
        if (!data.byCode.emplace(entry.code, index).second)
            Refuse(table, row, "代码[" + entry.code + "]重复");
        data.byName.emplace(entry.name, index);
        if (!entry.shortName.empty())
            data.byShort.emplace(entry.shortName, index);
        for (const std::string& a : entry.aliases)
            data.byAlias.emplace(a, index);
        if (!entry.key.empty())
            data.byKey.emplace(entry.key, index);
        codes.push_back(entry.code);
        names.push_back(entry.name);
        shorts.push_back(entry.shortName.empty() ? entry.name : entry.shortName);
        data.entries.push_back(std::move(entry));
    }
    if (data.entries.empty())
        throw DictLoadError("编码字典[" + spec_.title + "]文件[" + table.FileName() + "]没有数据。");
    for (const std::string& required : spec_.requiredCodes) {
        if (!data.byCode.count(required))
            throw DictLoadError("编码字典[" + spec_.title + "]文件[" + table.FileName() + "]缺少代码[" +
                                required + "]。");
    }
    data.codeList = JoinLines(codes);
    data.nameList = JoinLines(names);
    data.shortList = JoinLines(shorts);
    return data;
}

void TBaseCodeDict::Load() {
    DictTable table = DictTable::Load(sources_->Folder() / spec_.fileName, {"code", "name"});
    Data data = Read(table);
    LoadExtra(table);
    data_ = std::move(data);
}

const TBaseCodeDict::Entry* TBaseCodeDict::EntryOf(const std::string& code) const {
    int index = FindIndex(data_.byCode, code);
    return index < 0 ? nullptr : &data_.entries[static_cast<size_t>(index)];
}

std::string TBaseCodeDict::GetCodeAt(int index) {
    return index >= 0 && index < GetCount() ? data_.entries[static_cast<size_t>(index)].code : std::string();
}

std::string TBaseCodeDict::GetNameAt(int index) {
    return index >= 0 && index < GetCount() ? data_.entries[static_cast<size_t>(index)].name : std::string();
}

std::string TBaseCodeDict::GetNameByCode(const std::string& code) {
    const Entry* entry = EntryOf(code);
    return entry ? entry->name : std::string();
}

std::string TBaseCodeDict::PartialMatch(const std::string& text) const {
    const Entry* found = nullptr;
    for (const Entry& entry : data_.entries) {
        auto part = [&text](const std::string& name) {
            return !name.empty() &&
                   (name.find(text) != std::string::npos || text.find(name) != std::string::npos);
        };
        if (part(entry.name) || part(entry.shortName)) {
            if (found)
                return {};  // more than one: no guess
            found = &entry;
        }
    }
    return found ? found->code : std::string();
}

std::string TBaseCodeDict::GetCodeByName(const std::string& name) {
    int index = FindIndex(data_.byName, name);
    if (index < 0 && spec_.partialNames && !name.empty()) {
        index = FindIndex(data_.byShort, name);
        if (index < 0)
            index = FindIndex(data_.byAlias, name);
        if (index < 0)
            return PartialMatch(name);
    }
    return index < 0 ? std::string() : data_.entries[static_cast<size_t>(index)].code;
}

std::string TBaseCodeDict::GetCodeByAnyName(const std::string& text) {
    int index = FindIndex(data_.byName, text);
    if (index < 0)
        index = FindIndex(data_.byShort, text);
    if (index < 0)
        index = FindIndex(data_.byAlias, text);
    return index < 0 ? std::string() : data_.entries[static_cast<size_t>(index)].code;
}

std::string TBaseCodeDict::FindCode(const std::string& text) {
    std::string code = GetCodeByAnyName(text);
    return code.empty() ? spec_.defaultCode : code;
}

std::string TBaseCodeDict::GetShortNameByCode(const std::string& code) {
    const Entry* entry = EntryOf(code);
    if (!entry)
        return {};
    return entry->shortName.empty() ? entry->name : entry->shortName;
}

int TBaseCodeDict::IndexOfCode(const std::string& code) {
    return FindIndex(data_.byCode, code);
}

int TBaseCodeDict::IndexOfName(const std::string& name) {
    return FindIndex(data_.byName, name);
}

std::string TBaseCodeDict::CodeByKey(const std::string& key) {
    int index = FindIndex(data_.byKey, key);
    return index < 0 ? std::string() : data_.entries[static_cast<size_t>(index)].code;
}

}  // namespace kwo
