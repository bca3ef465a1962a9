#include "views/reportlookup/QueryPeriods.h"

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo::reportlookup {

namespace {

// Year and month of "yyyy年MM月": the four digits before "年" and the two after it.
bool YearMonth(const std::string& shown, int& year, int& month) {
    const auto mark = shown.find("年");
    if (mark != 4 || shown.size() < mark + 3 + 2)
        return false;
    try {
        year = std::stoi(shown.substr(0, 4));
        month = std::stoi(shown.substr(mark + 3, 2));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

QueryMonths BuildQueryMonths(DateTime today, const std::string& incomeMonth) {
    QueryMonths months;
    DateTime last = today.AddMonths(-1);
    if (last.Year() <= 2018)
        last = *DateTime::FromParts(2019, 1, 1);
    std::string start = DateTime::FromParts(last.Year(), 1, 1)->MonthText();
    std::string end = last.MonthText();
    if (incomeMonth.size() >= 4 && incomeMonth.substr(0, 4) > "2018")
        end = incomeMonth;
    // An income month in an earlier year than last month's would leave nothing to choose: its own year
    // is offered then.
    if (end.size() == 6 && end < start)
        start = end.substr(0, 4) + "01";
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    while (!start.empty() && start <= end && months.values.size() < 240) {
        months.shown.push_back(funcs->FormatDateStr(start, "yyyy年MM月"));
        months.values.push_back(start);
        start = funcs->NextPeriod(start);
    }
    return months;
}

SpanVerdict CheckQuerySpan(const std::string& startShown, const std::string& endShown) {
    SpanVerdict v;
    if (startShown > endShown) {
        v.message = "[税款所属期起]不能大于[税款所属期止]";
        v.onStart = true;
        return v;
    }
    int y1 = 0, m1 = 0, y2 = 0, m2 = 0;
    if (YearMonth(startShown, y1, m1) && YearMonth(endShown, y2, m2) && (y2 - y1) * 12 + m2 - m1 > 12) {
        v.message = "所属期跨度不能超过12个月";
        v.onStart = v.onEnd = true;
    }
    return v;
}

}  // namespace kwo::reportlookup
