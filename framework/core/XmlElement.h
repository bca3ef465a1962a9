#pragma once
// An element holding a text, written straight into a document being built, with the text escaped by the
// writer's own rules.

#include <string>
#include <string_view>

#include "framework/core/TextCodec.h"

namespace kwo {

// "<name>", the text as `append` (out, text) writes it, and "</name>", appended to `out`.
template <typename Append>
void AppendXmlElement(std::string& out, std::string_view name, std::string_view text, Append append) {
    out += '<';
    out += name;
    out += '>';
    append(out, text);
    out += "</";
    out += name;
    out += '>';
}

// "<name>text</name>" with & < > " ' of the text as entities, appended to `out`.
inline void AppendXmlElement(std::string& out, std::string_view name, std::string_view text) {
    AppendXmlElement(out, name, text, [](std::string& o, std::string_view t) { AppendXmlEscaped(o, t); });
}

}  // namespace kwo
