#include "framework/core/TextCodec.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <memory>

namespace kwo {

namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
    std::string out;
    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                size_t used = static_cast<size_t>(outPtr - out.data());
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            return std::nullopt;  // EILSEQ or EINVAL: not representable or malformed
        }
        // iconv reports irreversible conversions by a positive count; GBK has none we accept.
        if (r > 0)
            return std::nullopt;
    }
    out.resize(static_cast<size_t>(outPtr - out.data()));
    return out;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    return Convert("GBK", "UTF-8", utf8);
}
std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    return Convert("UTF-8", "GBK", gbk);
}

std::optional<std::string> ToUtf8(std::string_view text, const char* charset) {
    return Convert("UTF-8", charset, text);
}

std::optional<size_t> GbkLength(std::string_view utf8) {
    // ASCII is the same bytes in GBK, and most texts measured (numbers, codes) are ASCII.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8.size();
    auto g = Utf8ToGbk(utf8);
    if (!g)
        return std::nullopt;
    return g->size();
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

bool IsSendableText(std::string_view text) {
    // U+FFFD stands where a reader met bytes it could not read (the spreadsheet reader puts it there):
    // the text is no longer the one written, and the bureau could not take it either.
    return IsValidUtf8(text) && text.find("\xEF\xBF\xBD") == std::string_view::npos &&
           std::none_of(text.begin(), text.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return (u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f;
           });
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += len;
    }
    return true;
}

std::string AsciiUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return r;
}

std::string AsciiLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Most callers compare a name with itself as it was written: no case to fold.
    if (a == b)
        return true;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view XmlEntity(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&apos;";
        default:
            return {};
    }
}

void AppendXmlEscaped(std::string& out, std::string_view text, std::string_view markup) {
    // The text goes over in runs between its markup characters: a large document is millions of them.
    // The markup characters all lie below 64, so one mask of them answers for every character.
    uint64_t below64 = 0;
    bool above = false;
    for (char m : markup) {
        const auto u = static_cast<unsigned char>(m);
        if (u < 64)
            below64 |= uint64_t{1} << u;
        else
            above = true;
    }
    auto isMarkup = [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 64)
            return ((below64 >> u) & 1) != 0;
        return above && markup.find(c) != std::string_view::npos;
    };
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isMarkup(text[i]))
            continue;
        out.append(text.substr(from, i - from));
        out += XmlEntity(text[i]);
        from = i + 1;
    }
    out.append(text.substr(from));
}

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendXmlEscaped(out, text);
    return out;
}

}  // namespace kwo
