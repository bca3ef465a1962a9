/*
 * Exercises interface queries and reference counting on a small family of made-up interfaces and
 * two classes that implement them. Query moves from one interface of an object to another, each
 * Ref keeps the object alive, and a counter of living objects shows when the last one has let go.
 * Guid, which identifies the interfaces, has its text form checked as well.
 */
#include <gtest/gtest.h>

#include "framework/core/Interface.h"

namespace {

// The interfaces inherit virtually, so an object that reaches IInterface by several routes still
// has a single one. Each needs an identifier of its own, as queries tell interfaces apart by it.
class IAnimal : public virtual kwo::IInterface {
  public:
    KWO_INTERFACE("{6A0D3D0E-1111-4C3B-9E55-000000000001}");
    virtual std::string Name() = 0;
};
class IDog : public virtual IAnimal {
  public:
    KWO_INTERFACE("{6A0D3D0E-1111-4C3B-9E55-000000000002}");
    using Base = IAnimal;
    virtual std::string Bark() = 0;
};
class ITag : public virtual kwo::IInterface {
  public:
    KWO_INTERFACE("{6A0D3D0E-1111-4C3B-9E55-000000000003}");
    virtual int Tag() = 0;
};

// No class here implements it; it is there for the query that must find nothing.
class IOther : public virtual kwo::IInterface {
  public:
    KWO_INTERFACE("{6A0D3D0E-1111-4C3B-9E55-0000000000FF}");
};

// Raised and lowered by the constructor and destructor of TDog, and so by TPuppy too, which
// derives from it. Each test must leave it at 0, or the next one would start from a wrong count.
int g_alive = 0;

// Lists IDog and ITag only; IAnimal is reached through IDog, and a query for it must succeed all
// the same.
class TDog : public kwo::Implements<TDog, IDog, ITag> {
  public:
    TDog() { ++g_alive; }
    ~TDog() override { --g_alive; }
    std::string Name() override { return "rex"; }
    std::string Bark() override { return "woof"; }
    int Tag() override { return 7; }
};

class IPuppy : public virtual IDog {
  public:
    KWO_INTERFACE("{6A0D3D0E-1111-4C3B-9E55-000000000004}");
    using Base = IDog;
    virtual int Age() = 0;
};

// Extends shares the one IDog of its base implementation.
class TPuppy : public kwo::Extends<TPuppy, TDog, IPuppy> {
  public:
    int Age() override { return 1; }
};

TEST(Interface, GuidTextIsBracedUpperCase) {
    auto g = kwo::Guid::Parse("{925e9b5f-73a0-40c5-ba2a-36dfc8282801}");
    EXPECT_EQ(g.ToString(), "{925E9B5F-73A0-40C5-BA2A-36DFC8282801}");
    EXPECT_EQ(kwo::Guid::Parse("925E9B5F-73A0-40C5-BA2A-36DFC8282801"), g);
    // The last group has 11 digits where 12 are needed. The next text has the right length but a
    // plus sign in place of a hyphen.
    EXPECT_FALSE(kwo::Guid::TryParse("{925E9B5F-73A0-40C5-BA2A-36DFC828280}"));
    EXPECT_FALSE(kwo::Guid::TryParse("{925E9B5F+73A0-40C5-BA2A-36DFC8282801}"));
    EXPECT_NE(kwo::Guid::New(), kwo::Guid::New());
}

TEST(Interface, QueryFindsEveryInterfaceAndItsBaseAndCountsReferences) {
    {
        // The inner block releases the references before the counter is checked for 0.
        kwo::Ref<IDog> dog(new TDog);
        EXPECT_EQ(g_alive, 1);
        kwo::Ref<IAnimal> animal = kwo::Query<IAnimal>(dog);
        ASSERT_TRUE(animal);
        EXPECT_EQ(animal->Name(), "rex");
        // Goes sideways: IAnimal and ITag are unrelated as types, and only the object behind them
        // joins the two.
        kwo::Ref<ITag> tag = kwo::Query<ITag>(animal);
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->Tag(), 7);
        // The two pointers have different types and may differ in address, so identity is asked of
        // SameObject and not by comparing them directly.
        EXPECT_TRUE(kwo::SameObject(tag.get(), dog.get()));
        // Querying a null pointer gives an empty reference and no failure; the cast supplies the
        // type that a bare nullptr lacks.
        EXPECT_FALSE(kwo::Query<IDog>(static_cast<IDog*>(nullptr)));
        EXPECT_FALSE(kwo::Query<IOther>(dog));
        dog = nullptr;
        EXPECT_EQ(g_alive, 1);  // still held through animal and tag
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(Interface, AnExtendedImplementationAnswersItsOwnAndItsBasesInterfaces) {
    {
        kwo::Ref<IPuppy> puppy(new TPuppy);
        EXPECT_EQ(puppy->Age(), 1);
        EXPECT_EQ(puppy->Bark(), "woof");
        auto dog = kwo::Query<IDog>(puppy);
        auto tag = kwo::Query<ITag>(puppy);
        ASSERT_TRUE(dog && tag);
        EXPECT_EQ(tag->Tag(), 7);
        // Starting from an interface of the base implementation, the query must find the one added
        // by the extension, and at the same address as the original reference.
        EXPECT_EQ(kwo::Query<IPuppy>(tag).get(), puppy.get());
        EXPECT_TRUE(kwo::SameObject(dog.get(), tag.get()));
    }
    EXPECT_EQ(g_alive, 0);
}

}  // namespace
