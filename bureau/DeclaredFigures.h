#pragma once
// What a withholding declaration declares beyond its tax: the cumulative figures of the year so far per
// payee and income item (the rows of its cumulative summary list), its persons, its income of the month
// and its tax due at each rate (of its detail rows). The declaration desk collects them while it streams the
// main document by, keeps them compactly (a month of many payees must not cost a tree of strings per row),
// and answers from them what the bureau holds of the earlier months: the business file of J078.

#include <cstdint>
#include <functional>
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
    // One line per summary row, its fields in `Figure` order separated by tabs: here, or (a bureau with a
    // data folder, FiguresFolder.h) in the file `rowsFile`, its first `rowsBytes` bytes, of CRC-32
    // `rowsCrc`.
    std::string rows;
    std::string rowsFile;
    uint64_t rowsBytes = 0;
    std::string rowsCrc;
    int persons = 0;          // the distinct payees of the summary list
    std::string income;       // the month's income total ("hjBqsre"), as declared; empty when none
    std::string declaredTax;  // the tax still due that the documents declare, two decimals
    // The tax due that the detail rows declare at each rate ("sl1", a fraction), by rising rate: the
    // rate as a plain decimal ("0.03", "0.1") and the sum of the rows' tax due, two decimals. Empty for
    // a declaration whose rows name no rate (and for one an older bureau kept).
    std::vector<std::pair<std::string, std::string>> taxByRate;
    // The same by the detail rows' income item ("sdxmdm"), by rising code. Empty for a declaration an
    // older bureau kept.
    std::vector<std::pair<std::string, std::string>> taxByItem;
};

// Reads a declaration's rows line by line, from memory or from their file, and any line again by where
// it begins: a month of a million payees is never read into memory whole. Throws std::runtime_error when
// the file cannot be read.
class RowsReader {
  public:
    explicit RowsReader(const DeclaredFigures& figures);
    ~RowsReader();
    RowsReader(const RowsReader&) = delete;
    RowsReader& operator=(const RowsReader&) = delete;
    // The next line (without its line feed) and where it begins; false after the last. The line stays
    // valid until the reader reads again.
    bool Next(std::string_view& line, uint64_t& at);
    // The line of `length` bytes that begins at `at`.
    std::string_view At(uint64_t at, size_t length);

  private:
    // Makes [at, at + length) of the rows readable in the window.
    void Window(uint64_t at, size_t length);
    const DeclaredFigures& figures_;
    int fd_ = -1;
    std::string window_;
    uint64_t windowAt_ = 0;
    uint64_t next_ = 0;
};

// All of a declaration's rows, read back.
std::string AllRows(const DeclaredFigures& figures);

// The elements of the forms that the bureau reads anything of. A month of a million payees declares
// tens of millions of elements: each is told by its name once as it opens and once as it closes, and
// then by this value alone.
enum class FormElement : uint8_t {
    Other,
    SummaryRow,   // a row of the cumulative summary list ("zhsdykyjbgbLjHzMx")
    DetailRow,    // a row of the detail list ("zhsdykyjbgbLjMx")
    IncomeTotal,  // the month's income total ("hjBqsre")
    TaxDueTotal,  // a form's total of the tax still due ("hjYbtse")
    Rate,         // a detail row's rate ("sl1")
    // The kept fields of a summary row, in `Figure` order; "ybtse" is also a detail row's tax due.
    FirstField,
    LastField = FirstField + static_cast<uint8_t>(Figure::Count) - 1,
};

// The element of a name as the parser gives it (NUL-terminated).
FormElement FormElementOf(const char* name);

// The kept field an element is (its `Figure`), -1 for an element that is none.
constexpr int FieldOf(FormElement element) {
    return element >= FormElement::FirstField && element <= FormElement::LastField
               ? static_cast<int>(element) - static_cast<int>(FormElement::FirstField)
               : -1;
}

constexpr FormElement ElementOf(Figure field) {
    return static_cast<FormElement>(static_cast<uint8_t>(FormElement::FirstField) +
                                    static_cast<uint8_t>(field));
}

// Collects the figures of the main document from the parser's events: the elements as they open and
// close, the character data in between.
class FigureCollector {
  public:
    // The rows are handed to `spill` a piece at a time as they are collected rather than kept in the
    // figures: a month of a million payees declares more than a hundred megabytes of them.
    void SpillTo(std::function<void(std::string_view)> spill) { spill_ = std::move(spill); }
    void Start(FormElement element);
    void Text(const char* text, int length);
    void End(FormElement element);
    // The figures gathered; the collector is spent.
    DeclaredFigures Take();

  private:
    bool inRow_ = false;
    int field_ = -1;  // the kept field being read, if any
    bool inIncome_ = false;
    // A detail row being read: its rate and its tax due once read.
    bool inDetail_ = false;
    int detailField_ = 0;  // 1 the rate, 2 the tax due, 3 the income item, 0 none
    std::optional<Amount> detailRate_, detailTax_;
    std::string detailItem_;
    std::map<Amount, Amount> taxByRate_;
    std::map<std::string, Amount> taxByItem_;
    std::string text_;
    std::vector<std::string> row_;
    // Each row's document type and number, one after the other: a month of a million payees counts its
    // persons from these rather than from a set of their documents.
    std::string payees_;
    std::vector<uint32_t> payeeEnds_;
    std::function<void(std::string_view)> spill_;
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

// The business file "ywbw.xml" of J078 of kept summary lines, one record per line in their order: its
// head, each line's record, and its tail.
std::string_view EarlierPeriodFileHead();
void AppendEarlierPeriodRecord(std::string& out, std::string_view line);
std::string_view EarlierPeriodFileTail();

// The business file of J078 with one record element "wqsbsj" per record, its children in order.
std::string EarlierPeriodFile(const std::vector<std::vector<std::pair<std::string, std::string>>>& records);

}  // namespace kwo::localbureau
