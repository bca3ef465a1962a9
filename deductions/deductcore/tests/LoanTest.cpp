// Housing-loan interest: loan dates derived from the first repayment and the term, one period of the
// share, the address limit, the loans stored under the head's year, and the exclusions.

#include "DeductFixture.h"

namespace deduct_test {
namespace {

// A head of the payee with one home whose commercial loan starts on `first` for `months`.
Ref<kwo::IKWO_ZXFJKC_SBZB> LoanHead(kwo::IKWO_ZXFJKC_ZFDKZCManager* loans, kwo::INsrItem* payee,
                                    DateTime first, int months, const char* fpbl = "100") {
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = loans->NewSBZB();
    head->SetNsr(payee);
    // Without a row the casts below would have nothing to work on; the function returns a value,
    // so only a non-fatal check can stand here.
    EXPECT_TRUE(head->AddChildItem());
    Ref<kwo::IKWO_ZXFJKC_ZFDKZCMXB> home =
        kwo::Query<kwo::IKWO_ZXFJKC_ZFDKZCMXB>(head->GetChildrenItems()->GetSBMXB(0));
    home->SetFWZSLX("01");
    home->SetFWZSBH("沪房2018-001");
    home->SetFWZLDZ_XXDZ("浦东新区世纪大道1号");
    // The share is a percentage of the monthly 1000: "100" yields 1000 and "50" yields 500.
    home->SetFPBL(*Amount::Parse(fpbl));
    // The loan item belongs to the home and is filled in place, with nothing to set back. Its end
    // date is left out on purpose, because the first test expects it to be derived.
    Ref<kwo::IKWO_ZXFJKC_DKFSItem> loan = home->GetSYDKItem();
    loan->SetJRJGMC("工商银行");
    loan->SetDKHTBH("HT-001");
    loan->SetSCHKRQ(first);
    loan->SetDKQX(months);
    return head;
}

// Fetches the row anew on each call, so after LoadChildItems it gives the row now in the list and
// not one held from before.
Ref<kwo::IKWO_ZXFJKC_ZFDKZCMXB> HomeOf(kwo::IKWO_ZXFJKC_SBZB* head) {
    return kwo::Query<kwo::IKWO_ZXFJKC_ZFDKZCMXB>(head->GetChildrenItems()->GetSBMXB(0));
}

// Saves a head per case, then compares the derived last repayment and the stored period.
TEST_F(DeductTest, LoanDatesAndThePeriodFollowTheFirstRepaymentTermAndShare) {
    struct Case {
        const char* what;
        DateTime first;
        int months;
        const char* fpbl;
        DateTime end;
        const char* periods;
    };
    // The first repayment counts as month one, so the end lies one month less than the term after
    // it: 240 months from 15 June 2018 end on 15 May 2038, and 3 from 10 February on 10 April.
    // Periods run over whole months within 2019, hence 1 February to 30 April.
    const std::vector<Case> cases = {
        {"twenty years from 2018", D(2018, 6, 15), 240, "100", D(2038, 5, 15),
         "2019-01-01..2019-12-31=1000/1"},
        {"three months in 2019", D(2019, 2, 10), 3, "100", D(2019, 4, 10), "2019-02-01..2019-04-30=1000/1"},
        {"half each after marriage", D(2018, 6, 15), 240, "50", D(2038, 5, 15),
         "2019-01-01..2019-12-31=500/1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "L" + std::to_string(++n);
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = LoanHead(Loans(), AddPayee(id).get(), c.first, c.months, c.fpbl);
        ASSERT_TRUE(Loans()->SaveObject(head.get(), "", nullptr, true))
            << Loans()->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(HomeOf(head.get())->GetSYDKItem()->GetDKJSRQ(), c.end);
        EXPECT_EQ(Periods(id, "0204"), c.periods);
    }
}

// Changes one thing at a time on a head that otherwise passes, so each refusal has a single cause.
TEST_F(DeductTest, LoanChecksTheAddressInGbkBytesAndTheTerm) {
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = LoanHead(Loans(), AddPayee("A1").get(), D(2018, 6, 15), 240);
    // Each of these characters takes two bytes in GBK, so 40 of them make exactly 80 and pass,
    // while one more makes 82. Counted in UTF-8, 40 would already be 120.
    std::string address;
    for (int i = 0; i < 40; ++i)
        address += "路";
    HomeOf(head.get())->SetFWZLDZ_XXDZ(address);
    EXPECT_EQ(head->Verify(""), 0) << head->GetErrorInfo()->GetErrorMsg();
    HomeOf(head.get())->SetFWZLDZ_XXDZ(address + "路");
    EXPECT_EQ(head->Verify(""), -1);
    EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(), "[房屋坐落地址（详细地址）]超过80个字符的长度！");

    // The valid address is restored first, so that the term is the only thing left to refuse.
    HomeOf(head.get())->SetFWZLDZ_XXDZ(address);
    HomeOf(head.get())->GetSYDKItem()->SetDKQX(-5);
    EXPECT_EQ(head->Verify(""), -1);
    EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(), "[贷款期限]必须大于0。");

