/*
 * Decrypts or encrypts the record bodies of an .xls workbook stream in a copy of the whole stream.
 * Both public stream functions go through Transform, which first has Open check the password
 * against the FILEPASS body and build the keys, then walks the records from `from`, leaving
 * headers and clear bytes as they are. A password that does not match therefore gives no stream at
 * all. FilePassBody writes layouts that Open reads, so offsets and key derivations must change in
 * both together.
 */
#include "outside/spreadsheet/BiffDecrypt.h"

#include <array>
#include <memory>

#include "outside/spreadsheet/DocumentCipher.h"
#include "outside/spreadsheet/LittleEndian.h"

namespace kwo::xl {
namespace {

constexpr size_t kRc4Block = 1024;  // the key changes every 1024 bytes of the stream
constexpr uint32_t kRc4Algorithm = 0x6801;
constexpr uint32_t kSha1Algorithm = 0x8004;

void PutU16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}
std::string U32(uint32_t v) {
    std::string s;
    PutU32(s, v);
    return s;
}

// No byte-order mark and no closing zero: the digests are taken over exactly these bytes, and an
// extra one would give another key.
std::string Utf16Le(std::u16string_view password) {
    std::string out;
    for (char16_t c : password)
        PutU16(out, static_cast<uint16_t>(c));
    return out;
}

// Records the format never encrypts, and how many leading bytes of a record's body it leaves clear.
size_t ClearBytes(uint16_t id, size_t length) {
    switch (id) {
        case 0x0809:  // BOF of BIFF5-8, and of BIFF2-4 below
        case 0x0409:
        case 0x0209:
        case 0x0009:
        case 0x002F:  // FILEPASS
        case 0x0194:  // USREXCL
        case 0x0195:  // FILELOCK
        case 0x00E1:  // INTERFACEHDR
        case 0x0196:  // RRDINFO
        case 0x0138:  // RRDHEAD
            return length;
        case 0x0085:  // BOUNDSHEET: the offset of its sheet
            return std::min<size_t>(4, length);
        default:
            return 0;
    }
}

// ---- XOR obfuscation ----

constexpr std::array<uint16_t, 15> kInitialCode = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C,
                                                   0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139,
                                                   0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr std::array<uint8_t, 15> kPad = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                          0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
// Each row of seven starts a sequence in which every value is the one before shifted left, with 0x1021
// added back for the bit that falls out.
constexpr std::array<uint16_t, 15> kMatrixRows = {0xAEFC, 0x7B61, 0x4563, 0x0375, 0xD849,
                                                  0x6F45, 0xEB23, 0x47D3, 0xB861, 0x45A0,
                                                  0xAA51, 0x76B4, 0x3730, 0x3331, 0x1021};

// Rebuilds one of the 105 matrix values from its row start: index / 7 picks the row, index % 7 the
// number of steps. For index 1, 0xAEFC shifted left loses its top bit and leaves 0x5DF8, and
// 0x1021 on top gives 0x4DD9.
uint16_t MatrixValue(size_t index) {
    uint16_t v = kMatrixRows[index / 7];
    for (size_t i = 0; i < index % 7; ++i)
        v = static_cast<uint16_t>((v << 1) ^ ((v & 0x8000) ? 0x1021 : 0));
    return v;
}

// The password as the obfuscation takes it: a byte per character, at most 15.
std::string XorPassword(std::u16string_view password) {
    std::string out;
    // A character whose low byte is zero gives its high byte instead: U+4E00 becomes 0x4E.
    for (char16_t c : password.substr(0, 15))
        out += static_cast<char>((c & 0xFF) != 0 ? (c & 0xFF) : (c >> 8));
    return out;
}

// Starts from the code for the password's length, at most 15, and mixes in one matrix value per
// set bit, seven bits per character. Both walks run backwards from their ends, so the last
// character meets the last matrix row whatever the length; bit 0x80 is not used.
uint16_t XorKey(std::string_view pw) {
    if (pw.empty())
        return 0;
    uint16_t key = kInitialCode[pw.size() - 1];
    size_t element = 7 * 15 - 1;
    for (auto it = pw.rbegin(); it != pw.rend(); ++it) {
        auto c = static_cast<uint8_t>(*it);
        for (int bit = 0; bit < 7; ++bit, --element, c = static_cast<uint8_t>(c << 1)) {
            if (c & 0x40)
                key ^= MatrixValue(element);
        }
    }
    return key;
}

// Folds the bytes from last to first into a 15-bit value, rotated left by one before each; the
// length, put in front, goes in last. For "A": 0x41, then 0x82 ^ 0x01 = 0x83, and 0x83 ^ 0xCE4B =
// 0xCEC8.
uint16_t XorVerifier(std::string_view pw) {
    uint16_t v = 0;
    std::string bytes = std::string(1, static_cast<char>(pw.size())) + std::string(pw);
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
        v = static_cast<uint16_t>((((v >> 14) & 1) | ((v << 1) & 0x7FFF)) ^ static_cast<uint8_t>(*it));
    return static_cast<uint16_t>(v ^ 0xCE4B);
}

uint8_t XorRor(uint8_t a, uint8_t b) {
    const auto v = static_cast<uint8_t>(a ^ b);
    return static_cast<uint8_t>((v >> 1) | (v << 7));
}

// Password bytes from index 0, then pad bytes, mixed with the key's low byte at even indexes and
// its high byte at odd ones. Needs 1 to 15 bytes; Open turns an empty password away first.
std::array<uint8_t, 16> XorArray(std::string_view pw) {
    const uint16_t key = XorKey(pw);
    const auto high = static_cast<uint8_t>(key >> 8), low = static_cast<uint8_t>(key & 0xFF);
    std::array<uint8_t, 16> out{};
    size_t i = pw.size();
    auto at = [&](size_t k) { return static_cast<uint8_t>(pw[k]); };
    // With three characters, pad byte 0 lands at index 3 and the last character at index 2, which
    // leaves an even count for the pairs below; the closing loop then puts pad bytes 12 to 1 at
    // indexes 15 to 4.
    if (i % 2 == 1) {
        out[i] = XorRor(kPad[0], high);
        --i;
        out[i] = XorRor(at(pw.size() - 1), low);
    }
    while (i > 0) {
        --i;
        out[i] = XorRor(at(i), high);
        --i;
        out[i] = XorRor(at(i), low);
    }
    // The rest from the end down, two pad bytes at a time: an odd count writes pad byte 0 last.
    int index = 15;
    int pad = 15 - static_cast<int>(pw.size());
    auto put = [&](uint8_t half) {
        if (index >= 0 && pad >= 0)
            out[static_cast<size_t>(index)] = XorRor(kPad[static_cast<size_t>(pad)], half);
        --index;
        --pad;
    };
    while (pad > 0) {
        put(high);
        put(low);
    }
    return out;
}

// ---- RC4 ----

// The key of each block: RC4 with MD5 keys, or the CryptoAPI form with SHA-1 keys of `keyBytes`.
struct Rc4Keys {
    bool cryptoApi = false;
    std::string base;  // the digest the block number is appended to
    size_t keyBytes = 16;

