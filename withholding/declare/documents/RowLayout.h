#pragma once
// A row element described as a table: one entry per child, in order, with its value for each kind of
// row. A value is written as one of:
//   ""          an empty element
//   "'text"     the text itself
//   "COL"       the result column's text (a null gives an empty text)
//   "COL?0"     the column's text, "0" when null
//   "#int:COL"  the column as an integer
//   "#pos:COL"  the column when above 0, else "0"
//   "#xh", "#sdxmdm", "#sdxmmc", "#rate", and the payee's "#nsrxm", "#sfzjlxdm", "#sfzjlxmc", "#sfzjhm",
//   "#gjhdqszdm", "#gjhdqmc", "#djxh", "#zrrdah"
// Totals are described the same way: the column a kind of row adds to each total ("" none, "COL", or
// "#pos:COL" for only what lies above 0).

#include <array>
#include <span>
#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

class TDocumentContext;

inline constexpr int kRowKinds = 7;

struct TLayoutCell {
    const char* element;
    std::array<const char*, kRowKinds> values;
};

// What the special values of a row take from outside the result row.
struct TRowValues {
    int xh = 0;
    INsrItem* payee = nullptr;  // null: the payee's elements are empty
    std::string sdxmdm;
    std::string sdxmmc;
    std::string rate;
};

// The layout of one kind of row, with its columns resolved in a page's result.
class TRowLayout {
  public:
    TRowLayout(std::span<const TLayoutCell> cells, int kind);

    // Binds the columns to the current row of the page; throws when the result lacks one.
    void Bind(IDBQuery* page);
    // The row element of the current row, appended to `out` as the document's text (AppendTextElement).
    void Append(std::string& out, const char* rowElement, const TRowValues& values,
                TDocumentContext& context) const;

  private:
    enum class Op {
        Empty,
        Literal,
        Column,
        ColumnOrZero,
        Integer,
        Positive,
        RowNumber,
        Sdxmdm,
        Sdxmmc,
        Rate,
        PayeeName,
        PayeeField
    };
    struct Cell {
        const char* element;
        Op op;
        std::string text;  // the literal, the payee element's name
        int column = -1;
    };
    int ColumnSlot(const std::string& name);

    std::vector<Cell> cells_;
    std::vector<std::string> names_;
    std::vector<Ref<IDBValue>> values_;
};

// The same kind of table for the totals: the column each total takes from a row of the kind.
class TTotalsLayout {
  public:
    TTotalsLayout(std::span<const TLayoutCell> cells, int kind);
    void Bind(IDBQuery* page);
    // Adds the current row (a null adds 0).
    void AddTo(std::span<Amount> totals) const;

  private:
    struct Term {
        size_t total;
        int column;
        bool positiveOnly;
    };
    std::vector<Term> terms_;
    std::vector<std::string> names_;
    std::vector<Ref<IDBValue>> values_;
};

}  // namespace kwo
