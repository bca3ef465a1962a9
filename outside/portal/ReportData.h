#pragma once
// The data tables of a report layout (docs/ReportLayout.md, "Data-set tables"): each table of the layout
// marked DataSet="1" gets a heading row of the field configuration's column captions and one row per
// record of the data set; the values get PrintTime and RowCount. Answers false with the reason in
// Chinese when a column names no field of the data set or the configuration has no columns.

#include <string>

#include "outside/portal/ReportLayout.h"
#include "outside/ravelin/DataSet.h"

namespace kwo::report {

// Whether the layout file holds a data table at all.
bool HasDataTables(const std::string& layoutFile);
bool FillDataTables(const std::string& layoutFile, const std::string& fieldFile, IDataSet* data,
                    TReportLayout& layout, FieldValues& values, std::string& error);

}  // namespace kwo::report
