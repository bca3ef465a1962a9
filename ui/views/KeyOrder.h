#pragma once
// Stable orders of a grid's rows by keys read beforehand: rows of equal keys keep the order they had,
// ascending or descending. Numbers compare as doubles do (0 and -0 are equal); texts by their bytes,
// unsigned, as std::string compares them. The result is the order std::stable_sort gives with those
// comparisons, reached by radix passes over the keys' bytes instead of comparisons through the row
// indexes.

#include <string>
#include <vector>

namespace kwo::ui {

// Reorders |order| (indexes into |keys|) by the keys.
void OrderByNumbers(std::vector<int>& order, const std::vector<double>& keys, bool ascending);
void OrderByTexts(std::vector<int>& order, const std::vector<std::string>& keys, bool ascending);

}  // namespace kwo::ui
