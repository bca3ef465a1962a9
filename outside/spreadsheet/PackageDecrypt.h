#pragma once
// An encrypted .xlsx: its package lies encrypted in the EncryptedPackage stream of a compound file,
// described by the EncryptionInfo stream beside it, in the agile form (AES with a digest of the
// password spun many times, the key in an XML description) or the standard one (AES-128 with SHA-1).
// A workbook a user set no password on is encrypted this way too, with the format's default password
// (kDefaultOpenPassword), and is read as if it were not.

#include <optional>
#include <string>
#include <string_view>

namespace kwo::xl {

// Above this a spin count is not the format's: the agile form allows at most ten million.
inline constexpr uint32_t kMaxSpinCount = 10'000'000;

// The package's bytes (a zip) when `password` opens it; nothing when it does not, or when the
// encryption is not one of those two.
std::optional<std::string> DecryptPackage(std::string_view info, std::string_view package,
                                          std::u16string_view password);

// The two streams of `zip` encrypted in the agile form with AES-256 and SHA-512 (what a writer of the
// format does), for the tests of the readers.
struct EncryptedStreams {
    std::string info;
    std::string package;
};
EncryptedStreams EncryptPackageAgile(std::string_view zip, std::u16string_view password, uint32_t spinCount);

}  // namespace kwo::xl
