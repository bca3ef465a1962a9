#include "shell/common/ShellParams.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "outside/frameinfo/DataVO.h"
#include "platform/ParamTexts.h"

namespace kwo::shell {

std::string EscapeParamText(std::string_view text) {
    return EscapeParamValue(text);
}

size_t PosNoCase(std::string_view pattern, std::string_view text, size_t start) {
    if (pattern.empty() || start == 0)
        return 0;
    for (size_t at = start - 1; at + pattern.size() <= text.size(); ++at)
        if (EqualsNoCase(text.substr(at, pattern.size()), pattern))
            return at + 1;
    return 0;
}

std::string SetParamValueEx(std::string_view text, std::string_view key, std::string_view value) {
    return stage::SetParamValueCI(text, key, value);
}

std::string PutParamValue(std::string_view text, std::string_view key, std::string_view value) {
    ParamPairs pairs = ParseParams(text);
    bool found = false;
    for (auto& [k, v] : pairs)
        if (!found && EqualsNoCase(k, key)) {
            v = std::string(value);
            found = true;
        }
    if (!found)
        pairs.emplace_back(std::string(key), std::string(value));
    return JoinParams(pairs);
}

std::string GetParamValueNoCase(std::string_view text, std::string_view key) {
    for (const auto& [k, v] : ParseParams(text))
        if (EqualsNoCase(k, key))
            return v;
    return {};
}

namespace {

// The pairs of a parameter string as they stand: the key before the first "=", the raw value after it.
std::vector<std::pair<std::string, std::string>> RawPairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& piece : SplitText(text, ";")) {
        const size_t eq = piece.find('=');
        pairs.emplace_back(piece.substr(0, eq),
                           eq == std::string::npos ? std::string() : piece.substr(eq + 1));
    }
    return pairs;
}

std::string WritePairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs)
        out += k + "=" + v + ";";
    return out;
}

}  // namespace

std::string SetParamText(std::string_view text, std::string_view key, std::string_view value) {
    const std::string escaped = EscapeParamValue(value);
    if (text.empty())
        return std::string(key) + "=" + escaped;
    auto pairs = RawPairs(text);
    for (auto& [k, v] : pairs)
        if (EqualsNoCase(k, key)) {
            v = escaped;
            return WritePairs(pairs);
        }
    return std::string(text) + (text.back() == ';' ? "" : ";") + std::string(key) + "=" + escaped;
}

std::string RemoveParamText(std::string_view text, std::string_view key) {
    auto pairs = RawPairs(text);
    const auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return EqualsNoCase(p.first, key); });
    if (it == pairs.end())
        return std::string(text);
    pairs.erase(it);
    return WritePairs(pairs);
}

std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement,
                        bool caseSensitive) {
    if (pattern.empty())
        return std::string(text);
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const std::string_view here = text.substr(at, pattern.size());
        if (here.size() == pattern.size() &&
            (caseSensitive ? here == pattern : EqualsNoCase(here, pattern))) {
            out += replacement;
            at += pattern.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

int FindNamedValue(const frame::TDataVO& record, std::string_view name) {
    for (int i = 0; i < record.GetCount(); ++i)
        if (EqualsNoCase(record.GetName(i), name))
            return i;
    return -1;
}

std::string GetNamedValue(const frame::TDataVO& record, std::string_view name, std::string_view fallback) {
    if (FindNamedValue(record, name) < 0)
        return std::string(fallback);
    return record.GetString(std::string(name));
}

void RemoveNamedValue(frame::TDataVO& record, std::string_view name) {
    record.DeleteValue(std::string(name));
}

int CompareVersion(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view& v) {
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front())))
            v.remove_prefix(1);
        if (!v.empty() && (v.front() == 'V' || v.front() == 'v'))
            v.remove_prefix(1);
    };
    auto next = [](std::string_view& v) -> long long {
        size_t dot = v.find('.');
        std::string_view part = v.substr(0, dot);
        v = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
        long long n = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        return ec == std::errc() && end == part.data() + part.size() ? n : 0;
    };
    strip(a);
    strip(b);
    while (!a.empty() || !b.empty()) {
        long long x = next(a), y = next(b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace kwo::shell
