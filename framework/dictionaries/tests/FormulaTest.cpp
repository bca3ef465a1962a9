#include "framework/dictionaries/Formula.h"

#include <gtest/gtest.h>

namespace kwo {
namespace {

Amount A(const char* text) {
    return *Amount::Parse(text);
}

Amount Eval(const char* text, FormulaScope scope = {}) {
    return Formula::Parse(text).Evaluate(scope);
}

TEST(Formula, ComputesInExactFixedPoint) {
    FormulaScope scope;
    scope.values["SRE"] = A("4000.01");
    struct Case {
        const char* formula;
        const char* result;
    } cases[] = {
        {"SRE * 20%", "800.002"},
        {"SRE * 0.2", "800.002"},
        {"IF(SRE <= 4000, 800, SRE * 20%)", "800.002"},
        {"IF(SRE > 4000, 1, 2)", "1"},
        {"MAX(0, 4000 - SRE)", "0"},
        {"MIN(1, 2, -3)", "-3"},
        {"-SRE + 0.01", "-4000"},
        {"(SRE - 800.002) * 70%", "2240.0056"},
        {"ROUND(2.345)", "2.35"},
        {"ROUND(2.345, 1)", "2.3"},
        {"TRUNC(2.349)", "2.34"},
        {"10 / 3", "3.3333"},
        {"ABS(0 - 5)", "5"},
        {"1 + 2 * 3", "7"},
        {"2 == 2", "1"},
        {"2 != 2", "0"},
        {"0.1 + 0.2 == 0.3", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.formula, scope), A(c.result)) << c.formula;
}

TEST(Formula, RateAndQuickComeFromTheScope) {
    FormulaScope scope;
    scope.rate = [](Amount x) { return x > Amount::FromYuan(100) ? A("0.3") : A("0.2"); };
    scope.quick = [](Amount x) { return x > Amount::FromYuan(100) ? A("10") : A("0"); };
    EXPECT_EQ(Eval("RATE(150) * 150 - QUICK(150)", scope), A("35"));
    EXPECT_THROW(Eval("RATE(1)"), FormulaError);  // no rate configured
}

TEST(Formula, UnreadableFormulasFailAtParse) {
    for (const char* text : {"", "1 +", "(1", "1 2", "FOO(1)", "IF(1, 2)", "1.23456", "1..2", "#", "ROUND()"})
        EXPECT_THROW(Formula::Parse(text), FormulaError) << text;
}

TEST(Formula, UnknownNamesZeroDivisorsAndHugeValuesFailAtEvaluation) {
    EXPECT_THROW(Eval("X + 1"), FormulaError);
    EXPECT_THROW(Eval("1 / 0"), FormulaError);
    EXPECT_THROW(Eval("9999999999999 * 10"), FormulaError);
    EXPECT_THROW(Eval("9999999999999 + 9999999999999"), FormulaError);
    EXPECT_THROW(Eval("9999999999999 / 0.0001"), FormulaError);
    EXPECT_THROW(Eval("ROUND(1, 5)"), FormulaError);
    EXPECT_EQ(Eval("9999999999999.9999 - 0"), A("9999999999999.9999"));
}

}  // namespace
}  // namespace kwo
