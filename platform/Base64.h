#pragma once
// Base64 of RFC 4648 with "=" padding, as the bridge's string encryption writes it: the core's one-line
// form and its checked reading, under the names the bridge and the host call them by.

#include <string>

#include "framework/core/Base64.h"

namespace kwo::stage {

class TBase64 {
  public:
    // Groups of three bytes become four characters; false (the error flag) on success.
    static bool Encode(const std::string& bytes, std::string& text) {
        text = EncodeBase64Line(bytes);
        return false;
    }
    // The codes of DecodeBase64Checked.
    static int Decode(const std::string& text, std::string& bytes) {
        return DecodeBase64Checked(text, bytes);
    }
};

}  // namespace kwo::stage
