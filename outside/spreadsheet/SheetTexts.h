#pragma once
// What the workbook readers tell the clerk of a file they cannot read, written once for every reader
// (docs/Texts.md). Each pattern's one "%s" is the file's name (Msg, Workbook.h).

namespace kwo::xl {

// Not a workbook, or a damaged one.
inline constexpr const char* kDamagedWorkbookPattern = "文件[%s]已损坏或不是有效的Excel文件，无法读取。";
// A workbook of a format the readers do not read (an old or an encrypted one).
inline constexpr const char* kUnreadFormatPattern =
    "不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。";
// A file or its parts too large to read, a sheet asked for that is not there (the file's name; the limits).
inline constexpr const char* kFileMissingPattern = "文件[%s]不存在。";
inline constexpr const char* kNoSheetPattern = "文件[%s]中没有工作表。";
inline constexpr const char* kTooLargePattern = "文件[%s]的内容过大，超出了可以读取的范围。";
inline constexpr const char* kOutOfMemoryPattern = "文件[%s]过大，内存不足，无法读取。";
inline constexpr const char* kTooManyCellsPattern =
    "文件过大：文件[%s]的单元格超过%d个，超出了可以读取的范围。";
inline constexpr const char* kTooManyStringsPattern = "文件[%s]的共享字符串超过%d个，超出了可以读取的范围。";
inline constexpr const char* kSheetIndexPattern = "工作表序号%d超出范围（共%d个工作表）。";

// A workbook being written refused a cell or a new row.
inline constexpr const char* kCellWriteFailureText = "写入单元格失败。";
inline constexpr const char* kRowInsertFailureText = "插入行失败。";

}  // namespace kwo::xl
