#include "framework/records/XMLManage.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

bool IsXmlChar(int64_t c) {
    return c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 55295) || (c >= 57344 && c <= 65533) ||
           (c >= 65536 && c <= 1114111);
}

// The integer of a reference's text as the system's parser reads it: blanks, a sign, decimal digits,
// or hexadecimal after "$", "x", "X" or "0x"; 0 for text it cannot read.
int64_t ReferenceValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit = std::isdigit(c)                    ? c - '0'
                    : (base == 16 && std::isxdigit(c)) ? std::tolower(c) - 'a' + 10
                                                       : -1;
        if (digit < 0 || value > 0x7FFFFFFF)
            return 0;
        value = value * base + digit;
    }
    return negative ? -value : value;
}

// Calls `visit(start, length, value)` for every "&#...;" reference of at most 8 characters.
template <class Visit>
void ForEachReference(const std::string& bytes, Visit visit) {
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '&' || bytes[i + 1] != '#')
            continue;
        const size_t start = i + 2;
        size_t end = start;
        while (end < bytes.size() && end - start <= 8 && bytes[end] != ';')
            ++end;
        if (end >= bytes.size() || bytes[end] != ';' || end - start > 8)
            continue;
        visit(start, end - start, ReferenceValue(bytes.substr(start, end - start)));
        i = end;
    }
}

// The first reference to a character XML does not allow, as a parser's message; empty when none.
std::string FirstIllegalReference(const std::string& bytes) {
    std::string message;
    ForEachReference(bytes, [&](size_t start, size_t length, int64_t value) {
        if (message.empty() && value > 0 && !IsXmlChar(value))
            message = "字符引用&#" + bytes.substr(start, length) + ";不是XML允许的字符（位置" +
                      std::to_string(start - 2) + "）";
    });
    return message;
}

// GBK documents become UTF-8; others are left to the parser's own detection.
bool ToParserText(std::string& bytes, std::string& error) {
    const std::string head = AsciiLower(bytes.substr(0, std::min<size_t>(bytes.size(), 200)));
    const size_t decl = head.find("encoding");
    if (decl == std::string::npos)
        return true;
    const std::string rest = head.substr(decl);
    if (rest.find("gbk") == std::string::npos && rest.find("gb2312") == std::string::npos &&
        rest.find("gb18030") == std::string::npos)
        return true;
    std::optional<std::string> utf8 = GbkToUtf8(bytes);
    if (!utf8) {
        error = "XML文件不是有效的GBK编码";
        return false;
    }
    bytes = std::move(*utf8);
    return true;
}

bool Parse(pugi::xml_document& document, std::string bytes, std::string& error) {
    if (!ToParserText(bytes, error))
        return false;
    pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        error = std::string(result.description()) + "（位置" + std::to_string(result.offset) + "）";
        return false;
    }
    if (std::string illegal = FirstIllegalReference(bytes); !illegal.empty()) {
        document.reset();
        error = illegal;
        return false;
    }
    return true;
}

}  // namespace

int RepairCharReferences(std::string& bytes) {
    // Digits of legal characters, filled in from the right: four or more give 9671 (the white diamond)
    // with leading zeros, three 671, two 63 ("?"), one 9 (a tab) - every length stays legal.
    static const std::string diamond = "000000009671";
    int repaired = 0;
    ForEachReference(bytes, [&](size_t start, size_t length, int64_t value) {
        if (value <= 0 || IsXmlChar(value))
            return;
        std::string replacement = length >= 3   ? diamond.substr(diamond.size() - length)
                                  : length == 2 ? "63"
                                                : "9";
        bytes.replace(start, length, replacement);
        ++repaired;
    });
    return repaired;
}

bool LoadXMLFile(pugi::xml_document& document, const std::string& fileName, std::string& error) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = kCannotOpenFilePrefix + fileName + "]";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string bytes = content.str();
    std::string firstError;
    if (Parse(document, bytes, firstError))
        return true;
    if (RepairCharReferences(bytes) == 0) {
        error = firstError;
        return false;
    }
    return Parse(document, bytes, error);
}

std::unique_ptr<pugi::xml_document> LoadXMLDocument(const std::string& fileName, std::string& error) {
    auto document = std::make_unique<pugi::xml_document>();
    if (!LoadXMLFile(*document, fileName, error))
        return nullptr;
    return document;
}

}  // namespace kwo
