#pragma once
// Where the rows a condition selects lie among their table's stored rows, judged from a few rows read
// by their stored numbers. A count of the selection would read its index whole: once the table
// outgrows the page cache that costs a good part of reading the rows themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/TesseraIntf.h"

namespace kwo {

struct StoredSpan {
    int64_t first = 0;    // the lowest stored row number
    int64_t length = 0;   // from the lowest to the highest stored row number; 0 for an empty table
    bool mostly = false;  // at least half of the probed row numbers hold a selected row
};

// A failed statement of the probe: the statement and the database's reason.
struct StoredSpanFailure {
    std::string statement;
    std::string reason;
};

// `where` selects the rows and may name the table by `alias`. The span is the whole table's, or with
// `bounds` (a condition that every row `where` selects meets, read along an index) that of the rows
// `bounds` selects, so that each selected row lies in it. With `mostly`, one pass over the span in
// stored order reads little beyond the selection. nullopt, with `failure` filled in, when a statement
// failed.
std::optional<StoredSpan> ProbeStoredSpan(IDBMechanism* db, std::string_view table, std::string_view alias,
                                          std::string_view where, StoredSpanFailure& failure,
                                          std::string_view bounds = {});

}  // namespace kwo
