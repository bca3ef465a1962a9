#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "ui/views/KeyOrder.h"

namespace kwo::ui {
namespace {

// What a stable sort by plain comparisons gives, both ways.
template <class Key>
std::vector<int> Expected(std::vector<int> order, const std::vector<Key>& keys, bool ascending) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]
                         : keys[static_cast<size_t>(b)] < keys[static_cast<size_t>(a)];
    });
    return order;
}

// Every row, and a shuffled half of them (a search's rows in an earlier sort's order).
std::vector<std::vector<int>> Orders(size_t n) {
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 0);
    std::vector<int> half = all;
    std::shuffle(half.begin(), half.end(), std::mt19937(7));
    half.resize(n / 2);
    return {all, half};
}

// Each case ordered both ways, from every row and from half of them, as the comparisons order it.
template <class Key>
void ExpectStableOrders(const std::vector<std::vector<Key>>& cases,
                        void (*orderBy)(std::vector<int>&, const std::vector<Key>&, bool)) {
    for (const auto& keys : cases)
        for (const auto& order : Orders(keys.size()))
            for (bool ascending : {true, false}) {
                std::vector<int> got = order;
                orderBy(got, keys, ascending);
                EXPECT_EQ(got, Expected(order, keys, ascending)) << keys.size() << " ascending " << ascending;
            }
}

std::vector<std::string> Texts(const std::vector<std::string>& pool, size_t n) {
    std::mt19937 random(11);
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(pool[random() % pool.size()]);
    return out;
}

TEST(KeyOrderTest, TextsOrderAsTheirBytesWithTiesInPlace) {
    using namespace std::string_literals;
    const std::vector<std::vector<std::string>> cases = {
        // GBK names: few distinct, many ties, first bytes above 0x7F.
        Texts(
            {"\xd5\xc5\xce\xb0", "\xcd\xf5\xb7\xbc", "\xc0\xee", "\xd5\xc5", "\xd5\xc5\xce\xb0\xc4\xc8", ""},
            1000),
        // Long texts agreeing far into them, of unequal lengths.
        Texts({"000000000000000009", "000000000000000010", "0000000000000000", "00000000000000001",
               "000000000000000010x", "0000000"},
              500),
        // Zero bytes inside and at the end, against the shorter text they extend.
        Texts({"a"s, "a\0"s, "a\0b"s, "a\0\0\0\0\0\0\0"s, "a\0\0\0\0\0\0\0\0"s, "ab"s, "\0"s, ""s}, 300),
        // A handful: compared, not counted.
        Texts({"b", "a", "ab", "a"}, 9),
    };
    ExpectStableOrders(cases, OrderByTexts);
}

TEST(KeyOrderTest, NumbersOrderAsTheirValuesWithTiesInPlace) {
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(5);
    std::vector<double> amounts;
    for (int i = 0; i < 2000; ++i)
        amounts.push_back(static_cast<double>(static_cast<int>(random() % 4001) - 2000) / 100);
    const std::vector<std::vector<double>> cases = {
        amounts,
        {0.0, -0.0, 1.0, -1.0, inf, -inf, 0.0, -0.0, 1e-300, -1e-300, 5e300, 1.0, -inf},
        std::vector<double>(100, 3.5),
    };
    ExpectStableOrders(cases, OrderByNumbers);
}

}  // namespace
}  // namespace kwo::ui
