#pragma once
// Where the declaration form "个人所得税扣缴申报表" lives and how its sheet is laid out: the template
// file, the sheet, the data block that starts with six blank rows and the totals row below them.

namespace kwo {

// Below the sub-application folder.
inline constexpr const char* kDeclareFormTemplate = "Help/zy/XXXX年XX月_综合所得申报.xlsx";
inline constexpr const char* kDeclareFormSheet = "个人所得税扣缴申报表";

inline constexpr int kFormFirstDataRow = 8;
inline constexpr int kFormBlankRows = 6;
inline constexpr int kFormTotalsRow = kFormFirstDataRow + kFormBlankRows;  // of the template
inline constexpr int kFormColumns = 40;

// The rows a form of `count` rows needs inserted when it starts at `row`: `at` is where they go.
struct FormRoom {
    int at = 0;
    int count = 0;
    friend bool operator==(const FormRoom&, const FormRoom&) = default;
};

// The template's blank rows are used first; rows are inserted below the first data row (so that they
// take a data row's format, never the captions') and the totals row always ends up right below the last
// data row. `row` is the next free row of the block.
FormRoom MakeRoom(int row, int count);

}  // namespace kwo
