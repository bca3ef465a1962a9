#pragma once
// The data tables of a report layout (docs/ReportLayout.md, "Data-set tables"): each table of the layout
// marked DataSet="1" gets a heading row of the column captions and one row per record of the data set;
// the values get PrintTime and RowCount. Answers false with the reason in Chinese when a column names no
// field of the data set or there are no columns.

#include <string>
#include <vector>

#include "outside/portal/ReportLayout.h"
#include "outside/ravelin/DataSet.h"

namespace kwo::report {

// A column of the data table when the caller, not the field configuration, names them.
struct PrintColumn {
    std::string field;
    std::string caption;
    double width = 1;
};

// Whether the layout file holds a data table at all.
bool HasDataTables(const std::string& layoutFile);
// The columns are the given ones, or when none are given those of the field configuration.
bool FillDataTables(const std::string& layoutFile, const std::string& fieldFile, IDataSet* data,
                    TReportLayout& layout, FieldValues& values, std::string& error,
                    const std::vector<PrintColumn>& columns = {});

}  // namespace kwo::report
