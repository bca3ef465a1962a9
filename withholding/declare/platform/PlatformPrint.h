#pragma once
// The print of the platform records: a data set of the records (fields in order, texts with their
// width, amounts as floating values) printed through a report layout of the reports folder into a PDF
// file (docs/ReportLayout.md, "Data-set tables").

#include <string>
#include <variant>
#include <vector>

namespace kwo::platform {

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

// Prints the data set with the layout, the field configuration and the printer settings (full paths).
// True with the PDF's path; false with the reason in Chinese and no file left behind.
bool PrintDataSet(const TPrintDataSet& data, const std::string& layoutFile, const std::string& fieldFile,
                  const std::string& setupFile, std::string& pdfFile, std::string& error);

}  // namespace kwo::platform
