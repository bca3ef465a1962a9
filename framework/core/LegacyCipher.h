#pragma once
// Ciphers of OpenSSL's legacy provider, which the default library context does not offer: the old file
// and document formats are encrypted with them.

#include <openssl/evp.h>

namespace kwo {

// DES-ECB and RC4 of the legacy provider, each fetched once in a library context of its own that lives
// as long as the program; null when the provider or the cipher cannot be had.
const EVP_CIPHER* LegacyDesEcb();
const EVP_CIPHER* LegacyRc4();

}  // namespace kwo
