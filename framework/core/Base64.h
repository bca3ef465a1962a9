#pragma once
// Base64 of RFC 4648 with "=" padding, in the forms the bureau, the bridge and the host exchange: on one
// line or broken into lines, read leniently (the bureau's data) or checked group by group (the
// bridge's encrypted strings).

#include <string>
#include <string_view>

namespace kwo {

// Base64 with CRLF after every 76 output characters (the bureau's answer data form).
std::string EncodeBase64(std::string_view bytes);
// Base64 on one line (signatures, digests, request bodies).
std::string EncodeBase64Line(std::string_view bytes);
// Skips every character outside the alphabet (line breaks are allowed); a group ends at "=".
std::string DecodeBase64(std::string_view text);
// Characters outside the alphabet and "=" are dropped first. 0 on success; 3 when the length is not a
// multiple of 4; 2 for an invalid character; 4 for a "=" in a group that is not the last; 5 for a "=" in
// the third place not followed by "=". The bytes before the failing group stay in `bytes`.
int DecodeBase64Checked(std::string_view text, std::string& bytes);

}  // namespace kwo
