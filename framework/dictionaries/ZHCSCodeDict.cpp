#include "framework/dictionaries/ZHCSCodeDict.h"

#include <nlohmann/json.hpp>

#include "framework/core/DateTime.h"
#include "framework/dictionaries/DictTable.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

bool IsMonthText(const std::string& text) {
    return text.empty() || (text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos &&
                            std::stoi(text.substr(4)) >= 1 && std::stoi(text.substr(4)) <= 12);
}

std::optional<Amount> AmountOf(const nlohmann::json& value) {
    if (value.is_string())
        return Amount::Parse(value.get<std::string>());
    if (value.is_number())
        return Amount::Parse(value.dump());
    return std::nullopt;
}

std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

TZHCSCodeDict::TZHCSCodeDict(std::shared_ptr<const CodeDictSources> sources) : sources_(std::move(sources)) {}

void TZHCSCodeDict::Load() {
    DictTable table =
        DictTable::Load(sources_->Folder() / kFileName, {"key", "from", "to", "value", "source"});
    std::vector<Standard> standards;
    const int key = table.Column("key"), from = table.Column("from"), to = table.Column("to"),
              value = table.Column("value"), source = table.Column("source");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        auto fail = [&](const std::string& why) {
            throw DictLoadError("编码字典[综合参数]文件[" + table.FileName() + "]第" +
                                std::to_string(table.LineOf(row)) + "行：" + why);
        };
        Standard s{
            table.Cell(row, key), {table.Cell(row, from), table.Cell(row, to)}, {}, table.Cell(row, source)};
        std::optional<Amount> v = Amount::Parse(table.Cell(row, value));
        if (s.key.empty() || !v || !IsMonthText(s.period.from) || !IsMonthText(s.period.to))
            fail("参数名、有效期(yyyyMM)或数值不正确");
        // A standard nobody can trace to a document cannot be checked against the next one.
        if (s.source.empty())
            fail("参数[" + s.key + "]没有注明所依据的文件");
        for (const Standard& other : standards) {
            if (other.key == s.key && other.period.Overlaps(s.period))
                fail("参数[" + s.key + kValidityOverlapSuffix);
        }
        s.value = *v;
        standards.push_back(std::move(s));
    }
    auto has = [&standards](const char* k, const char* month) {
        for (const Standard& s : standards) {
            if (s.key == k && s.period.Covers(month))
                return true;
        }
        return false;
    };
    // The insurance caps and an investor's deduction hold from their policies' months, the basic
    // deductions and the expenses of a payment at least from the current rate tables' month; the table
    // must give them from there on.
    for (auto [k, month] : {std::pair{"YZSFYKCS", kCurrentFormulaMonth},
                            {"WZSFYKCS", kCurrentFormulaMonth},
                            {"SYJKBXSX", kCurrentFormulaMonth},
                            {"SYYLBXSX", "201805"},
                            {"SYYLBXBL", "201805"},
                            {"DEJCFY", kCurrentFormulaMonth},
                            {"DEJCFYSX", kCurrentFormulaMonth},
                            {"DLJCFYBL", kCurrentFormulaMonth},
                            {"TZZJCFY", "201810"}}) {
        if (!has(k, month))
            throw DictLoadError("编码字典[综合参数]文件[" + table.FileName() + "]缺少参数[" + k + "]。");
    }
    DeductionStandards deductions = LoadDeductionStandards(sources_->Folder() / kDeductionFileName);
    standards_ = std::move(standards);
    deductions_ = std::move(deductions);
}

