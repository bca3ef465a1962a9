// Children's education: periods per child from the dated standards, the bureau's rows first, the
// checks, storage round trips and the validity period of a row.

#include "DeductFixture.h"

namespace deduct_test {
namespace {

struct PeriodCase {
    const char* what;
    std::string bsnd;
    std::vector<DeductTest::Child> children;
    const char* periods;
};

TEST_F(DeductTest, ChildrenPeriodsFollowSharesChildrenAndTheStandardOfTheYear) {
    const std::vector<PeriodCase> cases = {
        {"one child, full share", "2019", {{"张一", "110105201001010011"}}, "2019-01-01..2019-12-31=1000/1"},
        {"two children at 50 %",
         "2019",
         {{"张一", "110105201001010011", "50"}, {"张二", "110105201201010022", "50"}},
         "2019-01-01..2019-12-31=500/1 2019-01-01..2019-12-31=500/1"},
        {"two children of one name",
         "2019",
         {{"张同", "110105201001010011"}, {"张同", "110105201201010022"}},
         "2019-01-01..2019-12-31=1000/1 2019-01-01..2019-12-31=1000/1"},
        {"the law's standard from 2023",
         "2024",
         {{"张一", "110105201001010011"}},
         "2024-01-01..2024-12-31=2000/1"},
    };
    int n = 0;
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "P" + std::to_string(++n);
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(AddPayee(id).get(), c.children, c.bsnd);
        ASSERT_TRUE(Children()->SaveObject(head.get(), "", nullptr, true))
            << Children()->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Periods(id), c.periods);
    }
}

TEST_F(DeductTest, ChildrenBureauRowOutranksTheClientsAndGapsSplitPeriods) {
    // The bureau's row at 50 % and the client's at 100 % for the same child and months: 500.
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(
        AddPayee("B1").get(), {{"张一", "110105201001010011", "50", "0"}, {"张一", "110105201001010011"}});
    ASSERT_EQ(head->SaveZXFJKCJE(true), 0);
    EXPECT_EQ(Periods("B1"), "2019-01-01..2019-12-31=500/1");

    // Education that ends in June and a new stage from September: two periods.
    Ref<kwo::IKWO_ZXFJKC_SBZB> split = ChildrenHead(AddPayee("B2").get(), {{"张一", "110105201001010011"}});
    Ref<kwo::IKWO_ZXFJKC_SBMXB> first = split->GetChildrenItems()->GetSBMXB(0);
    first->SetKCYXQZ(D(2019, 6, 30));
    ASSERT_TRUE(split->AddChildItem());
    Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> second =
        kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(split->GetChildrenItems()->GetSBMXB(1));
    second->SetZNXM("张一");
    second->SetZNZZLX("201");
    second->SetZNZZHM("110105201001010011");
    second->SetSJYJD("30");
    second->SetKCYXQQ(D(2019, 9, 1));
    second->SetKCYXQZ(D(2019, 12, 31));
    ASSERT_EQ(split->SaveZXFJKCJE(true), 0);
    EXPECT_EQ(Periods("B2"), "2019-01-01..2019-06-30=1000/1 2019-09-01..2019-12-31=1000/1");
}

TEST_F(DeductTest, ChildrenOverlappingStagesTakeTheHigherShareMonthByMonth) {
    // One child in two stages at once from July, each row with its own share: the higher counts in
    // every month, whichever row comes first.
    struct Stage {
        const char* sjyjd;
        const char* fpbl;
        kwo::DateTime from;
    };
    const std::vector<std::vector<Stage>> orders = {
        {{"20", "30", D(2019, 1, 1)}, {"30", "80", D(2019, 7, 1)}},
        {{"30", "80", D(2019, 7, 1)}, {"20", "30", D(2019, 1, 1)}},
    };
    int n = 0;
    for (const std::vector<Stage>& stages : orders) {
        const std::string id = "S" + std::to_string(++n);
        SCOPED_TRACE(id);
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(
            AddPayee(id).get(), {{"张一", "110105201001010011"}, {"张一", "110105201001010011"}});
        for (int i = 0; i < 2; ++i) {
            Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row =
                kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(head->GetChildrenItems()->GetSBMXB(i));
            row->SetSJYJD(stages[static_cast<size_t>(i)].sjyjd);
            row->SetFPBL(*Amount::Parse(stages[static_cast<size_t>(i)].fpbl));
            row->SetKCYXQQ(stages[static_cast<size_t>(i)].from);
            row->SetKCYXQZ(D(2019, 12, 31));
        }
        ASSERT_EQ(head->SaveZXFJKCJE(true), 0);
        EXPECT_EQ(Periods(id), "2019-01-01..2019-06-30=300/1 2019-07-01..2019-12-31=800/1");
    }
}

