#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/module/RecordFields.h"

namespace {

using kwo::Amount;
using kwo::DateTime;
using kwo::PropKind;
using kwo::PropValue;
using kwo::Ref;

#define KWO_TEST_ROW_FIELDS(X) \
    X(KJYWRID, INT) X(XM, TEXT) X(SRE, MONEY) X(RZRQ, DATE) X(GXSJ, STAMP, "extra arguments are ignored")

class ITestRow : public virtual kwo::IBusinessObject {
  public:
    KWO_INTERFACE("{6B0E2B8C-5A41-4F0B-9E77-1D2C3B4A5F60}");
    using Base = kwo::IBusinessObject;

    KWO_TEST_ROW_FIELDS(KWO_FIELD_ABSTRACT)
};

class TTestRow : public kwo::Extends<TTestRow, kwo::TBusinessObject, ITestRow> {
    KWO_PUBLISHED()
  public:
    KWO_TEST_ROW_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_TEST_ROW_FIELDS(KWO_FIELD_MEMBER)
};

const kwo::PropList& TTestRow::ClassProps() {
    using T = TTestRow;
    static const kwo::PropList list = kwo::PropListBuilder<T>(TBusinessObject::ClassProps())
                                          KWO_TEST_ROW_FIELDS(KWO_FIELD_PROPERTY)
                                              .Build();
    return list;
}

const std::vector<std::string> kNames = {KWO_TEST_ROW_FIELDS(KWO_FIELD_NAME)};

// Every kind's member type and how a setter takes it.
using kwo::FieldArg;
using kwo::FieldKind;
using kwo::FieldType;
static_assert(std::is_same_v<FieldType<FieldKind::TEXT>, std::string>);
static_assert(std::is_same_v<FieldType<FieldKind::INT>, int>);
static_assert(std::is_same_v<FieldType<FieldKind::MONEY>, Amount>);
static_assert(std::is_same_v<FieldType<FieldKind::DATE>, DateTime>);
static_assert(std::is_same_v<FieldType<FieldKind::STAMP>, DateTime>);
static_assert(std::is_same_v<FieldType<FieldKind::BOOL>, bool>);
static_assert(std::is_same_v<FieldType<FieldKind::INT64>, int64_t>);
static_assert(std::is_same_v<FieldType<FieldKind::REAL>, double>);
static_assert(std::is_same_v<FieldType<FieldKind::UINT>, unsigned>);
static_assert(std::is_same_v<FieldArg<FieldKind::TEXT>, const std::string&>);
static_assert(std::is_same_v<FieldArg<FieldKind::MONEY>, Amount>);

TEST(RecordFields, PropertiesFollowTheListInItsOrderWithTheKindsOfTheFields) {
    Ref<ITestRow> row(new TTestRow);
    ASSERT_EQ(kNames, (std::vector<std::string>{"KJYWRID", "XM", "SRE", "RZRQ", "GXSJ"}));
    const std::vector<PropKind> kinds = {PropKind::Integer, PropKind::String, PropKind::Currency,
                                         PropKind::Date, PropKind::DateTime};
    const int first = row->IndexOfProp("KJYWRID");
    ASSERT_GE(first, 0);
    ASSERT_EQ(row->GetPropCount(), first + static_cast<int>(kNames.size()));
    for (size_t i = 0; i < kNames.size(); ++i) {
        const int index = first + static_cast<int>(i);
        EXPECT_EQ(row->GetPropName(index), kNames[i]);
        EXPECT_EQ(row->GetPropKind(index), kinds[i]) << kNames[i];
    }
}

TEST(RecordFields, AFreshRecordIsEmpty) {
    Ref<ITestRow> row(new TTestRow);
    EXPECT_EQ(row->GetKJYWRID(), 0);
    EXPECT_EQ(row->GetXM(), "");
    EXPECT_EQ(row->GetSRE(), Amount());
    EXPECT_EQ(row->GetRZRQ(), DateTime());
    EXPECT_EQ(row->GetGXSJ(), DateTime());
}

TEST(RecordFields, TheAccessorsAndThePropertiesReachTheSameMember) {
    const DateTime day = *DateTime::Parse("2024-06-01");
    const DateTime stamp = *DateTime::Parse("2024-06-01 08:30:00");
    struct Case {
        const char* name;
        PropValue written;
        std::function<bool(ITestRow&)> seen;
    };
    const std::vector<Case> cases = {
        {"KJYWRID", int64_t{7}, [](ITestRow& r) { return r.GetKJYWRID() == 7; }},
        {"XM", std::string("张三"), [](ITestRow& r) { return r.GetXM() == "张三"; }},
        {"SRE", Amount::FromUnits(123456),
         [](ITestRow& r) { return r.GetSRE() == Amount::FromUnits(123456); }},
        {"RZRQ", day, [day](ITestRow& r) { return r.GetRZRQ() == day; }},
        {"GXSJ", stamp, [stamp](ITestRow& r) { return r.GetGXSJ() == stamp; }},
    };
    for (const Case& c : cases) {
        Ref<ITestRow> row(new TTestRow);
        const int index = row->IndexOfProp(c.name);
        ASSERT_GE(index, 0) << c.name;
        ASSERT_TRUE(row->SetPropValue(index, c.written)) << c.name;
        EXPECT_TRUE(c.seen(*row)) << c.name;
    }

    Ref<ITestRow> row(new TTestRow);
    row->SetKJYWRID(9);
    row->SetXM("李四");
    row->SetSRE(Amount::FromUnits(50000));
    row->SetRZRQ(day);
    row->SetGXSJ(stamp);
    EXPECT_EQ(std::get<int64_t>(row->GetPropValue(row->IndexOfProp("KJYWRID"))), 9);
    EXPECT_EQ(std::get<std::string>(row->GetPropValue(row->IndexOfProp("XM"))), "李四");
    EXPECT_EQ(std::get<Amount>(row->GetPropValue(row->IndexOfProp("SRE"))), Amount::FromUnits(50000));
    EXPECT_EQ(std::get<DateTime>(row->GetPropValue(row->IndexOfProp("RZRQ"))), day);
    EXPECT_EQ(std::get<DateTime>(row->GetPropValue(row->IndexOfProp("GXSJ"))), stamp);
}

// A kind of the row whose interface and record are both made from a list, the record with a body of its
// own (a constructor and a protected rule).
#define KWO_TEST_KIND_FIELDS(X) X(BZ, TEXT) X(CS, INT)

class ITestKindRow : public virtual ITestRow {
    KWO_KIND_INTERFACE_HEAD(ITestRow, "{0E7A3B51-6C24-4D8F-B915-2A4C6E8D1F37}", KWO_TEST_KIND_FIELDS)
    virtual int Doubled() = 0;
};

// clang-format off
KWO_FIELD_RECORD(TTestKindRow, TTestRow, ITestKindRow, KWO_TEST_KIND_FIELDS, KWO_FIELD_OVERRIDE,
                 TTestKindRow() { SetXM("新行"); CS_ = 4; }
                 int Doubled() override { return Twice(CS_); }

               protected:
                 static int Twice(int value) { return 2 * value; });
// clang-format on

KWO_FIELD_CLASS_PROPS(TTestKindRow, TTestRow, KWO_TEST_KIND_FIELDS)

TEST(RecordFields, AKindMadeFromItsListAnswersItsInterfaceAndItsBasesWithTheKindsFieldsLast) {
    Ref<ITestKindRow> row(new TTestKindRow);
    EXPECT_EQ(row->GetXM(), "新行");
    EXPECT_EQ(row->GetCS(), 4);
    EXPECT_EQ(row->Doubled(), 8);
    row->SetBZ("备注");
    EXPECT_EQ(std::get<std::string>(row->GetPropValue(row->IndexOfProp("BZ"))), "备注");
    EXPECT_TRUE(kwo::Query<ITestRow>(row.get()));
    Ref<ITestRow> base(new TTestRow);
    EXPECT_FALSE(kwo::Query<ITestKindRow>(base.get()));

    const int first = row->IndexOfProp("KJYWRID");
    std::vector<std::string> names;
    for (int i = first; i < row->GetPropCount(); ++i)
        names.push_back(row->GetPropName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"KJYWRID", "XM", "SRE", "RZRQ", "GXSJ", "BZ", "CS"}));
}

