#pragma once
// A statement of a month's rows read a page at a time in the order of its main table's key. Each page
// is the range of the next 1000 keys of the main table (found first, then read with its joined rows),
// so pages neither overlap nor skip when rows join to several others, and no page reads past what it
// returns. Outside values are bound parameters; only the program's own table names enter the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/TesseraIntf.h"

namespace kwo {

inline constexpr int kDocumentPageSize = 1000;

struct TPagedStatement {
    std::string table;              // the main table, aliased "A" in `select`
    std::vector<std::string> keys;  // its key columns after KJYWRID and SDYF, in key order
    // The statement up to and including its WHERE conditions, which hold "A.KJYWRID = :KJYWRID AND
    // A.SDYF = :SDYF".
    std::string select;
    std::string filter;    // further conditions on A (" AND A.SDXM IN (:C0)"), also applied to the keys
    std::string tieBreak;  // orders the rows that one row of A joins to (", B.rowid"), or empty
    std::vector<std::pair<std::string, std::string>> texts;  // further text parameters by name
    // One result row per row of A: the rows it joins to are taken together by the select's aggregates
    // (grouped by the key).
    bool perKey = false;
    // Keyed by rowid: the pages walk the table in its stored order (NOT INDEXED), so that each page
    // starts where the last ended instead of sorting the month again.
    bool byRowid = false;
};

// A document element and the column whose amount it writes.
struct TAmountElement {
    const char* element;
    const char* column;
};

// The fields of a page for the columns a table of elements names (each element's `column`), found once
// for the page; each field then reads the page's current row.
template <class Element, std::size_t N>
std::array<Ref<IDBValue>, N> PageColumns(IDBFields* fields, const Element (&elements)[N]) {
    std::array<Ref<IDBValue>, N> columns;
    for (std::size_t i = 0; i < N; ++i)
        columns[i] = fields->FieldByName(elements[i].column);
    return columns;
}

// The columns every row of a document's lists reads (payee, income item and rate), found once for a
// page; each field then reads the page's current row.
struct TRowFields {
    explicit TRowFields(IDBFields* f)
        : nsrid(f->FieldByName("NSRID")), sdxm(f->FieldByName("SDXM")), sl(f->FieldByName("SL")) {}

    Ref<IDBValue> nsrid, sdxm, sl;
};

// The columns every detail row of a main document reads (TRowFields, remark and ratio) and the columns
// of its `N` totals, found once for a page; each field then reads the page's current row. A module's
// page fields add their own columns.
template <std::size_t N>
struct TDetailPageFields : TRowFields {
    template <class Element>
    TDetailPageFields(IDBFields* f, const Element (&totalColumns)[N])
        : TRowFields(f),
          bz(f->FieldByName("BZ")),
          jjbl(f->FieldByName("JJBL")),
          totals(PageColumns(f, totalColumns)) {}
    // The current row's amounts added to the running totals.
    template <class Sum>
    void AddTotals(std::array<Sum, N>& sums) const {
        for (std::size_t i = 0; i < N; ++i)
            sums[i] += totals[i]->AsCurrency();
    }

    Ref<IDBValue> bz, jjbl;
    std::array<Ref<IDBValue>, N> totals;
};

class TPagedQuery {
  public:
    // `operation` names the writer in the trace line of a failed statement.
    TPagedQuery(IDBMechanism* db, TPagedStatement statement, int kjywrid, std::string sdyf,
                std::string operation);

    // The next page (current row its first), or false after the last one. A failed statement throws
    // DocumentFailure with the database failure's message, traced with the statement and the reason.
    bool Next(Ref<IDBQuery>& page);

  private:
    struct KeyValue {
        int kind = 0;  // 0 text, 1 integer, 2 float
        std::string text;
        int64_t integer = 0;
        double real = 0;
    };

    std::string KeyList(const char* prefix) const;
    std::string Bound(const char* name) const;
    Ref<IDBQuery> Run(const std::string& sql, const std::vector<KeyValue>* lower,
                      const std::vector<KeyValue>* upper);

    Ref<IDBMechanism> db_;
    TPagedStatement statement_;
    int kjywrid_;
    std::string sdyf_;
    std::string operation_;
    std::vector<KeyValue> lower_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace kwo