TZHCSCodeDict::DeductionStandards TZHCSCodeDict::LoadDeductionStandards(const std::filesystem::path& file) {
    DictTable table = DictTable::Load(file, {"from", "kind", "amount", "source"});
    DeductionStandards deductions;
    const int from = table.Column("from"), kind = table.Column("kind"), amount = table.Column("amount"),
              source = table.Column("source");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        auto fail = [&](const std::string& why) {
            throw DictLoadError("编码字典[专项附加扣除标准]文件[" + table.FileName() + "]第" +
                                std::to_string(table.LineOf(row)) + "行：" + why);
        };
        const std::string& month = table.Cell(row, from);
        std::optional<Amount> value = Amount::Parse(table.Cell(row, amount));
        if (table.Cell(row, kind).empty() || month.empty() || !IsMonthText(month) || !value ||
            *value < Amount())
            fail("扣除类型、起始月份(yyyyMM)或金额不正确");
        if (table.Cell(row, source).empty())
            fail("扣除类型[" + table.Cell(row, kind) + "]没有注明所依据的文件");
        if (!deductions[table.Cell(row, kind)].emplace(month, *value).second)
            fail("扣除类型[" + table.Cell(row, kind) + "]在[" + month + "]有两个标准");
    }
    if (deductions.empty())
        throw DictLoadError("编码字典[专项附加扣除标准]文件[" + table.FileName() + "]没有数据。");
    return deductions;
}

std::string TZHCSCodeDict::MonthOr(const std::string& month) const {
    return month.empty() ? sources_->CurrentMonth() : month;
}

const TZHCSCodeDict::Standard* TZHCSCodeDict::Find(const std::string& key, const std::string& month) const {
    for (const Standard& s : standards_) {
        if (s.key == key && s.period.Covers(month))
            return &s;
    }
    return nullptr;
}

std::optional<Amount> TZHCSCodeDict::Value(const std::string& key, const std::string& month) const {
    const Standard* s = Find(key, month);
    return s ? std::optional<Amount>(s->value) : std::nullopt;
}

std::optional<TZHCSCodeDict::RuleValue> TZHCSCodeDict::Rule(const std::string& rule, const std::string& list,
                                                            const std::string& field,
                                                            const std::string& day) const {
    const std::string text = sources_->RuleText(rule);
    if (text.empty())
        return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        TraceError("[TZHCSCodeDict.Rule]规则[" + rule + "]不是有效的JSON。");
        return std::nullopt;
    }
    std::vector<const nlohmann::json*> rows;
    if (auto it = doc.find(list); !list.empty() && it != doc.end() && it->is_array()) {
        for (const nlohmann::json& row : *it)
            rows.push_back(&row);
    } else if (list.empty()) {
        rows.push_back(&doc);
    }
    for (const nlohmann::json* row : rows) {
        if (!row->is_object() || !row->contains(field))
            continue;
        std::string from = TextOf(*row, "yxqq"), to = TextOf(*row, "yxqz");
        if ((!from.empty() && day < from) || (!to.empty() && day > to))
            continue;
        if (std::optional<Amount> value = AmountOf((*row)[field]))
            return RuleValue{*value, from, to};
    }
    return std::nullopt;
}

Amount TZHCSCodeDict::GetYZSFYKCSBySDYF(const std::string& month) {
    return Value("YZSFYKCS", MonthOr(month)).value_or(Amount());
}

Amount TZHCSCodeDict::GetWZSFYKCSBySDYF(const std::string& month) {
    const std::string m = MonthOr(month);
    if (m < kCurrentFormulaMonth) {
        if (std::optional<RuleValue> rule = Rule("jcfyxxGz", "wzsfykcsLb", "fykcs", m + "01"))
            return rule->value;
    }
    if (std::optional<Amount> value = Value("WZSFYKCS", m))
        return *value;
    TraceError("获取无住所费用扣除数异常，没有获取到所得月份[" + m + "]的无住所费用扣除数");
    return Amount();
}

Amount TZHCSCodeDict::GetNPJGZ() {
    const std::string day = MonthOr("") + "01";
    std::optional<RuleValue> annual = Rule("pjgzxxGz", "npjgzLb", "pjgz", day);
    if (annual && annual->value > Amount())
        return annual->value;
    std::optional<RuleValue> monthly = Rule("pjgzxxGz", "ypjgzLb", "pjgz", day);
    return monthly ? monthly->value * 12 : Amount();
}

Amount TZHCSCodeDict::GetYPJGZ() {
    std::optional<RuleValue> monthly = Rule("pjgzxxGz", "ypjgzLb", "pjgz", MonthOr("") + "01");
    return monthly ? monthly->value : Amount();
}

