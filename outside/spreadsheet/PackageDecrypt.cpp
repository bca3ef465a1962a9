/*
 * Opens an encrypted workbook package with a password, and can also write one in the agile form.
 * DecryptPackage reads the version from the info stream and passes control to Agile or Standard.
 * Both spin the password into a digest, derive a key from it, and check that key against a stored
 * verifier before they touch the package; a wrong password and a malformed description both end in
 * nothing. In the agile form the password only unlocks a second key, which opens the package
 * segment by segment. EncryptPackageAgile mirrors Agile step by step, so a change to key
 * derivation, padding or segment numbering has to be made in both.
 */
#include "outside/spreadsheet/PackageDecrypt.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

#include "outside/spreadsheet/DocumentCipher.h"
#include "outside/spreadsheet/LittleEndian.h"
#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {
namespace {

constexpr size_t kSegment = 4096;  // the agile package is encrypted in segments of this many bytes
constexpr uint32_t kStandardSpins = 50'000;
// Each of these three is appended to the spun password digest before a last hash, so that the
// verifier input, its hash and the package key are encrypted under different keys. Reader and
// writer must use the same one for the same field.
constexpr std::string_view kVerifierInputKey{"\xFE\xA7\xD2\x76\x3B\x4B\x9E\x79", 8};
constexpr std::string_view kVerifierValueKey{"\xD7\xAA\x0F\x6D\x30\x61\x34\x4E", 8};
constexpr std::string_view kKeyValueKey{"\x14\x6E\x0B\xE7\xAB\xAC\xD0\xD6", 8};
constexpr std::string_view kPasswordEncryptor =
    "http://schemas.microsoft.com/office/2006/keyEncryptor/password";

// Least significant byte first whatever the machine: 258 gives the bytes 02 01 00 00. The digests
// below depend on this order.
std::string U32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string Utf16Le(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// A digest, salted and spun the format's way: H(salt + password), then H(iteration + previous).
std::optional<std::string> SpunDigest(std::string_view hash, std::string_view salt,
                                      std::u16string_view password, uint32_t spins) {
    auto h = Digest(hash, std::string(salt) + Utf16Le(password));
    // The iteration number goes in front of the previous digest. An unknown hash name leaves h
    // empty, which ends the loop at once and is passed on to the caller.
    for (uint32_t i = 0; h && i < spins; ++i)
        h = Digest(hash, U32(i) + *h);
    return h;
}

// Cut to `size` bytes, or filled up to it with 0x36.
std::string Fit(std::string bytes, size_t size) {
    bytes.resize(size, '\x36');
    return bytes;
}

// Fills a 64-byte block with the pad and XORs the digest over its start; with a 20-byte digest the
// last 44 bytes stay plain pad.
std::string Xored(std::string_view digest, char pad) {
    std::string block(64, pad);
    for (size_t i = 0; i < digest.size() && i < block.size(); ++i)
        block[i] = static_cast<char>(block[i] ^ digest[i]);
    return block;
}

bool IsAesBits(uint32_t bits) {
    return bits == 128 || bits == 192 || bits == 256;
}

// A missing, malformed or overflowing attribute reads as 0, which ReadParams then turns away as a
// key or block size.
uint32_t Number(const pugi::xml_node& node, const char* name) {
    std::string_view v = node.attribute(name).value();
    uint32_t n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? n : 0;
}

std::optional<std::string> Bytes64(const pugi::xml_node& node, const char* name) {
    return Base64Decode(node.attribute(name).value());
}

// The part of a description both the key and the package use.
struct Params {
    std::string hash;
    std::string salt;
    uint32_t keyBytes = 0;
    uint32_t blockSize = 0;
};

std::optional<Params> ReadParams(const pugi::xml_node& node) {
    Params p;
    p.hash = node.attribute("hashAlgorithm").value();
    auto salt = Bytes64(node, "saltValue");
    const uint32_t bits = Number(node, "keyBits");
    // The empty Digest call tests whether the hash name is known. Agile relies on it when it
    // dereferences later digests without a check.
    if (!salt || salt->empty() || !IsAesBits(bits) || Number(node, "blockSize") != 16 ||
        std::string_view(node.attribute("cipherAlgorithm").value()) != "AES" ||
        std::string_view(node.attribute("cipherChaining").value()) != "ChainingModeCBC" ||
        !Digest(p.hash, {}))
        return std::nullopt;
    p.salt = std::move(*salt);
    p.keyBytes = bits / 8;
    p.blockSize = 16;
    return p;
}

std::optional<std::string> Agile(std::string_view xml, std::string_view package,
                                 std::u16string_view password) {
    pugi::xml_document doc;
    // The size limit comes before parsing, so an oversized description costs no parser work.
    if (xml.size() > (size_t{1} << 20) || !doc.load_buffer(xml.data(), xml.size()))
        return std::nullopt;
    auto root = doc.document_element();
    auto data = ReadParams(Child(root, "keyData"));
    pugi::xml_node encrypted;
    for (auto e : Child(root, "keyEncryptors").children()) {
        if (std::string_view(e.attribute("uri").value()) == kPasswordEncryptor)
            encrypted = Child(e, "encryptedKey");
    }
    // Without a password encryptor `encrypted` is still a null node; its attributes read as empty,
    // so ReadParams returns nothing.
    auto key = ReadParams(encrypted);
    const uint32_t spins = Number(encrypted, "spinCount");
    auto input = Bytes64(encrypted, "encryptedVerifierHashInput");
    auto value = Bytes64(encrypted, "encryptedVerifierHashValue");
    auto secret = Bytes64(encrypted, "encryptedKeyValue");
    // The limit on spins has to be checked before SpunDigest, which computes one digest per spin.
    if (!data || !key || spins > kMaxSpinCount || !input || !value || !secret)
        return std::nullopt;

    const auto spun = SpunDigest(key->hash, key->salt, password, spins);
    if (!spun)
        return std::nullopt;
    const std::string iv = Fit(key->salt, key->blockSize);
    // Hashes the spun digest with the field's block key and fits the result to the key length: a
    // 64-byte digest is cut to 32 for AES-256, a 20-byte one is filled up with 12 bytes. The three
    // fields share one IV, taken from the key's salt.
    auto open = [&](std::string_view blockKey, const std::string& text) {
        return AesDecrypt(Fit(*Digest(key->hash, *spun + std::string(blockKey)), key->keyBytes), iv, text);
    };
    auto clearInput = open(kVerifierInputKey, *input);
    auto clearValue = open(kVerifierValueKey, *value);
    auto clearKey = open(kKeyValueKey, *secret);
    if (!clearInput || !clearValue || !clearKey || clearKey->size() < data->keyBytes)
        return std::nullopt;
    // The stored hash covers as many bytes of the verifier as the salt has; what lies beyond is
    // cut off first. The decrypted hash may be longer than the digest because of block padding, so
    // only its front is compared.
    const auto expected = Digest(key->hash, clearInput->substr(0, key->salt.size()));
    if (!expected || clearValue->substr(0, expected->size()) != *expected)
        return std::nullopt;  // another password
    const std::string dataKey = clearKey->substr(0, data->keyBytes);

    if (package.size() < 8)
        return std::nullopt;
    // The package starts with its clear length in 8 bytes. Testing it against the body keeps the
    // reserve and the loop below within the bytes at hand.
    const uint64_t size = LeU64(package, 0);
    const std::string_view body = package.substr(8);
    if (size > body.size())
        return std::nullopt;
    std::string out;
    out.reserve(static_cast<size_t>(size));
    // Each segment has its own IV, from the data salt and the segment's number, so the count must
    // start at 0 and follow the order of the bytes: segment 1 starts at byte 4096. An empty result
    // has to end the loop, as it would never bring `out` closer to `size`.
    for (uint32_t i = 0; out.size() < size; ++i) {
        const std::string_view segment = body.substr(size_t{i} * kSegment, kSegment);
        auto clear =
            AesDecrypt(dataKey, Fit(*Digest(data->hash, data->salt + U32(i)), data->blockSize), segment);
        if (!clear || clear->empty())
            return std::nullopt;
        out += *clear;
    }
    // Cuts the padding of the last segment: 5000 bytes are stored as 4096 + 912, since the
    // remaining 904 are padded to a multiple of 16.
    out.resize(static_cast<size_t>(size));
    return out;
}

std::optional<std::string> Standard(std::string_view info, std::string_view package,
                                    std::u16string_view password) {
    const auto header = ReadCryptoHeader(info, 8);  // after the version and the flags
    if (!header)
        return std::nullopt;
    const std::string_view verifier = header->verifier;
    const uint32_t bits = header->keyBits == 0 ? 128 : header->keyBits;
    // The verifier block is read at fixed offsets: salt length at 0, salt at 4, encrypted verifier
    // at 20, hash length at 36, encrypted hash at 40, 72 bytes in all. The tests for the lengths
    // 16 and 20 make those offsets valid.
    if ((header->cipher != 0x660E && header->cipher != 0x660F && header->cipher != 0x6610) ||
        !IsAesBits(bits) || verifier.size() < 4 + 16 + 16 + 4 + 32 || LeU32(verifier, 0) != 16 ||
        LeU32(verifier, 36) != 20)
        return std::nullopt;
    const auto spun = SpunDigest("SHA1", verifier.substr(4, 16), password, kStandardSpins);
    const std::string final = *Digest("SHA1", *spun + U32(0));
    // Two SHA-1 digests of 20 bytes make 40, enough for the longest key of 32; a 16-byte key comes
    // from the first alone.
    const std::string key =
        (*Digest("SHA1", Xored(final, '\x36')) + *Digest("SHA1", Xored(final, '\x5C'))).substr(0, bits / 8);
    auto clearVerifier = AesDecrypt(key, {}, verifier.substr(20, 16));
    auto clearHash = AesDecrypt(key, {}, verifier.substr(40, 32));
    // The hash has 20 bytes but was stored in two AES blocks, so the last 12 of the 32 are left
    // out.
    if (!clearVerifier || !clearHash || clearHash->substr(0, 20) != *Digest("SHA1", *clearVerifier))
        return std::nullopt;
    if (package.size() < 8)
        return std::nullopt;
    const uint64_t size = LeU64(package, 0);
    std::string_view body = package.substr(8);
    // AES works on blocks of 16, so a ragged tail is dropped: 4100 bytes become 4096. The length
    // is checked against what remains.
    body = body.substr(0, body.size() / 16 * 16);
    if (size > body.size())
        return std::nullopt;
    auto clear = AesDecrypt(key, {}, body);
    if (!clear)
        return std::nullopt;
    clear->resize(static_cast<size_t>(size));
    return clear;
}

}  // namespace

std::optional<std::string> DecryptPackage(std::string_view info, std::string_view package,
                                          std::u16string_view password) {
    if (info.size() < 8)
        return std::nullopt;
    const uint16_t major = LeU16(info, 0), minor = LeU16(info, 2);
    // Agile gets the XML behind the 8 bytes of version and flags; Standard gets the whole stream,
    // because it skips those 8 bytes itself.
    if (major == 4 && minor == 4)
        return Agile(info.substr(8), package, password);
    if (major >= 2 && major <= 4 && minor == 2)
        return Standard(info, package, password);
    return std::nullopt;
}

EncryptedStreams EncryptPackageAgile(std::string_view zip, std::u16string_view password, uint32_t spinCount) {
    // The 64-byte digest of the zip supplies both salts and the package key: bytes 0-15, 16-31 and
    // 32-63. Nothing random goes in, so the same zip gives the same salts and key again.
    const std::string seed = *Digest("SHA512", zip);
    const std::string keySalt = seed.substr(0, 16), dataSalt = seed.substr(16, 16);
    const std::string dataKey = seed.substr(32, 32);
    // Exactly 16 bytes, the salt's length, because Agile hashes that many bytes of the decrypted
    // verifier.
    const std::string verifier = "kwo verifier 16b";
    const std::string spun = *SpunDigest("SHA512", keySalt, password, spinCount);
    // The counterpart of `open` in Agile. Text is padded with zeros to whole blocks; the 16, 64
    // and 32 bytes sealed below already fit.
    auto seal = [&](std::string_view blockKey, std::string text) {
        text.resize((text.size() + 15) / 16 * 16, '\0');
        return Base64Encode(
            *AesEncrypt(Fit(*Digest("SHA512", spun + std::string(blockKey)), 32), keySalt, text));
    };
    // These attributes describe what the code around them does with fixed sizes; a different key
    // length or hash has to change in both places.
    auto params = [](const std::string& salt) {
        return "saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" hashSize=\"64\" cipherAlgorithm=\"AES\" "
               "cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA512\" saltValue=\"" +
               Base64Encode(salt) + "\"";
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
        "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
        "<keyData " +
        params(dataSalt) + "/><keyEncryptors><keyEncryptor uri=\"" + std::string(kPasswordEncryptor) +
        "\"><p:encryptedKey spinCount=\"" + std::to_string(spinCount) + "\" " + params(keySalt) +
        " encryptedVerifierHashInput=\"" + seal(kVerifierInputKey, verifier) +
        "\" encryptedVerifierHashValue=\"" + seal(kVerifierValueKey, *Digest("SHA512", verifier)) +
        "\" encryptedKeyValue=\"" + seal(kKeyValueKey, dataKey) +
        "\"/></keyEncryptor></keyEncryptors></encryption>";
    EncryptedStreams out;
    // The first four bytes are version 4.4, which leads DecryptPackage to Agile.
    out.info = std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) + xml;
    out.package = U32(static_cast<uint32_t>(zip.size())) + U32(0);
    for (uint32_t i = 0; size_t{i} * kSegment < zip.size(); ++i) {
        std::string segment(zip.substr(size_t{i} * kSegment, kSegment));
        // Only the last segment can need padding, as 4096 is a multiple of 16; the length written
        // in front lets the reader cut it off.
        segment.resize((segment.size() + 15) / 16 * 16, '\0');
        out.package += *AesEncrypt(dataKey, Fit(*Digest("SHA512", dataSalt + U32(i)), 16), segment);
    }
    return out;
}

}  // namespace kwo::xl
