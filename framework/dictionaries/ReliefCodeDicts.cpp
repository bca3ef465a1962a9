/*
 * Fills three relief dictionaries and answers lookups from the data they hold in memory. Each load
 * checks its rule or file while building new data in local variables and replaces the members only
 * at the end, so a refused load leaves the earlier answers in place. Relief items come from the
 * agent's rule, or from the JSON file when that rule is empty; treaty reliefs come from two text
 * files, and summary codes from a rule alone. Lookups scan the loaded entries in source order, so
 * a load has to come first.
 */
#include "framework/dictionaries/ReliefCodeDicts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end())
        return {};
    // A number is turned into its JSON text, so 101 and "101" read the same; a leading zero
    // survives only in a string. Null, booleans, arrays and objects count as empty, like a missing
    // key.
    return it->is_string() ? it->get<std::string>() : it->is_number() ? it->dump() : std::string();
}

// The income class of an income item: its first two characters and "00".
std::string ClassOf(const std::string& sdxm) {
    // "0103" gives "0100". A code shorter than two characters gives an empty class, which equals
    // only that of an item without one.
    return sdxm.size() < 2 ? std::string() : sdxm.substr(0, 2) + "00";
}

// The |field| of each valid nature of |found|, a line each.
template <class Item, class Field>
std::string NatureList(const Item* found, Field field) {
    std::vector<std::string> texts;
    // A null item, which is what Find returns for no match, contributes no natures, so callers
    // need no check of their own.
    if (found) {
        for (const auto& nature : found->natures)
            texts.push_back(nature.*field);
    }
    return JoinLines(texts);
}

// The |give| field of the first valid nature of |found| whose |match| field is |key|; empty when none.
template <class Item, class Field>
std::string NatureLookup(const Item* found, Field match, Field give, const std::string& key) {
    if (found) {
        for (const auto& nature : found->natures) {
            if (nature.*match == key)
                return nature.*give;
        }
    }
    return {};
}

}  // namespace

TJMXXYHCodeDict::TJMXXYHCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : sources_(std::move(sources)) {}

std::vector<TJMXXYHCodeDict::Item> TJMXXYHCodeDict::Parse(const std::string& text,
                                                          const std::string& origin) {
    // With exceptions switched off, malformed text yields a discarded value, which the check below
    // turns into the same DictLoadError as a missing list.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("jmxxLb") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array())
        throw DictLoadError("减免信息优惠类型[" + origin + "]不是有效的JSON或缺少jmxxLb。");
    std::vector<Item> items;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object())
            continue;
        // Only the relief type "1" becomes mode 0; any other value, and a missing one, becomes
        // mode 1.
        Item item{Text(entry, "jmsxdm"),
                  Text(entry, "jmsxmc"),
                  Text(entry, "sdxmdm"),
                  Text(entry, "jmlx") == "1" ? 0 : 1,
                  {}};
        if (item.code.empty())
            throw DictLoadError("减免信息优惠类型[" + origin + "]有减免事项代码为空的条目。");
        if (auto natures = entry.find("jmxzLb"); natures != entry.end() && natures->is_array()) {
            for (const nlohmann::json& nature : *natures) {
                // A nature without a validity flag counts as valid, while an entry that is not an
                // object is treated as "N" and dropped.
                const std::string valid = nature.is_object() ? Text(nature, "yxbz") : "N";
                if (valid.empty() || valid == "Y")
                    item.natures.push_back({Text(nature, "jmxzdm"), Text(nature, "jmxzmc")});
            }
        }
        // An item is kept even when no valid nature is left: GetNameByCode can still name it,
        // while ItemList and GetCodeByName pass over it.
        items.push_back(std::move(item));
    }
    return items;
}

void TJMXXYHCodeDict::Load() {
    std::string text = sources_->RuleText("jmxxyhGz");
    std::string origin = "jmxxyhGz";
    if (text.empty()) {
        // The origin becomes the file path here, so that a load error names the source that was
        // really read.
        origin = (sources_->Folder() / "JMXXYH.json").string();
        text = ReadDictFile(origin);
    }
    items_ = Parse(text, origin);
}

std::string TJMXXYHCodeDict::ItemList(int mode, const std::string& sdxm, bool codes) const {
    std::vector<std::string> texts;
    for (const Item& item : items_) {
        // For mode 0 and "0103", an item is listed when its mode is 0, its class is "0100" and it
        // has a valid nature. An empty income item drops the class test only.
        if (item.mode == mode && !item.natures.empty() && (sdxm.empty() || item.incomeClass == ClassOf(sdxm)))
            texts.push_back(codes ? item.code : item.name);
    }
    return JoinLines(texts);
}

const TJMXXYHCodeDict::Item* TJMXXYHCodeDict::Find(int mode, const std::string& sdxm,
                                                   const std::string& code) const {
    for (const Item& item : items_) {
        // Unlike ItemList, this also returns an item without valid natures; the nature queries
        // then find nothing in it.
        if (item.code == code && item.mode == mode && (sdxm.empty() || item.incomeClass == ClassOf(sdxm)))
            return &item;
    }
    return nullptr;
}

std::string TJMXXYHCodeDict::GetNatureCodes(int mode, const std::string& sdxm, const std::string& item) {
    return NatureList(Find(mode, sdxm, item), &Nature::code);
}

std::string TJMXXYHCodeDict::GetNatureNames(int mode, const std::string& sdxm, const std::string& item) {
    return NatureList(Find(mode, sdxm, item), &Nature::name);
}

