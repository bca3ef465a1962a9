#pragma once
// The print of a list of records: a data set (fields in order, texts with their width, amounts as
// floating values) printed through a report layout of the reports folder into a PDF file
// (docs/ReportLayout.md, "Data-set tables"). The insurance platform records and the preferential filings
// print through it.

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kwo::report {

struct PrintField {
    std::string name;
    bool floating = false;
    int width = 0;  // characters; texts only
};

using PrintValue = std::variant<std::string, double>;

class TPrintDataSet {
  public:
    // Defining fields after the first row is refused (false).
    bool AddField(const std::string& name, int width);
    bool AddFloatField(const std::string& name);
    // A new row with every field empty (0 for amounts).
    void Append();
    // Sets a field of the last row; false for an unknown field, a value of the other kind or no row.
    bool Set(const std::string& name, PrintValue value);

    const std::vector<PrintField>& Fields() const { return fields_; }
    const std::vector<std::vector<PrintValue>>& Rows() const { return rows_; }
    int IndexOf(const std::string& name) const;

  private:
    std::vector<PrintField> fields_;
    std::vector<std::vector<PrintValue>> rows_;
};

// A column of the data table when the caller, not the field configuration, names them.
struct PrintColumn {
    std::string field;
    std::string caption;
    double width = 1;
};

// What a print takes besides the data set: the report's own field values (over the configuration's
// defaults) and the data table's columns (when empty, those of the field configuration).
struct PrintExtras {
    std::map<std::string, std::string> values;
    std::vector<PrintColumn> columns;
};

// Prints the data set with the layout, the field configuration and the printer settings (full paths).
// True with the PDF's path; false with the reason in Chinese and no file left behind.
bool PrintDataSet(const TPrintDataSet& data, const std::string& layoutFile, const std::string& fieldFile,
                  const std::string& setupFile, std::string& pdfFile, std::string& error,
                  const PrintExtras& extras = {});

}  // namespace kwo::report
