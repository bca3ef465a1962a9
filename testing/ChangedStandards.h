#pragma once
// The composite parameters (ZHCS.txt) with a standard changed from a month on, as a later edition of the
// file would give it: for the tests that show a calculation follows the table of each month.

#include <sstream>
#include <string>

namespace kwo_test {

// The source a changed row names.
inline constexpr const char* kChangedSource = "测试中变更的标准";

// The month before "yyyyMM".
inline std::string MonthBefore(const std::string& month) {
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4));
    return m == 1 ? std::to_string(year - 1) + "12"
                  : std::to_string(year) + (m <= 10 ? "0" : "") + std::to_string(m - 1);
}

// The text of the composite parameters (ZHCS.txt) in which `key` is `value` from `month` on: the key's
// row that is open to the end now ends the month before, and the new row names the test's change as its
// source. Unchanged when no such row exists.
inline std::string StandardFrom(std::string text, const std::string& key, const std::string& month,
                                const std::string& value) {
    std::istringstream lines(text);
    std::string line, out;
    const std::string before = MonthBefore(month);
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string name, from, to;
        std::getline(cells, name, '\t');
        std::getline(cells, from, '\t');
        std::getline(cells, to, '\t');
        if (name == key && to.empty() && line.find('\t') != std::string::npos) {
            const std::string rest = line.substr(name.size() + 1 + from.size() + 2);
            out += name + "\t" + from + "\t" + before + "\t" + rest + "\n";
            out += key + "\t" + month + "\t\t" + value + "\t" + kChangedSource + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

}  // namespace kwo_test
