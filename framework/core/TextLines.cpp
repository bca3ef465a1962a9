#include "framework/core/TextLines.h"

#include "framework/core/TextCodec.h"

namespace kwo {

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view line : LinesOf(text))
        if (!line.empty())
            lines.emplace_back(line);
    return lines;
}

std::vector<std::string> TrimmedLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view line : LinesOf(text))
        if (std::string_view trimmed = Trim(line); !trimmed.empty())
            lines.emplace_back(trimmed);
    return lines;
}

std::string WithLineEnd(std::string line) {
    if (!line.ends_with("\r\n"))
        line += "\r\n";
    return line;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty())
            pieces.emplace_back(text);
        return pieces;
    }
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        const std::string_view piece =
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (at == std::string_view::npos)
            return pieces;
        from = at + separator.size();
    }
}

std::vector<std::string_view> PiecesOf(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        pieces.push_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return pieces;
        from = at + 1;
    }
}

}  // namespace kwo
