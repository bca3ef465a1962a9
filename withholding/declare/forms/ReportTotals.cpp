#include "withholding/declare/forms/ReportTotals.h"

namespace kwo {

bool TReportTotals::IsTotalColumn(int column) {
    return (column >= 7 && column <= 17) || (column >= 19 && column <= 29) || column == 31 || column == 32 ||
           (column >= 35 && column <= 38);
}

void TReportTotals::Add(int column, Amount value) {
    if (IsTotalColumn(column))
        sums_[static_cast<size_t>(column)] += value;
}

Amount TReportTotals::Get(int column) const {
    return IsTotalColumn(column) ? sums_[static_cast<size_t>(column)] : Amount();
}

}  // namespace kwo
