// The local road of the earlier periods: the previous month's own results, and the source setting.

#include <string>
#include <utility>

#include "withholding/calc/previous/PreviousTaxItem.h"
#include "withholding/calc/previous/PreviousTaxItems.h"
#include "withholding/calc/previous/tests/PreviousFixture.h"

namespace ykyj_previous_test {
namespace {

class LocalBaseTest : public PreviousTest {
  protected:
    void SetUp() override {
        PreviousTest::SetUp();
        AddPayee("P1", "110105198001010011");
        AddPayee("P2", "110105198001010022");
    }
    void DeclarePrevious() {
        Exec(
            "INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, KJYF, WYSBH, SBCS, SBBZ) "
            "VALUES (7, '202402', '202403', 'W202402', 1, 2)");
    }
    void SplitRow(const char* nsrid, const char* sdxm, const char* sre, const char* ykjse,
                  const char* ybtse) {
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, QTKC, JMSE, "
                 "YKJSE, YBTSE, ZYKCDJZE) VALUES (7, '202402', '") +
             nsrid + "', '" + sdxm + "', " + sre + ", 100, 2000, 50, 0, " + ykjse + ", " + ybtse + ", 0)");
    }
    int Local(Ref<kwo::IYKYJPreviousTaxItems>& items) {
        return manager_->Download("tbsLocal", items, nullptr);
    }
    std::string Message() { return manager_->GetErrorInfo()->GetErrorMsg(); }
};

TEST_F(LocalBaseTest, EveryWageItemAndTheCommissionsOfThePreviousMonthMakeTheBase) {
    DeclarePrevious();
    SplitRow("P1", "0101", "20000", "100", "200");
    SplitRow("P1", "0104", "3000", "0", "90");
    SplitRow("P9", "0101", "7000", "0", "0");  // no longer a payee
    Exec(
        "INSERT INTO KWO_YKYJ_FGZXJLJJSB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, QTKC, JMSE, YKJSE, YBTSE, "
        "ZYKCDJZE, FY) VALUES (7, '202402', 'P2', '0402', 5000, 0, 0, 0, 10, 20, 0, 1000)");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Local(items), 0) << Message();
    EXPECT_EQ(items->GetCount(), 3);
    // Withheld so far: the previous month's withheld tax and its own tax.
    EXPECT_EQ(Stored("P1", "0101"), "20000.00/100.00/300.00/1");
    EXPECT_EQ(Stored("P1", "0104"), "3000.00/100.00/90.00/1");
    EXPECT_EQ(Stored("P2", "0402"), "5000.00/0.00/30.00/1");
    Ref<kwo::IYKYJPreviousTaxItem> wages = items->FindItem("P1", "0101");
    EXPECT_EQ(wages->GetZXKC().Format(2), "2000.00");
    EXPECT_EQ(wages->GetQTKC().Format(2), "50.00");
    EXPECT_EQ(wages->GetSDYF(), kMonth);
    EXPECT_EQ(items->FindItem("P2", "0402")->GetFY().Format(2), "1000.00");
    EXPECT_EQ(items->FindItem("P2", "0402")->GetZXKC().Format(2), "0.00");
    Amount sum;
    ASSERT_TRUE(manager_->Summary("0100", "SRE", sum));
    EXPECT_EQ(sum.Format(2), "23000.00");
}

TEST_F(LocalBaseTest, TheSumsFollowEveryStore) {
    DeclarePrevious();
    SplitRow("P1", "0101", "20000", "0", "0");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Local(items), 0) << Message();
    Amount sum;
    ASSERT_TRUE(manager_->Summary("0100", "SRE", sum));
    EXPECT_EQ(sum.Format(2), "20000.00");
    Exec("UPDATE KWO_YKYJ_GZXJFCB SET SRE = 25000");
    ASSERT_EQ(Local(items), 0) << Message();
    ASSERT_TRUE(manager_->Summary("0100", "SRE", sum));
    EXPECT_EQ(sum.Format(2), "25000.00");
}

