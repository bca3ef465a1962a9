#include "outside/portal/DataSetPrint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QThread>

#include <cstdlib>
#include <filesystem>

#include "framework/core/Paths.h"
#include "outside/portal/ReportLayout.h"
#include "outside/portal/ReportPainter.h"

namespace kwo::report {

namespace fs = std::filesystem;

fs::path NewReportFile(const std::string& nameFile) {
    const char* dir = std::getenv("KWO_REPORT_DIR");
    const fs::path folder = dir && *dir ? fs::path(dir) : DataFolder() / "Reports";
    fs::create_directories(folder);
    const std::string base = fs::path(nameFile).stem().string() + "_" +
                             QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz").toStdString();
    fs::path file = folder / (base + ".pdf");
    for (int n = 2; fs::exists(file); ++n)
        file = folder / (base + "_" + std::to_string(n) + ".pdf");
    return file;
}

bool PrintDataSet(IDataSet* data, const std::string& layoutFile, const std::string& fieldFile,
                  const std::string& setupFile, std::string& pdfFile, std::string& error,
                  const PrintExtras& extras) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        error = kwo::report::kPrintOffGuiThreadText;
        return false;
    }
    if (!data) {
        error = "没有要打印的数据。";
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(layoutFile, ec)) {
        error = kwo::report::kPrintLayoutMissingPrefix + fs::path(layoutFile).filename().string() + "]！";
        return false;
    }
    TReportLayout layout;
    std::vector<TFieldDef> fields;
    if (!LoadLayout(layoutFile, layout, error) || !LoadFieldConfig(fieldFile, fields, error))
        return false;
    TPageSetup setup;
    if (fs::exists(setupFile, ec) && !LoadPageSetup(setupFile, setup, error))
        return false;
    FieldValues values;
    for (const TFieldDef& f : fields)
        values[f.name] = f.defaultValue;
    for (const auto& [name, value] : extras.values)
        values[name] = value;
    if (!FillDataTables(layoutFile, fieldFile, data, layout, values, error, extras.columns))
        return false;

    const fs::path pdf = NewReportFile(fieldFile);
    if (!PaintReport(layout, setup, values, pdf.string(), error)) {
        fs::remove(pdf, ec);
        return false;
    }
    pdfFile = pdf.string();
    return true;
}

}  // namespace kwo::report
