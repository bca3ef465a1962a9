#pragma once
// The expressions of the formula configuration, evaluated in exact fixed-point arithmetic (Amount:
// four decimals; a product or quotient is rounded to four decimals, half away from zero).
//
// Syntax (operators by rising precedence; comparisons give 1 or 0):
//   expr    := sum [ ("<" | "<=" | ">" | ">=" | "==" | "!=") sum ]
//   sum     := product { ("+" | "-") product }
//   product := unary { ("*" | "/") unary }
//   unary   := "-" unary | primary
//   primary := number ["%"] | name | name "(" [expr {"," expr}] ")" | "(" expr ")"
// A number has at most four decimals; "20%" is 0.2. A name is a letter or "_" followed by letters,
// digits and "_", and names a value (an input, a parameter or an earlier line's result) or else a
// standard of the law in force for the calculation (the composite parameters' key, "DEJCFY", ...).
// Functions: IF(c, a, b) (a when c is not 0), MAX(a, b, ...), MIN(a, b, ...), ABS(x), ROUND(x [, n])
// and TRUNC(x [, n]) to n decimals (2 when left out), RATE(x) and QUICK(x): the rate (a fraction) and
// the quick deduction of the item's bands for x.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Amount.h"

namespace kwo {

// A formula that cannot be read (at load) or computed (an unknown name, a value too large).
class FormulaError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The largest amount a formula may produce: thirteen integer digits.
inline constexpr int64_t kMaxFormulaUnits = 99'999'999'999'999'999;

struct FormulaScope {
    std::map<std::string, Amount> values;
    // RATE and QUICK; empty: the item has no rate.
    std::function<Amount(Amount)> rate, quick;
    // A name that `values` lacks: the standard of that name in force for the calculation, or none.
    std::function<std::optional<Amount>(const std::string&)> standard;
};

class Formula {
  public:
    // Throws FormulaError with the reason.
    static Formula Parse(const std::string& text);

    Amount Evaluate(const FormulaScope& scope) const;
    const std::string& Text() const { return text_; }

    struct Node;

  private:
    std::string text_;
    std::shared_ptr<const Node> root_;
};

}  // namespace kwo
