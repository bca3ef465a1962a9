#include "ui/views/VSTDataSummary.h"

#include "framework/module/Trace.h"

namespace kwo::ui {

SummaryValue TVSTDataSummary::ColumnValue(const TVSTGridModel& model, int column, TSummaryKind kind,
                                          int rowCount) const {
    if (kind == TSummaryKind::Count)
        return static_cast<double>(rowCount);
    bool allAmounts = true;
    bool any = false;
    Amount amountSum, amountMin, amountMax;
    double sum = 0, min = 0, max = 0;
    for (int r = 0; r < rowCount; ++r) {
        const PropValue v = model.CellValue(r, column);
        auto n = PropNumber(v);
        if (!n)
            continue;
        const Amount* a = std::get_if<Amount>(&v);
        if (!a)
            allAmounts = false;
        const Amount exact = a ? *a : Amount::FromDouble(*n);
        if (!any) {
            min = max = *n;
            amountMin = amountMax = exact;
        }
        any = true;
        sum += *n;
        amountSum += exact;
        min = std::min(min, *n);
        max = std::max(max, *n);
        amountMin = Amount::Min(amountMin, exact);
        amountMax = Amount::Max(amountMax, exact);
    }
    switch (kind) {
        case TSummaryKind::Sum:
            return allAmounts && any ? SummaryValue(amountSum) : SummaryValue(sum);
        case TSummaryKind::Min:
            return allAmounts && any ? SummaryValue(amountMin) : SummaryValue(min);
        case TSummaryKind::Max:
            return allAmounts && any ? SummaryValue(amountMax) : SummaryValue(max);
        case TSummaryKind::Average:
            // An empty grid averages to 0.
            if (rowCount == 0)
                return 0.0;
            if (allAmounts && any)
                return amountSum / static_cast<int64_t>(rowCount);
            return sum / rowCount;
        default:
            return {};
    }
}

std::vector<QString> TVSTDataSummary::Compute(const TVSTGridModel& model, const TVSTColumns& columns,
                                              int rowCount) const {
    std::vector<QString> out(static_cast<size_t>(columns.Count()), QStringLiteral("--"));
    for (int c = 0; c < columns.Count(); ++c) {
        TVSTFooterColumn& footer = columns[c].FooterColumn();
        if (footer.SummaryKind == TSummaryKind::None)
            continue;
        SummaryValue value;
        bool handled = false;
        if (OnSummary)
            OnSummary(footer, value, handled);
        if (!handled)
            value = ColumnValue(model, c, footer.SummaryKind, rowCount);
        out[static_cast<size_t>(c)] = footer.FormatValue(value);
    }
    return out;
}

}  // namespace kwo::ui
