// A month record's figures from the sums of its rows: each rounded to the fen, and the figures the rows
// do not carry following from those they do.

#include <gtest/gtest.h>

#include "declaring/MonthTotals.h"

namespace {

using kwo::Amount;

Amount Units(int64_t units) {
    return Amount::FromUnits(units);
}

TEST(MonthTotalsTest, RecordFiguresFollowFromTheColumnsTheRowsCarry) {
    // Sums of four decimals: 100.005 income, 30.004 due, 20.006 to withhold, 1 withheld, 15.004 to pay.
    kwo::TMonthTotals sums;
    sums.persons = 2;
    sums.rows = 3;
    sums.sre = Units(1000050);
    sums.ynse = Units(300040);
    sums.yingkjse = Units(200060);
    sums.ykjse = Units(10000);
    sums.ybtse = Units(150040);
    struct Case {
        kwo::TMonthColumns columns;
        int64_t yingkjse, ykjse, ybtse;  // in units of the ten-thousandth
    };
    for (const Case& c : {
             Case{{}, 200100, 10000, 150000},  // every column carried
             Case{
                 {.yingkjse = true, .ykjse = false, .ybtse = true}, 200100, 50100, 150000},  // paid: the rest
             Case{
                 {.yingkjse = false, .ykjse = false, .ybtse = false}, 300000, 0, 300000},  // all still to pay
         }) {
        kwo::TKWO_DeclareInfo record;
        kwo::ApplyMonthTotals(&record, sums, c.columns);
        EXPECT_EQ(record.GetSBRS(), 2);
        EXPECT_EQ(record.GetSBRC(), 3);
        EXPECT_EQ(record.GetSRE(), Units(1000100));
        EXPECT_EQ(record.GetYNSE(), Units(300000));
        EXPECT_EQ(record.GetYINGKJSE(), Units(c.yingkjse)) << c.columns.yingkjse << c.columns.ykjse;
        EXPECT_EQ(record.GetYKJSE(), Units(c.ykjse)) << c.columns.yingkjse << c.columns.ykjse;
        EXPECT_EQ(record.GetYBTSE(), Units(c.ybtse)) << c.columns.yingkjse << c.columns.ykjse;
    }
}

}  // namespace
