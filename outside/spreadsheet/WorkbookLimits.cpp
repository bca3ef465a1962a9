#include "outside/spreadsheet/WorkbookLimits.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {
namespace {

size_t SizeSetting(const char* variable, size_t fallback) {
    if (const char* v = std::getenv(variable); v && *v) {
        size_t n = 0;
        if (std::from_chars(v, v + std::strlen(v), n).ec == std::errc())
            return n;
    }
    return fallback;
}

}  // namespace

size_t MaxWorkbookCells() {
    return SizeSetting("KWO_XLSX_MAX_CELLS", kDefaultMaxCells);
}

size_t MaxPartNodes() {
    return SizeSetting("KWO_XLSX_MAX_PART_NODES", kDefaultMaxPartNodes);
}

void CheckPartNodes(std::string_view text, const std::string& name, const std::string& part) {
    // Every element, comment or instruction opens with '<'; every attribute has its '=' inside a tag
    // and outside the quotes of a value. Text between tags is at most one node per tag. The count is never
    // below what a parser would make of the text.
    const size_t limit = MaxPartNodes();
    size_t nodes = 0;
    bool inTag = false;
    char quote = 0;
    for (char c : text) {
        if (c == '<') {  // never inside a value: a quote left open by a comment ends here
            ++nodes;
            inTag = true;
            quote = 0;
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (!inTag) {
            continue;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            ++nodes;
        } else {
            continue;
        }
        if (nodes > limit)
            throw ExcelError(Msg("文件过大：文件[%s]的[%s]部分含有超过%d个元素和属性，超出了可以读取的范围。",
                                 {name, part, std::to_string(limit)}));
    }
}

}  // namespace kwo::xl
