#include "framework/core/BureauOrigin.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsIpv6Char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

bool ValidHost(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return std::all_of(host.begin() + 1, host.end() - 1, IsIpv6Char);
    return !host.empty() && host.size() <= 253 && std::all_of(host.begin(), host.end(), IsNameChar) &&
           host.front() != '.' && host.front() != '-' && host.back() != '.' && host.back() != '-' &&
           host.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> ParseBureauOrigin(std::string_view text, std::string& error) {
    const std::string given(text);
    auto refuse = [&](const char* why) {
        error = std::string("环境变量") + kBureauUrlVariable + "的值[" + given + "]不是税务局服务的地址：" +
                why + "（应为https://主机:端口，例如https://127.0.0.1:18443）。";
        return std::nullopt;
    };
    constexpr std::string_view kScheme = "https://";
    std::string_view rest = Trim(text);
    if (rest.size() < kScheme.size() || !EqualsNoCase(rest.substr(0, kScheme.size()), kScheme))
        return refuse("只接受https地址");
    rest.remove_prefix(kScheme.size());
    if (rest.ends_with('/'))
        rest.remove_suffix(1);
    if (rest.find_first_of("/?#@ \t") != std::string_view::npos)
        return refuse("地址中只能有主机和端口");
    const size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || (rest.front() == '[' && rest.find(']') > colon))
        return refuse("缺少端口");
    const std::string_view host = rest.substr(0, colon);
    const std::string_view port = rest.substr(colon + 1);
    if (!ValidHost(host))
        return refuse("主机名不正确");
    int number = 0;
    const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || failure != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535)
        return refuse("端口应为1至65535之间的数字");
    error.clear();
    return std::string(kScheme) + std::string(host) + ":" + std::string(port);
}

std::optional<std::string> BureauOriginOverride(std::string& error) {
    error.clear();
    const char* value = std::getenv(kBureauUrlVariable);
    if (!value || Trim(value).empty())
        return std::nullopt;
    return ParseBureauOrigin(value, error);
}

}  // namespace kwo
