#pragma once
// What the kind managers of every income module answer alike: the results beyond success (0) and
// failure (-1), and the columns and counts of a spreadsheet import.

#include <string>

namespace kwo {

// One column of an import: the layout column (its property path and caption, "*" marking a required
// column) and where the sheet holds it (its header text and 0-based column, -1 when not taken).
struct ImportColumn {
    std::string propName;
    std::string sheetHeader;
    int sheetColumn = -1;
    std::string caption;
};

// What an import did with each sheet row.
struct ImportCounts {
    int sheetRows = 0;  // rows after the header
    int imported = 0;   // good rows
    int refused = 0;    // error rows, each with its reasons
    int skipped = 0;    // empty rows
};

// Nothing to process (no row of the call).
inline constexpr int kNothingToDo = 6;
// A list save that refused rows and kept nothing of the list; the report names them.
inline constexpr int kSaveRowsRefused = 2;

}  // namespace kwo
