#include "framework/dictionaries/DictTable.h"

#include <fstream>
#include <sstream>

#include "framework/core/TextLines.h"

namespace kwo {

namespace {

const std::string kEmpty;

std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        cells.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

}  // namespace

std::string ReadDictFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DictLoadError(kCodeDictFilePrefix + file.string() + "]不存在或无法读取。");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw DictLoadError(kCodeDictFilePrefix + file.string() + "]不存在或无法读取。");
    return std::move(text).str();
}

DictTable DictTable::Load(const std::filesystem::path& file, const std::vector<std::string>& required) {
    return Parse(ReadDictFile(file), file.string(), required);
}

DictTable DictTable::Parse(std::string_view text, const std::string& fileName,
                           const std::vector<std::string>& required) {
    DictTable table;
    table.fileName_ = fileName;
    auto fail = [&fileName](int line, const std::string& why) {
        throw DictLoadError(kCodeDictFilePrefix + fileName + "]第" + std::to_string(line) + "行格式错误：" +
                            why);
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int lineNo = 0;
    for (std::string_view line : LinesOf(text)) {
        ++lineNo;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '@') {
            if (line.substr(0, 9) != "@columns\t")
                fail(lineNo, "未知的说明行");
            if (!table.columns_.empty())
                fail(lineNo, "重复的@columns行");
            table.columns_ = SplitTabs(line.substr(9));
            continue;
        }
        if (table.columns_.empty())
            fail(lineNo, "数据行之前没有@columns行");
        std::vector<std::string> cells = SplitTabs(line);
        if (cells.size() > table.columns_.size())
            fail(lineNo, "单元格多于列数");
        table.rows_.push_back(std::move(cells));
        table.lines_.push_back(lineNo);
    }
    if (table.columns_.empty())
        throw DictLoadError(kCodeDictFilePrefix + fileName + "]没有@columns行。");
    for (const std::string& column : required) {
        if (table.Column(column) < 0)
            throw DictLoadError(kCodeDictFilePrefix + fileName + "]缺少列[" + column + "]。");
    }
    return table;
}

int DictTable::Column(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& DictTable::Cell(size_t row, int column) const {
    if (column < 0 || row >= rows_.size())
        return kEmpty;
    const std::vector<std::string>& cells = rows_[row];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : kEmpty;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        entries.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return entries;
}

std::string JoinLines(const std::vector<std::string>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i)
            text += "\r\n";
        text += entries[i];
    }
    return text;
}

}  // namespace kwo
