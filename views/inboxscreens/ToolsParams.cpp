#include "views/inboxscreens/ToolsParams.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"

namespace kwo::inbox {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string GetEscapedParamValue(std::string_view params, std::string_view key) {
    const std::string text = ";" + std::string(Trim(params));
    const std::string wanted = ";" + Lower(EscapeParamValue(key)) + "=";
    const size_t at = Lower(text).find(wanted);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + wanted.size();
    const size_t end = text.find(';', from);
    return UnescapeParamValue(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
}

void WriteBackParams(std::string_view params, char* buffer, size_t capacity) {
    if (!buffer || capacity == 0)
        return;
    const std::string answer = std::string(params) + ";formStyle=0;";
    size_t length = std::min(answer.size(), capacity - 1);
    // A cut inside a character would leave half of it: step back to its first byte.
    if (length < answer.size())
        while (length > 0 && (static_cast<unsigned char>(answer[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(buffer, answer.data(), length);
    buffer[length] = '\0';
}

}  // namespace kwo::inbox