// A list with a field only read (ZZLX) and one only published (BZ) between fields read and written.
#define KWO_TEST_MIXED_FIELDS(X, R, P) \
    X(NSRID, TEXT) R(ZZLX, TEXT) P(BZ, TEXT) X(SL, MONEY) P(XZCS, INT) X(GXBZ, UINT)

// Its interface opens with the head, which names what the entries only read and only published become.
class ITestMixedRow : public virtual kwo::IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(kwo::IBusinessObject, "{3F6C1D2A-8B7E-4C59-A0D4-9E2B5F1C7A83}",
                            KWO_TEST_MIXED_FIELDS, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
};

class TTestMixedRow : public kwo::Extends<TTestMixedRow, kwo::TBusinessObject, ITestMixedRow> {
    KWO_PUBLISHED()
  public:
    KWO_TEST_MIXED_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)

  private:
    KWO_TEST_MIXED_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
};

const kwo::PropList& TTestMixedRow::ClassProps() {
    using T = TTestMixedRow;
    static const kwo::PropList list =
        kwo::PropListBuilder<T>(TBusinessObject::ClassProps())
            KWO_TEST_MIXED_FIELDS(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY)
                .Build();
    return list;
}

template <class R>
concept SetsZZLX = requires(R& r) {
    r.SetZZLX(std::string());
};
template <class R>
concept ReadsBZ = requires(R& r) {
    r.GetBZ();
};
template <class R>
concept WritesSL = requires(R& r) {
    r.SetSL(Amount());
};
static_assert(!SetsZZLX<ITestMixedRow> && !ReadsBZ<ITestMixedRow> && WritesSL<ITestMixedRow>);
static_assert(std::is_same_v<decltype(std::declval<ITestMixedRow&>().GetZZLX()), std::string>);

