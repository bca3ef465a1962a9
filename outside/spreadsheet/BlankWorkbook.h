#pragma once
// The package of an empty workbook, made in code: what a new workbook and a workbook read from .xls
// start from.

#include <map>
#include <string>
#include <vector>

namespace kwo::xl {

// Entry name -> content, one empty worksheet per name (at least one).
std::map<std::string, std::string> BlankWorkbookParts(const std::vector<std::string>& sheetNames);

// A worksheet without cells, as it is added to a package.
std::string BlankWorksheetXml(bool selected);

}  // namespace kwo::xl