std::string TJMXXYHCodeDict::GetNatureName(int mode, const std::string& sdxm, const std::string& item,
                                           const std::string& code) {
    return NatureLookup(Find(mode, sdxm, item), &Nature::code, &Nature::name, code);
}

std::string TJMXXYHCodeDict::GetNatureCode(int mode, const std::string& sdxm, const std::string& item,
                                           const std::string& name) {
    return NatureLookup(Find(mode, sdxm, item), &Nature::name, &Nature::code, name);
}

std::string TJMXXYHCodeDict::CheckNatureCode(int mode, const std::string& sdxm, const std::string& item,
                                             const std::string& nature) {
    return nature.empty() || GetNatureName(mode, sdxm, item, nature).empty() ? std::string() : nature;
}

std::string TJMXXYHCodeDict::GetNameByCode(const std::string& code) {
    // Neither mode nor natures are looked at, so a code that is no longer offered still gets its
    // name. With a repeated code the first entry wins.
    for (const Item& item : items_) {
        if (item.code == code)
            return item.name;
    }
    return {};
}

std::string TJMXXYHCodeDict::GetCodeByName(const std::string& name) {
    for (const Item& item : items_) {
        if (!item.natures.empty() && EqualsNoCase(item.name, name))
            return item.code;
    }
    return {};
}

// The sources pointer is copied, not moved, because the treaty dictionary needs it as well. That
// dictionary is created here so that treaties_ is never null, even before Load.
TJMXXCodeDict::TJMXXCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : sources_(sources),
      treaties_(new TBaseCodeDict(sources, BaseDictSpec{"税收协定", "JMXX_XD.txt", {}, {}, false})) {}

void TJMXXCodeDict::Load() {
    // The order of these names fixes the cell positions: Load reads 0 and 6, GetIncomeTypeName 0
    // and 1, and the header passes 2 to 5 to Column. Moving a name means changing those numbers
    // too.
    static const char* const kColumns[] = {"type",   "typename",   "item", "itemname",
                                           "nature", "naturename", "from"};
    DictTable table = DictTable::Load(sources_->Folder() / "JMXX.txt",
                                      std::vector<std::string>(std::begin(kColumns), std::end(kColumns)));
    std::vector<std::vector<std::string>> rows;
    bool has = false;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        std::vector<std::string> cells;
        for (const char* column : kColumns)
            cells.push_back(table.Cell(row, table.Column(column)));
        // The comparison is by text, which matches time order for six-digit year-months: "201901"
        // passes and "200005" does not. One such row is enough.
        has = has || cells[6] >= "200006";
        rows.push_back(std::move(cells));
    }
    // GetIncomeTypeCodes returns these three types as a constant, so a file lacking one would
    // offer a type without items.
    for (const char* type : {"10", "11", "12"}) {
        if (std::none_of(rows.begin(), rows.end(), [type](const auto& r) { return r[0] == type; }))
            throw DictLoadError("编码字典[减免信息]文件[" + table.FileName() + "]缺少所得类型[" + type +
                                "]。");
    }
    // A fresh treaty dictionary is loaded before any member changes; if it throws, the old rows
    // and old treaties stay together.
    Ref<TBaseCodeDict> treaties(
        new TBaseCodeDict(sources_, BaseDictSpec{"税收协定", "JMXX_XD.txt", {}, {}, false}));
    treaties->Load();
    rows_ = std::move(rows);
    treaties_ = treaties;
    hasReliefData_ = has;
}

std::string TJMXXCodeDict::GetIncomeTypeName(const std::string& type) {
    for (const auto& row : rows_) {
        if (row[0] == type)
            return row[1];
    }
    return {};
}

std::string TJMXXCodeDict::Column(const std::string& type, const std::string& item, int column) const {
    std::vector<std::string> texts;
    for (const auto& row : rows_) {
        if (row[0] != type || (!item.empty() && row[2] != item))
            continue;
        const std::string& text = row[static_cast<size_t>(column)];
        // Rows repeat their type and item for each nature, so a value is taken only the first time
        // it appears.
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    }
    return JoinLines(texts);
}

THZSBKTXXCodeDict::THZSBKTXXCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : sources_(std::move(sources)) {}

void THZSBKTXXCodeDict::Load() {
    // An empty rule is not an error: the list stays empty, replaces the earlier codes and leaves
    // no income item opened.
    std::vector<std::string> codes;
    const std::string text = sources_->RuleText("hzsbktxx");
    if (!text.empty()) {
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded())
            throw DictLoadError("汇总申报开通信息[hzsbktxx]不是有效的JSON。");
        // The codes are the "sdxm" fields of the rows, wherever the rule keeps its list.
        std::vector<const nlohmann::json*> lists;
        if (doc.is_array())
            lists.push_back(&doc);
        else if (doc.is_object()) {
            // Arrays directly under the root object are searched, not those nested deeper. The
            // collected pointers refer into doc, which must outlive them.
            for (const auto& entry : doc.items()) {
                if (entry.value().is_array())
                    lists.push_back(&entry.value());
            }
        }
        for (const nlohmann::json* list : lists) {
            for (const nlohmann::json& row : *list) {
                std::string code = row.is_object() ? Text(row, "sdxm") : std::string();
                if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
                    codes.push_back(code);
            }
        }
    }
    codes_ = std::move(codes);
}

bool THZSBKTXXCodeDict::IsOpened(const std::string& sdxm) {
    // The whole code must match; there is no widening to the income class as for relief items.
    return !sdxm.empty() && std::find(codes_.begin(), codes_.end(), sdxm) != codes_.end();
}

}  // namespace kwo
