#pragma once
// The report printer's files (docs/ReportLayout.md): the layout (".rav"), the field configuration
// (".xml") and the printer settings ("PrinterSet.xml"), read into plain records. Loading answers false
// with the reason in Chinese.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kwo::report {

enum class Align { Left, Center, Right };

struct TCell {
    std::string text;
    Align align = Align::Left;
};

struct TBlock {
    enum class Kind { Text, Table, Image, Space };
    Kind kind = Kind::Text;
    std::string text;  // Text: the text with its fields
    double size = 10;  // points (Text, Table)
    bool bold = false;
    Align align = Align::Left;
    std::vector<double> widths;            // Table: relative column widths
    std::vector<std::vector<TCell>> rows;  // Table
    std::string field;                     // Image: the field that names the image file
    double width = 0, height = 0;          // Image, Space: millimetres
};

struct TReportLayout {
    std::string title;
    std::vector<TBlock> blocks;
};

struct TFieldDef {
    std::string name;
    std::string defaultValue;
    bool required = false;
};

struct TPageSetup {
    std::string pageSize = "A4";  // A3, A4, A5, B5, Letter
    bool landscape = false;
    double margin = 15;  // millimetres, every side
};

using FieldValues = std::map<std::string, std::string>;

bool LoadLayout(const std::string& file, TReportLayout& layout, std::string& error);
bool LoadFieldConfig(const std::string& file, std::vector<TFieldDef>& fields, std::string& error);
bool LoadPageSetup(const std::string& file, TPageSetup& setup, std::string& error);

// "{Name}" becomes the field's value, empty for a field without one; "{{" and "}}" are the braces.
std::string FillFields(std::string_view text, const FieldValues& values);

}  // namespace kwo::report
