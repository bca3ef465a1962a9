#pragma once
// Statement texts from a printf-style pattern. "%q" writes a text as a single-quoted SQL literal with
// every quote inside doubled, so that no value can change the statement; "%s" inserts a text as it is
// and is only for names and conditions the program itself made. Outside values go through "%q" or
// bound parameters, never "%s".
//
// Conversions: %d (integer), %s, %q, %f (two decimals), %.Nf and %W.Nf (N decimals, padded with blanks
// to width W), %%. Amounts format exactly (half away from zero). A marker without its argument, a
// surplus argument or a type mismatch throws std::invalid_argument.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "framework/core/Amount.h"

namespace kwo {

class SqlArg {
  public:
    SqlArg(int v) : v_(int64_t{v}) {}
    SqlArg(long v) : v_(int64_t{v}) {}
    SqlArg(long long v) : v_(static_cast<int64_t>(v)) {}
    SqlArg(unsigned v) : v_(int64_t{v}) {}
    SqlArg(double v) : v_(v) {}
    SqlArg(Amount v) : v_(v) {}
    SqlArg(const char* v) : v_(std::string(v ? v : "")) {}
    SqlArg(std::string_view v) : v_(std::string(v)) {}
    SqlArg(const std::string& v) : v_(v) {}

    const std::variant<int64_t, double, Amount, std::string>& Value() const { return v_; }

  private:
    std::variant<int64_t, double, Amount, std::string> v_;
};

std::string FormatSQL(std::string_view format, std::initializer_list<SqlArg> args);

// A text as a single-quoted SQL literal, inner quotes doubled.
std::string QuoteSQL(std::string_view text);

// A LIKE pattern that matches the text anywhere, its own "%", "_" and "\" taken literally; for use with
// ESCAPE '\'.
std::string LikeAnywhere(std::string_view text);

// The condition "`alias`.rowid IN (SELECT rowid FROM `table` `alias` WHERE `keyWhere`)": a statement
// that selects rows through it reads them in the order they are stored. Rows found through an index
// are read in the index's order: once the table outgrows the page cache, every row costs a page read
// and decryption again, while in stored order each page is read once. `keyWhere` may name the same
// alias and should use only columns of an index, so that the inner selection reads that index alone.
std::string StoredOrderRows(std::string_view table, std::string_view alias, std::string_view keyWhere);

}  // namespace kwo
