#pragma once
// The bureau's address given from outside the communication files: scripts/with-bureau starts the local
// bureau on the port it is asked for (KWO_BUREAU_PORT) and runs the client with KWO_BUREAU_URL set to
// "https://<host>:<port>". While it is set, it stands for the scheme, host and port (SERVERIP and PORT)
// of every server the communication files name; the path below it (SERVERACTION) and the root
// certificate that verifies it stay as the file names them.

#include <optional>
#include <string>
#include <string_view>

namespace kwo {

inline constexpr const char* kBureauUrlVariable = "KWO_BUREAU_URL";

// "https://<host>:<port>" of the text (the scheme in lower case, without a trailing "/"), or nullopt
// with the reason in the clerk's words for anything else: another scheme, no port or one outside
// 1..65535, a path, a user, a query. The host is a name or an IPv4 address, or an IPv6 one in brackets.
std::optional<std::string> ParseBureauOrigin(std::string_view text, std::string& error);

// KWO_BUREAU_URL parsed. nullopt with an empty `error` when it is not set or empty: the communication
// files hold; nullopt with the reason when it is set but malformed, so that no request goes anywhere
// the clerk did not mean.
std::optional<std::string> BureauOriginOverride(std::string& error);

}  // namespace kwo