TEST(RecordFields, FieldsOnlyReadOrOnlyPublishedKeepTheirPlaceAmongTheProperties) {
    Ref<ITestMixedRow> row(new TTestMixedRow);
    const std::vector<std::string> names = {
        KWO_TEST_MIXED_FIELDS(KWO_FIELD_NAME, KWO_FIELD_NAME, KWO_FIELD_NAME)};
    ASSERT_EQ(names, (std::vector<std::string>{"NSRID", "ZZLX", "BZ", "SL", "XZCS", "GXBZ"}));
    const int first = row->IndexOfProp("NSRID");
    ASSERT_GE(first, 0);
    ASSERT_EQ(row->GetPropCount(), first + static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(row->GetPropName(first + static_cast<int>(i)), names[i]);
    EXPECT_EQ(row->GetPropKind(row->IndexOfProp("XZCS")), PropKind::Integer);
    EXPECT_EQ(row->GetPropKind(row->IndexOfProp("GXBZ")), PropKind::Integer);

    // What the interface does not write, the properties (a stored row being read) still do.
    ASSERT_TRUE(row->SetPropValue(row->IndexOfProp("ZZLX"), std::string("201")));
    ASSERT_TRUE(row->SetPropValue(row->IndexOfProp("BZ"), std::string("备注")));
    ASSERT_TRUE(row->SetPropValue(row->IndexOfProp("XZCS"), int64_t{3}));
    row->SetSL(Amount::FromYuan(20));
    row->SetGXBZ(0x80000001u);
    EXPECT_EQ(row->GetZZLX(), "201");
    EXPECT_EQ(std::get<std::string>(row->GetPropValue(row->IndexOfProp("BZ"))), "备注");
    EXPECT_EQ(std::get<int64_t>(row->GetPropValue(row->IndexOfProp("XZCS"))), 3);
    EXPECT_EQ(std::get<Amount>(row->GetPropValue(row->IndexOfProp("SL"))), Amount::FromYuan(20));
    // An unsigned field keeps its high bit through the property.
    EXPECT_EQ(std::get<int64_t>(row->GetPropValue(row->IndexOfProp("GXBZ"))), int64_t{0x80000001});
    ASSERT_TRUE(row->SetPropValue(row->IndexOfProp("GXBZ"), int64_t{0xFFFFFFFE}));
    EXPECT_EQ(row->GetGXBZ(), 0xFFFFFFFEu);
}

}  // namespace
