// The report printer "ZuZaroviVoduv.so": prints a report layout with the values of its parameter lists
// into a PDF file (docs/ReportLayout.md). The values are the "name=value" entries of the first list,
// then those of the second list that the first does not have. The PDF goes to the folder of the setting
// KWO_REPORT_DIR, else "<data folder>/Reports", and on success the message is its full path. The data
// handle, when it is an in-memory data set and the layout has a data table, prints as that table. The
// two flags and the parent window are not read.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/records/ServiceTexts.h"
#include "framework/services/ListServiceIntf.h"
#include "outside/portal/DataSetPrint.h"
#include "outside/portal/ReportData.h"
#include "outside/portal/ReportLayout.h"
#include "outside/portal/ReportPainter.h"

#define PRINTER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace fs = std::filesystem;
using kwo::report::FieldValues;

std::string Text(const char* p) {
    return p ? std::string(p) : std::string();
}

void AddValues(kwo::IStringList* list, FieldValues& values) {
    if (!list)
        return;
    for (int i = 0, n = list->GetCount(); i < n; ++i) {
        const std::string entry = list->Get(i);
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && eq > 0)
            values.emplace(entry.substr(0, eq), entry.substr(eq + 1));
    }
}

bool Print(const std::string& layoutFile, const std::string& fieldFile, const std::string& setupFile,
           kwo::IDataSet* data, kwo::IStringList* first, kwo::IStringList* second, std::string& message) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        message = kwo::report::kPrintOffGuiThreadText;
        return false;
    }
    std::error_code ec;
    if (layoutFile.empty() || !fs::is_regular_file(layoutFile, ec)) {
        message = kwo::report::kPrintLayoutMissingPrefix + layoutFile + "]！";
        return false;
    }
    kwo::report::TReportLayout layout;
    if (!kwo::report::LoadLayout(layoutFile, layout, message))
        return false;
    std::vector<kwo::report::TFieldDef> fields;
    if (!fieldFile.empty()) {
        if (!fs::is_regular_file(fieldFile, ec)) {
            message = kwo::kConfigFileMissingPrefix + fieldFile + "]！";
            return false;
        }
        if (!kwo::report::LoadFieldConfig(fieldFile, fields, message))
            return false;
    }
    // Without printer settings the page is the default one.
    kwo::report::TPageSetup setup;
    if (!setupFile.empty() && fs::exists(setupFile, ec) &&
        !kwo::report::LoadPageSetup(setupFile, setup, message))
        return false;

    FieldValues values;
    AddValues(first, values);
    AddValues(second, values);
    for (const kwo::report::TFieldDef& field : fields) {
        auto it = values.find(field.name);
        if (it == values.end() || it->second.empty()) {
            if (field.required) {
                message = "打印数据缺少必需的字段[" + field.name + "]。";
                return false;
            }
            values[field.name] = field.defaultValue;
        }
    }
    if (data && kwo::report::HasDataTables(layoutFile) &&
        !kwo::report::FillDataTables(layoutFile, fieldFile, data, layout, values, message))
        return false;
    const fs::path pdf = kwo::report::NewReportFile(layoutFile);
    if (!kwo::report::PaintReport(layout, setup, values, pdf.string(), message)) {
        fs::remove(pdf, ec);
        return false;
    }
    message = pdf.string();
    return true;
}

}  // namespace

PRINTER_EXPORT bool PrintReport(const char* layoutFile, const char* fieldConfigFile,
                                const char* printerSettingsFile, uint8_t, uint8_t, intptr_t, intptr_t data,
                                kwo::IStringList* params, std::string* message,
                                kwo::IStringList* secondList) {
    std::string text;
    bool ok = false;
    try {
        kwo::Ref<kwo::IDataSet> set =
            data ? kwo::Query<kwo::IDataSet>(reinterpret_cast<kwo::IInterface*>(data)) : nullptr;
        ok = Print(Text(layoutFile), Text(fieldConfigFile), Text(printerSettingsFile), set.get(), params,
                   secondList, text);
    } catch (const std::exception& e) {
        text = std::string("报表打印失败：") + e.what();
    } catch (...) {
        text = "报表打印失败。";
    }
    if (message)
        *message = text;
    return ok;
}
