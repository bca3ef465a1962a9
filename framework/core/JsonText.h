#pragma once
// The text of a member of a JSON message, as the messages of the bureau and of the payroll programs
// carry their values: a string as it stands, a number or any other value in its JSON form; and a JSON
// text from outside parsed with its depth bounded.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kwo {

// The member's text; empty when `object` has no member `name` or it is null.
std::string JsonMemberText(const nlohmann::json& object, const char* name);

// The value of `text` as `JsonDepthWithin(text, limit) ? json::parse(text, nullptr, false) : json()`
// gives it, with the depth counted while the text is parsed rather than in a scan of its own: null when
// an object or array lies deeper than `limit` levels (`*tooDeep` is then set true), a discarded value when
// the text is no JSON. A large download parses thousands of texts from outside, each bounded so.
nlohmann::json ParseJsonWithin(std::string_view text, int limit, bool* tooDeep = nullptr);

}  // namespace kwo
