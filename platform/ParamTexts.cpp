#include "platform/ParamTexts.h"

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"

namespace kwo::stage {

namespace {

std::string_view NameOf(std::string_view pair) {
    size_t eq = pair.find('=');
    return eq == std::string_view::npos ? pair : pair.substr(0, eq);
}

// Position of `needle` in `hay` without regard to ASCII case, from `from`; npos when absent.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0) {
    if (needle.size() > hay.size())
        return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= hay.size(); ++i)
        if (EqualsNoCase(hay.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

}  // namespace

std::string PairValue(std::string_view pair, std::string_view name) {
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos || !EqualsNoCase(pair.substr(0, eq), name))
        return {};
    return std::string(pair.substr(eq + 1));
}

std::string GetParamValue(std::string_view text, std::string_view name) {
    size_t semi;
    while ((semi = text.find(';')) != std::string_view::npos) {
        std::string value = PairValue(text.substr(0, semi), name);
        if (!value.empty())
            return UnescapeParamValue(value);
        text.remove_prefix(semi + 1);
    }
    return UnescapeParamValue(PairValue(text, name));
}

std::string SetParamValue(std::string_view text, std::string_view name, std::string_view value) {
    const std::string escaped = EscapeParamValue(value);
    if (text.empty())
        return std::string(name) + "=" + escaped;
    std::vector<std::string> pairs = SplitText(text, ";");
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (!EqualsNoCase(NameOf(pairs[i]), name))
            continue;
        pairs[i] = std::string(NameOf(pairs[i])) + "=" + escaped;
        std::string out;
        for (const std::string& p : pairs)
            out += p + ";";
        return out;
    }
    std::string out(text);
    if (out.back() != ';')
        out += ';';
    return out + std::string(name) + "=" + escaped;
}

std::string SetParamValueCI(std::string_view text, std::string_view name, std::string_view value) {
    const std::string trimmed(Trim(text));
    const std::string n = EscapeParamValue(name);
    const std::string v = EscapeParamValue(value);
    if (n.empty())
        return trimmed;
    if (trimmed.empty())
        return n + "=" + v;
    const std::string hay = ";" + trimmed;
    size_t at = FindNoCase(hay, ";" + n + "=");
    if (at == std::string::npos) {
        // A name written without "=": followed by ";" or at the end.
        for (size_t from = 0; (at = FindNoCase(hay, ";" + n, from)) != std::string::npos; from = at + 1) {
            size_t after = at + 1 + n.size();
            if (after == hay.size() || hay[after] == ';')
                break;
        }
    }
    if (at == std::string::npos)
        return trimmed + ";" + n + "=" + v;
    std::string before = hay.substr(1, at == 0 ? 0 : at - 1);
    size_t end = hay.find(';', at + 1);
    std::string after = end == std::string::npos ? std::string() : hay.substr(end + 1);
    std::string out;
    for (const std::string& part : {before, n + "=" + v, after}) {
        if (part.empty())
            continue;
        if (!out.empty())
            out += ';';
        out += part;
    }
    return out;
}

}  // namespace kwo::stage
