// The DES file form against the FIPS 46 vectors and its edge cases, the checked configuration texts,
// the AES routine of the proxy password and the bureau's RSA form.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "integration/crypto/FileDES.h"
#include "integration/crypto/RSAOpenSSL.h"
#include "platform/ProxySettings.h"

namespace payroll_crypto_test {
namespace {

namespace fs = std::filesystem;
using namespace kwo::payroll;

// Reads two digits for each byte, so "85E8" becomes the bytes 0x85 and 0xE8. std::stoi throws on a
// pair that does not start with a hex digit, which fails the test that holds the bad constant.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string Hex(const std::string& bytes) {
    return MD5DigestToHex(bytes);  // the same upper-case digits for any bytes
}

// A key of 8 bytes as the text of those 8 characters (U+0000 to U+00FF), in UTF-8.
std::string KeyText(const std::string& hex) {
    // Bytes from 0x80 up take two UTF-8 bytes: 0x9B becomes 0xC0 | 2 = 0xC2 followed by 0x80 |
    // 0x1B = 0x9B. A raw 0x9B alone would be no valid UTF-8 text.
    std::string text;
    for (unsigned char c : FromHex(hex)) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Each vector runs both ways through the string form. The expected ciphers are 16 digits, so a
// plain text of exactly 8 bytes must give exactly 8 bytes, with no padding block after it.
TEST(FileDesTest, EncryptsTheStandardVectorsAndBack) {
    struct Vector {
        const char *key, *plain, *cipher;
    } vectors[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
        {"0101010101010101", "0000000000000000", "8CA64DE9C1B123A7"},
        {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    };
    for (const Vector& v : vectors) {
        std::string out, back;
        ASSERT_TRUE(TFileDES::EncryptString(FromHex(v.plain), KeyText(v.key), out)) << v.key;
        EXPECT_EQ(Hex(out), v.cipher) << v.key;
        ASSERT_TRUE(TFileDES::DecryptString(out, KeyText(v.key), back));
        EXPECT_EQ(Hex(back), v.plain);
        // Keys with bytes over 0x7F, such as 133457799BBCDFF1, must come back from their UTF-8
        // text as one byte for each character.
        EXPECT_EQ(DesKeyBytes(KeyText(v.key)), FromHex(v.key));
    }
}

TEST(FileDesTest, KeysAreEightCharactersAndShortFinalPartsStayAsTheyAre) {
    // A short key is filled with question marks up to eight characters, a long one is cut after
    // the eighth, and an empty one becomes eight question marks.
    EXPECT_EQ(DesKeyBytes("abc"), "abc?????");
    EXPECT_EQ(DesKeyBytes("Wqxt7M42BRAVOZ"), "Wqxt7M42");
    EXPECT_EQ(DesKeyBytes(""), "????????");
    std::string withShort, withFilled;
    ASSERT_TRUE(TFileDES::EncryptString("12345678", "abc", withShort));
    ASSERT_TRUE(TFileDES::EncryptString("12345678", "abc?????", withFilled));
    // The filled key and the short one are the same key to the cipher, so existing data sealed
    // under "abc" depends on the fill character staying what it is.
    EXPECT_EQ(withShort, withFilled);

    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("payroll-des-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string plain = "thirteen byte";  // 13 bytes: one block and 5 left over
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // EncryptFile opens the file.
    std::ofstream(dir / "plain.txt", std::ios::binary) << plain;
    ASSERT_TRUE(
        TFileDES::EncryptFile((dir / "plain.txt").string(), (dir / "sealed.dat").string(), "pmzr6184"));
    std::ifstream in(dir / "sealed.dat", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string sealed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(sealed.size(), 13u);
    // Only whole blocks are enciphered: of the 13 bytes the first 8 change and the last 5 are
    // copied in the clear, which is how the file keeps its length. Decryption has to leave the
    // same 5 bytes alone.
    EXPECT_EQ(sealed.substr(8), plain.substr(8));
    EXPECT_NE(sealed.substr(0, 8), plain.substr(0, 8));
    ASSERT_TRUE(
        TFileDES::DecryptFile((dir / "sealed.dat").string(), (dir / "back.txt").string(), "pmzr6184"));
    std::ifstream back(dir / "back.txt", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>()), plain);
    // In place only with the source given up; an empty file stays empty.
    EXPECT_FALSE(TFileDES::EncryptFile((dir / "plain.txt").string(), (dir / "plain.txt").string(), "k"));
    // The last argument says whether the source may be given up. With false the same path for
    // source and target is refused, as in the plain EncryptFile; with true the file is replaced by
    // its own cipher.
    EXPECT_FALSE(
        TFileDES::EncryptFileEx((dir / "plain.txt").string(), (dir / "plain.txt").string(), "k", false));
    EXPECT_TRUE(TFileDES::EncryptFileEx((dir / "plain.txt").string(), (dir / "plain.txt").string(),
                                        "pmzr6184", true));
    EXPECT_EQ(fs::file_size(dir / "plain.txt"), 13u);
    std::ofstream(dir / "empty.txt").close();
    EXPECT_TRUE(TFileDES::EncryptFile((dir / "empty.txt").string(), (dir / "empty.dat").string(), "k"));
    EXPECT_EQ(fs::file_size(dir / "empty.dat"), 0u);
    EXPECT_FALSE(TFileDES::EncryptFile((dir / "missing.txt").string(), (dir / "x.dat").string(), "k"));
    // A source that cannot be opened must not leave an empty target behind, which could be taken
    // for the cipher of an empty file.
    EXPECT_FALSE(fs::exists(dir / "x.dat"));
    fs::remove_all(dir);
}

TEST(FileDesTest, CheckedTextsAnswerTheirCodes) {
    const std::string key = "Wqxt7M42BRAVOZ";
    // The checked form is a digest of 32 hex digits followed by the enciphered body, which is why
    // the steps below change the first 32 characters and the last one separately.
    const std::string checked = MakeCheckedText("<APPCOMS><SUBAPP/></APPCOMS>", key);
    std::string plain;
    EXPECT_EQ(DecryptCheckedText(checked, key, plain), ctOk);
    EXPECT_EQ(plain, "<APPCOMS><SUBAPP/></APPCOMS>");

    // The digest is compared with its case: the same digits in lower case count as a mismatch.
    std::string lower = checked;
    for (size_t i = 0; i < 32; ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
    EXPECT_EQ(DecryptCheckedText(lower, key, plain), ctDigestMismatch);
    // The variable still held the XML of the successful call, so this shows that a failed check
    // empties the output instead of leaving the old text in it.
    EXPECT_EQ(plain, "");
    std::string damaged = checked;
    // One flipped bit at the end of the body is enough to break the digest.
    damaged.back() ^= 1;
    EXPECT_EQ(DecryptCheckedText(damaged, key, plain), ctDigestMismatch);

    // The digest of an empty body: 0 with an empty text.
    EXPECT_EQ(DecryptCheckedText("D41D8CD98F00B204E9800998ECF8427E", key, plain), ctOk);
    EXPECT_EQ(plain, "");
    // Eight characters are fewer than the 32 of a digest, so the text is refused for its form
    // before anything is compared.
    EXPECT_EQ(DecryptCheckedText("D41D8CD9", key, plain), ctMalformed);
    // These stand in for the decrypting routine. A refusal and an exception get different codes,
    // and the exception must not leave DecryptCheckedText.
    auto refuses = [](std::string_view, std::string_view, std::string&) { return false; };
    auto raises = [](std::string_view, std::string_view, std::string&) -> bool {
        throw std::runtime_error("broken");
    };
    EXPECT_EQ(DecryptCheckedText(checked, key, plain, refuses), ctNotDecrypted);
    EXPECT_EQ(DecryptCheckedText(checked, key, plain, raises), ctDecryptFailed);
    // The last argument picks the side of the fill: false puts it before the text, true after it.
    // A text longer than the length is cut, here "123456" to its first 4 characters, even when the
    // fill is empty.
    EXPECT_EQ(PadText("7", "0", 3, false), "007");
    EXPECT_EQ(PadText("32", "0", 4, true), "3200");
    EXPECT_EQ(PadText("123456", "", 4, true), "1234");
}

TEST(AesTest, PaddingIsRemovedOnlyWhenItIsValidAndSomethingRemains) {
    const std::string key = "r#Q7m^2vX!pe9&Lk";
    // A whole block of padding after the text goes; a text that is nothing but padding stays.
    const std::string sixteen = "0123456789abcdef";
    EXPECT_EQ(kwo::stage::AESDecryptHex(kwo::stage::AESEncryptHex(sixteen, key, 0), key, 1, 0), sixteen);
    EXPECT_EQ(kwo::stage::AESDecryptHex(kwo::stage::AESEncryptHex("secret", key, 0), key, 1, 0), "secret");
    // The empty text is enciphered as one block of sixteen 0x10 bytes. Taking that padding off
    // would leave nothing, so the routine hands the block back as it is.
    EXPECT_EQ(kwo::stage::AESDecryptHex(kwo::stage::AESEncryptHex("", key, 0), key, 1, 0),
              std::string(16, '\x10'));
    // Blocks whose last byte is no valid padding are kept whole.
    auto sealedBlock = [&](const std::string& block) {
        // The first cipher block does not depend on what follows it, so its 32 digits alone are a
        // valid cipher of the 16 bytes, with no padding of the routine's own.
        std::string hex = kwo::stage::AESEncryptHex(block, key, 0);
        return hex.substr(0, 32);  // the block itself, without the padding block that follows it
    };
    // Padding counts as valid when the last byte n is 1 to 16 and the last n bytes all hold n. The
    // cases are n = 0, n = 17, and n = 3 where the two bytes before it are 2 and 1.
    for (const std::string& block :
         {std::string("abcdefghijklmno") + '\0', std::string("abcdefghijklmno") + '\x11',
          std::string("abcdefghijklm") + "\x01\x02\x03"}) {
        EXPECT_EQ(kwo::stage::AESDecryptHex(sealedBlock(block), key, 1, 0), block);
    }
    // Two bytes are no whole cipher block, and the routine reports that by throwing rather than by
    // an empty text.
    EXPECT_THROW(kwo::stage::AESDecryptHex("0011", key, 1, 0), std::runtime_error);
    EXPECT_THROW(kwo::stage::AESDecryptHex("zz", key, 1, 0), std::runtime_error);
    // An odd count of digits reads its last digit alone: 17 bytes, not whole blocks.
    EXPECT_THROW(kwo::stage::AESDecryptHex(sealedBlock(sixteen) + "7", key, 1, 0), std::runtime_error);
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

TEST(RsaTest, TheBureauFormCarriesTheRollbackMarkerAndItsBase64Lines) {
    // The sizes below follow from the 1024 bits: the cipher has 128 bytes, and their Base64 has 43
    // groups of 4, that is 172 characters.
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_RSA_gen(1024));
    ASSERT_TRUE(key);
    BIO* mem = BIO_new(BIO_s_mem());
    ASSERT_EQ(PEM_write_bio_PUBKEY(mem, key.get()), 1);
    char* data = nullptr;
    const std::string pem(data, static_cast<size_t>(BIO_get_mem_data(mem, &data)));
    BIO_free(mem);

    std::string encrypted, message;
    ASSERT_TRUE(RSAStringEncrypt("扣缴义务人", pem, encrypted, message)) << message;
    ASSERT_EQ(encrypted.size(), 175u);  // 172 characters and three line feeds
    // The lines hold 64, 64 and 44 characters, so the line feeds stand at 64, 129 and 174. The
    // last line has one too.
    EXPECT_EQ(encrypted[64], '\n');
    EXPECT_EQ(encrypted[129], '\n');
    EXPECT_EQ(encrypted.back(), '\n');

    // The Base64 filter expects line breaks by default, so it reads the text only in this broken
    // form. The memory BIO reads the string in place, so the string must outlive the chain;
    // BIO_free_all frees both links.
    std::unique_ptr<BIO, decltype(&BIO_free_all)> b64(
        BIO_push(BIO_new(BIO_f_base64()),
                 BIO_new_mem_buf(encrypted.data(), static_cast<int>(encrypted.size()))),
        &BIO_free_all);
    std::string cipher(256, '\0');
    cipher.resize(static_cast<size_t>(BIO_read(b64.get(), cipher.data(), 256)));
    ASSERT_EQ(cipher.size(), 128u);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    &EVP_PKEY_CTX_free);
    std::string block(128, '\0');
    size_t size = block.size();
    ASSERT_EQ(EVP_PKEY_decrypt_init(ctx.get()), 1);
    // Without padding removal the whole framed block comes back; a padded decryption would strip
    // the very bytes that are checked here.
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING), 1);
    ASSERT_EQ(EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &size,
                               reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size()),
              1);
    const std::string text = "扣缴义务人";
    // The five characters take 15 bytes in UTF-8, so the separator is at 128 - 15 - 1 = 112, the
    // eight marker bytes fill 104 to 111 and the text starts at 113.
    const size_t zero = 128 - text.size() - 1;
    EXPECT_EQ(block.substr(0, 2), std::string("\x00\x02", 2));
    EXPECT_EQ(block.substr(zero - 8, 8), std::string(8, '\x03'));
    EXPECT_EQ(block[zero], '\0');
    EXPECT_EQ(block.substr(zero + 1), text);
    // The fill from byte 2 up to the separator may hold no zero, because a reader takes the first
    // zero as the end of the fill and would start the text too early.
    EXPECT_EQ(block.substr(2, zero - 2).find('\0'), std::string::npos);

    // The framing takes 11 of the 128 bytes, so 117 is the longest text and 118 is refused.
    EXPECT_FALSE(RSAStringEncrypt(std::string(118, 'x'), pem, encrypted, message));
    EXPECT_FALSE(RSAStringEncrypt("x", "no key", encrypted, message));
    EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace payroll_crypto_test
