#pragma once
// Encrypted .xls workbook streams (the FILEPASS record in the globals): XOR obfuscation, RC4 with the
// key made by MD5, and RC4 with the key made by SHA-1 (the CryptoAPI form). A file a user gave no open
// password to is still encrypted, with the format's default password: such a file opens everywhere
// without a question, so it is decrypted here; one with the user's own password is not.

#include <optional>
#include <string>
#include <string_view>

namespace kwo::xl {

// The password the format uses when the user set none.
inline constexpr std::u16string_view kDefaultOpenPassword = u"VelvetSweatshop";

// The stream with the bodies of its records from `from` on (the record after FILEPASS) decrypted: record
// headers, and the records the format leaves clear, stay as they are. `filePass` is the FILEPASS
// record's body, `biff5` tells the workbooks of BIFF5/7. Nothing when `password` does not open the
// encryption, or when it is none of those.
std::optional<std::string> DecryptWorkbookStream(std::string_view stream, size_t from,
                                                 std::string_view filePass, bool biff5,
                                                 std::u16string_view password = kDefaultOpenPassword);

// What a writer of the format does, for the tests of the readers: the FILEPASS body of an encryption
// with `password` and `salt` (16 bytes; unused by XOR), and the stream encrypted with it.
enum class BiffCipher { Xor, Rc4, Rc4CryptoApi };
std::string FilePassBody(BiffCipher cipher, std::u16string_view password, std::string_view salt);
std::optional<std::string> EncryptWorkbookStream(std::string_view stream, size_t from,
                                                 std::string_view filePass, bool biff5,
                                                 std::u16string_view password = kDefaultOpenPassword);

}  // namespace kwo::xl
