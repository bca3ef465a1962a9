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

// Calls `each(key, value)` for the text's items in their order, the empty ones left out, until it
// answers false; the value (escaped) is absent for an item without '='. Tags and options are read and
// set once per row: nothing is split out of the text to walk it.
template <class Each>
void ForEachParam(std::string_view text, Each each) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view item = text.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty())
            continue;
        const size_t eq = item.find('=');
        if (!each(item.substr(0, eq),
                  eq == std::string_view::npos ? std::nullopt : std::optional(item.substr(eq + 1))))
            return;
    }
}

// The escaped value of the first item named `key`, which is never empty.
std::optional<std::string_view> FindParam(std::string_view text, std::string_view key) {
    std::optional<std::string_view> found;
    ForEachParam(text, [&](std::string_view k, std::optional<std::string_view> value) {
        if (k != key)
            return true;
        found = value.value_or(std::string_view());
        return false;
    });
    return found;
}

}  // namespace

std::string EscapeParamValue(std::string_view value) {
    std::string s(value);
    ReplaceAll(s, "=", "&eq%");
    ReplaceAll(s, ";", "&lim%");
    return s;
}

namespace {

// A value with nothing to escape goes over as it stands, without a copy of its own.
void AppendEscapedValue(std::string& out, std::string_view value) {
    if (value.find_first_of("=;") == std::string_view::npos)
        out += value;
    else
        out += EscapeParamValue(value);
}

}  // namespace

std::string UnescapeParamValue(std::string_view value) {
    std::string s(value);
    ReplaceAll(s, "&eq%", "=");
    ReplaceAll(s, "&lim%", ";");
    return s;
}

ParamPairs ParseParams(std::string_view text) {
    ParamPairs out;
    ForEachParam(text, [&](std::string_view k, std::optional<std::string_view> value) {
        out.emplace_back(std::string(k), value ? UnescapeParamValue(*value) : std::string());
        return true;
    });
    return out;
}

std::string JoinParams(const ParamPairs& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        out += k;
        out += '=';
        AppendEscapedValue(out, v);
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
    // The text as ParseParams and JoinParams give it back with the key's value replaced, written in one
    // pass: a row's tags are set for every imported row. A stored value without an escape or '=' stays
    // as it stands; the others are unescaped and escaped again, as the round trip does.
    std::string out;
    out.reserve(text.size() + key.size() + value.size() + 2);
    bool found = false;
    ForEachParam(text, [&](std::string_view k, std::optional<std::string_view> stored) {
        out += k;
        out += '=';
        if (k == key) {
            found = true;
            AppendEscapedValue(out, value);
        } else if (stored && stored->find_first_of("&=") == std::string_view::npos) {
            out += *stored;
        } else if (stored) {
            out += EscapeParamValue(UnescapeParamValue(*stored));
        }
        out += ';';
        return true;
    });
    if (!found) {
        out += key;
        out += '=';
        AppendEscapedValue(out, value);
        out += ';';
    }
    return out;
}

std::string DeleteParamValue(std::string_view text, std::string_view key) {
    auto pairs = ParseParams(text);
    std::erase_if(pairs, [&](const auto& p) { return p.first == key; });
    return JoinParams(pairs);
}

}  // namespace kwo
