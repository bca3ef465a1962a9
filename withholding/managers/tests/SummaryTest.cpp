// The summary-declaration manager over a real database, with the agent's summary activation rule in
// PZB_NEW: rows saved, reloaded and deleted, the other stored row of an item and rate, the month sums
// per item and the rate tables.

#include "framework/core/ItemAmounts.h"
#include "withholding/managers/SummaryManager.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

using kwo::IKWO_YKYJ_TaxItemHZXM;
using kwo::TSummaryItemManager;

// These tests drive the summary manager against real tables and check the outcome both through the
// manager and with plain SQL. SetUp stores the activation rule and then creates the manager, Row
// builds a filled row in memory, and Save inserts a list of such rows in one call. Save takes its
// list as an insert, yet the manager decides by item and rate whether a row is added or updates a
// stored one. The later tests use the same stored rows to check the lookup of an existing row and
// the month sums, while the rate tables need no rows at all.
class SummaryManagerTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        // Only 0401 and 0402 are opened here. The tests use 0499 as the item that is not, so
        // adding it to this list would break the refusal and the zero sums expected for it.
        Exec(
            "INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'hzsbktxx', "
            "'{\"hzsbktxxLb\":[{\"sdxm\":\"0401\"},{\"sdxm\":\"0402\"}]}')");
        manager_ = NewManager<TSummaryItemManager>();
    }

    // A new row of the item at the rate, with its income and taxes.
    Ref<kwo::IKWO_YKYJ_TaxItem> Row(const char* sdxm, const char* sl, const char* sre, const char* ynse = "0",
                                    const char* jmse = "0", const char* ybtse = "0",
                                    const char* ykjse = "0") {
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        EXPECT_EQ(manager_->NewTaxItem(row, sdxm), 0) << manager_->GetErrorInfo()->GetErrorMsg();
        // EXPECT_EQ does not end the function, and ASSERT_EQ cannot be used in one that returns a
        // value, so a failed creation has to leave here before the row is dereferenced.
        if (!row)
            return row;
        // This is a second interface of the same row: the rate, YNSE and YBTSE are set through it,
        // the other amounts through the row itself.
        auto hz = kwo::Query<IKWO_YKYJ_TaxItemHZXM>(row.get());
        hz->SetSL(A(sl));
        row->SetSRE(A(sre));
        hz->SetYNSE(A(ynse));
        row->SetJMSE(A(jmse));
        hz->SetYBTSE(A(ybtse));
        row->SetYKJSE(A(ykjse));
        return row;
    }
    void Save(std::initializer_list<Ref<kwo::IKWO_YKYJ_TaxItem>> rows) {
        Ref<kwo::IKWO_YKYJ_TaxItems> list = manager_->NewTaxItems();
        for (const auto& r : rows)
            list->AddTaxItem(r.get());
        // A failed ASSERT_EQ returns from Save only; the calling test runs on.
        ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << manager_->GetErrorInfo()->GetErrorMsg();
    }

    Ref<TSummaryItemManager> manager_;
};

