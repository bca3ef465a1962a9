/*
 * Reads and writes an object's properties by name, through value objects that pass each value
 * along in a variant. A small row class publishes fields of several kinds, and the fixture builds
 * a new row and value object for each test, so no write carries over to the next. The fixture's
 * tests go through the value object and then compare the row's field, its text or the returned
 * variant. The last test hands a grid a value object of its own and reads a cell back, which ties
 * the grid's text to that interface.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/views/PropValue.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/testing/TestRows.h"

namespace kwo::ui {
namespace {

// The defaults are recognisable values, so a test can tell an untouched field from a cleared one:
// after a refused write n is still 7 and fixed is still 5.
class TValueRow : public TBusinessObject {
    KWO_PUBLISHED()
  public:
    int64_t n = 7;
    bool flag = false;
    int64_t afterFlag = 99;
    double f = 1.5;
    Amount a;
    DateTime d;
    DateTime dt;
    std::string s = "old";
    int64_t fixed = 5;
};

const PropList& TValueRow::ClassProps() {
    // Built on the first call and shared by all rows afterwards. The builder starts from the base
    // class's list. D and DT have the same C++ type, so D has to name its kind: that is what makes
    // it read without the time of day.
    static const PropList list = PropListBuilder<TValueRow>(TBusinessObject::ClassProps())
                                     .Field("N", &TValueRow::n)
                                     .Field("FLAG", &TValueRow::flag)
                                     .Field("AFTERFLAG", &TValueRow::afterFlag)
                                     .Field("F", &TValueRow::f)
                                     .Field("A", &TValueRow::a)
                                     .Field("D", &TValueRow::d, PropKind::Date)
                                     .Field("DT", &TValueRow::dt)
                                     .Field("S", &TValueRow::s)
                                     .ReadOnly("FIXED", &TValueRow::fixed)
                                     .Build();
    return list;
}

class PropValueTest : public ::testing::Test {
  protected:
    Ref<TValueRow> row_{new TValueRow};
    Ref<IPropValueObject> values_{new TPropValueObject};
    // The cast names the base through which the row becomes an IInterface. The pointer is
    // borrowed; row_ keeps the row alive.
    IInterface* Row() { return static_cast<IBusinessObject*>(row_.get()); }
};

// An unknown name reads as the empty alternative of the variant and its write returns false. FIXED
// is a known name, yet being read-only it is refused the same way and keeps its 5.
TEST_F(PropValueTest, AMissingPropertyReadsNullAndIsNotWritten) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(values_->GetPropValue(Row(), "NOPE")));
    EXPECT_FALSE(values_->SetPropValue(Row(), "NOPE", int64_t{1}));
    EXPECT_FALSE(values_->SetPropValue(Row(), "FIXED", int64_t{1}));
    EXPECT_EQ(row_->fixed, 5);
}

TEST_F(PropValueTest, ValuesReadByKind) {
    row_->flag = true;
    // The .75 is the time of day, 18:00. D must come back as 45000.0 and DT as 45000.75; both are
    // exact in a double, so plain equality works.
    row_->d = DateTime::FromDayNumber(45000.75);
    row_->dt = DateTime::FromDayNumber(45000.75);
    row_->a = *Amount::Parse("1234567.89");
    // The property is registered as FLAG, so the lower-case name also checks that the lookup
    // ignores case.
    EXPECT_EQ(std::get<int64_t>(values_->GetPropValue(Row(), "flag")), 1);  // Booleans read as integers
    EXPECT_EQ(std::get<DateTime>(values_->GetPropValue(Row(), "D")).ToDayNumber(), 45000.0);
    EXPECT_EQ(std::get<DateTime>(values_->GetPropValue(Row(), "DT")).ToDayNumber(), 45000.75);
    EXPECT_EQ(std::get<Amount>(values_->GetPropValue(Row(), "A")), *Amount::Parse("1234567.89"));
    EXPECT_EQ(PropText(values_->GetPropValue(Row(), "D")), row_->d.DateText());
}

TEST_F(PropValueTest, WritesConvertToTheKind) {
    struct Case {
        const char* prop;
        PropValue value;
        std::string expected;  // the property's text afterwards
    };
    // The cases share one row and run in order, each writing over what the last one left. Empty
    // text and null are both accepted for a number and give 0. A fraction is rounded, not cut:
    // 41.6 becomes 42, where cutting would leave 41.
    const Case cases[] = {
        {"FLAG", int64_t{1}, "1"},
        {"N", std::string(""), "0"},
        {"N", PropValue(), "0"},
        {"N", std::string("42"), "42"},
        {"N", 41.6, "42"},
        {"F", PropValue(), "0.00"},
        {"F", std::string("2.25"), "2.25"},
        {"A", std::string("1234567.89"), "1234567.89"},
        {"A", 1234567.89, "1234567.89"},
        {"S", int64_t{12}, "12"},
        {"D", std::string("2023-03-15"), "2023-03-15"},
    };
    for (const auto& c : cases) {
        // A refused write ends the test here, since the text compared below would then belong to
        // an earlier case.
        ASSERT_TRUE(values_->SetPropValue(Row(), c.prop, c.value)) << c.prop;
        EXPECT_EQ(row_->GetPropTextByName(c.prop), c.expected) << c.prop;
    }
    // The Boolean written left its neighbour alone.
    EXPECT_EQ(row_->afterFlag, 99);
}

// Unlike empty text, which writes 0, text that is no number is refused as a whole, and n keeps its
// default.
TEST_F(PropValueTest, ATextThatDoesNotConvertChangesNothing) {
    EXPECT_FALSE(values_->SetPropValue(Row(), "N", std::string("abc")));
    EXPECT_EQ(row_->n, 7);
    EXPECT_FALSE(values_->SetPropValue(Row(), "D", std::string("not a date")));
}

// This value object has the same interface but hands over texts: the amount 12.5 reads as the
// string "12.50", and "3.75" is parsed back into an amount. An unknown name still reads as null,
// not as an empty string.
TEST_F(PropValueTest, BusinessValueObjectGoesThroughTheTexts) {
    Ref<IPropValueObject> texts(new TBusinessValueObject);
    row_->a = *Amount::Parse("12.5");
    EXPECT_EQ(std::get<std::string>(texts->GetPropValue(Row(), "A")), "12.50");
    EXPECT_TRUE(texts->SetPropValue(Row(), "A", std::string("3.75")));
    EXPECT_EQ(row_->a, *Amount::Parse("3.75"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(texts->GetPropValue(Row(), "NOPE")));
}

// A screen's own value object: the grid reads every cell through it.
class TUpperNames : public Implements<TUpperNames, IPropValueObject> {
  public:
    // Ignores the object and answers with the name itself, so a cell showing "V:XM" can have got
    // its text from nowhere but here.
    PropValue GetPropValue(IInterface*, const std::string& propName) override { return "V:" + propName; }
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }
};

TEST(GridValueObject, CellsAreReadThroughTheScreensValueObject) {
    QWidget host;
    TVSTGridViewer grid(&host);
    auto* c = grid.Columns().Add();
    c->PropName = QStringLiteral("XM");
    grid.BuildGrid();
    grid.SetValueObject(new TUpperNames);
    grid.DataList() = testing::MakePayees(3);
    grid.LoadData();
    // Row 2 is the last of the three payees and column 0 is the one column added above.
    EXPECT_EQ(grid.Model().CellText(2, 0), QStringLiteral("V:XM"));
}

}  // namespace
}  // namespace kwo::ui
