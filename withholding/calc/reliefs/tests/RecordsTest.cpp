// The relief records on their own: fill states of a summary and of a list, lookups and copies.

#include <gtest/gtest.h>

#include <vector>

#include "declaring/reliefs/JMItems.h"
#include "declaring/reliefs/JMQueryCondition.h"
#include "declaring/reliefs/JMSummarys.h"
#include "payees/manager/NsrItem.h"

namespace {

using kwo::Amount;
using kwo::Ref;

// The parsed value is taken without a check, so the text must be a valid amount.
Amount A(const char* text) {
    return *Amount::Parse(text);
}

// Rows made with the defaults share one item and nature. That does no harm here, because fill
// states and sums look at the amounts alone.
Ref<kwo::IKWO_YKYJ_JMItem> Item(const char* jmje, const char* jmsx = "SX1", const char* jmxz = "XZ1") {
    Ref<kwo::IKWO_YKYJ_JMItem> item(new kwo::TKWO_YKYJ_JMItem);
    item->SetJMSX(jmsx);
    item->SetJMXZ(jmxz);
    item->SetJMJE(A(jmje));
    return item;
}

// Builds a summary with one row per amount. The total is set apart from the rows, so a test can
// make the two disagree.
Ref<kwo::IKWO_YKYJ_JMSummary> Summary(const char* total, std::vector<const char*> amounts,
                                      const char* nsrid = "P1", const char* sdxm = "0101", int jmfs = 0) {
    Ref<kwo::IKWO_YKYJ_JMSummary> s(new kwo::TKWO_YKYJ_JMSummary);
    s->SetNSRID(nsrid);
    s->SetSDXM(sdxm);
    s->SetJMFS(jmfs);
    s->SetJMJE(A(total));
    for (const char* a : amounts)
        s->GetJMItems()->Add(Item(a).get());
    return s;
}

// The state is 1 without rows, 2 when the rows equal the total and 3 when they differ. The
// comparison uses all four decimals: 30.00 + 70.00 against 100.0001 is already state 3, and a
// single row of 0 against a total of 0 counts as filled.
TEST(ReliefRecordsTest, SummaryFillStateComparesExactly) {
    struct Case {
        const char* total;
        std::vector<const char*> items;
        int state;
    } cases[] = {
        {"0", {}, 1},  // no rows is "not filled", not "consistent"
        {"100.00", {}, 1},
        {"100.00", {"30.00", "70.00"}, 2},
        {"100.0001", {"30.00", "70.00"}, 3},
        {"100.00", {"30.00", "70.0001"}, 3},
        {"0", {"0"}, 2},
    };
    for (const Case& c : cases) {
        Ref<kwo::IKWO_YKYJ_JMSummary> s = Summary(c.total, c.items);
        EXPECT_EQ(s->GetTXZT(), c.state) << c.total << " with " << c.items.size() << " rows";
    }
    // 0.1234 + 0.0001 + 2 = 2.1235: the sum is not rounded to the two decimals used for storing.
    EXPECT_EQ(Summary("1", {"0.1234", "0.0001", "2"})->GetItemsJMJE(), A("2.1235"));
}

// The list is 4 when empty, 1 when no summary has rows, 2 when every summary is consistent and 3
// for any mixture.
TEST(ReliefRecordsTest, ListStateAndSums) {
    struct Case {
        const char* name;
        std::vector<Ref<kwo::IKWO_YKYJ_JMSummary>> summaries;
        int state;
        int withItems;
        const char* sum;
    } cases[] = {
        {"empty", {}, 4, 0, "0"},
        {"none filled", {Summary("10", {}), Summary("20", {})}, 1, 0, "0"},
        {"all consistent", {Summary("10", {"10"}), Summary("20", {"5", "15"})}, 2, 2, "30"},
        {"filled and not", {Summary("10", {}), Summary("20", {"20"})}, 3, 1, "20"},
        {"one differs", {Summary("10", {"10"}), Summary("20", {"19.99"})}, 3, 2, "29.99"},
    };
    for (Case& c : cases) {
        Ref<kwo::IKWO_YKYJ_JMSummarys> list(new kwo::TKWO_YKYJ_JMSummarys);
        for (auto& s : c.summaries)
            list->Add(s.get());
        EXPECT_EQ(list->GetListState(), c.state) << c.name;
        // Counts summaries that have rows, whether or not these agree with the total: "one
        // differs" gives 2.
        EXPECT_EQ(list->CountWithItems(), c.withItems) << c.name;
        EXPECT_EQ(list->SumItemsJMJE(), A(c.sum)) << c.name;
    }
}

// The list accepts two summaries with the same key, and a lookup then returns the one added first.
// The exempt summary stands in front of both, so a lookup that ignored the mode would return it.
TEST(ReliefRecordsTest, FindTakesTheFirstOfPayeeItemAndMode) {
    Ref<kwo::IKWO_YKYJ_JMSummarys> list(new kwo::TKWO_YKYJ_JMSummarys);
    Ref<kwo::IKWO_YKYJ_JMSummary> first = Summary("1", {}, "P1", "0101", 0);
    Ref<kwo::IKWO_YKYJ_JMSummary> second = Summary("2", {}, "P1", "0101", 0);
    list->Add(Summary("3", {}, "P1", "0101", 1).get());
    list->Add(first.get());
    list->Add(second.get());
    EXPECT_EQ(list->Find("P1", "0101", 0), first);
    EXPECT_EQ(list->Find("P1", "0101", 1)->GetJMJE(), A("3"));
    EXPECT_FALSE(list->Find("P1", "0101", 2));
    EXPECT_FALSE(list->Find("p1", "0101", 0));  // case counts
    EXPECT_FALSE(list->Find("P1", "0400", 0));
    // Three summaries take the indexes 0 to 2; an index outside them gives null, not an exception.
    EXPECT_FALSE(list->GetSummary(3));
    EXPECT_FALSE(list->GetSummary(-1));
}

// Assign makes new rows but shares the payee object, while SetJMItems shares the row list itself.
// Choosing the wrong one lets edits of a copy reach the source.
TEST(ReliefRecordsTest, AssignCopiesRowsSetJMItemsShares) {
    Ref<kwo::INsrItem> payee(new kwo::TNsrItem);
    payee->SetNSRID("P1");
    Ref<kwo::IKWO_YKYJ_JMSummary> source = Summary("100", {"40", "60"});
    source->SetNsrItem(payee.get());
    source->SetSDYF("202406");

    Ref<kwo::IKWO_YKYJ_JMSummary> copy(new kwo::TKWO_YKYJ_JMSummary);
    copy->Assign(source.get());
    EXPECT_EQ(copy->GetNSRID(), "P1");
    EXPECT_EQ(copy->GetSDYF(), "202406");
    EXPECT_EQ(copy->GetJMJE(), A("100"));
    EXPECT_EQ(copy->GetNsrItem(), payee);
    ASSERT_EQ(copy->GetJMItems()->GetCount(), 2);
    copy->GetJMItems()->GetJMItem(0)->SetJMJE(A("1"));
    EXPECT_EQ(source->GetJMItems()->GetJMItem(0)->GetJMJE(), A("40"));
    EXPECT_EQ(source->GetTXZT(), 2);
    // The copy's rows are now 1 + 60 = 61 against a total of 100; the source still has 40 + 60.
    EXPECT_EQ(copy->GetTXZT(), 3);

    Ref<kwo::IKWO_YKYJ_JMSummary> sharing(new kwo::TKWO_YKYJ_JMSummary);
    sharing->SetJMItems(source->GetJMItems().get());
    // Clearing through one summary empties the other, since both hold the same list.
    sharing->GetJMItems()->Clear();
    EXPECT_EQ(source->GetJMItems()->GetCount(), 0);
}

// Item values differ from their defaults so that a field left out of Assign would show.
TEST(ReliefRecordsTest, ItemAssignAndAssignItems) {
    Ref<kwo::INsrItem> payee(new kwo::TNsrItem);
    Ref<kwo::IKWO_YKYJ_JMItem> source = Item("12.3456", "SXA", "XZB");
    source->SetKJYWRID(7);
    source->SetSDYF("202406");
    source->SetSJLY(3);
    source->SetJMFS(1);
    source->SetTag("RowId=4;");
    source->SetNsrItem(payee.get());
    Ref<kwo::IKWO_YKYJ_JMItem> copy(new kwo::TKWO_YKYJ_JMItem);
    copy->Assign(source.get());
    EXPECT_EQ(copy->GetKJYWRID(), 7);
    EXPECT_EQ(copy->GetJMSX(), "SXA");
    EXPECT_EQ(copy->GetJMXZ(), "XZB");
    EXPECT_EQ(copy->GetJMJE(), A("12.3456"));
    EXPECT_EQ(copy->GetSJLY(), 3);
    EXPECT_EQ(copy->GetJMFS(), 1);
    EXPECT_EQ(copy->GetTag(), "RowId=4;");
    EXPECT_EQ(copy->GetNsrItem(), payee);

    Ref<kwo::IKWO_YKYJ_JMItems> list(new kwo::TKWO_YKYJ_JMItems);
    list->Add(Item("1").get());
    // Null as the source empties the list.
    list->AssignItems(nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    Ref<kwo::IKWO_YKYJ_JMItems> from(new kwo::TKWO_YKYJ_JMItems);
    from->Add(source.get());
    list->AssignItems(from.get());
    ASSERT_EQ(list->GetCount(), 1);
    // The list gets a new item with the same values, so later edits do not reach the source.
    EXPECT_NE(list->GetJMItem(0), source);
    EXPECT_EQ(list->GetJMItem(0)->GetJMJE(), source->GetJMJE());
}

// Mode 0 is a real choice, the relief amounts, while 0 as the fill state means no filter.
TEST(ReliefRecordsTest, NewQueryConditionFiltersNothing) {
    Ref<kwo::IKWO_YKYJ_JMQueryCondition> c(new kwo::TKWO_YKYJ_JMQueryCondition);
    EXPECT_EQ(c->GetJMFS(), 0);
    EXPECT_EQ(c->GetTXZT(), 0);
    EXPECT_EQ(c->GetKJYWRID(), 0);
    EXPECT_EQ(c->GetSDYF(), "");
    EXPECT_EQ(c->GetNSRZT(), -1);  // the payee filters keep their no-filter values
    EXPECT_TRUE(c->PropExists("TXZT"));
    // Properties can also be set by name from text, which is converted to the field's type.
    ASSERT_TRUE(c->SetPropTextByName("JMFS", "1"));
    EXPECT_EQ(c->GetJMFS(), 1);
}

}  // namespace
