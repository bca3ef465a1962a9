#include "framework/dictionaries/FormulaConfig.h"

#include <algorithm>
#include <sstream>

#include "framework/dictionaries/DictTable.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

bool IsMonth(const std::string& text) {
    if (text.size() != 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int month = std::stoi(text.substr(4));
    return month >= 1 && month <= 12;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    return parts;
}

class ConfigParser {
  public:
    ConfigParser(const std::string& text, const std::string& fileName) : fileName_(fileName) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (size_t hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            lines_.push_back(line);
        }
    }

    void Run(std::vector<NamedRateTable>& tables, std::vector<ItemFormula>& items) {
        for (lineNo_ = 0; lineNo_ < lines_.size(); ++lineNo_) {
            std::vector<std::string> words = Words(lines_[lineNo_]);
            if (words.empty())
                continue;
            if (words[0] == "table")
                tables.push_back(ParseTable(words));
            else if (words[0] == "item")
                items.push_back(ParseItem(words));
            else
                Fail("应为table或item");
        }
        Check(tables, items);
    }

  private:
    [[noreturn]] void Fail(const std::string& why) const { FailAt(static_cast<int>(lineNo_) + 1, why); }
    [[noreturn]] void FailAt(int line, const std::string& why) const {
        throw DictLoadError(kFormulaFilePrefix + fileName_ + "]第" + std::to_string(line) + "行：" + why);
    }

    MonthRange ParsePeriod(const std::vector<std::string>& words, size_t first) const {
        MonthRange period;
        for (size_t i = first; i < words.size(); i += 2) {
            if (i + 1 >= words.size() || (words[i] != "from" && words[i] != "to") || !IsMonth(words[i + 1]))
                Fail("有效期应写作“from yyyyMM”或“to yyyyMM”");
            (words[i] == "from" ? period.from : period.to) = words[i + 1];
        }
        if (!period.from.empty() && !period.to.empty() && period.from > period.to)
            Fail("有效期起大于止");
        return period;
    }

    // The text of the current "source" line after its keyword.
    std::string SourceText() const {
        const std::string& line = lines_[lineNo_];
        const size_t at = line.find("source") + 6;
        const size_t first = line.find_first_not_of(" \t", at);
        const size_t last = line.find_last_not_of(" \t");
        if (first == std::string::npos || last < first)
            Fail("source后缺少所依据的文件");
        return line.substr(first, last + 1 - first);
    }

    Amount Number(const std::string& text) const {
        std::optional<Amount> value = Amount::Parse(text);
        if (!value || text.find_first_not_of("0123456789.") != std::string::npos)
            Fail("[" + text + "]不是数字");
        return *value;
    }

    // A configured rate below 1 is a fraction.
    static Amount Percent(Amount rate) {
        return rate > Amount() && rate < Amount::FromYuan(1) ? rate * Amount::FromYuan(100) : rate;
    }

    NamedRateTable ParseTable(const std::vector<std::string>& words) {
        if (words.size() < 2)
            Fail("table后缺少表名");
        NamedRateTable named{words[1], ParsePeriod(words, 2), {}, {}, static_cast<int>(lineNo_) + 1};
        const int start = named.line;
        std::vector<RateBand> bands;
        for (++lineNo_; lineNo_ < lines_.size(); ++lineNo_) {
            std::vector<std::string> cells = Words(lines_[lineNo_]);
            if (cells.empty())
                continue;
            if (cells[0] == "source") {
                named.source = SourceText();
                continue;
            }
            if (cells[0] == "end") {
                try {
                    named.table = RateTable(std::move(bands));
                } catch (const std::invalid_argument&) {
                    TraceError("配置文件中[" + named.name + "]的公式配置上下界不对");
                    FailAt(start, "税率表[" + named.name + "]的上下界不对");
                }
                return named;
            }
            if (cells.size() != 3)
                Fail("税率表的每一行应为：上限 税率 速算扣除数");
            RateBand band;
            if (cells[0] != "*")
                band.upper = Number(cells[0]);
            band.rate = Percent(Number(cells[1]));
            band.quick = Number(cells[2]);
            bands.push_back(band);
        }
        FailAt(start, "税率表缺少end");
    }

    ItemFormula ParseItem(const std::vector<std::string>& words) {
        if (words.size() < 2)
            Fail("item后缺少所得项目代码");
        ItemFormula item;
        item.codes = SplitCommas(words[1]);
        item.period = ParsePeriod(words, 2);
        item.line = static_cast<int>(lineNo_) + 1;
        for (++lineNo_; lineNo_ < lines_.size(); ++lineNo_) {
            const std::string& line = lines_[lineNo_];
            std::vector<std::string> cells = Words(line);
            if (cells.empty())
                continue;
            if (cells[0] == "end") {
                CheckItem(item);
                return item;
            }
            if (cells[0] == "source")
                item.source = SourceText();
            else if (cells[0] == "bands" && cells.size() == 2)
                item.bands = cells[1];
            else if (cells[0] == "rate" && cells.size() == 2)
                item.rate = Percent(Number(cells[1]));
            else if ((cells[0] == "income" || cells[0] == "tax") && cells.size() >= 4 && cells[2] == "=") {
                size_t eq = line.find('=');
                try {
                    FormulaLine formula{cells[1], Formula::Parse(line.substr(eq + 1))};
                    (cells[0] == "income" ? item.income : item.tax).push_back(std::move(formula));
                } catch (const FormulaError& e) {
                    Fail(e.what());
                }
            } else {
                Fail("应为bands、rate、income、tax或end");
            }
        }
        FailAt(item.line, "所得项目公式缺少end");
    }

    void CheckItem(const ItemFormula& item) const {
        if (!item.bands.empty() && item.rate)
            FailAt(item.line, "bands与rate不能同时配置");
        for (const char* needed : {"SL", "SSKCS", "YNSE"}) {
            bool named = false;
            for (const FormulaLine& line : item.tax)
                named = named || line.target == needed;
            if (!item.tax.empty() && !named)
                FailAt(item.line, std::string("tax公式缺少") + needed);
        }
    }

    void Check(const std::vector<NamedRateTable>& tables, const std::vector<ItemFormula>& items) const {
        for (size_t i = 0; i < tables.size(); ++i) {
            for (size_t j = i + 1; j < tables.size(); ++j) {
                if (tables[i].name == tables[j].name && tables[i].period.Overlaps(tables[j].period))
                    throw DictLoadError(kFormulaFilePrefix + fileName_ + "]：税率表[" + tables[i].name +
                                        kValidityOverlapSuffix);
            }
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].bands.empty()) {
                bool known = false;
                for (const NamedRateTable& table : tables)
                    known = known || table.name == items[i].bands;
                if (!known)
                    FailAt(items[i].line, "未知的税率表[" + items[i].bands + "]");
            }
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (!items[i].period.Overlaps(items[j].period))
                    continue;
                for (const std::string& code : items[i].codes) {
                    for (const std::string& other : items[j].codes) {
                        if (code == other)
                            FailAt(items[j].line, "所得项目[" + code + "]的公式有效期重叠");
                    }
                }
            }
        }
    }

    std::string fileName_;
    std::vector<std::string> lines_;
    size_t lineNo_ = 0;
};

}  // namespace

