/*
 * Tests the two list classes: how TItems holds references and reports changes, and how TSortItems
 * orders business objects by one or two properties named as text. TRow supplies elements whose
 * properties have different types and which can report their own destruction, while Recorder
 * writes down the calls of a list's change handler. The sort tests add rows, call SortBy and read
 * the order back through Ids. CompareItem, the comparison of two objects by one property, is
 * tested directly at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/records/SortItems.h"

namespace {

using kwo::Amount;
using kwo::DateTime;
using kwo::ItemsChange;
using kwo::Ref;

// Its fields are reached by name through ClassProps, which is how the sort finds its keys. If
// destroyed_ is set it points to a flag of the test, which must outlive the row because the
// destructor writes to it.
class TRow : public kwo::TBusinessObject {
    KWO_PUBLISHED()
  public:
    // The parse result is dereferenced unchecked, so the amount must be text that Amount::Parse
    // accepts.
    TRow(int id, std::string name, const char* amount, DateTime date, bool* destroyed = nullptr)
        : NSRID(id), XM(std::move(name)), SRE(*Amount::Parse(amount)), RZRQ(date), destroyed_(destroyed) {}
    ~TRow() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    int NSRID;
    std::string XM;
    Amount SRE;
    DateTime RZRQ;
    bool SFJM = false;
    std::string GH;

  private:
    bool* destroyed_;
};

const kwo::PropList& TRow::ClassProps() {
    // Built on the first call and then shared by all rows. It starts from the base class list, so
    // the inherited properties stay published.
    static const kwo::PropList list = kwo::PropListBuilder<TRow>(TBusinessObject::ClassProps())
                                          .Field("NSRID", &TRow::NSRID)
                                          .Field("XM", &TRow::XM)
                                          .Field("SRE", &TRow::SRE)
                                          .Field("RZRQ", &TRow::RZRQ, kwo::PropKind::Date)
                                          .Field("SFJM", &TRow::SFJM)
                                          .Field("GH", &TRow::GH)
                                          .Build();
    return list;
}

// The day must exist in March 2024, since the result is dereferenced without a check.
DateTime Day(int d) {
    return *DateTime::FromParts(2024, 3, d);
}

Ref<TRow> Row(int id, const char* name, const char* amount, int day = 1, bool* destroyed = nullptr) {
    return Ref<TRow>(new TRow(id, name, amount, Day(day), destroyed));
}

// The handler captures this, so a Recorder must outlive each list that can still call it.
// Declaring it before the list gives that order, as locals are destroyed in reverse.
struct Recorder {
    std::vector<std::pair<const void*, ItemsChange>> seen;
    kwo::ItemsNotify Handler() {
        kwo::ItemsNotify n;
        n.call = [this](const void* item, ItemsChange c) { seen.emplace_back(item, c); };
        return n;
    }
};

TEST(Items, HoldsOneReferencePerElementAndReleasesOnRemoval) {
    bool destroyedA = false, destroyedB = false, destroyedC = false;
    Ref<kwo::IItems> list(new kwo::TItems);
    {
        // These references end with the block. After it the list alone keeps the rows alive, so a
        // destroyed flag shows exactly when the list lets go.
        auto a = Row(1, "a", "1", 1, &destroyedA);
        auto b = Row(2, "b", "2", 1, &destroyedB);
        auto c = Row(3, "c", "3", 1, &destroyedC);
        EXPECT_EQ(list->Add(a.get()), 0);
        EXPECT_EQ(list->Add(b.get()), 1);
        EXPECT_EQ(list->Add(c.get()), 2);
        // One reference is held by the local variable, the other by the list.
        EXPECT_EQ(a->GetRefCount(), 2);
    }
    EXPECT_FALSE(destroyedA || destroyedB || destroyedC);
    EXPECT_EQ(list->GetCount(), 3);
    for (int bad : {-1, 3})
        EXPECT_FALSE(list->GetItem(bad)) << bad;

    // Removing b moves c from index 2 to 1. Index 2 is then out of range, so the next Delete and
    // the Exchange return false and change nothing.
    EXPECT_TRUE(list->Delete(1));
    EXPECT_TRUE(destroyedB);
    EXPECT_FALSE(list->Delete(2));
    EXPECT_FALSE(list->SetItem(5, nullptr));
    EXPECT_FALSE(list->Exchange(0, 2));
    EXPECT_EQ(list->GetCount(), 2);

    // The temporary Ref dies at the end of the statement, so the new row lives on only through the
    // reference the list took. Replacing the element releases a.
    EXPECT_TRUE(list->SetItem(0, Row(9, "z", "0").get()));
    EXPECT_TRUE(destroyedA);
    EXPECT_EQ(kwo::Query<kwo::IBusinessObject>(list->GetItem(0))->GetPropTextByName("XM"), "z");

    list->Clear();
    EXPECT_TRUE(destroyedC);
    EXPECT_EQ(list->GetCount(), 0);

    bool destroyedD = false;
    list->Add(Row(4, "d", "4", 1, &destroyedD).get());
    list = nullptr;  // the last reference to the list releases its elements
    EXPECT_TRUE(destroyedD);
}

TEST(Items, CallsTheChangeHandlerOnEveryAddAndRemoval) {
    Recorder rec;
    Ref<kwo::IItems> list(new kwo::TItems);
    list->SetSortFunc(rec.Handler());
    EXPECT_TRUE(list->GetSortFunc());
    auto a = Row(1, "a", "1");
    auto b = Row(2, "b", "2");
    // The handler gets an untyped address, and a cast to another base class may yield a different
    // one. The expected pointers are therefore taken as IInterface.
    const void* pa = static_cast<kwo::IInterface*>(a.get());
    const void* pb = static_cast<kwo::IInterface*>(b.get());
    list->Add(a.get());
    list->Add(b.get());
    // The list now holds b, a. Delete(0) reports b, SetItem reports a as deleted before b as
    // added, and Clear reports the remaining b.
    list->Exchange(0, 1);  // a move, neither add nor removal
    list->Delete(0);
    list->SetItem(0, b.get());
    list->Clear();
    std::vector<std::pair<const void*, ItemsChange>> expected = {
        {pa, ItemsChange::Added},   {pb, ItemsChange::Added}, {pb, ItemsChange::Deleted},
        {pa, ItemsChange::Deleted}, {pb, ItemsChange::Added}, {pb, ItemsChange::Deleted},
    };
    EXPECT_EQ(rec.seen, expected);
}

std::vector<int> Ids(kwo::ISortItems* list) {
    std::vector<int> ids;
    for (int i = 0; i < list->GetCount(); ++i)
        ids.push_back(std::stoi(list->GetSortItem(i)->GetPropTextByName("NSRID")));
    return ids;
}

TEST(SortItems, SortsByTwoPropertiesOfMixedTypes) {
    Ref<kwo::ISortItems> list(new kwo::TSortItems);
    // id, name, amount, day
    list->Add(Row(1, "li", "100.001", 3).get());
    list->Add(Row(2, "Wang", "100.002", 1).get());
    list->Add(Row(3, "zhao", "100.001", 2).get());
    list->Add(Row(4, "wang", "5", 2).get());
    list->Add(Row(5, "Li", "100.002", 2).get());

    // In the first case the amounts 100.002 of rows 2 and 5 come first, and the day puts 2 before
    // 5. Rows 3 and 1 follow with 100.001, then 4 with 5. No two rows agree in both keys of a
    // case, so each order is the only correct one, whatever order the previous sort left.
    struct Case {
        const char* prop1;
        const char* prop2;
        bool asc1, asc2;
        std::vector<int> order;
    } cases[] = {
        // amounts by their exact value (beyond the two decimals of the text form), then the day
        {"SRE", "RZRQ", false, true, {2, 5, 3, 1, 4}},
        {"SRE", "RZRQ", true, false, {4, 1, 3, 5, 2}},
        // names without regard to case, then the integer id descending
        {" XM ", "NSRID", true, false, {5, 1, 4, 2, 3}},
        // dates, then the amount
        {"RZRQ", "SRE", true, true, {2, 4, 3, 5, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list->SortBy(c.prop1, c.prop2, c.asc1, c.asc2), 0) << c.prop1;
        EXPECT_EQ(Ids(list.get()), c.order) << c.prop1 << "/" << c.prop2;
    }
}

// The rows are added as 2, 1, so a sort that went ahead in spite of the -1 would show as 1, 2.
TEST(SortItems, RefusesWhatItCannotSortAndLeavesTheOrder) {
    Ref<kwo::ISortItems> list(new kwo::TSortItems);
    EXPECT_EQ(list->SortBy("NSRID", "", true, true), -1);  // empty list
    list->Add(Row(2, "b", "1").get());
    list->Add(Row(1, "a", "1").get());
    const std::pair<const char*, const char*> refused[] = {
        {"", ""}, {"  ", ""}, {"NOPE", ""}, {"NSRID", "NOPE"}};
    for (auto [p1, p2] : refused) {
        EXPECT_EQ(list->SortBy(p1, p2, true, true), -1) << p1 << "/" << p2;
        EXPECT_EQ(Ids(list.get()), (std::vector<int>{2, 1}));
    }
    // Booleans cannot be ordered: sorted, nothing moves.
    EXPECT_EQ(list->SortBy("SFJM", "", true, true), 0);
    EXPECT_EQ(Ids(list.get()), (std::vector<int>{2, 1}));

    Ref<kwo::ISortItems> plain(new kwo::TSortItems);
    // The list takes its own reference, so the temporary Ref may go at the end of the statement.
    plain->Add(Ref<kwo::IItems>(new kwo::TItems).get());  // an element that is no business object
    EXPECT_EQ(plain->SortBy("NSRID", "", true, true), -1);
    EXPECT_FALSE(plain->GetSortItem(0));
}

// The usual results are -1, 0 and 1. The separate -2 covers a boolean, an unknown property and a
// null object, so callers must not read every negative result as less.
TEST(SortItems, CompareItemAnswersMinusTwoForValuesThatCannotBeOrdered) {
    auto a = Row(1, "a", "1");
    auto b = Row(2, "b", "2");
    EXPECT_EQ(kwo::CompareItem(a.get(), b.get(), "NSRID"), -1);
    EXPECT_EQ(kwo::CompareItem(b.get(), a.get(), "SRE"), 1);
    EXPECT_EQ(kwo::CompareItem(a.get(), a.get(), "XM"), 0);
    EXPECT_EQ(kwo::CompareItem(a.get(), b.get(), "SFJM"), -2);
    EXPECT_EQ(kwo::CompareItem(a.get(), b.get(), "NOPE"), -2);
    EXPECT_EQ(kwo::CompareItem(a.get(), nullptr, "XM"), -2);
}

}  // namespace
