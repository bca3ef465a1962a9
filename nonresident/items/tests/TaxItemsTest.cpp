// The row list: its two indexes, insertion by key, look-ups by item and payee, and sorting.

#include "nonresident/items/TaxItems.h"
#include "nonresident/items/tests/FJMFixture.h"

namespace fjm_test {
namespace {

using kwo::TFJMKind;

// Tests the row list by filling it with small rows and checking positions after each change. Item
// builds rows whose key is made of KJYWRID, NSRID, SDYF and SDXM, such as "7_P1_202406_1001",
// while amount and name stay outside the key and serve to tell rows apart. The look-ups by key and
// payee depend on indexes that must follow each insertion, deletion and sort, so the tests repeat
// the same look-up after a change.
Ref<kwo::IKWO_FJM_TaxItem> Item(const std::string& nsrid, const std::string& sdxm, const char* sre,
                                const std::string& xm = "") {
    Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    row->SetKJYWRID(7);
    row->SetNSRID(nsrid);
    row->SetSDYF("202406");
    row->SetSDXM(sdxm);
    row->SetSRE(A(sre));
    row->SetXM(xm);
    return row;
}

// Reads one property of the rows in list order, as text, so a sort result can be compared in one
// step. Amounts come out with two decimals, "9" as "9.00".
std::vector<std::string> Column(kwo::IKWO_FJM_TaxItems* list, const std::string& prop) {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetCount(); ++i)
        out.push_back(list->GetTaxItem(i)->GetPropTextByName(prop));
    return out;
}

TEST(FJMTaxItems, RowsOfOneKeyAreAllListedTheLastFoundAndNoThirdInserted) {
    Ref<kwo::TKWO_FJM_TaxItems> list(new kwo::TKWO_FJM_TaxItems);
    EXPECT_EQ(list->AddTaxItem(Item("P1", "1001", "1").get()), 0);
    // AddTaxItem accepts a second row with the same key and returns its position. The key then
    // leads to the later row, at 1.
    EXPECT_EQ(list->AddTaxItem(Item("P1", "1001", "2").get()), 1);
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_1001"), 1);
    // InsertTaxItem, unlike AddTaxItem, refuses a key already in the index and leaves the list
    // unchanged.
    EXPECT_FALSE(list->InsertTaxItem(0, Item("P1", "1001", "3").get()));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_TRUE(list->InsertTaxItem(0, Item("P2", "1001", "4").get()));
    EXPECT_EQ(list->IndexOfKey("7_P2_202406_1001"), 0);
    // The insertion at 0 moved both P1 rows down by one, and the index has to follow: the last of
    // them is now at 2.
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_1001"), 2);

    // Keys and payee ids in other letter case are found.
    EXPECT_EQ(list->IndexOfNSRID("p2"), 0);
    EXPECT_EQ(list->IndexOfKey("7_p2_202406_1001"), 0);
    // The switch also applies to rows already in the list, so the look-up that just succeeded now
    // fails.
    list->SetCaseSensitive(true);
    EXPECT_EQ(list->IndexOfNSRID("p2"), -1);
    list->SetCaseSensitive(false);

    // After a deletion the former second row is found at its new place.
    EXPECT_TRUE(list->Delete(0));
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_1001"), 1);
    EXPECT_TRUE(list->Delete(0));
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_1001"), 0);
    EXPECT_EQ(list->IndexOfKey("7_P2_202406_1001"), -1);

    // Without the index nothing is looked up and insertion does not look.
    list->SetUseIndex(false);
    EXPECT_EQ(list->IndexOfKey("7_P1_202406_1001"), -1);
    // The same key was refused above while the index was on. Now the row goes in next to the one
    // P1 row left.
    EXPECT_TRUE(list->InsertTaxItem(0, Item("P1", "1001", "5").get()));
    EXPECT_EQ(list->GetCount(), 2);
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    list->SetUseIndex(true);
    // Switching the index on again after Clear must not bring back entries for rows that are gone.
    EXPECT_EQ(list->IndexOfNSRID("P1"), -1);
}

TEST(FJMTaxItems, FindsTheNthRowOfAnItemAndRemovesOnlyWhatItHolds) {
    Ref<kwo::TKWO_FJM_TaxItems> list(new kwo::TKWO_FJM_TaxItems);
    Ref<kwo::IKWO_FJM_TaxItem> a = Item("P1", "1001", "1");
    list->AddTaxItem(a.get());
    list->AddTaxItem(Item("P2", "1002", "1").get());
    list->AddTaxItem(Item("P2", "1001", "1").get());
    // The last argument counts matches from zero: 0 gives the first row of the item, 1 the second,
    // and -1 comes back when there are too few.
    EXPECT_EQ(list->IndexOfSDXM("1001", 0), 0);
    EXPECT_EQ(list->IndexOfSDXM("1001", 1), 2);
    EXPECT_EQ(list->IndexOfSDXM("1002", 1), -1);
    EXPECT_EQ(list->IndexOfNSRIDAndSDXM("p2", "1001", 0), 2);
    // P2 has rows at 1 and 2, and the payee index gives the last one, just as the key index does.
    EXPECT_EQ(list->IndexOfNSRID("P2"), 2);
    EXPECT_EQ(list->IndexOf(a.get()), 0);

    // Remove goes by object identity: a new row with equal values is not in the list, so the
    // result is -1 and nothing is removed.
    EXPECT_EQ(list->Remove(Item("P1", "1001", "1").get()), -1);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->Remove(a.get()), 0);
    EXPECT_EQ(list->GetCount(), 2);

