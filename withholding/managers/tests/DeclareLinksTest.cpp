// What the item managers keep in step with the declaration: the month's row of the declaration
// sub-table after every save, and the earlier declared months of the accumulated labour remuneration.

#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

class DeclareLinksTest : public ManagersTest {
  protected:
    std::string SBCB(const std::string& sdxm) {
        return Scalar(
            "SELECT KJYF || '|' || SBRS || '|' || SBRC || '|' || SRE || '|' || KCJJCHJ || '|' || MSSD "
            "|| '|' || YBTSE || '|' || GXBZ FROM KWO_YKYJ_SBCB WHERE KJYWRID=7 AND SDYF='202406' AND "
            "SDXM='" +
            sdxm + "'");
    }
};

TEST_F(DeclareLinksTest, EverySaveRefreshesTheItemsSubTableRow) {
    Ref<kwo::TLabourItemManager> m = NewManager<kwo::TLabourItemManager>();
    Ref<kwo::INsrItem> p1 = AddPayee("L1", 29), p2 = AddPayee("L2", 29);
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
    const char* incomes[] = {"1000.10", "2000.20", "300.333"};
    kwo::INsrItem* payees[] = {p1.get(), p1.get(), p2.get()};
    for (int i = 0; i < 3; ++i) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), payees[i], "0401");
        row->SetSRE(A(incomes[i]));
        row->SetMSSD(A("1"));
        rows->AddTaxItem(row.get());
    }
    // The tax to pay is the calculation's: a save keeps it.
    Exec("INSERT INTO KWO_YKYJ_SBCB (KJYWRID, SDYF, SDXM, KJYF, YBTSE, GXBZ) VALUES (7, '202406', '" +
         m->GetSDXM() + "', '202406', 12.5, 0)");
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);  // the save's report, not the refresh's
    const std::string sre = Scalar("SELECT sum(SRE) FROM KWO_YKYJ_FGZXJB");
    const std::string kcjjchj = Scalar("SELECT sum(KCJJCHJ) FROM KWO_YKYJ_FGZXJB");
    EXPECT_EQ(SBCB(m->GetSDXM()), "202406|2|3|" + sre + "|" + kcjjchj + "|3|12.5|1");

    ASSERT_EQ(m->SaveObjects(nullptr, "SAVETYPE=DELFFYF;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(SBCB(m->GetSDXM()), "202406|0|0|0|0|0|12.5|1");
}

TEST_F(DeclareLinksTest, AFailedRefreshUndoesTheSave) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
    Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), AddPayee("W1").get());
    row->SetSRE(A("8000"));
    rows->AddTaxItem(row.get());
    Exec("DROP TABLE KWO_YKYJ_SBCB");
    EXPECT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "数据查询出错。");
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 0);
}

TEST_F(DeclareLinksTest, HistoryListsTheEarlierSentMonthsOnce) {
    Ref<kwo::IYKYJDeclareManager> declare = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
    ASSERT_TRUE(declare);
    struct Record {
        const char* sdyf;
        int sbcs, sbbz;
    };
    // 202403 sent; 202404 never sent; 202405 sent, then an amendment sent too; 202402 sent, its
    // amendment not yet; 202407 after the current month.
    const Record records[] = {{"202403", 1, 2}, {"202404", 1, 0}, {"202405", 1, 2}, {"202405", 2, 2},
                              {"202402", 1, 2}, {"202402", 2, 0}, {"202407", 1, 2}};
    for (const Record& r : records) {
        Ref<kwo::IYKYJDeclareInfo> info = declare->NewDeclareInfo();
        ASSERT_TRUE(info);
        info->SetKJYWRID(kAgent);
        info->SetSDYF(r.sdyf);
        info->SetSBCS(r.sbcs);
        info->SetSBBZ(r.sbbz);
        info->SetZFBZ(-2);
        ASSERT_EQ(declare->SaveDeclareInfo(info.get()), 0) << declare->GetErrorInfo()->GetErrorMsg();
    }
    // The months the accumulated labour kind looks back on are the months wages are copied from.
    Ref<kwo::TAccumulatedLabourItemManager> m = NewManager<kwo::TAccumulatedLabourItemManager>();
    EXPECT_EQ(m->GetHistorySBYFList(), "202405\r\n202403\r\n");
    Ref<kwo::TWageItemManager> wages = NewManager<kwo::TWageItemManager>();
    EXPECT_EQ(wages->GetHistorySBYFList(), "202405\r\n202403\r\n");
}

}  // namespace
}  // namespace ykyj_mgr_test
