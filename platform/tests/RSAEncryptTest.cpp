// RSA encryption by the worker program, checked by decrypting with the private key.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <memory>

#include "platform/Base64.h"
#include "platform/StageBridge.h"
#include "platform/tests/PlatformFixture.h"

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

class RSAEncryptTest : public PlatformTest {
  protected:
    void BeforeStart() override {
        key_.reset(EVP_RSA_gen(2048));
        ASSERT_TRUE(key_);
        const std::string file = (dir_ / "RSAPublicKey.pem").string();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(PEM_write_PUBKEY(f, key_.get()), 1);
        std::fclose(f);
        setenv("KWO_RSA_PUBLIC_KEY_FILE", file.c_str(), 1);
    }
    void TearDown() override {
        PlatformTest::TearDown();
        unsetenv("KWO_RSA_PUBLIC_KEY_FILE");
    }

    std::string Decrypt(const std::string& base64) {
        std::string cipher;
        EXPECT_EQ(kwo::stage::TBase64::Decode(base64, cipher), 0);
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr),
                                                                        EVP_PKEY_CTX_free);
        EXPECT_EQ(EVP_PKEY_decrypt_init(ctx.get()), 1);
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING);
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256());
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256());
        size_t n = 0;
        const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
        if (EVP_PKEY_decrypt(ctx.get(), nullptr, &n, in, cipher.size()) != 1)
            return "<decrypt failed>";
        std::string plain(n, '\0');
        if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, in,
                             cipher.size()) != 1)
            return "<decrypt failed>";
        plain.resize(n);
        return plain;
    }

    Key key_;
};

TEST_F(RSAEncryptTest, TheWorkerEncryptsWithThePublicKeyOfTheSetting) {
    for (const std::string plain : {"908172", "", "纳税人识别号91350200MA0000001A"}) {
        std::string encrypted;
        ASSERT_TRUE(bridge_->RSAEncrypt(plain, encrypted)) << bridge_->GetLastErrorText();
        EXPECT_EQ(Decrypt(encrypted), plain);
    }
    // Too long for one RSA block: refused with the reason.
    std::string encrypted;
    EXPECT_FALSE(bridge_->RSAEncrypt(std::string(300, 'x'), encrypted));
    EXPECT_NE(bridge_->GetLastErrorText().find("过长"), std::string::npos) << bridge_->GetLastErrorText();
}

TEST_F(RSAEncryptTest, WithoutTheKeyFileEncryptionFailsWithTheReason) {
    setenv("KWO_RSA_PUBLIC_KEY_FILE", (dir_ / "missing.pem").c_str(), 1);
    std::string encrypted = "x";
    EXPECT_FALSE(bridge_->RSAEncrypt("abc", encrypted));
    EXPECT_EQ(encrypted, "");
    EXPECT_NE(bridge_->GetLastErrorText().find("missing.pem"), std::string::npos)
        << bridge_->GetLastErrorText();
}

TEST(RSAStrEncrypt, EveryEncryptorHasItsOwnPipeAndStartsNothingUntilUsed) {
    kwo::stage::TRSAStrEncrypt a, b;
    EXPECT_NE(a.PipeName(), b.PipeName());
    EXPECT_FALSE(a.HasLink());
}

}  // namespace
