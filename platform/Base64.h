#pragma once
// Base64 of RFC 4648 with "=" padding, as the bridge's string encryption writes it.

#include <string>

namespace kwo::stage {

class TBase64 {
  public:
    // Groups of three bytes become four characters; false (the error flag) on success.
    static bool Encode(const std::string& bytes, std::string& text);
    // Characters outside the alphabet and "=" are dropped first. 0 on success; 3 when the length is not
    // a multiple of 4; 2 for an invalid character; 4 for a "=" in a group that is not the last; 5 for a
    // "=" in the third place not followed by "=". The bytes before the failing group stay in `bytes`.
    static int Decode(const std::string& text, std::string& bytes);
};

}  // namespace kwo::stage
