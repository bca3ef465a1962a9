#pragma once
// The footer values of a grid: per column a sum, minimum, maximum, row count or average over all rows
// (not only the rows of the page shown). Amounts are summed exactly.

#include <functional>
#include <vector>

#include "ui/views/VSTColumns.h"
#include "ui/views/VSTGridModel.h"

namespace kwo::ui {

class TVSTDataSummary {
  public:
    // Asked first for every column with a kind; a handled value is taken as it is.
    std::function<void(TVSTFooterColumn& column, SummaryValue& value, bool& handled)> OnSummary;

    // One footer text per column; "--" for columns without a kind.
    std::vector<QString> Compute(const TVSTGridModel& model, const TVSTColumns& columns, int rowCount) const;
    // The value of one column over rows 0 .. rowCount-1 of the model's row list.
    SummaryValue ColumnValue(const TVSTGridModel& model, int column, TSummaryKind kind, int rowCount) const;
};

}  // namespace kwo::ui
