/*
 * Turns the text of a service's answer into JSON, checking its length and nesting first so that
 * the parser is not run on an oversized or overly deep text.
 */
#include "framework/netmanagers/AnswerJson.h"

#include <string>

#include "framework/module/Trace.h"

namespace kwo {

// Counts open brackets outside strings without checking that kinds match. "[[1]]" reaches depth 2,
// so limit 2 passes and limit 1 fails.
bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

nlohmann::json ParseAnswerJson(std::string_view text, std::string_view service) {
    if (text.size() > kAnswerJsonBytes || !JsonDepthWithin(text, kAnswerJsonDepth)) {
        TraceError("拒绝了" + std::string(service) + "的应答：" + std::to_string(text.size()) +
                   "字节，超过了长度或层次的限制。");
        return nlohmann::json::value_t::discarded;
    }
    // Malformed text gives a discarded value instead of an exception, as the refusal above does.
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace kwo
