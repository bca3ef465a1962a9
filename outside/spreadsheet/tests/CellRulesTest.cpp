// The rules under the service: references in formulas, number formats and serial day numbers.

#include <gtest/gtest.h>

#include "outside/spreadsheet/FormulaRefs.h"
#include "outside/spreadsheet/NumberFormat.h"

namespace kwo::xl {
namespace {

// Rows in RowShift count from 0, while formulas count from 1. Insert(7, 2) puts two rows before
// row 8, and Delete(9, 10) removes rows 10 and 11, both ends included.
TEST(SpreadsheetFormulaRefs, RowShifts) {
    struct Case {
        const char* formula;
        RowShift shift;
        // True when the formula stands in the shifted sheet itself, so that references without a
        // sheet name move too. When false, only those naming "Sheet1" do.
        bool own;
        const char* expected;
    };
    // A range grows only if the insertion falls inside it: H6:H10 ignores rows added before row
    // 11. Look-alikes must stay as they are, such as quoted text, function names like LOG10 and
    // references into another workbook. TAX2019 does move, because TAX is a valid column, whereas
    // TAXES has too many letters for one.
    const Case cases[] = {
        {"SUM(H6:H10)", RowShift::Insert(10, 2), true, "SUM(H6:H10)"},
        {"SUM(H6:H10)", RowShift::Insert(7, 2), true, "SUM(H6:H12)"},
        {"SUM(H6:H10)", RowShift::Insert(5, 1), true, "SUM(H7:H11)"},
        {"$A$5+A$5+$A5", RowShift::Insert(0, 1), true, "$A$6+A$6+$A6"},
        {"A5", RowShift::Insert(0, 1), false, "A5"},
        {"Sheet1!A5+'My Sheet'!A5", RowShift::Insert(0, 1), false, "Sheet1!A6+'My Sheet'!A5"},
        {"'It''s'!B2", RowShift::Insert(0, 3), false, "'It''s'!B2"},
        {"\"A5\"&A5", RowShift::Insert(0, 1), true, "\"A5\"&A6"},
        {"LOG10(A10)+ATAN2(B1,C1)", RowShift::Insert(1, 1), true, "LOG10(A11)+ATAN2(B1,C1)"},
        {"SUM(5:7)", RowShift::Insert(4, 1), true, "SUM(6:8)"},
        {"SUM(5:7)", RowShift::Insert(5, 1), true, "SUM(5:8)"},
        {"SUM(A:C)", RowShift::Insert(0, 1), true, "SUM(A:C)"},
        {"[1]Sheet1!A5", RowShift::Insert(0, 1), true, "[1]Sheet1!A5"},
        {"A10+A12", RowShift::Delete(9, 10), true, "#REF!+A10"},
        {"SUM(A8:A12)", RowShift::Delete(9, 10), true, "SUM(A8:A10)"},
        {"SUM(A10:A11)", RowShift::Delete(9, 10), true, "SUM(#REF!)"},
        {"IF(A1>0,#N/A,A3)", RowShift::Delete(1, 1), true, "IF(A1>0,#N/A,A2)"},
        {"1.5E+3*A2", RowShift::Insert(0, 1), true, "1.5E+3*A3"},
        {"Table1[Amount]+TAXES2019+TAX2019", RowShift::Insert(0, 1), true,
         "Table1[Amount]+TAXES2019+TAX2020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(ShiftFormulaRows(c.formula, c.shift, "Sheet1", c.own), c.expected);
    }
    // Sheet names match without regard to case, and the result keeps the spelling used in the
    // formula.
    EXPECT_EQ(ShiftFormulaRows("'My Sheet'!A5", RowShift::Insert(0, 1), "my sheet", false), "'My Sheet'!A6");
}

// The offsets are columns first, then rows. With 1 and 2, A2 becomes B4, while a part fixed by $
// stays: B$1 becomes C$1 and $C2 becomes $C4. Moving left of column A gives #REF!.
TEST(SpreadsheetFormulaRefs, SharedFormulaOffsets) {
    EXPECT_EQ(OffsetFormula("A2*$B$1+B$1+$C2", 1, 2), "B4*$B$1+C$1+$C4");
    EXPECT_EQ(OffsetFormula("SUM(A1:A3)", 0, 5), "SUM(A6:A8)");
    EXPECT_EQ(OffsetFormula("A1", -1, 0), "#REF!");
}

TEST(SpreadsheetNumberFormat, DateFormats) {
    struct Case {
        const char* code;
        DateKind kind;
    };
    // Letters count only outside quotes and colour or locale brackets, so "day" in quotes and
    // [Red] do not make a date, yet [h] is a time. An m beside hours means minutes, which keeps
    // h:mm a pure time.
    const Case cases[] = {
        {"yyyy-mm-dd", DateKind::Date},
        {"yyyy\"年\"m\"月\"d\"日\"", DateKind::Date},
        {"[$-804]yyyy/m/d;@", DateKind::Date},
        {"mmm-yy", DateKind::Date},
        {"yyyy/mm/dd hh:mm:ss", DateKind::DateTime},
        {"h:mm AM/PM", DateKind::Time},
        {"[h]:mm:ss", DateKind::Time},
        {"#,##0.00_);[Red](#,##0.00)", DateKind::None},
        {"0.00\"元\"", DateKind::None},
        {"\"day\" 0", DateKind::None},
        {"General", DateKind::None},
        {"0.00E+00", DateKind::None},
        {"@", DateKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FormatCodeKind(c.code), c.kind);
    }
    EXPECT_EQ(BuiltinFormatKind(14), DateKind::Date);
    EXPECT_EQ(BuiltinFormatKind(22), DateKind::DateTime);
    EXPECT_EQ(BuiltinFormatKind(31), DateKind::Date);  // yyyy"年"m"月"d"日" of Chinese installations
    EXPECT_EQ(BuiltinFormatKind(20), DateKind::Time);
    EXPECT_EQ(BuiltinFormatKind(4), DateKind::None);
}

TEST(SpreadsheetNumberFormat, SerialDays) {
    struct Case {
        double serial;
        int y, m, d;
    };
    // Serials 59 and 61 surround the day 29 February 1900, which the 1900 date system counts
    // although it never existed. Both must land on real neighbouring days, and each serial must
    // survive the way back unchanged.
    const Case cases[] = {
        {1, 1900, 1, 1}, {59, 1900, 2, 28}, {61, 1900, 3, 1}, {45292, 2024, 1, 1}, {2958465, 9999, 12, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        auto date = SerialToDate(c.serial, false, DateKind::Date);
        // Stops the test on an empty result, since the next lines dereference it.
        ASSERT_TRUE(date);
        EXPECT_EQ(*date, *DateTime::FromParts(c.y, c.m, c.d));
        EXPECT_EQ(DateToSerial(*date, false), c.serial);
    }
    // In the 1900 system dates start at 1 and end at 2958465. With the flag set to true, the 1904
    // system applies and 0 is a valid first day.
    EXPECT_FALSE(SerialToDate(0, false, DateKind::Date));
    EXPECT_FALSE(SerialToDate(-1, false, DateKind::Date));
    EXPECT_FALSE(SerialToDate(3e6, false, DateKind::Date));
    EXPECT_EQ(SerialToDate(0.5, false, DateKind::Time)->TimeText(), "12:00:00");
    EXPECT_EQ(*SerialToDate(0, true, DateKind::Date), *DateTime::FromParts(1904, 1, 1));
    EXPECT_FALSE(DateToSerial(*DateTime::FromParts(1899, 12, 31), false));
    // This is less than a tenth of a millisecond before midnight, so rounding has to carry into
    // the next day rather than show the old date.
    EXPECT_EQ(SerialToDate(45292.999999999, false, DateKind::DateTime)->DateText(), "2024-01-02");

    // The sum is really 0.30000000000000004; the general format must hide that binary remainder.
    EXPECT_EQ(GeneralNumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(GeneralNumberText(250.5), "250.5");
    EXPECT_EQ(GeneralNumberText(-3), "-3");
    EXPECT_EQ(GeneralNumberText(1e20), "1E+20");
    EXPECT_EQ(GeneralNumberText(1.5e-7), "1.5E-07");
    // Surrounding spaces are accepted, but the rest must be a number as a whole, and "nan" is
    // refused.
    EXPECT_EQ(ParseNumberText(" 12.5 "), 12.5);
    EXPECT_FALSE(ParseNumberText("12a"));
    EXPECT_FALSE(ParseNumberText("nan"));
}

}  // namespace
}  // namespace kwo::xl
