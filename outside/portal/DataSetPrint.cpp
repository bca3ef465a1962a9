#include "outside/portal/DataSetPrint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QThread>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/core/Paths.h"
#include "outside/portal/ReportLayout.h"
#include "outside/portal/ReportPainter.h"

namespace kwo::report {

namespace fs = std::filesystem;

bool TPrintDataSet::AddField(const std::string& name, int width) {
    if (!rows_.empty() || IndexOf(name) >= 0)
        return false;
    fields_.push_back({name, false, width});
    return true;
}

bool TPrintDataSet::AddFloatField(const std::string& name) {
    if (!rows_.empty() || IndexOf(name) >= 0)
        return false;
    fields_.push_back({name, true, 0});
    return true;
}

void TPrintDataSet::Append() {
    std::vector<PrintValue>& row = rows_.emplace_back();
    for (const PrintField& f : fields_)
        row.push_back(f.floating ? PrintValue(0.0) : PrintValue(std::string()));
}

bool TPrintDataSet::Set(const std::string& name, PrintValue value) {
    const int index = IndexOf(name);
    if (index < 0 || rows_.empty() || fields_[static_cast<size_t>(index)].floating != (value.index() == 1))
        return false;
    rows_.back()[static_cast<size_t>(index)] = std::move(value);
    return true;
}

int TPrintDataSet::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

using DataColumn = PrintColumn;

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

std::string CellText(const PrintValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return Literal(*text);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::get<double>(value));
    return buffer;
}

// The element indexes of the layout's tables that take the data set.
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

bool ReadColumns(const std::string& fieldFile, const TPrintDataSet& data, const PrintExtras& extras,
                 std::vector<DataColumn>& columns, std::string& error) {
    pugi::xml_document doc;
    doc.load_file(fieldFile.c_str());
    columns = extras.columns;
    if (columns.empty())
        for (pugi::xml_node node : doc.child("Fields").children("Column"))
            columns.push_back({node.attribute("Field").as_string(), node.attribute("Caption").as_string(),
                               node.attribute("Width").as_double(1)});
    for (const DataColumn& c : columns) {
        if (data.IndexOf(c.field) < 0 || c.width <= 0) {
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

fs::path OutputFile(const std::string& fieldFile) {
    const char* dir = std::getenv("KWO_REPORT_DIR");
    const fs::path folder = dir && *dir ? fs::path(dir) : DataFolder() / "Reports";
    fs::create_directories(folder);
    const std::string base = fs::path(fieldFile).stem().string() + "_" +
                             QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz").toStdString();
    fs::path file = folder / (base + ".pdf");
    for (int n = 2; fs::exists(file); ++n)
        file = folder / (base + "_" + std::to_string(n) + ".pdf");
    return file;
}

}  // namespace

bool PrintDataSet(const TPrintDataSet& data, const std::string& layoutFile, const std::string& fieldFile,
                  const std::string& setupFile, std::string& pdfFile, std::string& error,
                  const PrintExtras& extras) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        error = "报表打印需要在程序的界面线程中进行。";
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(layoutFile, ec)) {
        error = "没有找到相应的打印模板[" + fs::path(layoutFile).filename().string() + "]！";
        return false;
    }
    report::TReportLayout layout;
    std::vector<report::TFieldDef> fields;
    std::vector<size_t> tables;
    std::vector<DataColumn> columns;
    if (!report::LoadLayout(layoutFile, layout, error) ||
        !report::LoadFieldConfig(fieldFile, fields, error) || !DataTables(layoutFile, tables, error) ||
        !ReadColumns(fieldFile, data, extras, columns, error))
        return false;
    report::TPageSetup setup;
    if (fs::exists(setupFile, ec) && !report::LoadPageSetup(setupFile, setup, error))
        return false;

    for (size_t t : tables) {
        report::TBlock& table = layout.blocks[t];
        table.widths.clear();
        table.rows.clear();
        std::vector<report::TCell>& head = table.rows.emplace_back();
        for (const DataColumn& c : columns) {
            table.widths.push_back(c.width);
            head.push_back({Literal(c.caption), report::Align::Center});
        }
        for (const std::vector<PrintValue>& row : data.Rows()) {
            std::vector<report::TCell>& cells = table.rows.emplace_back();
            for (const DataColumn& c : columns) {
                const PrintValue& v = row[static_cast<size_t>(data.IndexOf(c.field))];
                cells.push_back({CellText(v), v.index() == 1 ? report::Align::Right : report::Align::Left});
            }
        }
    }
    report::FieldValues values;
    for (const report::TFieldDef& f : fields)
        values[f.name] = f.defaultValue;
    for (const auto& [name, value] : extras.values)
        values[name] = value;
    values["PrintTime"] = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString();
    values["RowCount"] = std::to_string(data.Rows().size());

    const fs::path pdf = OutputFile(fieldFile);
    if (!report::PaintReport(layout, setup, values, pdf.string(), error)) {
        fs::remove(pdf, ec);
        return false;
    }
    pdfFile = pdf.string();
    return true;
}

}  // namespace kwo::report