std::string TZHCSCodeDict::GetDDZGPJGZ_YXQQ(const std::string& month) {
    const std::string day = MonthOr(month) + "01";
    std::optional<RuleValue> rule = Rule("pjgzxxGz", "npjgzLb", "pjgz", day);
    if (!rule)
        rule = Rule("pjgzxxGz", "ypjgzLb", "pjgz", day);
    if (rule && !rule->from.empty())
        return rule->from;
    return DateTime::Today().Format("yyyy") + "0101";
}

std::string TZHCSCodeDict::GetDDZGPJGZ_YXQZ(const std::string& month) {
    const std::string day = MonthOr(month) + "01";
    std::optional<RuleValue> rule = Rule("pjgzxxGz", "npjgzLb", "pjgz", day);
    if (!rule)
        rule = Rule("pjgzxxGz", "ypjgzLb", "pjgz", day);
    if (rule)
        return rule->to.empty() ? "99999999" : rule->to;
    return DateTime::Today().Format("yyyy") + "1231";
}

Amount TZHCSCodeDict::Ceiling(const std::string& rateKey, const std::string& month) {
    // The law caps the deductible contribution at a rate of three times the local monthly average wage.
    const std::string m = MonthOr(month);
    const std::string day = m + "01";
    std::optional<RuleValue> monthly = Rule("pjgzxxGz", "ypjgzLb", "pjgz", day);
    Amount wage = monthly ? monthly->value : Amount();
    if (wage <= Amount()) {
        std::optional<RuleValue> annual = Rule("pjgzxxGz", "npjgzLb", "pjgz", day);
        wage = annual ? annual->value / 12 : Amount();
    }
    std::optional<Amount> rate = Value(rateKey, m), times = Value("PJGZBS", m);
    if (wage <= Amount() || !rate || !times)
        return Amount();
    return (wage * *times * *rate).Round(2);
}

Amount TZHCSCodeDict::GetZYKCGJJBySDYF(const std::string& month) {
    return Ceiling("GJJBL", month);
}

Amount TZHCSCodeDict::GetZYKCNJBySDYF(const std::string& month) {
    return Ceiling("NJBL", month);
}

Amount TZHCSCodeDict::GetCJRJMSX() {
    const std::string today = DateTime::Today().Format("yyyyMMdd");
    std::optional<RuleValue> rule = Rule("cjrjmsxGz", "cjrjmsxLb", "sxje", today);
    if (!rule)
        rule = Rule("cjrjmsxGz", "", "sxje", today);
    return rule ? rule->value : Amount();
}

Amount TZHCSCodeDict::GetZXFJKCBZ(const std::string& kind, const std::string& month) {
    auto standards = deductions_.find(kind);
    if (standards == deductions_.end() || month.size() != 6 || !IsMonthText(month))
        return Amount();
    // The row of the latest effective month not after the asked one.
    auto it = standards->second.upper_bound(month);
    return it == standards->second.begin() ? Amount() : std::prev(it)->second;
}

Amount TZHCSCodeDict::GetZHCSBySDYF(const std::string& key, const std::string& month) {
    return Value(key, MonthOr(month)).value_or(Amount());
}

bool TZHCSCodeDict::HasZHCSBySDYF(const std::string& key, const std::string& month) {
    return Value(key, MonthOr(month)).has_value();
}

std::string TZHCSCodeDict::SourceBySDYF(const std::string& key, const std::string& month) const {
    const Standard* s = Find(key, MonthOr(month));
    return s ? s->source : std::string();
}

std::string TZHCSCodeDict::GetSBQX(const std::string& reportKind) {
    const std::string month = MonthOr("");
    std::optional<Amount> day = Value("SBQX." + reportKind, month);
    if (!day || *day <= Amount())
        return {};
    const int64_t d = day->Units() / Amount::kScale;
    return NextMonth(month) + (d < 10 ? "0" : "") + std::to_string(d);
}

}  // namespace kwo
