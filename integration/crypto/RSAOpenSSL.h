#pragma once
// RSA encryption of a short text with the bureau's public key, in the form the bureau reads: PKCS #1
// v1.5 block type 2 whose last eight padding bytes are 0x03 (the SSL 2 rollback marker), then Base64
// with a line feed after every 64 characters and at the end. OpenSSL 3 offers that padding no longer,
// so the block is built here and encrypted raw.

#include <string>
#include <string_view>

namespace kwo::payroll {

// `publicKeyPem`: an RSA public key (SubjectPublicKeyInfo, PEM). True with the Base64 text; false with
// the reason in `message` (OpenSSL's errors, one a line) when the key cannot be read or the text is too
// long for it (more than the modulus size less 11 bytes). The text is encrypted as its UTF-8 bytes.
bool RSAStringEncrypt(std::string_view text, std::string_view publicKeyPem, std::string& encrypted,
                      std::string& message);

// The Base64 of the bytes as OpenSSL's Base64 filter writes it: 64 characters a line, each line and the
// last one ended by a line feed.
std::string Base64Lines(std::string_view bytes);

}  // namespace kwo::payroll
