#pragma once
// Pinyin initials of GBK text: every string of initial letters a text can give, one letter per Chinese
// character (each reading of a character with several), every one-byte character standing for itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kwo::ui {

// A name of ten characters with three readings each would give 59,049 keys; the search boxes index short
// names, and the first combinations (main readings first) are the ones people type.
inline constexpr size_t kMaxPinyinCombinations = 64;

// The candidate initials of one double-byte character, main reading first; "?" outside the five regions.
std::string GetPinyinInitials(unsigned char lead, unsigned char trail);

// Extends the combinations by one character: for every candidate in order, every existing combination
// followed by it (the candidates alone when the list is empty), at most |cap| in all.
void AddPinyinCombinations(std::string_view candidates, std::vector<std::string>& combinations,
                           size_t cap = kMaxPinyinCombinations);

// All combinations of a GBK text joined with ","; an entry holding a control byte, a blank, a comma or
// a double quote is written in double quotes (inner quotes doubled). Empty text gives "".
std::string GetPinyinInitialList(std::string_view gbk, size_t cap = kMaxPinyinCombinations);

// The combinations of a GBK text as a list.
std::vector<std::string> PinyinInitialsOfGbk(std::string_view gbk, size_t cap = kMaxPinyinCombinations);
// The same combinations of a UTF-8 text, as a list.
std::vector<std::string> PinyinInitialsOf(std::string_view utf8, size_t cap = kMaxPinyinCombinations);

}  // namespace kwo::ui
