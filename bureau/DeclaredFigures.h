#pragma once
// What a withholding declaration declares beyond its tax: the cumulative figures of the year so far per
// payee and income item (the rows of its cumulative summary list), its persons, its income of the month
// and its tax due at each rate (of its detail rows). The declaration desk collects them while it streams the
// main document by, keeps them compactly (a month of many payees must not cost a tree of strings per row),
// and answers from them what the bureau holds of the earlier months: the business file of J078.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"

namespace kwo::localbureau {

// The fields of a summary row the bureau keeps, in the order each kept row holds them.
enum class Figure {
    Sfzjlxdm,
    Sfzjhm,
    Sdxmdm,
    Ljsre,
    Ljmssr,
    Ljzxkc,
    Ljqtkc,
    Ljzxfjkc,
    Ljzykcdjze,
    Ljjmse,
    Ljyiyujse,
    Ybtse,
    Ljfy,
    Count
};

struct DeclaredFigures {
    // One line per summary row, its fields in `Figure` order separated by tabs.
    std::string rows;
    int persons = 0;          // the distinct payees of the summary list
    std::string income;       // the month's income total ("hjBqsre"), as declared; empty when none
    std::string declaredTax;  // the tax still due that the documents declare, two decimals
    // The tax due that the detail rows declare at each rate ("sl1", a fraction), by rising rate: the
    // rate as a plain decimal ("0.03", "0.1") and the sum of the rows' tax due, two decimals. Empty for
    // a declaration whose rows name no rate (and for one an older bureau kept).
    std::vector<std::pair<std::string, std::string>> taxByRate;
};

// Collects the figures of the main document from the parser's events: the element names as they open
// and close, the character data in between.
class FigureCollector {
  public:
    void Start(const char* name);
    void Text(const char* text, int length);
    void End(const char* name);
    // The figures gathered; the collector is spent.
    DeclaredFigures Take();

  private:
    bool inRow_ = false;
    int field_ = -1;  // the kept field being read, if any
    bool inIncome_ = false;
    // A detail row being read: its rate and its tax due once read.
    bool inDetail_ = false;
    int detailField_ = 0;  // 1 the rate, 2 the tax due, 0 neither
    std::optional<Amount> detailRate_, detailTax_;
    std::map<Amount, Amount> taxByRate_;
    std::string text_;
    std::vector<std::string> row_;
    // Where each kept row's line begins in the figures' rows: a month of a million payees counts its
    // persons from these rather than from a set of their documents.
    std::vector<size_t> lineStarts_;
    DeclaredFigures figures_;
};

// A number as a plain decimal of at most four decimals without trailing zeros: "0.03", "0.1", "3", "0".
std::string PlainNumber(Amount value);

// Whether the income item of a summary row adds up over the year: the wages as a whole and the labour
// remuneration ("04…"); the items taxed on their own (bonus, annuity, compensations) are not carried on.
bool CumulativeSummaryItem(std::string_view sdxmdm);

// A kept row's key: its first three fields (document type, number and item) up to the tab after them;
// empty for a line with fewer fields.
std::string_view SummaryKey(std::string_view line);

// The business file "ywbw.xml" of J078 of kept summary lines, one record per line in their order.
std::string EarlierPeriodFileOf(const std::vector<std::string_view>& lines);

// The business file of J078 with one record element "wqsbsj" per record, its children in order.
std::string EarlierPeriodFile(const std::vector<std::vector<std::pair<std::string, std::string>>>& records);

}  // namespace kwo::localbureau
