#include "integration/hostfactory/EventRequest.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/JsonDepth.h"
#include "framework/core/TextCodec.h"

namespace kwo::payroll {

namespace {

constexpr const char* kRequestRefused = "个税申报软件拒绝了工资软件的请求：";
constexpr const char* kReplyRefused = "个税申报软件拒绝了税务机关服务器的应答：";

size_t SizeSetting(const char* name, size_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v, &end, 10);
    return end && *end == '\0' && n > 0 ? static_cast<size_t>(n) : fallback;
}

bool HasControl(std::string_view text, bool lineBreaks) {
    for (unsigned char c : text)
        if ((c < 0x20 && !(lineBreaks && (c == '\t' || c == '\n' || c == '\r'))) || c == 0x7F)
            return true;
    return false;
}

}  // namespace

TEventLimits TEventLimits::Load() {
    TEventLimits limits;
    limits.requestBytes = SizeSetting("KWO_PAYROLL_MAX_REQUEST_BYTES", limits.requestBytes);
    limits.replyBytes = SizeSetting("KWO_PAYROLL_MAX_REPLY_BYTES", limits.replyBytes);
    // A setting above 1000 levels counts as 1000: deeper, the JSON library's own recursion would limit.
    limits.jsonDepth =
        static_cast<int>(std::min<size_t>(SizeSetting("KWO_PAYROLL_MAX_JSON_DEPTH", limits.jsonDepth), 1000));
    limits.textBytes = SizeSetting("KWO_PAYROLL_MAX_TEXT_BYTES", limits.textBytes);
    return limits;
}

bool ParseEventRequest(std::string_view text, const TEventLimits& limits, json& request,
                       TEventAnswer& answer) {
    std::string reason;
    if (text.size() > limits.requestBytes)
        reason = "请求超过了" + std::to_string(limits.requestBytes) + "字节的限制。";
    else if (!IsValidUtf8(text))
        reason = "请求不是UTF-8编码的文字。";
    else if (!JsonDepthWithin(text, limits.jsonDepth))
        reason = "请求的嵌套超过了" + std::to_string(limits.jsonDepth) + "层的限制。";
    else if (request = json::parse(text, nullptr, false); !request.is_object())
        reason = "请求不是JSON对象。";
    if (reason.empty())
        return true;
    request = json();
    answer.FailWithEmptyData(kBadParams, kRequestRefused + reason);
    return false;
}

bool BureauReplyWithin(std::string_view reply, const TEventLimits& limits, TEventAnswer& answer) {
    if (reply.size() <= limits.replyBytes)
        return true;
    answer.Fail(kPassThrough, kReplyRefused + std::string("应答超过了") + std::to_string(limits.replyBytes) +
                                  "字节的限制。");
    return false;
}

bool TakeBureauReply(std::string_view reply, const TEventLimits& limits, TEventAnswer& answer) {
    if (!BureauReplyWithin(reply, limits, answer))
        return false;
    if (!JsonDepthWithin(reply, limits.jsonDepth)) {
        answer.Fail(kPassThrough, kReplyRefused + std::string("应答的嵌套超过了") +
                                      std::to_string(limits.jsonDepth) + "层的限制。");
        return false;
    }
    json data = json::parse(reply, nullptr, false);
    if (data.is_discarded()) {
        answer.Fail(kPassThrough, "应答报文不是JSON。");
        return false;
    }
    answer.Body()["data"] = std::move(data);
    answer.Succeed();
    return true;
}

std::string PayeeMembersFault(const json& element, const TEventLimits& limits) {
    if (!element.is_object())
        return {};
    for (const auto& [key, value] : element.items()) {
        if (!value.is_string())
            continue;
        // The member is named only when its own name is plain.
        const std::string name = key.size() <= 64 && IsValidUtf8(key) && !HasControl(key, false) ? key : "?";
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > limits.textBytes)
            return "参数[" + name + "]超过了" + std::to_string(limits.textBytes) + "字节的限制，未保存。";
        if (!IsValidUtf8(text) || HasControl(text, name != "name"))
            return "参数[" + name + "]含有控制字符或不是UTF-8文字，未保存。";
    }
    return {};
}

}  // namespace kwo::payroll
