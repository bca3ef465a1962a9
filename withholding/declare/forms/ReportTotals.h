#pragma once
// The running totals of the declaration form: one amount for each amount column of the totals row
// (7 to 17, 19 to 29, 31, 32, 35 to 38). Every data row adds exactly what it wrote into those columns.

#include <array>

#include "framework/core/Amount.h"

namespace kwo {

class TReportTotals {
  public:
    static bool IsTotalColumn(int column);

    // Adds to the column's total; other columns are no total and are left alone.
    void Add(int column, Amount value);
    // Zero for a column that is no total.
    Amount Get(int column) const;

  private:
    std::array<Amount, 40> sums_{};
};

}  // namespace kwo
