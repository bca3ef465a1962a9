// The old-rules desk's decisions: the report kinds' states by their deadlines and sending, the month's
// state as a whole, the months of a period with declarations and the month picker's rules.

#include <gtest/gtest.h>

#include "shell/olddesk/DeskBusiness.h"

namespace {

using namespace kwo::olddesk;

// TMainFrameBusiness gets its idea of today through the constructor, takes a record and a deadline
// for each kind, and derives the state texts and the month's code from them. GetDataBusinessMonths
// and DecideMonthPick work from their arguments alone. Deadlines are written relative to this
// fixed day, so no result depends on the clock.
const QDate kToday(2018, 10, 10);

TEST(DeskBusinessTest, AKindsStateFollowsItsSendingAndItsDeadline) {
    struct Case {
        std::optional<TDeclareRecord> record;
        std::optional<QDate> deadline;
        const char* state;
    };
    // Sending comes first: with a first value of 2 the deadline no longer matters, even five days
    // past. Otherwise an existing record is 未报送 with three days left, 将逾期 from two days down to
    // the day itself, and 已逾期 one day after. Without a record one remaining day still gives 未报送.
    const Case cases[] = {
        {std::nullopt, kToday.addDays(1), "未报送"},
        {TDeclareRecord{0, 0, 3}, kToday.addDays(3), "未报送"},
        {TDeclareRecord{0, 0, 3}, kToday.addDays(2), "将逾期"},
        {TDeclareRecord{0, 0, 3}, kToday, "将逾期"},
        {TDeclareRecord{0, 0, 3}, kToday.addDays(-1), "已逾期"},
        {TDeclareRecord{0, 0, 3}, std::nullopt, "未报送"},
        {TDeclareRecord{2, 1, 3}, kToday.addDays(-1), "处理中"},
        {TDeclareRecord{2, 5, 3}, kToday, "处理中"},
        {TDeclareRecord{2, 2, 3}, kToday.addDays(-5), "已报送"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no record or deadline carries over.
        TMainFrameBusiness business(kToday);
        business.SetDeclareInfo(kKindWithholding, c.record);
        business.SetDeadline(kKindWithholding, c.deadline);
        EXPECT_EQ(business.GetDeclareState(kKindWithholding), c.state)
            << (c.deadline ? c.deadline->toString().toStdString() : "no deadline");
    }
    TMainFrameBusiness business(kToday);
    EXPECT_EQ(business.GetDaysToDeadline(kKindWithholding), TMainFrameBusiness::kNoDeadline);
    // An unknown kind yields a null pointer, which callers have to expect.
    EXPECT_EQ(business.GetDeclareInfo("SB9999"), nullptr);
}

TEST(DeskBusinessTest, TheMonthsStateCountsOnlyTheKindsShown) {
    TMainFrameBusiness business(kToday);
    EXPECT_EQ(business.GetTotalDeclareState(), 4);  // nothing to show
    business.SetDeclareInfo(kKindWithholding, TDeclareRecord{0, 0, 0});
    EXPECT_EQ(business.GetTotalDeclareState(), 4);  // a declaration without lines is not shown
    business.SetDeclareInfo(kKindWithholding, TDeclareRecord{0, 0, 5});
    EXPECT_EQ(business.GetTotalDeclareState(), 0);
    business.SetDeclareInfo(kKindRestrictedStock, TDeclareRecord{2, 3, 2});
    EXPECT_EQ(business.GetTotalDeclareState(), 0);  // restricted stock is not offered here
    // The stock record set earlier starts to count only now: one shown kind has first value 0 and
    // the other 2, which gives 1. Once both have 2 the code becomes 2.
    business.SetShownKinds(true, false);
    EXPECT_EQ(business.GetTotalDeclareState(), 1);
    business.SetDeclareInfo(kKindWithholding, TDeclareRecord{2, 1, 5});
    EXPECT_EQ(business.GetTotalDeclareState(), 2);
}

TEST(DeskBusinessTest, TheBusinessMonthsOfAPeriodAreListedOnceWithFull) {
    // Unsorted and with 202103 twice; the results keep this order and drop the repeat.
    const std::vector<std::string> periods = {"202103", "202104", "202103", "202012", "202201"};
    EXPECT_EQ(GetDataBusinessMonths(2021, "201812", periods), "202103,202104,full");
    // A small first argument counts months back from the reference month, while 2021 above selects
    // a year. Twelve months ending in 202105 start at 202006, so 202012 is in and 202201 is out.
    // When nothing matches, "full" is not added either.
    EXPECT_EQ(GetDataBusinessMonths(12, "202105", periods), "202103,202104,202012,full");
    EXPECT_EQ(GetDataBusinessMonths(1, "202104", periods), "202104,full");
    EXPECT_EQ(GetDataBusinessMonths(0, "202104", periods), "");  // from the month after to the month
    EXPECT_EQ(GetDataBusinessMonths(2019, "202104", periods), "");
    EXPECT_EQ(GetDataBusinessMonths(3, "", periods), "");
}

TEST(DeskBusinessTest, TheMonthPickerRefusesTooEarlyMonthsAndOffersTheNewDeskFrom2019) {
    // One context is changed step by step, so each expectation also rests on the settings made
    // before it.
    TMonthPickContext c;
    c.currentMonth = "201809";
    EXPECT_EQ(DecideMonthPick("201809", c), TMonthPick::Nothing);
    EXPECT_EQ(DecideMonthPick("201808", c), TMonthPick::Change);
    EXPECT_EQ(DecideMonthPick("201901", c), TMonthPick::NotSupported);
    c.newClientInstalled = true;
    EXPECT_EQ(DecideMonthPick("201901", c), TMonthPick::OfferNewDesk);

    c.areaCode = "310000";
    c.declareMode = 1;
    // In this area with mode 1 the office decides: this one accepts 201512, while the next refuses
    // it and starts at 201601.
    c.taxOfficeCode = "13102290000";
    EXPECT_EQ(DecideMonthPick("201512", c), TMonthPick::Change);
    c.taxOfficeCode = "13101010000";
    EXPECT_EQ(DecideMonthPick("201512", c), TMonthPick::TooEarly);
    EXPECT_EQ(DecideMonthPick("201601", c), TMonthPick::Change);
    // Mode 2 lifts that office limit, so even 201001 passes.
    c.declareMode = 2;
    EXPECT_EQ(DecideMonthPick("201001", c), TMonthPick::Change);
    // The system's earliest month still applies in mode 2, and 201612 lies just before it.
    c.systemEarliest = "201701";
    EXPECT_EQ(DecideMonthPick("201612", c), TMonthPick::TooEarly);
    EXPECT_EQ(TooEarlyMessage("201612"), "您选择的所得月份[2016年12月]小于系统最小可用月份，请重新选择。");
}

}  // namespace
