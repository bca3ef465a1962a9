// Housing rent: the working city's standard by month, splits at a gap or a change, overlapping leases,
// and the bureau's lease first.

#include "DeductFixture.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/UIServiceIntf.h"

namespace deduct_test {
namespace {

struct Lease {
    DateTime from, to;
    const char* city = "110100";
    std::string cjly = "1";
    int sjly = 1;
};

Ref<kwo::IKWO_ZXFJKC_SBZB> RentHead(kwo::IKWO_ZXFJKC_ZFZJZCManager* rents, kwo::INsrItem* payee,
                                    const std::vector<Lease>& leases) {
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = rents->NewSBZB();
    head->SetNsr(payee);
    for (const Lease& l : leases) {
        EXPECT_TRUE(head->AddChildItem());
        Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        Ref<kwo::IKWO_ZXFJKC_ZFZJZCMXB> row =
            kwo::Query<kwo::IKWO_ZXFJKC_ZFZJZCMXB>(rows->GetSBMXB(rows->GetCount() - 1));
        row->SetCZFLX("1");
        row->SetFWXXDZ("长安街1号");
        row->SetZLRQQ(l.from);
        row->SetZLRQZ(l.to);
        row->SetKCYXQQ(l.from);
        row->SetKCYXQZ(l.to);
        row->SetGZCS(l.city);
        row->SetCJLY(l.cjly);
        row->SetSJLY(l.sjly);
    }
    return head;
}

TEST_F(DeductTest, RentPeriodsFollowTheCityStandardAndSplitAtGapsAndChanges) {
    struct Case {
        const char* what;
        std::vector<Lease> leases;
        const char* periods;
    };
    const std::vector<Case> cases = {
        {"from March in a city of 1500",
         {{D(2019, 3, 10), D(2019, 12, 31)}},
         "2019-03-01..2019-12-31=1500/1"},
        {"a gap",
         {{D(2019, 1, 1), D(2019, 4, 30)}, {D(2019, 7, 1), D(2019, 12, 31)}},
         "2019-01-01..2019-04-30=1500/1 2019-07-01..2019-12-31=1500/1"},
        {"another amount",
         {{D(2019, 1, 1), D(2019, 4, 30)}, {D(2019, 5, 1), D(2019, 12, 31), "999999"}},
         "2019-01-01..2019-04-30=1500/1 2019-05-01..2019-12-31=0/1"},
        {"the bureau's lease wins",
         {{D(2019, 1, 1), D(2019, 12, 31), "999999", "0"}, {D(2019, 1, 1), D(2019, 12, 31)}},
         "2019-01-01..2019-12-31=0/1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "Z" + std::to_string(++n);
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = RentHead(Rents(), AddPayee(id).get(), c.leases);
        ASSERT_EQ(head->SaveZXFJKCJE(true), 0);
        EXPECT_EQ(Periods(id, "0205"), c.periods);
    }
}

TEST_F(DeductTest, RentLeasesMustNotOverlapWhereverTheyCameFrom) {
    Ref<kwo::IKWO_ZXFJKC_SBZB> touching = RentHead(
        Rents(), AddPayee("O1").get(), {{D(2019, 1, 1), D(2019, 6, 30)}, {D(2019, 6, 1), D(2019, 12, 31)}});
    EXPECT_EQ(touching->Verify(""), -1);
    EXPECT_EQ(touching->GetErrorInfo()->GetErrorMsg(),
              "【明细行1】与【明细行2】租赁日期起、止存在交叉重复。");

    Ref<kwo::IKWO_ZXFJKC_SBZB> apart = RentHead(
        Rents(), AddPayee("O2").get(), {{D(2019, 1, 1), D(2019, 5, 31)}, {D(2019, 6, 1), D(2019, 12, 31)}});
    EXPECT_EQ(apart->Verify(""), 0) << apart->GetErrorInfo()->GetErrorMsg();

    // An imported lease against one entered here is named too.
    Ref<kwo::IKWO_ZXFJKC_SBZB> imported =
        RentHead(Rents(), AddPayee("O3").get(),
                 {{D(2019, 1, 1), D(2019, 6, 30)}, {D(2019, 3, 1), D(2019, 12, 31), "110100", "1", 2}});
    EXPECT_EQ(imported->Verify(""), -1);
    EXPECT_EQ(imported->GetErrorInfo()->GetErrorMsg(),
              "Excel文件导入的【明细行1】与系统【明细行1】租赁日期起、止存在交叉重复。");

    // A deleted lease blocks nothing.
    touching->GetChildrenItems()->GetSBMXB(0)->SetCZZT(2);
    EXPECT_EQ(touching->Verify(""), 0) << touching->GetErrorInfo()->GetErrorMsg();
}

// The stored leases of a payee: one starting within another is reported, one starting the day after
// the other ends is not, nor is a lease marked deleted; a live lease beside a live home is a conflict
// on both kinds' side.
TEST_F(DeductTest, StoredLeasesAreCheckedForOverlapsAndBesideAHome) {
    Ref<kwo::INsrItem> payee = AddPayee("C1");
    auto lease = [&](const char* wyid, const char* from, const char* to, int czzt) {
        Exec(std::string("INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, WYID, ZLRQQ, ZLRQZ, CZZT) "
                         "VALUES (7, 'C1', '2019', '") +
             wyid + "', '" + from + "', '" + to + "', " + std::to_string(czzt) + ")");
    };
    auto check = [&](kwo::IKWO_ZXFJKC_Manager* manager) {
        const int result = manager->CheckZXFJKCData(kAgent, "2019", payee.get(), "");
        return std::to_string(result) + manager->GetErrorInfo()->GetErrorMsg();
    };
    lease("L1", "2019-01-01", "2019-05-31", 0);
    lease("L2", "2019-06-01", "2019-12-31", 0);
    EXPECT_EQ(check(Rents()), "0");
    lease("L3", "2019-05-31", "2019-08-31", 2);
    EXPECT_EQ(check(Rents()), "0");
    Exec("UPDATE KWO_ZXFJKC_ZFZJZCMXB SET CZZT = 0 WHERE WYID = 'L3'");
    EXPECT_EQ(check(Rents()), "-1住房租金支出：租赁日期起止有交叉。");

    EXPECT_EQ(check(Loans()), "0");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, WYID, CZZT) VALUES (7, 'C1', '2019', 'H1', "
        "2)");
    EXPECT_EQ(check(Loans()), "0");
    Exec("UPDATE KWO_ZXFJKC_ZFDKZCMXB SET CZZT = 0");
    EXPECT_EQ(check(Loans()), "-1 同时采集了住房租金支出和住房贷款利息支出。");
    // Another year or agent does not count.
    EXPECT_EQ(Loans()->CheckZXFJKCData(kAgent, "2020", payee.get(), ""), 0);
    EXPECT_EQ(Loans()->CheckZXFJKCData(8, "2019", payee.get(), ""), 0);
}

// The kinds offer neither import nor export: each says so in an information box, in its own words, and
// answers as it always did.
TEST_F(DeductTest, ImportAndExportOfEveryKindOnlySaySoInAnInformationBox) {
    Ref<kwo::IUIScript> script = kwo::Query<kwo::IUIScript>(kwo::GetUIService().get());
    ASSERT_TRUE(script);
    const struct {
        kwo::IKWO_ZXFJKC_Manager* manager;
        const char* importText;
        int importResult;
        const char* exportText;
        bool exportResult;
    } cases[] = {
        {Loans(), "暂无此功能！", 0, "暂无此功能！", true},
        {Rents(), "暂无此功能！", 0, "暂无此功能！", true},
        {Illness(), "暂无此功能", 0, "暂无此功能！", false},
        {Education(), "暂无此功能", -1, "暂无此功能", false},
        {Children(), "暂无此功能！", 0, "暂无此功能！", true},
        {Elderly(), "暂无此功能", -1, "此功能暂无！", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.importText);
        script->ClearScript();
        EXPECT_EQ(c.manager->ImportObject("x.xlsx", nullptr), c.importResult);
        EXPECT_EQ(c.manager->ExportObjects("x.xlsx", nullptr, nullptr), c.exportResult);
        const std::vector<kwo::UIRequest> shown = script->Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, c.importText);
        EXPECT_EQ(shown[1].text, c.exportText);
    }
}

}  // namespace
}  // namespace deduct_test
