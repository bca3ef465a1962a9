#include "bureau/RequestLimits.h"

#include <httplib.h>

#include "framework/core/JsonDepth.h"

namespace kwo::localbureau {

int TakeBody(const httplib::Request& request, const httplib::ContentReader& reader, httplib::Request& taken,
             const std::function<bool(size_t)>& more) {
    taken = request;
    taken.body.clear();
    taken.files.clear();
    size_t total = 0;
    bool tooLarge = false;
    bool busy = false;
    // Past the limit, or once the bureau has no room for more, the rest is read and dropped, so that the
    // refusal reaches a client still sending; only a body inflating to many times the limit has its
    // connection cut.
    auto within = [&](size_t n) {
        total += n;
        tooLarge = tooLarge || total > kMaxRequestBytes;
        busy = busy || (!tooLarge && !more(n));
        return !tooLarge && !busy;
    };
    auto drained = [&] { return total <= 4 * kMaxRequestBytes; };
    bool read = false;
    if (request.is_multipart_form_data()) {
        httplib::MultipartFormData* current = nullptr;
        read = reader(
            [&](const httplib::MultipartFormData& part) {
                if (!within(part.name.size() + part.filename.size() + part.content_type.size()))
                    return drained();
                current = &taken.files.emplace(part.name, part)->second;
                current->content.clear();
                return true;
            },
            [&](const char* data, size_t n) {
                if (!within(n) || current == nullptr)
                    return drained();
                current->content.append(data, n);
                return true;
            });
    } else {
        read = reader([&](const char* data, size_t n) {
            if (!within(n))
                return drained();
            taken.body.append(data, n);
            return true;
        });
    }
    if (read && !tooLarge && !busy)
        return 0;
    return busy ? 503 : tooLarge ? 413 : 400;
}

std::string BusyRefusal() {
    return "本地税务局繁忙，请稍后再试。";
}

bool JsonNestingWithin(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || (text[first] != '{' && text[first] != '['))
        return true;
    return JsonDepthWithin(text, kMaxJsonDepth);
}

std::string NestingRefusal() {
    return "请求报文的嵌套层数超过了" + std::to_string(kMaxJsonDepth) + "层的限制。";
}

bool NestingWithin(const httplib::Request& request) {
    if (!JsonNestingWithin(request.body))
        return false;
    for (const auto& [name, part] : request.files)
        if (!JsonNestingWithin(part.content))
            return false;
    return true;
}

}  // namespace kwo::localbureau