    // Only rows enter the list.
    Ref<kwo::IInterface> other(new kwo::TItems);
    EXPECT_EQ(list->Add(other.get()), -1);
    EXPECT_FALSE(list->SetItem(0, other.get()));
    EXPECT_FALSE(list->GetTaxItem(5));
    EXPECT_FALSE(list->Delete(-1));
}

TEST(FJMTaxItems, SortsByAPropertysValueAndBreaksTiesByTheSecond) {
    Ref<kwo::TKWO_FJM_TaxItems> list(new kwo::TKWO_FJM_TaxItems);
    // An empty list reports -1 even for a valid property name.
    EXPECT_EQ(list->SortBy("SRE", "", true, true), -1);
    list->AddTaxItem(Item("P1", "1001", "10", "bob").get());
    list->AddTaxItem(Item("P2", "1001", "9", "Alice").get());
    list->AddTaxItem(Item("P3", "1001", "100", "carol").get());
    list->AddTaxItem(Item("P4", "1001", "9", "dave").get());

    // Blanks around the name are ignored and amounts compare as numbers. As text, "10.00" and
    // "100.00" would come before "9.00".
    ASSERT_EQ(list->SortBy(" SRE ", "", true, true), 0);
    EXPECT_EQ(Column(list.get(), "SRE"), (std::vector<std::string>{"9.00", "9.00", "10.00", "100.00"}));
    // The payee index is renewed by the sort: P3, with the largest amount, was added third and is
    // now found at 3.
    EXPECT_EQ(list->IndexOfNSRID("P3"), 3);

    ASSERT_EQ(list->SortBy("XM", "", false, true), 0);
    EXPECT_EQ(Column(list.get(), "XM"), (std::vector<std::string>{"dave", "carol", "bob", "Alice"}));

    // The third argument sets the direction for the first property and the fourth that for the
    // second. The two rows of 9 are therefore ordered by name downwards, dave before Alice, while
    // the amounts rise.
    ASSERT_EQ(list->SortBy("SRE", "XM", true, false), 0);
    EXPECT_EQ(Column(list.get(), "XM"), (std::vector<std::string>{"dave", "Alice", "bob", "carol"}));

    for (const char* bad : {"NOPE", ""})
        EXPECT_EQ(list->SortBy(bad, "", true, true), -1);
    EXPECT_EQ(list->SortBy("SRE", "NOPE", true, true), -1);
    // A refused sort leaves the order of the last successful one, even when only the second
    // property is unknown.
    EXPECT_EQ(Column(list.get(), "XM"), (std::vector<std::string>{"dave", "Alice", "bob", "carol"}));
}

}  // namespace
}  // namespace fjm_test
