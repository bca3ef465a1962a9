#include "framework/module/StoredSpan.h"

#include <gtest/gtest.h>

#include "outside/tessera/tests/TesseraFixture.h"

namespace {

using kwo::ProbeStoredSpan;
using kwo::StoredSpan;
using kwo::StoredSpanFailure;

class StoredSpanTest : public tessera_test::TesseraTest {
  protected:
    void SetUp() override {
        TesseraTest::SetUp();
        Exec("CREATE TABLE ROWS_T (SDYF TEXT, N INTEGER)");
    }
    // Rows first to last, the month of each given by `monthOf(n)`.
    template <typename F>
    void Store(int first, int last, F monthOf) {
        Exec("BEGIN");
        for (int n = first; n <= last; ++n)
            Exec("INSERT INTO ROWS_T (SDYF, N) VALUES ('" + std::string(monthOf(n)) + "', " +
                 std::to_string(n) + ")");
        Exec("COMMIT");
    }
    StoredSpan Probe(const std::string& month) {
        StoredSpanFailure failure;
        std::optional<StoredSpan> span =
            ProbeStoredSpan(db_.get(), "ROWS_T", "r", "r.SDYF='" + month + "'", failure);
        EXPECT_TRUE(span) << failure.statement << ": " << failure.reason;
        return span.value_or(StoredSpan{});
    }
};

// A month's share of its table told right, far from a half, however its rows lie: more rows than are
// probed, in blocks or mixed, and a span left by deleted rows.
TEST_F(StoredSpanTest, TellsAMonthThatIsMostOfItsTable) {
    Store(1, 3000, [](int n) { return n <= 600 ? "202401" : n % 5 == 0 ? "202402" : "202403"; });
    const StoredSpan whole = Probe("202403");
    EXPECT_EQ(whole.first, 1);
    EXPECT_EQ(whole.length, 3000);
    struct Case {
        const char* month;
        bool mostly;
    } cases[] = {{"202401", false}, {"202402", false}, {"202403", true}, {"202404", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Probe(c.month).mostly, c.mostly) << c.month;

    // Without the first month, the third is four fifths of the rows and of their span.
    Exec("DELETE FROM ROWS_T WHERE SDYF = '202401'");
    const StoredSpan rest = Probe("202403");
    EXPECT_EQ(rest.first, 601);
    EXPECT_EQ(rest.length, 2400);
    EXPECT_TRUE(rest.mostly);
    EXPECT_FALSE(Probe("202402").mostly);

    // Rows deleted in the middle leave their numbers: what is left is less than a third of the span.
    Exec("DELETE FROM ROWS_T WHERE N > 1200 AND N <= 2700");
    EXPECT_EQ(Probe("202403").length, 2400);
    EXPECT_FALSE(Probe("202403").mostly);
}

// With bounds the span is that of the rows they select: a month appended after others is most of its
// own stretch, not of the table, unless one of its rows lies far before the rest.
TEST_F(StoredSpanTest, BoundsGiveTheSpanOfTheRowsTheySelect) {
    Store(1, 3000, [](int n) {
        return n <= 1000 ? "202401" : n <= 2000 ? (n % 10 ? "202402" : "202401") : "202403";
    });
    auto bounded = [&](const std::string& month) {
        StoredSpanFailure failure;
        const std::string where = "r.SDYF='" + month + "'";
        std::optional<StoredSpan> span = ProbeStoredSpan(db_.get(), "ROWS_T", "r", where, failure, where);
        EXPECT_TRUE(span) << failure.statement << ": " << failure.reason;
        return span.value_or(StoredSpan{});
    };
    EXPECT_FALSE(Probe("202402").mostly);
    const StoredSpan second = bounded("202402");
    EXPECT_EQ(second.first, 1001);
    EXPECT_EQ(second.length, 999);
    EXPECT_TRUE(second.mostly);
    // January's rows among February's stretch reach from the first row to the 2000th.
    const StoredSpan first = bounded("202401");
    EXPECT_EQ(first.first, 1);
    EXPECT_EQ(first.length, 2000);

    Exec("UPDATE ROWS_T SET SDYF = '202403' WHERE N = 5");
    const StoredSpan third = bounded("202403");
    EXPECT_EQ(third.first, 5);
    EXPECT_EQ(third.length, 2996);
    EXPECT_FALSE(third.mostly);
    EXPECT_EQ(bounded("202404").length, 0);
    EXPECT_FALSE(bounded("202404").mostly);
}

TEST_F(StoredSpanTest, AShortTableIsProbedWholeAndAnEmptyOneHasNoSpan) {
    EXPECT_EQ(Probe("202401").length, 0);
    EXPECT_FALSE(Probe("202401").mostly);
    Store(1, 5, [](int n) { return n <= 3 ? "202401" : "202402"; });
    EXPECT_TRUE(Probe("202401").mostly);
    EXPECT_FALSE(Probe("202402").mostly);
}

TEST_F(StoredSpanTest, AFailedStatementIsNamedWithTheDatabasesReason) {
    Store(1, 2, [](int) { return "202401"; });
    StoredSpanFailure failure;
    EXPECT_FALSE(ProbeStoredSpan(db_.get(), "ROWS_T", "r", "r.NO_SUCH_COLUMN = 1", failure));
    EXPECT_NE(failure.statement.find("r.NO_SUCH_COLUMN = 1"), std::string::npos) << failure.statement;
    EXPECT_NE(failure.reason.find("NO_SUCH_COLUMN"), std::string::npos) << failure.reason;
    EXPECT_FALSE(ProbeStoredSpan(db_.get(), "NO_SUCH_TABLE", "r", "1", failure));
    EXPECT_NE(failure.statement.find("NO_SUCH_TABLE"), std::string::npos);
}

}  // namespace
