#include <gmock/gmock.h>

#include "withholding/items/tests/ItemsFixture.h"

namespace ykyj_test {
namespace {

using namespace kwo;

Ref<TKWO_YKYJ_TaxItemGZXJ> Wage(const std::string& nsrid, const char* sre = "100",
                                const char* month = "202406") {
    Ref<TKWO_YKYJ_TaxItemGZXJ> row(new TKWO_YKYJ_TaxItemGZXJ);
    row->SetKJYWRID(7);
    row->SetNSRID(nsrid);
    row->SetSDXM("0101");
    row->SetSDYF(month);
    row->SetSRE(A(sre));
    return row;
}

TEST(TaxItems, LookupsByKeyAnswerTheLatestRowOfAKey) {
    Ref<TKWO_YKYJ_TaxItems> list(new TKWO_YKYJ_TaxItems);
    auto first = Wage("P1");
    auto second = Wage("p1");
    EXPECT_EQ(list->AddTaxItem(first.get()), 0);
    EXPECT_EQ(list->AddTaxItem(second.get()), 1);
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_0101"), 1);  // keys compare without regard to case
    EXPECT_EQ(list->IndexOfNSRID("P1"), 1);
    EXPECT_FALSE(list->InsertTaxItem(0, Wage("P1").get()));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_TRUE(list->InsertTaxItem(0, Wage("P2").get()));
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_0101"), 2);  // after a rebuild: the highest index
    EXPECT_EQ(list->IndexOfKey("7_P9_202406_0101"), -1);
    EXPECT_EQ(list->IndexOfItem(first.get()), 1);
    EXPECT_EQ(list->RemoveTaxItem(first.get()), 1);
    EXPECT_EQ(list->IndexOfItem(first.get()), -1);
    EXPECT_EQ(list->IndexOfNSRID("p2"), 0);
    EXPECT_FALSE(list->GetItem(-1));
    EXPECT_FALSE(list->GetTaxItem(list->GetCount()));
    EXPECT_FALSE(list->SetTaxItem(5, first.get()));
}

TEST(TaxItems, LookupsFollowAChangedKeyField) {
    Ref<TKWO_YKYJ_TaxItems> list(new TKWO_YKYJ_TaxItems);
    auto a = Wage("P1");
    auto b = Wage("P2");
    list->AddTaxItem(a.get());
    list->AddTaxItem(b.get());
    a->SetNSRID("P3");
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_0101"), -1);
    EXPECT_EQ(list->IndexOfKey("7_P3_202406_0101"), 0);
    EXPECT_EQ(list->IndexOfNSRID("P3"), 0);
    b->SetSDYF("202407");
    EXPECT_EQ(list->IndexOfKey("7_P2_202407_0101"), 1);
    b->SetNsrItem(ItemsTest::Payee("P9").get());  // the payee record names the row's payee
    EXPECT_EQ(list->IndexOfNSRID("P9"), 1);
    // A row replaced in its entry is found under its own key.
    auto c = Wage("P4");
    ASSERT_TRUE(list->SetTaxItem(0, c.get()));
    EXPECT_EQ(list->IndexOfKey("7_P4_202406_0101"), 0);
    EXPECT_EQ(list->IndexOfKey("7_P3_202406_0101"), -1);
    // A row no longer held changes no index.
    a->SetNSRID("P4");
    EXPECT_EQ(list->IndexOfKey("7_P4_202406_0101"), 0);
    list->Clear();
    c->SetNSRID("P5");
    EXPECT_EQ(list->IndexOfKey("7_P5_202406_0101"), -1);
}

TEST(TaxItems, ExchangeSortAndIncomeItemsKeepTheIndexesRight) {
    Ref<TKWO_YKYJ_TaxItems> list(new TKWO_YKYJ_TaxItems);
    list->AddTaxItem(Wage("P1", "100").get());
    list->AddTaxItem(Wage("P2", "300").get());
    list->AddTaxItem(Wage("P3", "200").get());
    ASSERT_TRUE(list->Exchange(0, 2));
    EXPECT_EQ(list->IndexOfNSRID("P3"), 0);
    ASSERT_EQ(list->SortBy(" SRE ", "", false, true), 0);
    std::vector<std::string> order;
    for (int i = 0; i < list->GetCount(); ++i)
        order.push_back(list->GetTaxItem(i)->GetPropTextByName("SRE"));
    EXPECT_EQ(order, (std::vector<std::string>{"300.00", "200.00", "100.00"}));
    EXPECT_EQ(list->IndexOfNSRID("P1"), 2);
    EXPECT_EQ(list->SortBy("NSRID", "", true, true), 0);
    EXPECT_EQ(list->IndexOfKey("7_P3_202406_0101"), 2);
    EXPECT_EQ(list->SortBy("BQQTKC.TJJCFY", "", true, true), -1);  // a Boolean does not order
    EXPECT_EQ(list->SortBy("NOPE", "", true, true), -1);
    EXPECT_EQ(list->SortBy("SRE", "NOPE", true, true), -1);
    EXPECT_EQ(list->IndexOfSDXM("0101", 1), 1);
    EXPECT_EQ(list->IndexOfSDXM("0101", 3), -1);
    EXPECT_EQ(list->IndexOfNsrSDXM("p2", "0101", 0), 1);
    EXPECT_EQ(list->IndexOfNsrSDXM("P2", "0101", 1), -1);
}

TEST(TaxItems, TheChangeHandlerHearsAddsAndRemovals) {
    Ref<TKWO_YKYJ_TaxItems> list(new TKWO_YKYJ_TaxItems);
    int added = 0;
    int removed = 0;
    list->SetSortFunc(
        {[&](const void*, ItemsChange change) { (change == ItemsChange::Added ? added : removed)++; },
         nullptr});
    list->Add(Query<IInterface>(Wage("P1")).get());
    list->AddTaxItem(Wage("P2").get());
    list->Delete(0);
    list->Clear();
    EXPECT_EQ(added, 2);
    EXPECT_EQ(removed, 2);
}

}  // namespace
}  // namespace ykyj_test
