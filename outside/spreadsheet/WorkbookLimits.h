#pragma once
// How much of a workbook may be read: limits against crafted files, shared by the package reader and
// the streams of its worksheets and shared strings.

#include <cstddef>
#include <string>
#include <string_view>

namespace kwo::xl {

// Texts of the shared-string table.
inline constexpr size_t kMaxSharedStrings = 4'000'000;
// Cells of all worksheets together: the setting KWO_XLSX_MAX_CELLS, else this. Beyond it a workbook is
// refused as too large before its sheets are parsed.
inline constexpr size_t kDefaultMaxCells = 5'000'000;
size_t MaxWorkbookCells();
// Elements and attributes of one part held as a document (every part but the cells of the worksheets and
// the shared strings, which are streamed): the setting KWO_XLSX_MAX_PART_NODES, else this.
inline constexpr size_t kDefaultMaxPartNodes = 2'000'000;
size_t MaxPartNodes();
// Throws ExcelError naming the file `name` and its `part` when the text holds more elements and
// attributes than MaxPartNodes(): counted on the bytes, before a parser spends memory on them.
void CheckPartNodes(std::string_view text, const std::string& name, const std::string& part);

}  // namespace kwo::xl
