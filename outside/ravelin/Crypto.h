#pragma once
// The cryptography of the base functions, over OpenSSL. Every function throws std::runtime_error with a
// message for the user when it fails.

#include <string>
#include <string_view>

namespace kwo::ravelin {

// Authenticated encryption of a byte text (layout in BaseFuncsIntf.h); mode 0 or 1.
std::string EncryptBytes(std::string_view plain, int mode, std::string_view keyText);
// Throws when the key is wrong, the text was changed or was made in another mode.
std::string DecryptBytes(std::string_view encrypted, int mode, std::string_view keyText);

std::string HmacSha256(std::string_view key, std::string_view data);
std::string Sha256(std::string_view data);
std::string Base64(std::string_view bytes);
std::string RandomBytes(size_t count);
std::string HexUpper(std::string_view bytes);
// Same length and bytes, in time independent of where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace kwo::ravelin
