#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/PropPath.h"

namespace {

using kwo::Amount;
using kwo::DateTime;
using kwo::PropKind;
using kwo::Ref;

class IDeduction : public virtual kwo::IBusinessObject {
  public:
    KWO_INTERFACE("{0F3A9D6E-2B71-4C55-8E10-6A1B2C3D4E01}");
    using Base = kwo::IBusinessObject;
};

// A sub-record reached through a dotted path.
class TDeduction : public kwo::Extends<TDeduction, kwo::TBusinessObject, IDeduction> {
    KWO_PUBLISHED()
  public:
    Amount SYJKBX;
    Amount SYYLBX;
};

const kwo::PropList& TDeduction::ClassProps() {
    static const kwo::PropList list = kwo::PropListBuilder<TDeduction>(TBusinessObject::ClassProps())
                                          .Field("SYJKBX", &TDeduction::SYJKBX)
                                          .Field("SYYLBX", &TDeduction::SYYLBX)
                                          .Build();
    return list;
}

// A record with a property of every kind.
class TIncomeRow : public kwo::TBusinessObject {
    KWO_PUBLISHED()
  public:
    int NSRID = 0;
    int64_t WYID = 0;
    bool SFJM = false;
    double BL = 0;
    Amount SRE;
    DateTime RZRQ;
    DateTime SJ;
    DateTime GXSJ;
    std::string XM;
    Ref<IDeduction> BQQTKC;
    std::string GetBZ() const { return "fixed"; }
};

const kwo::PropList& TIncomeRow::ClassProps() {
    static const kwo::PropList list = kwo::PropListBuilder<TIncomeRow>(TBusinessObject::ClassProps())
                                          .Field("NSRID", &TIncomeRow::NSRID)
                                          .Field("WYID", &TIncomeRow::WYID)
                                          .Field("SFJM", &TIncomeRow::SFJM)
                                          .Field("BL", &TIncomeRow::BL)
                                          .Field("SRE", &TIncomeRow::SRE)
                                          .Field("RZRQ", &TIncomeRow::RZRQ, PropKind::Date)
                                          .Field("SJ", &TIncomeRow::SJ, PropKind::Time)
                                          .Field("GXSJ", &TIncomeRow::GXSJ)
                                          .Field("XM", &TIncomeRow::XM)
                                          .Field("BQQTKC", &TIncomeRow::BQQTKC)
                                          .Property("BZ", &TIncomeRow::GetBZ)
                                          .Build();
    return list;
}

// A derived record lists its base's properties first.
class TBonusRow : public TIncomeRow {
    KWO_PUBLISHED()
  public:
    Amount QNYCXJJ;
};

const kwo::PropList& TBonusRow::ClassProps() {
    static const kwo::PropList list = kwo::PropListBuilder<TBonusRow>(TIncomeRow::ClassProps())
                                          .Field("QNYCXJJ", &TBonusRow::QNYCXJJ)
                                          .Build();
    return list;
}

Ref<TIncomeRow> FilledRow() {
    Ref<TIncomeRow> r(new TIncomeRow);
    r->NSRID = 42;
    r->WYID = 9'000'000'000;
    r->SFJM = true;
    r->BL = 0.035;
    r->SRE = *Amount::Parse("12345.675");
    r->RZRQ = *DateTime::FromParts(2024, 3, 5);
    r->SJ = *DateTime::FromParts(1899, 12, 30, 8, 30, 5);
    r->GXSJ = *DateTime::FromParts(2026, 1, 2, 3, 4, 5);
    r->XM = "张三";
    r->BQQTKC = Ref<IDeduction>(new TDeduction);
    return r;
}

TEST(BusinessObject, ReportsTypeCodesAndTextFormsOfEveryKind) {
    auto r = FilledRow();
    struct Case {
        const char* name;
        int code;
        const char* text;
    } cases[] = {
        {"NSRID", 0, "42"},     {"WYID", 16, "9000000000"},
        {"SFJM", 8, "1"},       {"BL", 2, "0.04"},
        {"SRE", 3, "12345.68"}, {"RZRQ", 4, "2024-03-05"},
        {"SJ", 5, "08:30:05"},  {"GXSJ", 6, "2026-01-02 03:04:05"},
        {"XM", 1, "张三"},      {"BQQTKC", 15, ""},
        {"BZ", 1, "fixed"},
    };
    ASSERT_EQ(r->GetPropCount(), 11);
    for (int i = 0; i < r->GetPropCount(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(r->GetPropName(i), cases[i].name);
        EXPECT_EQ(r->GetPropDataType(i), cases[i].code);
        EXPECT_EQ(r->GetPropDataTypeByName(kwo::AsciiLower(cases[i].name)), cases[i].code);
        EXPECT_EQ(r->GetPropText(i), cases[i].text);
        EXPECT_EQ(r->GetPropTextByName(cases[i].name), cases[i].text);
    }
    EXPECT_EQ(r->GetPropDataTypeByName("NOPE"), -1);
    EXPECT_EQ(r->GetPropTextByName("NOPE"), "");
    EXPECT_EQ(r->GetPropName(99), "");
    EXPECT_EQ(r->IndexOfProp("sre"), 4);
    EXPECT_EQ(r->IndexOfProp(""), -1);
    EXPECT_FALSE(r->PropExists(""));
}

TEST(BusinessObject, SetsPropertiesFromTheTextsPeopleType) {
    auto r = FilledRow();
    struct Case {
        const char* name;
        const char* text;
        const char* readBack;
    } cases[] = {
        {"SRE", "￥1,234.5", "1234.50"},
        {"SRE", "", "0.00"},
        {"SFJM", "NO", "0"},
        {"SFJM", "true", "1"},
        {"SFJM", "YES", "1"},
        {"NSRID", " 7 ", "7"},
        {"BL", "1,000.125", "1000.13"},
        {"RZRQ", "2025-12-31 10:00:00", "2025-12-31"},
        {"XM", "O'Brien", "O'Brien"},
        {"GXSJ", "2026-02-03", "2026-02-03 00:00:00"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(r->SetPropTextByName(c.name, c.text, &error)) << c.name << ": " << error;
        EXPECT_EQ(r->GetPropTextByName(c.name), c.readBack) << c.name;
    }
    // Exact amounts survive typed access where the text form has only two decimals.
    ASSERT_TRUE(r->SetPropTextByName("SRE", "0.1234"));
    EXPECT_EQ(std::get<Amount>(r->GetPropValue(r->IndexOfProp("SRE"))).Units(), 1234);
}

TEST(BusinessObject, RefusesTextThatDoesNotConvertAndKeepsTheValue) {
    auto r = FilledRow();
    for (const char* name : {"SRE", "NSRID", "SFJM", "RZRQ", "BL"}) {
        std::string before = r->GetPropTextByName(name);
        std::string error;
        EXPECT_FALSE(r->SetPropTextByName(name, "abc", &error)) << name;
        EXPECT_EQ(error.rfind(std::string("给[") + name + "]属性赋值异常", 0), 0u) << error;
        EXPECT_EQ(r->GetPropTextByName(name), before);
    }
    std::string error;
    EXPECT_FALSE(r->SetPropTextByName("NSRID", "99999999999", &error));  // beyond an integer
    EXPECT_FALSE(r->SetPropTextByName("MISSING", "1", &error));
    EXPECT_EQ(error.rfind("给[MISSING]属性赋值异常", 0), 0u);
    // A read-only property keeps its value without failing.
    EXPECT_TRUE(r->SetPropTextByName("BZ", "changed"));
    EXPECT_EQ(r->GetPropTextByName("BZ"), "fixed");
}

TEST(BusinessObject, DottedPathsWalkIntoHeldRecords) {
    auto r = FilledRow();
    EXPECT_TRUE(r->PropExists("BQQTKC.SYJKBX"));
    EXPECT_FALSE(r->PropExists("BQQTKC.NOPE"));
    EXPECT_FALSE(r->PropExists("XM.SYJKBX"));  // a text holds no record
    EXPECT_EQ(r->GetPropDataTypeByName("BQQTKC.SYJKBX"), 3);
    ASSERT_TRUE(r->SetPropTextByName("bqqtkc.syjkbx", "200.5"));
    EXPECT_EQ(r->GetPropTextByName("BQQTKC.SYJKBX"), "200.50");
    // A nil sub-record ends the walk quietly.
    r->BQQTKC = nullptr;
    EXPECT_FALSE(r->PropExists("BQQTKC.SYJKBX"));
    EXPECT_EQ(r->GetPropTextByName("BQQTKC.SYJKBX"), "");
    EXPECT_FALSE(r->SetPropTextByName("BQQTKC.SYJKBX", "1"));
}

// A record whose name stands at another index than in TIncomeRow.
class TNameOnly : public kwo::TBusinessObject {
    KWO_PUBLISHED()
  public:
    std::string XM;
    Amount SRE;
};

const kwo::PropList& TNameOnly::ClassProps() {
    static const kwo::PropList list = kwo::PropListBuilder<TNameOnly>(TBusinessObject::ClassProps())
                                          .Field("XM", &TNameOnly::XM)
                                          .Field("SRE", &TNameOnly::SRE)
                                          .Build();
    return list;
}

TEST(BusinessObject, APathByIndexReadsAndWritesAsTheNamesDoOverObjectsOfEveryClass) {
    auto income = FilledRow();
    auto bonus = Ref<TBonusRow>(new TBonusRow);
    bonus->BQQTKC = Ref<IDeduction>(new TDeduction);
    auto name = Ref<TNameOnly>(new TNameOnly);
    auto bare = FilledRow();
    bare->BQQTKC = nullptr;  // a nil sub-record on the way
    const std::vector<Ref<kwo::IBusinessObject>> objects = {
        Ref<kwo::IBusinessObject>(income), Ref<kwo::IBusinessObject>(name),
        Ref<kwo::IBusinessObject>(bonus),  Ref<kwo::IBusinessObject>(bare),
        Ref<kwo::IBusinessObject>(name),   Ref<kwo::IBusinessObject>(income)};
    struct Case {
        const char* path;
        const char* text;  // written, then read back
    };
    for (const Case& c : {Case{"XM", "李四"}, Case{"sre", "12.345"}, Case{"BQQTKC.SYJKBX", "200.5"},
                          Case{"BQQTKC.syylbx", "not an amount"}, Case{"BQQTKC.NOPE", "1"},
                          Case{"XM.SYJKBX", "1"}, Case{"", "1"}, Case{"BQQTKC.", "1"}}) {
        kwo::PropPath path(c.path);
        for (size_t i = 0; i < objects.size(); ++i) {
            kwo::IBusinessObject* o = objects[i].get();
            SCOPED_TRACE(std::string(c.path) + " on object " + std::to_string(i));
            const std::string before = o->GetPropTextByName(c.path);
            EXPECT_EQ(path.Text(o), before);
            std::string byPath = "-", byName = "-";
            const bool wrote = path.SetText(o, c.text, &byPath);
            const std::string afterPath = o->GetPropTextByName(c.path);
            o->SetPropTextByName(c.path, before);
            EXPECT_EQ(o->SetPropTextByName(c.path, c.text, &byName), wrote);
            EXPECT_EQ(byPath, byName);
            EXPECT_EQ(o->GetPropTextByName(c.path), afterPath);
            EXPECT_EQ(path.Text(o), afterPath);
            Ref<kwo::IBusinessObject> holder;
            int index = -1;
            EXPECT_EQ(path.Reach(o, holder, index), o->PropExists(c.path));
        }
    }
}

// Rows that keep the amounts of two records of one class themselves, in either order: a record's
// property read by path is the one of its name in each class.
template <bool periodFirst>
class TKeptRecords : public kwo::TBusinessObject {
    KWO_PUBLISHED()
  public:
    Amount period, year;

  private:
    static Ref<IDeduction> Made(Amount value) {
        Ref<TDeduction> d(new TDeduction);
        d->SYJKBX = value;
        return Ref<IDeduction>(d.get());
    }
    static kwo::PropValue Held(Amount value, int inner) {
        return inner == TBusinessObject::ClassProps().Count() ? kwo::PropValue(value)
                                                              : kwo::PropValue(Amount());
    }
    static bool HeldAmount(Amount value, int inner, Amount& out) {
        out = std::get<Amount>(Held(value, inner));
        return true;
    }
};

template <bool periodFirst>
const kwo::PropList& TKeptRecords<periodFirst>::ClassProps() {
    using T = TKeptRecords<periodFirst>;
    static const kwo::PropList list = [] {
        kwo::PropListBuilder<T> b(TBusinessObject::ClassProps());
        auto period = [&b] {
            b.template Record<TDeduction>(
                "BQ", [](const T& r) { return Made(r.period); },
                [](const T& r, int inner) { return Held(r.period, inner); },
                [](const T& r, int inner, Amount& out) { return HeldAmount(r.period, inner, out); });
        };
        auto year = [&b] {
            b.template Record<TDeduction>(
                "LJ", [](const T& r) { return Made(r.year); },
                [](const T& r, int inner) { return Held(r.year, inner); },
                [](const T& r, int inner, Amount& out) { return HeldAmount(r.year, inner, out); });
        };
        if (periodFirst) {
            period();
            year();
        } else {
            year();
            period();
        }
        return b.Build();
    }();
    return list;
}

TEST(BusinessObject, AHeldRecordReadByPathIsTheOneOfItsNameInEveryClass) {
    Ref<TKeptRecords<true>> first(new TKeptRecords<true>);
    first->period = Amount::FromYuan(1);
    first->year = Amount::FromYuan(2);
    Ref<TKeptRecords<false>> second(new TKeptRecords<false>);
    second->period = Amount::FromYuan(3);
    second->year = Amount::FromYuan(4);
    kwo::PropPath period("BQ.SYJKBX"), year("LJ.SYJKBX");
    for (int round = 0; round < 2; ++round)
        for (auto [object, inPeriod, inYear] :
             {std::tuple<kwo::IBusinessObject*, int, int>{first.get(), 1, 2}, {second.get(), 3, 4}})
            // Each object twice: the second read follows the indexes the first found.
            for (int again = 0; again < 2; ++again) {
                SCOPED_TRACE("round " + std::to_string(round) + ", row of " + std::to_string(inPeriod));
                EXPECT_EQ(period.Value(object), kwo::PropValue(Amount::FromYuan(inPeriod)));
                EXPECT_EQ(year.Value(object), kwo::PropValue(Amount::FromYuan(inYear)));
                EXPECT_EQ(object->GetPropTextByName("BQ.SYJKBX"), Amount::FromYuan(inPeriod).Format(2));
                // The amounts without a PropValue, once Value found the indexes: of the same records.
                Amount amount;
                EXPECT_TRUE(period.HeldAmount(object, amount));
                EXPECT_EQ(amount, Amount::FromYuan(inPeriod));
                EXPECT_TRUE(year.HeldAmount(object, amount));
                EXPECT_EQ(amount, Amount::FromYuan(inYear));
            }
}

TEST(BusinessObject, AssignFromCopiesByNameAndSkipsHeldRecords) {
    auto src = FilledRow();
    Ref<TBonusRow> dst(new TBonusRow);
    dst->QNYCXJJ = Amount::FromYuan(5);
    dst->AssignFrom(src.get());
    EXPECT_EQ(dst->SRE, src->SRE);  // four decimals kept, not the two of the text form
    EXPECT_EQ(dst->XM, "张三");
    EXPECT_EQ(dst->RZRQ, src->RZRQ);
    EXPECT_EQ(dst->WYID, src->WYID);
    EXPECT_FALSE(dst->BQQTKC);                     // interface-typed: skipped
    EXPECT_EQ(dst->QNYCXJJ, Amount::FromYuan(5));  // the source lacks it
    // Derived classes list the base's properties first.
    EXPECT_EQ(dst->GetPropName(0), "NSRID");
    EXPECT_EQ(dst->GetPropName(dst->GetPropCount() - 1), "QNYCXJJ");
    dst->AssignFrom(dst.get());  // self: nothing happens
    dst->AssignFrom(nullptr);
    EXPECT_EQ(dst->XM, "张三");
}

TEST(BusinessObject, ClearEmptiesWritablePropertiesToTheirEmptyValues) {
    auto r = FilledRow();
    r->Clear();
    EXPECT_EQ(r->NSRID, 0);
    EXPECT_FALSE(r->SFJM);
    EXPECT_EQ(r->SRE, Amount());
    EXPECT_TRUE(r->RZRQ.IsNoDate());
    EXPECT_TRUE(r->SJ.IsNoDate());
    EXPECT_EQ(r->XM, "");
    EXPECT_TRUE(r->BQQTKC);  // held records stay
    EXPECT_EQ(r->GetPropTextByName("RZRQ"), "0100-01-01");
}

TEST(BusinessObject, CountsReferencesAndSharesAPropertyList) {
    auto* raw = new TIncomeRow;
    EXPECT_EQ(raw->GetRefCount(), 0);
    {
        Ref<kwo::IBusinessObject> held(raw);
        EXPECT_EQ(held->GetRefCount(), 1);
        auto again = kwo::Query<kwo::IBusinessObject>(held);
        EXPECT_EQ(held->GetRefCount(), 2);
        EXPECT_EQ(again->GetObject(), held->GetObject());
    }
    // A plain object sharing the class list of another answers that class's properties.
    Ref<kwo::TBusinessObject> shared(new kwo::TBusinessObject(&TDeduction::ClassProps()));
    EXPECT_EQ(shared->GetPropCount(), 2);
    EXPECT_EQ(shared->GetPropName(1), "SYYLBX");
    Ref<kwo::IBusinessObject> d(new TDeduction);
    EXPECT_TRUE(kwo::Query<IDeduction>(d));
    EXPECT_EQ(kwo::Query<kwo::IBusinessObject>(kwo::Query<IDeduction>(d)).get(), d.get());
}

}  // namespace
