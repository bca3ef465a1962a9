#pragma once
// The table files of the dictionaries (format: docs/Dictionaries.md): UTF-8 text, one row a line, cells
// separated by one TAB, the column names in the first "@columns" line, "#" comment lines and blank
// lines ignored. A row may leave out trailing empty cells but never has more cells than columns.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kwo {

// Why a dictionary could not load; the text names the file and, for a bad row, the line.
class DictLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DictTable {
  public:
    // Throws DictLoadError when the file is missing, unreadable, lacks one of `required` columns or
    // holds a bad row.
    static DictTable Load(const std::filesystem::path& file, const std::vector<std::string>& required = {});
    static DictTable Parse(std::string_view text, const std::string& fileName,
                           const std::vector<std::string>& required = {});

    const std::string& FileName() const { return fileName_; }
    const std::vector<std::string>& Columns() const { return columns_; }
    // The column's position; -1 when the file has no such column.
    int Column(std::string_view name) const;
    size_t RowCount() const { return rows_.size(); }
    // A cell; empty for a column the file lacks (-1) or a cell the row leaves out.
    const std::string& Cell(size_t row, int column) const;
    // The file's line of a row (for error texts).
    int LineOf(size_t row) const { return lines_[row]; }

  private:
    std::string fileName_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

// Reads a whole file; throws DictLoadError "编码字典文件[<file>]不存在或无法读取。".
std::string ReadDictFile(const std::filesystem::path& file);

// Splits a line list (CR LF, LF or CR between entries); no entry for a trailing break.
std::vector<std::string> SplitLines(std::string_view text);
// Joins entries with CR LF between them.
std::string JoinLines(const std::vector<std::string>& entries);
// The dictionaries' files named in a load's failure (the file follows the "["), a parameter's
// validities that overlap (after its key).
inline constexpr const char* kCodeDictFilePrefix = "编码字典文件[";
inline constexpr const char* kFormulaFilePrefix = "公式配置文件[";
inline constexpr const char* kValidityOverlapSuffix = "]的有效期重叠";

}  // namespace kwo
