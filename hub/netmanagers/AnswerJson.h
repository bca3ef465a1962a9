#pragma once
// JSON answers from outside (the bureau's and the tax-risk service's). An answer is parsed once, here,
// before anything copies, prints or checks it: the copying and printing of the JSON library recurse
// once per level, so a deeply nested answer must never get past this point.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "framework/core/JsonDepth.h"

namespace kwo {

inline constexpr int kAnswerJsonDepth = 64;                           // objects and arrays inside each other
inline constexpr size_t kAnswerJsonBytes = size_t{64} * 1024 * 1024;  // the whole answer text

// The parsed answer, or a discarded value when the text is not JSON, is longer than kAnswerJsonBytes or
// nested deeper than kAnswerJsonDepth. A refusal is traced with the text's size and `service` alone.
nlohmann::json ParseAnswerJson(std::string_view text, std::string_view service);

}  // namespace kwo
