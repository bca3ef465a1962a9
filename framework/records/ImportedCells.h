#pragma once
// The workbook cells an imported row was read from, as the import's result view shows them beside the
// row: a JSON array of {"ColId": <mapping entry>, "RowId": <sheet row, from 0>, "Value": <cell text>},
// one object per entry of the import's column mapping, its keys in that order, written compactly and
// each text escaped as the JSON library writes it (bytes of no UTF-8 replaced).
//
// A month's import holds a hundred thousand rows whose cells are mostly empty: the cells are kept
// packed (the non-empty texts with their entries) and written out as that text only when it is read.
// A text set as it stands (another row's, copied by name) is kept and read as it was set.

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kwo {

class ImportedCells {
  public:
    ImportedCells() = default;
    // The texts of sheet row `sheetRow` (from 0), one per mapping entry (an unmapped entry's empty).
    ImportedCells(int sheetRow, std::span<const std::string> cells);
    ImportedCells(ImportedCells&&) noexcept = default;
    ImportedCells& operator=(ImportedCells&&) noexcept = default;
    ImportedCells(const ImportedCells& other) { *this = other; }
    ImportedCells& operator=(const ImportedCells& other);

    // The JSON text above, or the text set; empty when nothing was set.
    std::string Text() const;
    // Keeps `text` as it stands; an empty text keeps nothing.
    void SetText(std::string_view text);
    bool Empty() const { return !data_; }

  private:
    // Null when empty; else a first byte telling what follows: a text as set, or the packed cells (the
    // sheet row, the entry count and each non-empty entry with its text).
    std::unique_ptr<std::string> data_;
};

}  // namespace kwo
