// The read-only checks: contradicting stored records, records waiting for feedback, and the payees'
// standing at the bureau.

#include <functional>

#include "deductions/exchange/testing/ExchangeFixture.h"
#include "framework/core/TextCodec.h"
#include "payees/manager/NsrItem.h"

namespace exchange_test {

// Two rows with different WYID but the same TMZY are two entries of one thing. Each payee asked
// about gets a numbered list of its own, and the check only reads.
TEST_F(ExchangeTest, ContradictingRecordsAreReportedPerPayee) {
    Ref<kwo::INsrItem> p1 = AddPayee("01");
    Ref<kwo::INsrItem> p2 = AddPayee("02");
    Ref<kwo::INsrItem> p3 = AddPayee("03");
    AddPayee("04");
    // The last argument is the TMZY the duplicate check compares; the WYID keeps the rows apart as
    // separate entries.
    auto row = [&](const char* table, const char* nsrid, const char* wyid, const char* tmzy) {
        Exec(std::string("INSERT INTO ") + table + " (KJYWRID, NSRID, BSND, WYID, TMZY) VALUES (7, '" +
             nsrid + "', '2019', '" + wyid + "', '" + tmzy + "')");
    };
    // 01: the same child twice and the same certificate twice.
    row("KWO_ZXFJKC_ZNJYMXB", "01", "A", "child");
    row("KWO_ZXFJKC_ZNJYMXB", "01", "B", "child");
    row("KWO_ZXFJKC_FXLJYMXB", "01", "C", "cert");
    row("KWO_ZXFJKC_FXLJYMXB", "01", "D", "cert");
    // 02: the same certificate twice only, and a degree entered once.
    row("KWO_ZXFJKC_FXLJYMXB", "02", "E", "cert");
    row("KWO_ZXFJKC_FXLJYMXB", "02", "F", "cert");
    // A single degree beside the doubled certificate must not add a line to the report.
    row("KWO_ZXFJKC_XLJYMXB", "02", "G", "degree");
    // 03: overlapping rents, and a loan beside them.
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, WYID, ZLRQQ, ZLRQZ) VALUES (7, '03', "
        "'2019', 'R1', "
        "'2019-01-01', '2019-06-30'), (7, '03', '2019', 'R2', '2019-06-01', '2019-12-31')");
    // Rent and loan in the same year contradict each other even without a date in common, so this
    // row needs no dates.
    row("KWO_ZXFJKC_ZFDKZCMXB", "03", "L1", "loan");
    // 04: duplicates, but not among the payees asked about.
    row("KWO_ZXFJKC_SYLRMXB", "04", "H", "parent");
    row("KWO_ZXFJKC_SYLRMXB", "04", "I", "parent");

    Ref<kwo::INsrItems> asked = nsr_->NewNsrItems();
    asked->AddNsrItem(p1.get());
    asked->AddNsrItem(p2.get());
    asked->AddNsrItem(p3.get());
    // A contradiction gives -1 with error code 2, and the error message is then the path of the
    // report file, not its text.
    EXPECT_EQ(Service()->CheckZXFJKCData(7, "2019", asked.get(), nullptr, nullptr), -1);
    ASSERT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 2);
    // The numbering starts again at 1 for each payee. R1 ends on 06-30 and R2 starts on 06-01, so
    // June is the overlap reported for 03.
    EXPECT_EQ(ReadReport(Message()),
              "张01 【居民身份证：1101051980010101】\r\n"
              "1，子女教育支出：同一个子女、同一个受教育阶段重复采集。\r\n"
              "2，继续教育支出：职业资格继续教育的同个证书存在重复采集。\r\n"
              "张02 【居民身份证：1101051980010102】\r\n"
              "1，继续教育支出：职业资格继续教育的同个证书存在重复采集。\r\n"
              "张03 【居民身份证：1101051980010103】\r\n"
              "1，住房租金支出：租赁日期起止有交叉。\r\n"
              "2，同时采集了住房租金支出和住房贷款利息支出。\r\n");

    // Rents that do not overlap, and rows of one entry (same WYID), contradict nothing.
    Exec("DELETE FROM KWO_ZXFJKC_ZFDKZCMXB");
    // R2 now starts the day after R1 ends, and adjoining leases do not overlap. The loan went
    // first, as it would be reported on its own.
    Exec("UPDATE KWO_ZXFJKC_ZFZJZCMXB SET ZLRQQ = '2019-07-01' WHERE WYID = 'R2'");
    Ref<kwo::INsrItems> third = nsr_->NewNsrItems();
    third->AddNsrItem(p3.get());
    EXPECT_EQ(Service()->CheckZXFJKCData(7, "2019", third.get(), nullptr, nullptr), 0);
}

// The return value gives the outcome, and the list receives the employed payees without any
// deduction head.
TEST_F(ExchangeTest, StatusOfTheEmployedPayees) {
    for (const char* id : {"01", "02", "03"}) {
        AddPayee(id);
        Exec(std::string("INSERT INTO NSRJCXXZB (KJYWRID, NSRID) VALUES (7, '") + id + "')");
        Exec(std::string("INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT, SFGY) VALUES (7, '") +
             id + "', '201901', '999912', 0, 10)");
    }
    // 03 left in February.
    Exec("UPDATE NSRJCXXBDB SET BDYF = '201902' WHERE NSRID = '03'");
    // SBBZ 1 is the state of a head that was sent and still waits for feedback.
    Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '01', '2019', 1)");

    Ref<kwo::INsrItems> without;
    // One waiting head is enough for 2, whatever the other payees have.
    EXPECT_EQ(Service()->CheckZxfjkcStatus("", without, nullptr), 2);

    Exec("UPDATE KWO_ZXFJKC_ZNJYZB SET SBBZ = 2");
    // With no head waiting, the payees without one are listed. 03 is not among them, because its
    // employment ended in 201902, before the income month 201903.
    ASSERT_EQ(Service()->CheckZxfjkcStatus("", without, nullptr), 0);
    ASSERT_TRUE(without);
    ASSERT_EQ(without->GetCount(), 1);
    EXPECT_EQ(without->GetNsrItem(0)->GetNSRID(), "02");

    // A head of another kind also counts, so 02 leaves the list. With nobody left on it the result
    // is 6 instead of 0.
    Exec("INSERT INTO KWO_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '02', '2019', 2)");
    EXPECT_EQ(Service()->CheckZxfjkcStatus("", without, nullptr), 6);
    EXPECT_EQ(without->GetCount(), 0);
}

// Walks through the four results: 1 for no payees, 4 when each has a file number, 3 when some lack
// one, 2 when none has one. AddPayee gives a number, so the test clears them one by one.
TEST_F(ExchangeTest, StandingOfThePayeesAtTheBureau) {
    EXPECT_EQ(Service()->GetAllNsrItemsZT(), 1);
    Ref<kwo::INsrItem> a = AddPayee("01");
    Ref<kwo::INsrItem> b = AddPayee("02");
    EXPECT_EQ(Service()->GetAllNsrItemsZT(), 4);
    dynamic_cast<kwo::TNsrItem*>(b.get())->SetZZRDZDAH("");
    EXPECT_EQ(Service()->GetAllNsrItemsZT(), 3);
    dynamic_cast<kwo::TNsrItem*>(a.get())->SetZZRDZDAH("");
    EXPECT_EQ(Service()->GetAllNsrItemsZT(), 2);
}

}  // namespace exchange_test