    // Nothing carries over from block to block, so a block's key can be made without those before
    // it.
    std::string Block(uint32_t block) const {
        auto h = Digest(cryptoApi ? "SHA1" : "MD5", base + U32(block));
        std::string key = h->substr(0, keyBytes);
        if (cryptoApi && keyBytes == 5)
            key.append(11, '\0');  // a 40-bit key goes to RC4 as 128 bits
        return key;
    }
};

// Hashes 16 copies of five digest bytes plus salt, 336 bytes for a 16-byte salt. The base keeps
// five bytes of the result, yet each block's RC4 key is a full 16-byte MD5 digest.
Rc4Keys StandardKeys(std::u16string_view password, std::string_view salt) {
    const std::string h0 = Digest("MD5", Utf16Le(password))->substr(0, 5);
    std::string buffer;
    for (int i = 0; i < 16; ++i)
        buffer += h0 + std::string(salt);
    return {false, Digest("MD5", buffer)->substr(0, 5), 16};
}

// A key length of 0 means 40 bits here; other lengths must be whole bytes, which Open checks
// before the call.
Rc4Keys CryptoApiKeys(std::u16string_view password, std::string_view salt, uint32_t keyBits) {
    return {true, *Digest("SHA1", std::string(salt) + Utf16Le(password)), keyBits == 0 ? 5 : keyBits / 8};
}

// What FILEPASS describes, with the password's keys once it has been checked.
struct Encryption {
    bool xorMethod = false;
    std::array<uint8_t, 16> xorArray{};
    Rc4Keys rc4;
};

// The verifier and its digest of an RC4 FILEPASS: decrypted, the digest of the first is the second.
bool Rc4Verifies(const Rc4Keys& keys, std::string_view verifier, std::string_view hash) {
    // Both parts go through one RC4 run, since the key stream continues from the verifier into its
    // digest.
    std::string both = std::string(verifier) + std::string(hash);
    Rc4 rc4(keys.Block(0));
    if (rc4.Broken())
        return false;
    rc4.Apply(both.data(), both.size());
    auto digest = Digest(keys.cryptoApi ? "SHA1" : "MD5", both.substr(0, verifier.size()));
    return digest && digest->substr(0, hash.size()) == both.substr(verifier.size());
}

std::optional<Encryption> Open(std::string_view fp, bool biff5, std::u16string_view password) {
    Encryption e;
    auto xorOpens = [&](std::string_view keyAndVerifier) -> std::optional<Encryption> {
        const std::string pw = XorPassword(password);
        if (pw.empty() || LeU16(keyAndVerifier, 0) != XorKey(pw) ||
            LeU16(keyAndVerifier, 2) != XorVerifier(pw))
            return std::nullopt;
        e.xorMethod = true;
        e.xorArray = XorArray(pw);
        return e;
    };
    // BIFF5/7 has key and verifier at the start of the body; the later layout puts a type number
    // first, 0 for XOR and 1 for RC4.
    if (biff5)
        return fp.size() >= 4 ? xorOpens(fp) : std::nullopt;
    if (fp.size() < 2)
        return std::nullopt;
    const uint16_t type = LeU16(fp, 0);
    if (type == 0)
        return fp.size() >= 6 ? xorOpens(fp.substr(2)) : std::nullopt;
    if (type != 1 || fp.size() < 6)
        return std::nullopt;
    const uint16_t major = LeU16(fp, 2), minor = LeU16(fp, 4);
    if (major == 1 && minor == 1) {
        if (fp.size() < 6 + 48)
            return std::nullopt;
        e.rc4 = StandardKeys(password, fp.substr(6, 16));
        return Rc4Verifies(e.rc4, fp.substr(22, 16), fp.substr(38, 16)) ? std::optional(e) : std::nullopt;
    }
    if (major < 2 || major > 4 || minor != 2)
        return std::nullopt;
    // After the flags: the CryptoAPI header, then salt and verifier.
    const auto header = ReadCryptoHeader(fp, 10);
    if (!header)
        return std::nullopt;
    const std::string_view verifier = header->verifier;
    const uint32_t keyBits = header->keyBits;
    if (header->cipher != kRc4Algorithm || (header->digest != kSha1Algorithm && header->digest != 0) ||
        (keyBits != 0 && (keyBits < 40 || keyBits > 128 || keyBits % 8 != 0)))
        return std::nullopt;
    // The offsets below rely on the two length fields being 16 and 20: salt at 4, verifier at 20,
    // digest length at 36, digest at 40, 60 bytes together.
    if (verifier.size() < 4 + 16 + 16 + 4 + 20 || LeU32(verifier, 0) != 16 || LeU32(verifier, 36) != 20)
        return std::nullopt;
    e.rc4 = CryptoApiKeys(password, verifier.substr(4, 16), keyBits);
    return Rc4Verifies(e.rc4, verifier.substr(20, 16), verifier.substr(40, 20)) ? std::optional(e)
                                                                                : std::nullopt;
}

std::optional<std::string> Transform(std::string_view stream, size_t from, std::string_view filePass,
                                     bool biff5, std::u16string_view password, bool decrypt) {
    auto e = Open(filePass, biff5, password);
    if (!e)
        return std::nullopt;
    std::string out(stream);
    std::unique_ptr<Rc4> rc4;
    uint32_t block = 0;
    size_t at = 0;  // where the RC4 key stream stands in the block
    // Works in place and splits at block borders: for 1020 to 1030, four bytes use block 0 from
    // offset 1020, then six use block 1 from offset 0.
    auto rc4Apply = [&](size_t begin, size_t end) {
        while (begin < end) {
            const auto b = static_cast<uint32_t>(begin / kRc4Block);
            const size_t offset = begin % kRc4Block;
            if (!rc4 || b != block || offset < at) {
                rc4 = std::make_unique<Rc4>(e->rc4.Block(b));
                block = b;
                at = 0;
            }
            // Headers and clear bytes use up key stream though they stay unchanged; without the
            // skip, the bytes after them would come out wrong.
            rc4->Skip(offset - at);
            const size_t n = std::min(end - begin, kRc4Block - offset);
            rc4->Apply(out.data() + begin, n);
            at = offset + n;
            begin += n;
        }
    };
    // The first test keeps the subtraction from wrapping when a record's length has carried pos
    // beyond the end.
    for (size_t pos = from; pos <= out.size() && out.size() - pos >= 4;) {
        const uint16_t id = LeU16(out, pos);
        const size_t length = LeU16(out, pos + 2);
        const size_t body = pos + 4;
        const size_t end = std::min(out.size(), body + length);
        const size_t begin = std::min(end, body + ClearBytes(id, length));
        if (e->xorMethod) {
            for (size_t i = begin; i < end; ++i) {
                // The key byte depends on the offset in the whole stream and on the record's
                // length, so the same body can encrypt differently elsewhere.
                const uint8_t k = e->xorArray[(i + length) % 16];
                auto v = static_cast<uint8_t>(out[i]);
                // Writing rotates left by 5, then xors; reading xors, then rotates left by 3,
                // which completes the 8 bits. 0x01 is written as 0x20 ^ k and comes back as 0x01.
                v = decrypt ? static_cast<uint8_t>(v ^ k) : static_cast<uint8_t>((v << 5) | (v >> 3));
                v = decrypt ? static_cast<uint8_t>((v >> 5) | (v << 3)) : static_cast<uint8_t>(v ^ k);
                out[i] = static_cast<char>(v);
            }
        } else {
            rc4Apply(begin, end);
            if (rc4 && rc4->Broken())
                return std::nullopt;
        }
        pos = body + length;
    }
    return out;
}

}  // namespace