TEST_F(DeductTest, ChildrenStoredRowsRoundTripWithTheirNewIds) {
    Ref<kwo::INsrItem> payee = AddPayee("R1");
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(payee.get(), {{"O'Brien 张", "110105201001010011"}});
    head->SetHASPO(true);
    head->SetPOXM("李四");
    head->SetPOZZLX("201");
    head->SetPOZZHM("110105198202020022");
    head->SetPOGJDQ("156");
    const std::string before = head->GetChildrenItems()->GetSBMXB(0)->GetWYID();
    ASSERT_TRUE(Children()->SaveObject(head.get(), "", nullptr, true))
        << Children()->GetErrorInfo()->GetErrorMsg();
    const std::string stored = Scalar("SELECT WYID FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'R1'");
    EXPECT_NE(stored, before);
    EXPECT_EQ(head->GetChildrenItems()->GetSBMXB(0)->GetWYID(), stored);
    EXPECT_EQ(head->GetChildrenItems()->IndexOfWYID(stored), 0);

    Ref<kwo::IKWO_ZXFJKC_SBZB> loaded;
    ASSERT_EQ(Children()->LoadDataByNsr("2019", payee.get(), loaded, nullptr), 0)
        << Children()->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPOGJDQ(), "156");
    EXPECT_EQ(loaded->GetPOZZHM(), "110105198202020022");
    ASSERT_TRUE(loaded->LoadChildItems());
    ASSERT_EQ(loaded->GetChildrenItems()->GetCount(), 1);
    Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row =
        kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(loaded->GetChildrenItems()->GetSBMXB(0));
    EXPECT_EQ(row->GetZNXM(), "O'Brien 张");
    EXPECT_EQ(row->GetFPBL(), Amount::FromYuan(100));
    EXPECT_EQ(row->GetKCYXQQ(), D(2019, 1, 1));
    EXPECT_EQ(row->GetWYID(), stored);
    EXPECT_EQ(Scalar("SELECT SJYRQQ FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'R1'"), "2016-09-01");
}

TEST_F(DeductTest, ChildrenChecksRefuseARepeatedStageAndBadRows) {
    Ref<kwo::IKWO_ZXFJKC_SBZB> twice =
        ChildrenHead(AddPayee("C1").get(), {{"张一", "110105201001010011"}, {"张一", "110105201001010011"}});
    EXPECT_EQ(twice->Verify(""), -1);
    EXPECT_EQ(twice->GetErrorInfo()->GetErrorMsg(), "【明细行2】:同一个子女同一个教育阶段不能录入两次。\r\n");

    // The repeat no longer counts once the first row is deleted.
    twice->GetChildrenItems()->GetSBMXB(0)->SetCZZT(2);
    EXPECT_EQ(twice->Verify(""), 0) << twice->GetErrorInfo()->GetErrorMsg();

    Ref<kwo::IKWO_ZXFJKC_SBZB> permit = ChildrenHead(AddPayee("C2").get(), {{"张一", "110105201001010011"}});
    kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(permit->GetChildrenItems()->GetSBMXB(0))->SetZNZZLX("239");
    EXPECT_EQ(permit->Verify(""), -1);
    EXPECT_EQ(permit->GetErrorInfo()->GetErrorMsg(), "【明细行1】:[证照类型]不正确。\r\n");

    Ref<kwo::IKWO_ZXFJKC_SBZB> empty = Children()->NewSBZB();
    empty->SetNsr(AddPayee("C3").get());
    EXPECT_FALSE(Children()->SaveObject(empty.get(), "Verifyed=1", nullptr, true));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "无明细数据不能保存。");
}

TEST_F(DeductTest, ChildrenValidityPeriodFromStageBirthAndStop) {
    struct Case {
        const char* what;
        const char* stage;
        DateTime birth, start, stop;
        std::string bsnd;
        DateTime from, to;
    };
    const std::vector<Case> cases = {
        {"pre-school from the third birthday", "10", D(2017, 5, 20), DateTime::NoDate(), DateTime::NoDate(),
         "2020", D(2020, 5, 20), D(2020, 12, 31)},
        {"primary school without an end", "20", D(2008, 1, 1), D(2015, 9, 1), DateTime::NoDate(), "2019",
         D(2019, 1, 1), D(2019, 12, 31)},
        {"high school from September", "30", D(2004, 1, 1), D(2019, 9, 15), DateTime::NoDate(), "2019",
         D(2019, 9, 1), D(2019, 12, 31)},
        {"education stopped in June", "20", D(2008, 1, 1), D(2015, 9, 1), D(2019, 6, 10), "2019",
         D(2019, 1, 1), D(2019, 6, 30)},
        {"a stop at the zero date is none", "20", D(2008, 1, 1), D(2015, 9, 1), DateTime(), "2019",
         D(2019, 1, 1), D(2019, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row = kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(Children()->NewSBMXB());
        row->SetSJYJD(c.stage);
        row->SetZNCSNY(c.birth);
        row->SetSJYRQQ(c.start);
        row->SetJYZZRQ(c.stop);
        Children()->CalcMXItemKCYXQQZ(c.bsnd, row.get());
        EXPECT_EQ(row->GetKCYXQQ(), c.from);
        EXPECT_EQ(row->GetKCYXQZ(), c.to);
    }
}

TEST_F(DeductTest, ChildrenDuplicateStoredEntryIsFound) {
    Ref<kwo::INsrItem> payee = AddPayee("K1");
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(payee.get(), {{"张一", "110105201001010011"}});
    ASSERT_TRUE(Children()->SaveObject(head.get(), "", nullptr, true));
    EXPECT_EQ(Children()->CheckZXFJKCData(kAgent, "2019", payee.get(), ""), 0);
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, ZNXM, ZNZZLX, ZNZZHM, ZNGJDQ, SJYJD, "
        "CJLY) "
        "SELECT KJYWRID, NSRID, 'other', BSND, ZNXM, ZNZZLX, ZNZZHM, ZNGJDQ, SJYJD, '0' FROM "
        "KWO_ZXFJKC_ZNJYMXB");
    EXPECT_EQ(Children()->CheckZXFJKCData(kAgent, "2019", payee.get(), ""), -1);
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(),
              "子女教育支出：同一个子女、同一个受教育阶段重复采集。");
}

}  // namespace
}  // namespace deduct_test
