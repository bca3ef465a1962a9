#include <gtest/gtest.h>

#include "schema/NamedInterfaceList.h"

namespace {

using kwo::IInterface;
using kwo::Ref;

class IThing : public IInterface {
  public:
    KWO_INTERFACE("{F4D95C8E-5E7E-498C-A642-ED4B010BA7F7}");
};
class IOther : public IInterface {
  public:
    KWO_INTERFACE("{66551C3F-7704-471C-8378-51CA756C75C1}");
};
class TThing : public kwo::Implements<TThing, IThing, IOther> {};

Ref<IThing> NewThing() {
    return Ref<IThing>(new TThing);
}

class NamedListTest : public ::testing::Test {
  protected:
    Ref<kwo::INamedInterfaceList> list{new kwo::TNamedInterfaceList(389)};
};

TEST_F(NamedListTest, NamesAreUniqueUnderTheCaseRule) {
    auto a = NewThing(), b = NewThing();
    EXPECT_EQ(list->Add("Step", a.get()), 0);
    EXPECT_EQ(list->Add("STEP", b.get()), 0);  // existing name: position, old interface kept
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(kwo::SameObject(list->GetByName("step").get(), a.get()));

    list->SetByName("step", b.get());
    EXPECT_TRUE(kwo::SameObject(list->GetByName("Step").get(), b.get()));

    list->SetCaseSensitive(true);
    EXPECT_EQ(list->IndexOfName("STEP"), -1);
    EXPECT_EQ(list->Add("STEP", a.get()), 1);
    EXPECT_EQ(list->GetCount(), 2);

    list->Insert(0, "Step", a.get());  // present: nothing
    EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(NamedListTest, PositionsFollowChanges) {
    auto a = NewThing(), b = NewThing(), c = NewThing();
    list->Add("a", a.get());
    list->Add("b", b.get());
    list->Add("c", c.get());
    list->DeleteAt(0);
    EXPECT_EQ(list->IndexOfName("c"), 1);
    list->Insert(0, "z", a.get());
    EXPECT_EQ(list->IndexOfName("c"), 2);
    list->Exchange(0, 2);
    EXPECT_EQ(list->IndexOfName("c"), 0);
    EXPECT_EQ(list->GetName(2), "z");
    list->RemoveByName("B");
    EXPECT_EQ(list->IndexOfName("z"), 1);
    EXPECT_EQ(list->GetByName("gone"), nullptr);
    EXPECT_EQ(list->IndexOfName("gone"), -1);
    EXPECT_THROW(list->GetByIndex(5), std::out_of_range);
}

TEST_F(NamedListTest, IdentityAndRelease) {
    auto a = NewThing();
    list->Add("a", a.get());
    Ref<IOther> other = kwo::Query<IOther>(a);
    EXPECT_EQ(list->IndexOf(other.get()), 0);  // another reference to the same object
    EXPECT_EQ(list->IndexOf(NewThing().get()), -1);
    const int held = a->AddRef() - 1;
    a->Release();
    list->RemoveInterface(other.get());
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(a->AddRef() - 1, held - 1);  // the list's reference is gone
    a->Release();
}

TEST_F(NamedListTest, NotifiesAddsAndRemovals) {
    std::string seen;
    list->SetOnNotify([&](IInterface* item, kwo::ListNotification n) {
        seen += n == kwo::ListNotification::Added ? (item ? "A" : "a") : "D";
    });
    auto a = NewThing();
    list->Add("a", a.get());
    list->Add("b", a.get());
    list->DeleteAt(0);
    list->Clear();
    EXPECT_EQ(seen, "AADD");
}

}  // namespace