TEST_F(SummaryManagerTest, SavesReloadsAndDeletesTheMonth) {
    Ref<kwo::IKWO_YKYJ_TaxItem> row;
    EXPECT_EQ(manager_->NewTaxItem(row, "0499"), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "传入的所得项目没开通汇总申报");
    ASSERT_EQ(manager_->NewTaxItem(row, "0401"), 0) << manager_->GetErrorInfo()->GetErrorMsg();
    auto hz = kwo::Query<IKWO_YKYJ_TaxItemHZXM>(row.get());
    EXPECT_GT(hz->GetSL(), A("1"));  // percent, as the rate lists
    EXPECT_EQ(row->GetSDYF(), kMonth);
    EXPECT_EQ(row->GetGXBZ(), 1);
    row->SetSRE(A("1234.56"));
    Save({row});
    EXPECT_EQ(Count("KWO_YKYJ_HZSJMXB"), 1);
    Ref<kwo::IKWO_YKYJ_TaxItems> loaded = manager_->NewTaxItems();
    ASSERT_EQ(manager_->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetTaxItem(0)->GetSRE(), A("1234.56"));

    // A stored row of the same item and rate: the insert becomes an update.
    Save({Row("0401", kwo::ShortestText(hz->GetSL()).c_str(), "10")});
    EXPECT_EQ(Count("KWO_YKYJ_HZSJMXB"), 1);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_HZSJMXB"), "10");

    // A failing row makes the whole list fail and keeps nothing.
    Ref<kwo::IKWO_YKYJ_TaxItem> other = Row("0401", "3", "5");
    // The trigger refuses only an insert at rate 3. The loaded row, whose item and rate are
    // already stored, is not caught by it, so just the second row of the list fails.
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON KWO_YKYJ_HZSJMXB WHEN NEW.SL=3 BEGIN SELECT "
        "RAISE(ABORT,'refused'); END");
    Ref<kwo::IKWO_YKYJ_TaxItems> two = manager_->NewTaxItems();
    // This income of 1 is the probe for the rollback: had the first row's write been kept, the
    // table would read 1 and not 10.
    loaded->GetTaxItem(0)->SetSRE(A("1"));
    two->AddTaxItem(loaded->GetTaxItem(0).get());
    two->AddTaxItem(other.get());
    EXPECT_EQ(manager_->SaveObjects(two.get(), "SAVETYPE=INSERT;", nullptr), kwo::kSaveRowsRefused);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_HZSJMXB"), "10");

    // The delete takes no list; the item comes from the option string.
    ASSERT_EQ(manager_->SaveObjects(nullptr, "SAVETYPE=DELFFYF;SDXM=0401;", nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_HZSJMXB"), 0);
}

TEST_F(SummaryManagerTest, ExistingDataIsAnotherRowOfTheItemAndRate) {
    Ref<kwo::IKWO_YKYJ_TaxItem> stored20 = Row("0401", "20", "100");
    // The three rows share an item or a rate but never both, so reading back 100, not 200 or 300,
    // shows that the lookup matches on the two together.
    Save({stored20, Row("0401", "30", "200"), Row("0402", "20", "300")});
    const std::string storedId = Scalar("SELECT WYID FROM KWO_YKYJ_HZSJMXB WHERE SDXM='0401' AND SL=20");

    Ref<kwo::IKWO_YKYJ_TaxItem> fresh = Row("0401", "20", "0");
    fresh->SetWYID("another");
    bool found = false;
    ASSERT_EQ(manager_->LoadExistData(fresh.get(), found), 0) << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(found);
    EXPECT_EQ(fresh->GetSRE(), A("100"));
    // The row takes over the stored id in place of "another".
    EXPECT_EQ(fresh->GetWYID(), storedId);

    // The stored row itself has no other row of its item and rate.
    Ref<kwo::IKWO_YKYJ_TaxItem> same = Row("0401", "20", "0");
    same->SetWYID(storedId);
    ASSERT_EQ(manager_->LoadExistData(same.get(), found), 0);
    // The flag was still true from the first lookup, so this also shows that a lookup finding
    // nothing resets it.
    EXPECT_FALSE(found);

    Ref<kwo::IKWO_YKYJ_TaxItem> rate40 = Row("0401", "40", "0");
    ASSERT_EQ(manager_->LoadExistData(rate40.get(), found), 0);
    EXPECT_FALSE(found);

    EXPECT_EQ(manager_->LoadExistData(nullptr, found), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "传入的税收对象不支持汇总申报接口。");
}

TEST_F(SummaryManagerTest, MonthSumsPerItemAndOverEveryOpenedItem) {
    // The first row has a reduction of 30 above its tax of 20 and a negative YBTSE, to show where
    // the sums let negative amounts through.
    Save({Row("0401", "20", "100.10", "20", "30", "-50", "-5"), Row("0401", "30", "50", "15", "0", "10", "2"),
          Row("0402", "20", "200", "40", "0", "40", "0")});
    // A stored row of an item that is not opened counts for no sum.
    Exec(
        "INSERT INTO KWO_YKYJ_HZSJMXB (KJYWRID, WYID, SDYF, SDXM, SL, SRE) VALUES (7, 'x', '202406', '0499', "
        "20, 1000)");
    struct Case {
        const char* sdxm;
        int count;
        const char *sre, *yingkjse, *ykjse, *ybtse, *ynse;
    };
    // For 0401, YingKJSE is (20 - 30) + (15 - 0) = 5, so a negative row offsets the others, and
    // YKJSE stays negative at -5 + 2 = -3. YBTSE adds up to -40 but is expected as 0. The empty
    // item covers all opened items: its YBTSE is -50 + 10 + 40 = 0, not the 0 and 40 of the single
    // items added together.
    const Case cases[] = {
        {"0401", 2, "150.10", "5", "-3", "0", "35"},
        {"0402", 1, "200", "40", "0", "40", "40"},
        {"", 3, "350.10", "45", "-3", "0", "75"},
        {"0499", 0, "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager_->GetCount(c.sdxm), c.count) << c.sdxm;
        EXPECT_EQ(manager_->GetSRE(std::string(c.sdxm)), A(c.sre)) << c.sdxm;
        EXPECT_EQ(manager_->GetLJSRE(c.sdxm), Amount()) << c.sdxm;
        EXPECT_EQ(manager_->GetYingKJSE(c.sdxm), A(c.yingkjse)) << c.sdxm;
        EXPECT_EQ(manager_->GetYKJSE(c.sdxm), A(c.ykjse)) << c.sdxm;
        EXPECT_EQ(manager_->GetYBTSE(c.sdxm), A(c.ybtse)) << c.sdxm;
        EXPECT_EQ(manager_->GetYNSE(c.sdxm), A(c.ynse)) << c.sdxm;
    }
}

TEST_F(SummaryManagerTest, RateTablesByIncomeItem) {
    struct Case {
        const char* sdxm;
        std::vector<std::string> rates, quick;
    };
    const std::vector<std::string> seven = {"3.00", "10.00", "20.00", "25.00", "30.00", "35.00", "45.00"};
    // Each quick deduction keeps the tax continuous where the rate changes: 36000 × (10% - 3%) =
    // 2520. The figures of 0103 are a twelfth of those of 0101, as in 2520 / 12 = 210. Item 0499
    // has a table although it is not opened for summary rows.
    const Case cases[] = {
        {"0101", seven, {"0.00", "2520.00", "16920.00", "31920.00", "52920.00", "85920.00", "181920.00"}},
        {"0403", seven, {"0.00", "2520.00", "16920.00", "31920.00", "52920.00", "85920.00", "181920.00"}},
        {"0103", seven, {"0.00", "210.00", "1410.00", "2660.00", "4410.00", "7160.00", "15160.00"}},
        {"0499", {"20.00", "30.00", "40.00"}, {"0.00", "2000.00", "7000.00"}},
        {"0601", {"20.00"}, {"0.00"}},
        {"0900", {}, {}},
    };
    for (const Case& c : cases) {
        // The old entries show that the lists are replaced, not appended to. For 0900 both must
        // come back empty, and the call still returns true.
        std::vector<std::string> rates = {"old"}, quick = {"old"};
        EXPECT_TRUE(manager_->GetSLSSKCSListFromSDXM(c.sdxm, rates, quick));
        EXPECT_EQ(rates, c.rates) << c.sdxm;
        EXPECT_EQ(quick, c.quick) << c.sdxm;
    }
}

}  // namespace
}  // namespace ykyj_mgr_test
