#include "framework/core/ParamText.h"

#include <optional>

namespace kwo {

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// The escaped value of the first item named key, without splitting the whole text: tags and options
// are read once per row.
std::optional<std::string_view> FindParam(std::string_view text, std::string_view key) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view item = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = item.find('=');
        if (item.substr(0, eq) == key)
            return eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string EscapeParamValue(std::string_view value) {
    std::string s(value);
    ReplaceAll(s, "=", "&eq%");
    ReplaceAll(s, ";", "&lim%");
    return s;
}

std::string UnescapeParamValue(std::string_view value) {
    std::string s(value);
    ReplaceAll(s, "&eq%", "=");
    ReplaceAll(s, "&lim%", ";");
    return s;
}

ParamPairs ParseParams(std::string_view text) {
    ParamPairs out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view item = text.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty())
            continue;
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            out.emplace_back(std::string(item), std::string());
        } else {
            out.emplace_back(std::string(item.substr(0, eq)), UnescapeParamValue(item.substr(eq + 1)));
        }
    }
    return out;
}

std::string JoinParams(const ParamPairs& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        out += k;
        out += '=';
        out += EscapeParamValue(v);
        out += ';';
    }
    return out;
}

std::string GetParamValue(std::string_view text, std::string_view key) {
    if (key.empty())
        return {};
    const std::optional<std::string_view> value = FindParam(text, key);
    return value ? UnescapeParamValue(*value) : std::string();
}

bool HasParam(std::string_view text, std::string_view key) {
    return !key.empty() && FindParam(text, key).has_value();
}

std::string SetParamValue(std::string_view text, std::string_view key, std::string_view value) {
    auto pairs = ParseParams(text);
    bool found = false;
    for (auto& [k, v] : pairs) {
        if (k == key) {
            v = value;
            found = true;
        }
    }
    if (!found)
        pairs.emplace_back(std::string(key), std::string(value));
    return JoinParams(pairs);
}

std::string DeleteParamValue(std::string_view text, std::string_view key) {
    auto pairs = ParseParams(text);
    std::erase_if(pairs, [&](const auto& p) { return p.first == key; });
    return JoinParams(pairs);
}

}  // namespace kwo
