#include "framework/core/TextLines.h"

namespace kwo {

std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string WithLineEnd(std::string line) {
    if (!line.ends_with("\r\n"))
        line += "\r\n";
    return line;
}

}  // namespace kwo
