#pragma once
// Cell references inside formula texts: moved with inserted and deleted rows, and offset for the cells
// of a shared formula.

#include <string>
#include <string_view>

#include "outside/spreadsheet/CellRef.h"

namespace kwo::xl {

// The formula after rows of sheet `sheetName` moved. References without a sheet name belong to that sheet
// when `ownSheetShifted`. A reference to removed cells becomes #REF!.
std::string ShiftFormulaRows(std::string_view formula, const RowShift& shift, std::string_view sheetName,
                             bool ownSheetShifted);

// The formula of a cell `dCol` columns and `dRow` rows away from the cell that holds `formula`: relative
// references move along, absolute ones stay.
std::string OffsetFormula(std::string_view formula, int dCol, int dRow);

}  // namespace kwo::xl