TEST_F(LocalBaseTest, AStoredTwinDecidesTheFlag) {
    DeclarePrevious();
    SplitRow("P1", "0101", "20000", "0", "0");
    SplitRow("P2", "0101", "10000", "0", "0");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Local(items), 0) << Message();
    Exec("UPDATE KWO_YKYJ_WYLJB SET GXBZ = 0 WHERE NSRID = 'P1'");
    bool changed = false;
    // P1's twin is equal and keeps 0; P2's twin still says 1, so it is no equal twin: flagged again.
    ASSERT_EQ(manager_->HasTaxBaseChanged("tbsLocal", changed, nullptr), 0) << Message();
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored("P1", "0101"), "20000.00/100.00/0.00/0");
    EXPECT_EQ(Stored("P2", "0101"), "10000.00/100.00/0.00/1");
    Exec("UPDATE KWO_YKYJ_WYLJB SET GXBZ = 0");
    ASSERT_EQ(manager_->HasTaxBaseChanged("tbsLocal", changed, nullptr), 0) << Message();
    EXPECT_FALSE(changed);
}

TEST_F(LocalBaseTest, AnUndeclaredMonthLosesTheResultsWhoseIncomeRowsAreGone) {
    SplitRow("P1", "0101", "20000", "0", "0");
    SplitRow("P2", "0101", "10000", "0", "0");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES (7, 'P1', "
        "'W1', '2024-02-01', '2024-02-29', '202402', "
        "'0101', 20000)");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Local(items), 0) << Message();
    EXPECT_EQ(Stored("P1", "0101"), "20000.00/100.00/0.00/1");
    EXPECT_EQ(Stored("P2", "0101"), "");
    EXPECT_EQ(Count("KWO_YKYJ_GZXJFCB", "NSRID = 'P2'"), 0);
}

TEST_F(LocalBaseTest, AMonthWithoutOwnResultsGivesTheNotice) {
    DeclarePrevious();
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Local(items), 0) << Message();
    EXPECT_EQ(Message(),
              "系统没有2月份的申报信息，如果是新登记注册单位，可忽略本提示；如果不是，请先填写2月申报表数据，"
              "然后再点击【重新计算】按钮重新算税，或者您也可以改为【在线算税】算税");
}

TEST_F(LocalBaseTest, TheSettingChoosesTheSourceUnlessTheCallerDoes) {
    DeclarePrevious();
    SplitRow("P1", "0101", "20000", "0", "0");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    // No setting: the bureau.
    EXPECT_EQ(manager_->GetTaxBaseSource(), kwo::TTaxBaseSource::tbsOnline);
    ASSERT_EQ(manager_->Download("", items, nullptr), 0) << Message();
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj"), 1u);
    EXPECT_EQ(items->GetCount(), 0);

    SetSource("tbsLocal");
    EXPECT_EQ(manager_->GetTaxBaseSource(), kwo::TTaxBaseSource::tbsLocal);
    ASSERT_EQ(manager_->Download("", items, nullptr), 0) << Message();
    EXPECT_EQ(items->GetCount(), 1);
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj"), 1u);
    ASSERT_EQ(manager_->Download("tbsOnline", items, nullptr), 0) << Message();
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj"), 2u);

    manager_->SetTaxBaseSource(kwo::TTaxBaseSource::tbsOnline);
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue("A007", "TaxBaseSource", ""), "tbsOnline");
    SetSource("something else");
    EXPECT_EQ(manager_->GetTaxBaseSource(), kwo::TTaxBaseSource::tbsLocal);
}

TEST_F(LocalBaseTest, JanuaryNeedsNoEarlierMonths) {
    SwitchMonth("202401");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Local(items), 0);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(Message(), "");
}