std::string NextMonth(const std::string& month) {
    int y = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4)) + 1;
    if (m > 12) {
        m = 1;
        ++y;
    }
    std::string text = std::to_string(y * 100 + m);
    return std::string(6 - std::min<size_t>(6, text.size()), '0') + text;
}

FormulaConfig FormulaConfig::Load(const std::filesystem::path& file) {
    return Parse(ReadDictFile(file), file.string());
}

FormulaConfig FormulaConfig::Parse(const std::string& text, const std::string& fileName) {
    FormulaConfig config;
    ConfigParser(text, fileName).Run(config.tables_, config.items_);
    if (config.tables_.empty())
        throw DictLoadError(kFormulaFilePrefix + fileName + "]没有税率表。");
    return config;
}

const RateTable* FormulaConfig::FindTable(const std::string& name, const std::string& month) const {
    for (const NamedRateTable& table : tables_) {
        if (table.name == name && table.period.Covers(month))
            return &table.table;
    }
    return nullptr;
}

const ItemFormula* FormulaConfig::FindItem(const std::string& code, const std::string& month) const {
    for (const ItemFormula& item : items_) {
        if (!item.period.Covers(month))
            continue;
        for (const std::string& c : item.codes) {
            if (c == code)
                return &item;
        }
    }
    return nullptr;
}

}  // namespace kwo
