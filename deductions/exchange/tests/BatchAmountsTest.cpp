// What a save's batch stores in the tables the monthly amounts read, read from its statements without a
// database: the rows and heads of the agent's year as the store gives them back, and what leaves them
// uncertain.

#include <gtest/gtest.h>

#include <map>

#include "deductions/exchange/BatchAmounts.h"

namespace exchange_test {

namespace {

using kwo::Amount;
using kwo::ZXFJKCEntry;
using kwo::ZXFJKCStatement;

// The columns stand in the order of the values in Row(). The document columns come before KJYWRID,
// so a reader of the statement has to go by column name and not by a fixed position.
const char* const kRow =
    "REPLACE INTO KWO_ZXFJKC_SYLRMXB (ZZLX, ZZHM, KJYWRID, NSRID, WYID, BSND, KCYXQQ, KCYXQZ, CJSJ, CJLY, "
    "CZZT) VALUES (:ZZLX, :ZZHM, :KJYWRID, :NSRID, :WYID, :BSND, :KCYXQQ, :KCYXQZ, :CJSJ, :CJLY, :CZZT)";
const char* const kHead =
    "REPLACE INTO KWO_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, BNDYKCJE) VALUES (:KJYWRID, :NSRID, :BSND, "
    ":BNDYKCJE)";

// The state goes into CZZT, where 2 marks a deleted row, and cjly into CJLY, where "1" is an entry
// of the agent's own.
ZXFJKCStatement Row(const std::string& nsrid, const std::string& year, const std::string& cjly,
                    const std::string& from, int64_t state = 0) {
    return {kRow,
            {int64_t{201}, std::string("110105195001010011"), int64_t{7}, nsrid, "W" + nsrid, year, from,
             std::string("2019-12-31"), std::string("2019-02-01 10:00:00"), cjly, state}};
}

// The amount text must parse, as the result is dereferenced unchecked.
ZXFJKCStatement Head(const std::string& nsrid, const std::string& year, const char* amount) {
    return {kHead, {int64_t{7}, nsrid, year, *Amount::Parse(amount)}};
}

// Writes to a head without saying its amount, so the batch alone cannot tell what the head holds.
ZXFJKCStatement SetUpdated(const std::string& nsrid) {
    return {
        "UPDATE KWO_ZXFJKC_SYLRZB SET SFGX = 1 WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND",
        {int64_t{7}, nsrid, std::string("2019")}};
}

// Reads for agent 7 and the year 2019. The first list names the head tables and the second the row
// tables; statements on other tables do not count.
kwo::ZXFJKCBatchAmounts Read(const std::vector<ZXFJKCEntry>& batch) {
    return kwo::ZXFJKCBatchAmounts(batch, 7, "2019", {"KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_ZNJYZB"},
                                   {"KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_ZNJYMXB"});
}

}  // namespace

// Five payee cases share one batch, and each is told apart later by its nsrid in the rows, the
// heads or Unsure().
TEST(BatchAmountsTest, RowsAndHeadsOfTheYearAreReadAsStoredAndWhatIsUncertainIsSaid) {
    const std::vector<ZXFJKCEntry> batch = {
        {Head("A", "2019", "1234.567"), Row("A", "2019", "0", "2019-03-01")},
        {Row("A", "2019", "0", "2019-05-01", 2)},                          // marked deleted
        {Head("B", "2019", "1000"), Row("B", "2019", "1", "2019-01-01")},  // the agent's own
        {SetUpdated("C")},  // the head's amount stays as stored
        {Head("D", "2018", "1000"), Row("D", "2018", "0", "2018-01-01")},  // another year
        {{"DELETE FROM KWO_ZXFJKC_SYLRFB WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = :NSRID",
          {int64_t{7}, std::string("2019"), std::string("A")}}},  // a table not read
    };
    kwo::ZXFJKCBatchAmounts amounts = Read(batch);
    std::unordered_map<std::string, kwo::ZXFJKCAmountRows> rows;
    std::string error;
    // The two extra columns asked for follow the fixed ones, at positions 6 and 7. For A they give
    // the key "201|110105195001010011".
    ASSERT_TRUE(amounts.Rows(
        "KWO_ZXFJKC_SYLRMXB", {"ZZLX", "ZZHM"},
        [](kwo::ZXFJKCAmountCells& cells, kwo::ZXFJKCAmountRow& row) {
            row.key = cells.Text(6) + "|" + cells.Text(7);
        },
        rows, error));
    // Only A and B are left: D's row belongs to 2018, and C has no row at all.
    ASSERT_EQ(rows.size(), 2u);
    // The row marked deleted neither counts nor displaces the other, so the one starting
    // 2019-03-01 remains.
    ASSERT_EQ(rows["A"].size(), 1u);
    const kwo::ZXFJKCAmountRow& a = rows["A"][0];
    EXPECT_EQ(a.from.DateText(), "2019-03-01");
    EXPECT_EQ(a.to.DateText(), "2019-12-31");
    EXPECT_EQ(a.cjsj.DateTimeText(), "2019-02-01 10:00:00");
    EXPECT_EQ(a.cjly, "0");
    EXPECT_EQ(*a.key, "201|110105195001010011");
    EXPECT_EQ(rows["B"].size(), 1u);

    std::map<std::string, std::string> heads;
    // A's 1234.567 is rounded to 1234.57 and printed with four places as 1234.5700. C appears with
    // zero because its update carries no amount, so its figure means nothing without Unsure().
    ASSERT_TRUE(amounts.Heads(
        "KWO_ZXFJKC_SYLRZB", "BNDYKCJE",
        [&](std::string nsrid, Amount amount) { heads[nsrid] = amount.Format(4); }, error));
    // Money is stored at two decimals.
    EXPECT_EQ(heads,
              (std::map<std::string, std::string>{{"A", "1234.5700"}, {"B", "1000.0000"}, {"C", "0.0000"}}));
    // A is certain: its head states an amount and its live row has CJLY "0". B is unsure because
    // of the row with CJLY "1", and C because its stored amount is not in the batch.
    EXPECT_FALSE(amounts.Unsure("A"));
    EXPECT_TRUE(amounts.Unsure("B"));
    EXPECT_TRUE(amounts.Unsure("C"));
    // Plain REPLACE statements naming agent, payee and year can be read in full, and so can the
    // SFGX update, so neither table counts as touched.
    EXPECT_FALSE(amounts.Touched("KWO_ZXFJKC_SYLRMXB"));
    EXPECT_FALSE(amounts.Touched("KWO_ZXFJKC_SYLRZB"));
    // Forget drops what was noted about uncertain payees.
    amounts.Forget();
    EXPECT_FALSE(amounts.Unsure("B"));
}

// Touched means that the batch's effect on a table cannot be worked out from its statements. That
// holds for a DELETE, for an UPDATE of CZZT, for the INSERT OR REPLACE spelling and for a REPLACE
// that names no year.
TEST(BatchAmountsTest, ATableTheBatchRemovesFromOrWritesOtherwiseIsTouched) {
    const std::vector<std::pair<std::string, ZXFJKCStatement>> cases = {
        {"KWO_ZXFJKC_SYLRMXB",
         {"DELETE FROM KWO_ZXFJKC_SYLRMXB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND",
          {int64_t{7}, std::string("A"), std::string("2019")}}},
        {"KWO_ZXFJKC_SYLRMXB",
         {"UPDATE KWO_ZXFJKC_SYLRMXB SET CZZT = 2 WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = "
          ":BSND",
          {int64_t{7}, std::string("A"), std::string("2019")}}},
        {"KWO_ZXFJKC_ZNJYMXB",
         {"INSERT OR REPLACE INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND) VALUES (:KJYWRID, :NSRID, :BSND)",
          {int64_t{7}, std::string("A"), std::string("2019")}}},
        {"KWO_ZXFJKC_ZNJYZB",
         {"REPLACE INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID) VALUES (:KJYWRID, :NSRID)",
          {int64_t{7}, std::string("A")}}},  // no year
    };
    // Each statement is read in a batch of its own, so one case cannot hide a miss in another.
    for (const auto& [table, statement] : cases) {
        kwo::ZXFJKCBatchAmounts amounts = Read({{statement}});
        EXPECT_TRUE(amounts.Touched(table)) << statement.sql.str();
        // The effect must stay with the table named: a touched row table does not make its head
        // table touched, nor the other way round.
        for (const char* other :
             {"KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_ZNJYZB", "KWO_ZXFJKC_ZNJYMXB"})
            if (table != other) {
                EXPECT_FALSE(amounts.Touched(other)) << statement.sql.str() << " " << other;
            }
    }
}

}  // namespace exchange_test