    // A rent head whose lease is marked deleted does not block the loan; a live lease does.
    Exec("INSERT INTO KWO_ZXFJKC_ZFZJZCZB (KJYWRID, NSRID, BSND) VALUES (7, 'A1', '2019')");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, WYID, CZZT) VALUES (7, 'A1', '2019', 'L1', "
        "2)");
    HomeOf(head.get())->GetSYDKItem()->SetDKQX(240);
    EXPECT_EQ(head->Verify(""), 0) << head->GetErrorInfo()->GetErrorMsg();
    // Only the lease's CZZT changes, from 2 to 0; the same rent records now block the loan.
    Exec("UPDATE KWO_ZXFJKC_ZFZJZCMXB SET CZZT = 0");
    EXPECT_EQ(head->Verify(""), -1);
    EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(),
              "纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。");
}

TEST_F(DeductTest, LoansAreStoredUnderTheHeadsYearAndADeletedHomeDeductsNothing) {
    Ref<kwo::INsrItem> payee = AddPayee("Y1");
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = LoanHead(Loans(), payee.get(), D(2018, 6, 15), 240);
    head->SetBSND("2018");
    // The home needs the year too, as setting it on the head does not stand in for the row.
    HomeOf(head.get())->SetBSND("2018");
    EXPECT_EQ(HomeOf(head.get())->Verify("VERIFY_PROP=SCHKRQ"), 0);
    ASSERT_TRUE(Loans()->SaveObject(head.get(), "Verifyed=1", nullptr, true))
        << Loans()->GetErrorInfo()->GetErrorMsg();
    // Two loan records are stored for one home, told apart by DKFS 1 and 2, and both carry the
    // head's 2018.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(BSND || DKFS) FROM KWO_ZXFJKC_ZFDKLXB WHERE NSRID = 'Y1'"),
              "20181,20182");
    // The loan record bears the record id of its home, which ties the two together.
    EXPECT_EQ(Scalar("SELECT WYID FROM KWO_ZXFJKC_ZFDKLXB WHERE NSRID = 'Y1' AND DKFS = '2'"),
              HomeOf(head.get())->GetWYID());
    // The loan's period is the head's year, though the income month is in 2019.
    EXPECT_EQ(HomeOf(head.get())->GetSYDKItem()->GetKCYXQZ(), D(2018, 12, 31));
    // Reads the rows back from the tables, so the checks below see stored values rather than those
    // set in memory.
    ASSERT_TRUE(head->LoadChildItems());
    ASSERT_EQ(head->GetChildrenItems()->GetCount(), 1);
    EXPECT_EQ(HomeOf(head.get())->GetSYDKItem()->GetDKHTBH(), "HT-001");
    EXPECT_EQ(HomeOf(head.get())->GetSYDKItem()->GetSCHKRQ(), D(2018, 6, 15));
    EXPECT_EQ(HomeOf(head.get())->GetCJLY(), "1");

    HomeOf(head.get())->SetCZZT(2);
    // Works out the periods alone, from the row as marked in memory; 0 means success, unlike the
    // true of SaveObject.
    ASSERT_EQ(head->SaveZXFJKCJE(true), 0);
    EXPECT_EQ(Periods("Y1", "0204"), "");
}

}  // namespace
}  // namespace deduct_test
