#include "outside/portal/ReportData.h"

#include <QDateTime>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

namespace kwo::report {

namespace {

// The layout's text forms take "{" and "}" as field braces; a value prints as it is.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}')
            out += c;
    }
    return out;
}

std::string CellText(const DataValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return Literal(*text);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::get<double>(value));
    return buffer;
}

// The block indexes of the layout's tables that take the data set.
bool DataTables(const std::string& layoutFile, std::vector<size_t>& tables, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_file(layoutFile.c_str())) {
        error = "打印模板[" + layoutFile + "]不是有效的XML。";
        return false;
    }
    size_t index = 0;
    for (pugi::xml_node node : doc.child("Report").children()) {
        if (node.type() != pugi::node_element)
            continue;
        if (std::strcmp(node.name(), "Table") == 0 && node.attribute("DataSet").as_bool(false))
            tables.push_back(index);
        ++index;
    }
    return true;
}

bool ReadColumns(const std::string& fieldFile, IDataSet* data, const std::vector<PrintColumn>& given,
                 std::vector<PrintColumn>& columns, std::string& error) {
    columns = given;
    if (columns.empty()) {
        pugi::xml_document doc;
        doc.load_file(fieldFile.c_str());
        for (pugi::xml_node node : doc.child("Fields").children("Column"))
            columns.push_back({node.attribute("Field").as_string(), node.attribute("Caption").as_string(),
                               node.attribute("Width").as_double(1)});
    }
    for (const PrintColumn& c : columns) {
        if (data->IndexOf(c.field) < 0 || c.width <= 0) {
            error = "字段配置[" + fieldFile + "]中的列[" + c.field + "]不在打印数据中或宽度无效。";
            return false;
        }
    }
    if (columns.empty()) {
        error = "字段配置[" + fieldFile + "]中没有打印列。";
        return false;
    }
    return true;
}

}  // namespace

bool HasDataTables(const std::string& layoutFile) {
    std::vector<size_t> tables;
    std::string error;
    return DataTables(layoutFile, tables, error) && !tables.empty();
}

bool FillDataTables(const std::string& layoutFile, const std::string& fieldFile, IDataSet* data,
                    TReportLayout& layout, FieldValues& values, std::string& error,
                    const std::vector<PrintColumn>& given) {
    std::vector<size_t> tables;
    std::vector<PrintColumn> columns;
    if (!DataTables(layoutFile, tables, error) || !ReadColumns(fieldFile, data, given, columns, error))
        return false;
    for (size_t t : tables) {
        if (t >= layout.blocks.size())
            continue;
        TBlock& table = layout.blocks[t];
        table.widths.clear();
        table.rows.clear();
        std::vector<TCell>& head = table.rows.emplace_back();
        for (const PrintColumn& c : columns) {
            table.widths.push_back(c.width);
            head.push_back({Literal(c.caption), Align::Center});
        }
        for (int r = 0; r < data->GetRecordCount(); ++r) {
            std::vector<TCell>& cells = table.rows.emplace_back();
            for (const PrintColumn& c : columns) {
                const DataValue v = data->GetValue(r, data->IndexOf(c.field));
                cells.push_back({CellText(v), v.index() == 1 ? Align::Right : Align::Left});
            }
        }
    }
    values["PrintTime"] = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString();
    values["RowCount"] = std::to_string(data->GetRecordCount());
    return true;
}

}  // namespace kwo::report
