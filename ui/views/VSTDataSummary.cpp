/*
 * Computes the footer figures of a grid by feeding cell values into one accumulator per column and
 * reading the wanted figure off it at the end. Compute first settles the columns that need no
 * rows, those answered by OnSummary and plain counts, then walks the rows for the rest and formats
 * each result through the column's footer. ColumnValue does this for one column, without callback
 * or formatting.
 */
#include "ui/views/VSTDataSummary.h"

#include "framework/module/Trace.h"

namespace kwo::ui {

namespace {

// The running sum, minimum and maximum of one column; exact while every value is an amount.
struct Accumulator {
    // The first number that is not an Amount clears this for good, and the results then come from
    // the double track.
    bool allAmounts = true;
    bool any = false;
    Amount amountSum, amountMin, amountMax;
    double sum = 0, min = 0, max = 0;

    void Add(const PropValue& v) {
        // A value without a number is skipped and leaves the sum, the extremes and allAmounts as
        // they were.
        auto n = PropNumber(v);
        if (!n)
            return;
        const Amount* a = std::get_if<Amount>(&v);
        if (!a)
            allAmounts = false;
        const Amount exact = a ? *a : Amount::FromDouble(*n);
        // The first number seeds the extremes; starting from 0 would make 0 the minimum of 5 and
        // 8.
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

    SummaryValue Result(TSummaryKind kind, int rowCount) const {
        switch (kind) {
            case TSummaryKind::Count:
                return static_cast<double>(rowCount);
            case TSummaryKind::Sum:
                // When no number was added the double track answers, so an empty sum is a plain 0
                // and not an amount.
                return allAmounts && any ? SummaryValue(amountSum) : SummaryValue(sum);
            case TSummaryKind::Min:
                return allAmounts && any ? SummaryValue(amountMin) : SummaryValue(min);
            case TSummaryKind::Max:
                return allAmounts && any ? SummaryValue(amountMax) : SummaryValue(max);
            case TSummaryKind::Average:
                // An empty grid averages to 0.
                if (rowCount == 0)
                    return 0.0;
                // Both tracks divide by the row count, skipped cells included: 10 and 20 over
                // three rows average to 10.
                if (allAmounts && any)
                    return amountSum / static_cast<int64_t>(rowCount);
                return sum / rowCount;
            default:
                return {};
        }
    }
};

}  // namespace

SummaryValue TVSTDataSummary::ColumnValue(const TVSTGridModel& model, int column, TSummaryKind kind,
                                          int rowCount) const {
    Accumulator acc;
    // A count reads no cell, so the loop ends before its first step.
    for (int r = 0; kind != TSummaryKind::Count && r < rowCount; ++r)
        acc.Add(model.CellValue(r, column));
    return acc.Result(kind, rowCount);
}

std::vector<QString> TVSTDataSummary::Compute(const TVSTGridModel& model, const TVSTColumns& columns,
                                              int rowCount) const {
    std::vector<QString> out(static_cast<size_t>(columns.Count()), QStringLiteral("--"));
    struct Pending {
        int column;
        TSummaryKind kind;
        Accumulator acc;
    };
    std::vector<Pending> pending;
    for (int c = 0; c < columns.Count(); ++c) {
        TVSTFooterColumn& footer = columns[c].FooterColumn();
        if (footer.SummaryKind == TSummaryKind::None)
            continue;
        SummaryValue value;
        bool handled = false;
        if (OnSummary)
            OnSummary(footer, value, handled);
        // A count depends on rowCount alone, so a fresh accumulator can answer it.
        if (handled || footer.SummaryKind == TSummaryKind::Count)
            out[static_cast<size_t>(c)] =
                footer.FormatValue(handled ? value : Accumulator().Result(footer.SummaryKind, rowCount));
        else
            pending.push_back({c, footer.SummaryKind, {}});
    }
    // One pass over the rows for all columns: each row is read while it is at hand.
    for (int r = 0; !pending.empty() && r < rowCount; ++r)
        for (Pending& p : pending)
            p.acc.Add(model.CellValue(r, p.column));
    for (const Pending& p : pending)
        out[static_cast<size_t>(p.column)] =
            columns[p.column].FooterColumn().FormatValue(p.acc.Result(p.kind, rowCount));
    return out;
}

}  // namespace kwo::ui
