#pragma once
// The formula configuration (file "JSGS.formula"): the rate tables and the formula of each income item,
// each with its months of validity. Line syntax (blank lines and "#" comments ignored):
//
//   table <NAME> [from <yyyyMM>] [to <yyyyMM>]     a rate table by taxable income, its bands follow:
//     source <text>                the document the table comes from (also in an item)
//     <upper bound | *> <rate in percent> <quick deduction>     ("*": no upper bound, the last band)
//   end
//   item <code>[,<code>...] [from <yyyyMM>] [to <yyyyMM>]
//     bands <NAME>                 the item's rates are the bands of that table (valid in the month)
//     rate <percent>               or one proportional rate
//     income <NAME> = <expr>       income to taxable amount: from SRE (the income) and the parameters
//     tax <NAME> = <expr>          taxable amount to tax: from YNSSDE; must name SL, SSKCS and YNSE
//   end
//
// A rate below 1 is read as a fraction (0.2 is 20 percent). "from" and "to" are inclusive; left out, the
// period is open on that side. Periods of one table name or of one item code must not overlap. Expressions:
// Formula.h.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/dictionaries/Formula.h"
#include "framework/dictionaries/RateTable.h"

namespace kwo {

struct MonthRange {
    std::string from, to;  // "yyyyMM"; empty: open
    bool Covers(const std::string& month) const {
        return (from.empty() || month >= from) && (to.empty() || month <= to);
    }
    bool Overlaps(const MonthRange& o) const {
        return (to.empty() || o.from.empty() || o.from <= to) &&
               (o.to.empty() || from.empty() || from <= o.to);
    }
};

// The month after an income month "yyyyMM".
std::string NextMonth(const std::string& month);

struct NamedRateTable {
    std::string name;
    MonthRange period;
    RateTable table;
    std::string source;
    int line = 0;
};

struct FormulaLine {
    std::string target;
    Formula formula;
};

struct ItemFormula {
    std::vector<std::string> codes;
    MonthRange period;
    std::string bands;           // a table name, or empty
    std::optional<Amount> rate;  // percent, when no bands
    std::vector<FormulaLine> income, tax;
    std::string source;
    int line = 0;
};

class FormulaConfig {
  public:
    // Throws DictLoadError naming the file and line.
    static FormulaConfig Load(const std::filesystem::path& file);
    static FormulaConfig Parse(const std::string& text, const std::string& fileName);

    const RateTable* FindTable(const std::string& name, const std::string& month) const;
    const ItemFormula* FindItem(const std::string& code, const std::string& month) const;
    bool HasItems() const { return !items_.empty(); }
    const std::vector<NamedRateTable>& Tables() const { return tables_; }
    const std::vector<ItemFormula>& Items() const { return items_; }

  private:
    std::vector<NamedRateTable> tables_;
    std::vector<ItemFormula> items_;
};

}  // namespace kwo
