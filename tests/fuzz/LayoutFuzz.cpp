// Column layouts and report layouts, field configurations and page setups.

#include "framework/records/ColumnLayoutFile.h"
#include "outside/portal/ReportLayout.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = kwo::fuzz::WriteScratch("layout.xml", kwo::fuzz::Bytes(data, size));
    std::string error;
    std::vector<kwo::ColumnLayoutEntry> columns;
    kwo::ReadColumnLayout(file, columns, error);
    kwo::report::TReportLayout layout;
    kwo::report::LoadLayout(file, layout, error);
    std::vector<kwo::report::TFieldDef> fields;
    kwo::report::LoadFieldConfig(file, fields, error);
    kwo::report::TPageSetup setup;
    kwo::report::LoadPageSetup(file, setup, error);
    return 0;
}
