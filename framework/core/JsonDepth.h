#pragma once
// How deeply a JSON text nests, counted before it is parsed: the copying and printing of the JSON
// library recurse once per level, so a text from outside is measured here first.

#include <string_view>

namespace kwo {

// True when no object or array of the text lies deeper than `limit` levels (strings are skipped, so
// brackets inside them do not count). Linear and without recursion, for any text.
bool JsonDepthWithin(std::string_view text, int limit);

}  // namespace kwo