// The list's index and the records' comparison.
TEST_F(LocalBaseTest, TheListFindsTheLaterOfTwinsAndFollowsEveryChange) {
    auto record = [](const char* nsrid, const char* sdxm, const char* sre) {
        Ref<kwo::IYKYJPreviousTaxItem> r(new kwo::TYKYJPreviousTaxItem);
        r->SetNSRID(nsrid);
        r->SetSDXM(sdxm);
        r->SetSRE(A(sre));
        return r;
    };
    Ref<kwo::IYKYJPreviousTaxItems> list(new kwo::TYKYJPreviousTaxItems);
    list->AddPreviousTaxItem(record("P1", "0101", "1").get());
    list->AddPreviousTaxItem(record("P1", "0400", "2").get());
    list->AddPreviousTaxItem(record("P1", "0101", "3").get());
    list->AddPreviousTaxItem(record("P2", "0101", "4").get());
    EXPECT_EQ(list->IndexOfItem("P1", "0101"), 2);
    EXPECT_EQ(list->IndexOfItem("p1", "0101"), -1);
    EXPECT_EQ(list->FindItem("P1", "0101")->GetSRE().Format(2), "3.00");
    ASSERT_TRUE(list->Delete(2));
    EXPECT_EQ(list->IndexOfItem("P1", "0101"), 0);
    ASSERT_TRUE(list->Exchange(0, 2));
    EXPECT_EQ(list->IndexOfItem("P1", "0101"), 2);
    ASSERT_TRUE(list->SetPreviousTaxItem(1, record("P2", "0400", "5").get()));
    EXPECT_EQ(list->IndexOfItem("P1", "0400"), -1);
    EXPECT_EQ(list->IndexOfItem("P2", "0400"), 1);
    EXPECT_EQ(list->GetNsrItems("p1")->GetCount(), 1);

    Ref<kwo::IYKYJPreviousTaxItems> mixed(new kwo::TYKYJPreviousTaxItems);
    for (const char* code : {"0101", "0104", "0400", "0103", "0500"})
        mixed->AddPreviousTaxItem(record("P1", code, "1").get());
    Ref<kwo::IYKYJPreviousTaxItems> wages = mixed->GetNsrWageItems("P1");
    ASSERT_EQ(wages->GetCount(), 3);
    EXPECT_EQ(wages->GetPreviousTaxItem(2)->GetSDXM(), "0103");

    // A payee's records come in list order, however the payees' records interleave and whatever the
    // case of the id asked, also those added after the first lookup.
    Ref<kwo::IYKYJPreviousTaxItems> interleaved(new kwo::TYKYJPreviousTaxItems);
    for (const auto& [nsrid, sre] :
         {std::pair{"P1", "1"}, {"P2", "2"}, {"P1", "3"}, {"P2", "4"}, {"P1", "5"}})
        interleaved->AddPreviousTaxItem(record(nsrid, "0101", sre).get());
    auto incomes = [&](const char* nsrid) {
        std::string out;
        Ref<kwo::IYKYJPreviousTaxItems> found = interleaved->GetNsrItems(nsrid);
        for (int i = 0; i < found->GetCount(); ++i)
            out += found->GetPreviousTaxItem(i)->GetSRE().Format(0);
        return out;
    };
    EXPECT_EQ(incomes("P1"), "135");
    EXPECT_EQ(incomes("p2"), "24");
    EXPECT_EQ(incomes("P4"), "");
    interleaved->AddPreviousTaxItem(record("P2", "0101", "6").get());
    interleaved->AddPreviousTaxItem(record("P1", "0101", "7").get());
    EXPECT_EQ(incomes("p1"), "1357");
    EXPECT_EQ(incomes("P2"), "246");
    ASSERT_TRUE(interleaved->Delete(0));
    EXPECT_EQ(incomes("P1"), "357");

    Ref<kwo::IYKYJPreviousTaxItem> a = record("P1", "0101", "1"), b = record("P1", "0101", "1");
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(nullptr));
    b->SetGXBZ(1);
    EXPECT_FALSE(a->Equals(b.get()));
    b->SetGXBZ(0);
    b->SetSDXM("0101");
    b->SetFY(A("0.001"));  // the text form has two decimals
    EXPECT_TRUE(a->Equals(b.get()));
    b->SetFY(A("0.01"));
    EXPECT_FALSE(a->Equals(b.get()));
}

}  // namespace
}  // namespace ykyj_previous_test
