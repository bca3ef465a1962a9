#include "hub/netmanagers/AnswerJson.h"

#include <string>

#include "framework/module/Trace.h"

namespace kwo {

nlohmann::json ParseAnswerJson(std::string_view text, std::string_view service) {
    if (text.size() > kAnswerJsonBytes || !JsonDepthWithin(text, kAnswerJsonDepth)) {
        TraceError("拒绝了" + std::string(service) + "的应答：" + std::to_string(text.size()) +
                   "字节，超过了长度或层次的限制。");
        return nlohmann::json::value_t::discarded;
    }
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace kwo
