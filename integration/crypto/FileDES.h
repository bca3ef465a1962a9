#pragma once
// The DES file form that the payroll programs exchange with the client and that the encrypted
// configuration texts use: DES (FIPS 46) in electronic-codebook mode over every whole 8-byte block, a
// final part shorter than a block copied unchanged, no padding, no length and no integrity check (the
// output has the size of the input). The checked text form puts the upper-case hexadecimal MD5 digest
// of the encrypted body before it; that digest only detects damage, it proves nothing about the sender.
//
// Single DES lives in OpenSSL's legacy provider. It is loaded into a library context of this unit's
// own, so that nothing else in the process is offered the legacy ciphers.
//
// Keys are texts: their first 8 characters count, a shorter key is filled with "?"; the low byte of
// each character's UTF-16 code unit is one key byte. Keys are settings of the caller; nothing here
// logs, stores or shows them. No function throws.

#include <functional>
#include <string>
#include <string_view>

namespace kwo::payroll {

// The 8 key bytes of a key text.
std::string DesKeyBytes(std::string_view keyText);

class TFileDES {
  public:
    // The transform in memory; false when the cipher is not available (the legacy provider missing).
    static bool EncryptString(std::string_view plain, std::string_view key, std::string& out);
    static bool DecryptString(std::string_view encrypted, std::string_view key, std::string& out);

    // File to file. False when the source is missing or cannot be read, the destination cannot be
    // written, or source and destination are the same file. A destination of a failed run is removed.
    static bool EncryptFile(const std::string& source, const std::string& destination, std::string_view key);
    static bool DecryptFile(const std::string& source, const std::string& destination, std::string_view key);
    // The same; with `deleteSource` the source may also be the destination (replaced by the result
    // through a temporary file beside it), otherwise it is removed after a successful run.
    static bool EncryptFileEx(const std::string& source, const std::string& destination, std::string_view key,
                              bool deleteSource);
    static bool DecryptFileEx(const std::string& source, const std::string& destination, std::string_view key,
                              bool deleteSource);
};

// MD5 (RFC 1321) of the bytes: 16 bytes.
std::string MD5String(std::string_view bytes);
// 32 upper-case hexadecimal digits, high nibble first.
std::string MD5DigestToHex(std::string_view digest);
// The checked text: the digest of the encrypted body, then the body.
std::string MakeCheckedText(std::string_view plain, std::string_view key);

// How the body of a checked text is decrypted (TFileDES::DecryptString unless a caller hands another).
using TDesDecryptor = std::function<bool(std::string_view, std::string_view, std::string&)>;

// Result codes of DecryptCheckedText.
enum TCheckedTextResult : int {
    ctOk = 0,
    ctDigestMismatch = 2,  // the stated digest is not the body's (compared exactly: upper case)
    ctNotDecrypted = 3,    // the decryptor answered false
    ctDecryptFailed = 6,   // the decryptor raised
    ctMalformed = -1,      // shorter than a digest, or any other failure
};
// Checks and decrypts a checked text; `plain` holds the text only for ctOk.
int DecryptCheckedText(std::string_view text, std::string_view key, std::string& plain,
                       const TDesDecryptor& decrypt = TFileDES::DecryptString);

// Cuts the text to `length`, then fills it with `fill` (a blank when empty) at the end (`append`) or at
// the front until it is at least that long.
std::string PadText(std::string_view text, std::string_view fill, size_t length, bool append);

}  // namespace kwo::payroll
