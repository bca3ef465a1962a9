#include "framework/core/ClerkMessage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <string_view>

namespace kwo {

namespace {

// A longer run without a space is a path or a dump, not a sentence.
constexpr size_t kLongestWord = 120;

enum class Source { Database, Network, Json, Files, Other };

struct SourceLook {
    Source source;
    std::array<std::string_view, 8> markers;  // lower case
    const char* what;                         // what went wrong
    const char* next;                         // what to do next
};

const SourceLook kLooks[] = {
    {Source::Json,
     {"json", "parse error", "type_error", "invalid utf-8"},
     "返回的数据无法识别",
     "请稍后重试；仍不能解决时请联系服务提供商。"},
    {Source::Database,
     {"sqlite", "no such table", "no such column", "database", "constraint", "syntax error", "sql",
      "disk i/o"},
     "本地数据读写失败",
     "请重新启动客户端后重试；仍不能解决时请联系服务提供商。"},
    {Source::Network,
     {"http错误码", "http", "curl", "connect", "timed out", "ssl", "tls", "host"},
     "与税务机关服务器的通讯未能完成",
     "请检查网络连接后重试。"},
    {Source::Files,
     {"filesystem", "no such file", "permission denied", "file name too long", "directory", "read-only",
      "no space"},
     "文件无法读写（路径过长、文件不存在或没有权限）",
     "请检查文件的位置、名称和磁盘空间后重试。"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first lower-case English word of two letters or more that another word follows after spaces ("no
// such table"); npos when there is none. One pass, for texts of any length.
size_t EnglishWordsStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (!IsLetter(text[i])) {
            ++i;
            continue;
        }
        const size_t word = i;
        bool lower = true;
        for (; i < text.size() && IsLetter(text[i]); ++i)
            lower = lower && text[i] >= 'a';
        // A word of a path or a name ("/tmp/kwo_report", "a.b") is no sentence.
        const bool inPath = word > 0 && (text[word - 1] == '/' || text[word - 1] == '\\' ||
                                         text[word - 1] == '_' || text[word - 1] == '.');
        if (!lower || i - word < 2 || inPath)
            continue;
        size_t gap = i;
        while (gap < text.size() && text[gap] == ' ')
            ++gap;
        size_t next = gap;
        while (next < text.size() && IsLetter(text[next]))
            ++next;
        if (gap > i && next - gap >= 2)
            return word;
    }
    return std::string_view::npos;
}

const std::regex& ExceptionTag() {
    static const std::regex tag(R"(^\s*\[([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)+)\])");
    return tag;
}

// Paths and dumps are ASCII without spaces; Chinese sentences have no spaces either, so they do not
// count.
bool BreaksRun(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isspace(u) || u >= 0x80;
}

// Where the first overlong run begins; npos when there is none.
size_t LongRunStart(std::string_view text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        run = BreaksRun(text[i]) ? 0 : run + 1;
        if (run > kLongestWord)
            return i + 1 - run;
    }
    return std::string_view::npos;
}

// Where the technical part of `text` begins; npos when there is none.
size_t TechnicalStart(const std::string& text) {
    size_t start = EnglishWordsStart(text);
    const std::string lower = Lower(text);
    for (std::string_view marker : {"http错误码", "[json.", "error:", "exception"})
        start = std::min(start, lower.find(marker));
    start = std::min(start, LongRunStart(text));
    // A library's sentence starts where its ASCII run does ("Could not resolve host").
    auto ascii = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '.' ||
               c == '[' || c == ']' || c == '(' || c == ')';
    };
    while (start != std::string::npos && start > 0 && ascii(text[start - 1]))
        --start;
    return start;
}

const SourceLook* LookOf(const std::string& detail) {
    const std::string lower = Lower(detail);
    for (const SourceLook& look : kLooks)
        for (std::string_view marker : look.markers)
            if (!marker.empty() && lower.find(marker) != std::string::npos)
                return &look;
    // A bare overlong path.
    if (LongRunStart(detail) != std::string_view::npos)
        for (const SourceLook& look : kLooks)
            if (look.source == Source::Files)
                return &look;
    return nullptr;
}

// The Chinese lead of a message without the punctuation that joined it to its technical tail.
std::string Lead(std::string text) {
    static const std::array<std::string_view, 12> joins = {"：", ":", "，", ",",  "！", "!",
                                                           "。", "[", "(",  "（", " ",  "\t"};
    bool trimmed = true;
    while (trimmed && !text.empty()) {
        trimmed = false;
        for (std::string_view j : joins)
            if (text.size() >= j.size() && std::string_view(text).substr(text.size() - j.size()) == j) {
                text.resize(text.size() - j.size());
                trimmed = true;
            }
    }
    return text;
}

// "请…" as advice, not inside a word such as "请求".
bool SaysWhatToDo(const std::string& text) {
    for (std::string_view advice :
         {"请检查", "请稍后", "请联系", "请重新", "请确认", "请先", "请插入", "请输入"})
        if (text.find(advice) != std::string::npos)
            return true;
    return false;
}

}  // namespace

bool HasInternalMarker(const std::string& text) {
    return text.find(kCancelledMarker) != std::string::npos;
}

bool HasTechnicalText(const std::string& text) {
    return TechnicalStart(text) != std::string::npos || std::regex_search(text, ExceptionTag());
}

bool HasUntranslatedText(const std::string& text) {
    std::string unquoted;
    size_t at = 0;
    for (size_t open = text.find("“"); open != std::string::npos; open = text.find("“", at)) {
        unquoted += text.substr(at, open - at);
        const size_t close = text.find("”", open);
        at = close == std::string::npos ? text.size() : close + std::string_view("”").size();
    }
    unquoted += text.substr(std::min(at, text.size()));
    return EnglishWordsStart(unquoted) != std::string_view::npos;
}

ClerkMessage SplitClerkMessage(const std::string& message) {
    ClerkMessage out;
    std::string rest = message;
    std::smatch tag;
    if (std::regex_search(rest, tag, ExceptionTag())) {
        out.operation = tag[1].str();
        rest = tag.suffix().str();
    }
    const size_t start = TechnicalStart(rest);
    if (start == std::string::npos && out.operation.empty()) {
        out.text = message;
        return out;
    }
    out.detail = message;
    const std::string lead = Lead(rest.substr(0, std::min(start, rest.size())));
    const SourceLook* look = LookOf(start == std::string::npos ? std::string() : rest.substr(start));
    if (start == std::string::npos && !lead.empty()) {
        // Only the tag was technical: the rest is the system's own text.
        out.text = rest;
        while (!out.text.empty() && std::isspace(static_cast<unsigned char>(out.text.front())))
            out.text.erase(0, 1);
        return out;
    }
    std::string what = look ? look->what : "操作未能完成";
    const std::string next = look ? look->next : "请稍后重试；仍不能解决时请联系服务提供商。";
    out.text = lead.empty() ? what + "。" : lead + "，" + what + "。";
    if (!SaysWhatToDo(lead))
        out.text += next;
    return out;
}

}  // namespace kwo
