#pragma once
// The figures a month's declaration record carries, summed over the detail rows of a module's income
// tables: how many payees and rows, and the income, the tax due, the tax to withhold, the tax already
// withheld and the tax still to pay, each rounded to the fen once the sums are made. A module names its
// tables and which of the tax columns its rows carry; the record's other figures follow from those.

#include <functional>
#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"
#include "declaring/DeclareModule.h"

namespace kwo {

// The tax columns a module's rows carry besides SRE and YNSE. Without YINGKJSE the tax to withhold is
// the tax due; without YKJSE what was withheld is the rest of the tax to withhold over what is still to
// pay, or nothing when YBTSE is not carried either (all of it is still to pay).
struct TMonthColumns {
    bool yingkjse = true;
    bool ykjse = true;
    bool ybtse = true;
};

struct TMonthRows {
    std::vector<std::string> tables;  // the income tables (the program's own names)
    TMonthColumns columns;
};

struct TMonthTotals {
    int persons = 0;  // payees with rows in any of the tables
    int rows = 0;
    Amount sre, ynse, yingkjse, ykjse, ybtse;  // the columns' sums as read, not rounded
};

// The agent's month summed over `rows`' tables; false with the database failure (traced under
// `traceName`) as `code` in `error`. No table: all zero.
bool ReadMonthTotals(const TMonthRows& rows, int kjywrid, const std::string& sdyf, TMonthTotals& totals,
                     IErrorInfo* error, int code, const std::string& traceName);

// The record's SBRS, SBRC and rounded amounts from `totals`.
void ApplyMonthTotals(IKWO_DeclareInfo* info, const TMonthTotals& totals, const TMonthColumns& columns);

// The error code and text of a month without rows where the road asks for rows.
inline constexpr int kNoMonthRowsCode = 1000003;
inline constexpr const char* kNoMonthRowsText = "当前月份申报数据未填写！";

// The declaring road's hook (TDeclareModule::monthTotals) of a module whose month record stands on the
// rows of `rows`: a read failure is code 1000002, a month without rows where rows are required
// kNoMonthRowsCode; otherwise the record is marked not declared and without feedback, and takes the
// totals.
std::function<bool(IKWO_DeclareInfo*, IErrorInfo*, bool)> MonthTotalsHook(TMonthRows rows,
                                                                          std::string traceName);

// The totals step of SummarizeRecord for the same module, over the rows `rows` gives when it runs: a read
// failure is code 1.
std::function<bool(IKWO_DeclareInfo*, IErrorInfo*)> SummarizeTotals(std::function<TMonthRows()> rows,
                                                                    std::string traceName);

// A module's Summarize over the rows of `rows`: a null record is refused with code 1 "未指定申报信息。"
// (traced), a record the module does not own with code 1 and the entry's foreign text; any other goes
// through SummarizeRecord with the totals of SummarizeTotals, saved with `manager`. The rows are asked for
// only then, so that what fails in finding them is the Summarize's failure.
bool SummarizeMonth(const TDeclareModule& module, std::function<TMonthRows()> rows,
                    const TSummarizeEntry& entry, const std::function<Ref<IKWO_DeclareManager>()>& manager,
                    IKWO_DeclareInfo* info, IErrorInfo* error);

}  // namespace kwo