std::optional<std::string> DecryptWorkbookStream(std::string_view stream, size_t from,
                                                 std::string_view filePass, bool biff5,
                                                 std::u16string_view password) {
    return Transform(stream, from, filePass, biff5, password, true);
}

std::optional<std::string> EncryptWorkbookStream(std::string_view stream, size_t from,
                                                 std::string_view filePass, bool biff5,
                                                 std::u16string_view password) {
    return Transform(stream, from, filePass, biff5, password, false);
}

// Both RC4 forms need a 16-byte salt, because Open finds verifier and digest at fixed offsets. XOR
// writes the layout with the leading type number; the BIFF5 form is the same without its first two
// bytes.
std::string FilePassBody(BiffCipher cipher, std::u16string_view password, std::string_view salt) {
    std::string out;
    if (cipher == BiffCipher::Xor) {
        const std::string pw = XorPassword(password);
        PutU16(out, 0);
        PutU16(out, XorKey(pw));
        PutU16(out, XorVerifier(pw));
        return out;
    }
    const std::string verifier = "kwo-verifier-16b";
    const bool api = cipher == BiffCipher::Rc4CryptoApi;
    const Rc4Keys keys = api ? CryptoApiKeys(password, salt, 128) : StandardKeys(password, salt);
    std::string secret = verifier + *Digest(api ? "SHA1" : "MD5", verifier);
    Rc4 rc4(keys.Block(0));
    rc4.Apply(secret.data(), secret.size());
    PutU16(out, 1);
    if (!api) {
        PutU16(out, 1);
        PutU16(out, 1);
        return out + std::string(salt) + secret;
    }
    PutU16(out, 4);
    PutU16(out, 2);
    std::string header;
    // The 128 has to match the key length given to CryptoApiKeys above, since a reader derives its
    // keys from this field.
    for (uint32_t v : {0u, 0u, kRc4Algorithm, kSha1Algorithm, 128u, 1u, 0u, 0u})
        PutU32(header, v);
    header += Utf16Le(u"kwo");
    header.append(2, '\0');
    PutU32(out, 0);
    PutU32(out, static_cast<uint32_t>(header.size()));
    out += header;
    PutU32(out, 16);
    out += std::string(salt) + secret.substr(0, 16);
    PutU32(out, 20);
    return out + secret.substr(16);
}

}  // namespace kwo::xl
