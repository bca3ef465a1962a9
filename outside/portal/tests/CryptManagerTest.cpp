// The crypt manager through the bridge: files in and out of the authenticated form under the key of
// its setting, and the reasons it gives when it cannot.

#include <gmock/gmock.h>

#include "framework/services/BaseFuncsIntf.h"
#include "platform/tests/PlatformFixture.h"

namespace {

using ::testing::HasSubstr;

class CryptManagerTest : public PlatformTest {
  protected:
    void TearDown() override {
        unsetenv("KWO_CRYPT_MANAGER_KEY");
        PlatformTest::TearDown();
    }
    std::string File(const char* name) const { return (dir_ / name).string(); }
    bool Encrypt(const std::string& from, const std::string& to, std::string& message) {
        return bridge_->CryptManagerEncrypt(from, to, "", "", message);
    }
    bool Decrypt(const std::string& from, const std::string& to) {
        return bridge_->CryptManagerDecrypt(from, to, "", "");
    }
    // Bytes of every value, a zero among them.
    const std::string plain_ = std::string("<SBXX>申报表\x00\xff", 20) + std::string(5000, 'x');
};

TEST_F(CryptManagerTest, AFileComesBackAsItWasAndTheSealedFormIsThePlugInsBureauForm) {
    WriteFile(File("plain.xml"), plain_);
    std::string message = "old";
    ASSERT_TRUE(Encrypt(File("plain.xml"), File("sealed.bin"), message)) << message;
    EXPECT_EQ(message, "");
    const std::string sealed = ReadFile(File("sealed.bin"));
    EXPECT_EQ(sealed.substr(0, 4), "KWOE");
    EXPECT_EQ(sealed.find("申报表"), std::string::npos);

    ASSERT_TRUE(Decrypt(File("sealed.bin"), File("back.xml")));
    EXPECT_EQ(ReadFile(File("back.xml")), plain_);

    // The plug-ins open the same file with their decryption key in the bureau mode.
    kwo::Ref<kwo::IBaseFuncs> funcs = factory_->FindNamed<kwo::IBaseFuncs>("Default");
    ASSERT_TRUE(funcs);
    ASSERT_TRUE(funcs->DecryptFile(File("sealed.bin"), File("plugin.xml"), 1, "pmzr6184"))
        << funcs->GetLastErrorText();
    EXPECT_EQ(ReadFile(File("plugin.xml")), plain_);
}

TEST_F(CryptManagerTest, TheKeyIsTheSettingsAndAChangedFileDoesNotOpen) {
    WriteFile(File("plain.xml"), plain_);
    setenv("KWO_CRYPT_MANAGER_KEY", "Area-Key-35#2024", 1);
    std::string message;
    ASSERT_TRUE(Encrypt(File("plain.xml"), File("sealed.bin"), message)) << message;
    ASSERT_TRUE(Decrypt(File("sealed.bin"), File("back.xml")));
    EXPECT_EQ(ReadFile(File("back.xml")), plain_);

    unsetenv("KWO_CRYPT_MANAGER_KEY");  // the default key is another
    EXPECT_FALSE(Decrypt(File("sealed.bin"), File("other.xml")));
    EXPECT_FALSE(std::filesystem::exists(File("other.xml")));

    setenv("KWO_CRYPT_MANAGER_KEY", "Area-Key-35#2024", 1);
    std::string changed = ReadFile(File("sealed.bin"));
    changed[changed.size() / 2] ^= 0x01;
    WriteFile(File("changed.bin"), changed);
    EXPECT_FALSE(Decrypt(File("changed.bin"), File("changed.xml")));
    EXPECT_FALSE(std::filesystem::exists(File("changed.xml")));
}

TEST_F(CryptManagerTest, WhatCannotBeEncryptedIsSaidAndNothingIsWritten) {
    WriteFile(File("plain.xml"), plain_);
    struct Case {
        std::string from, to, message;
    } cases[] = {
        {File("plain.xml"), "", "原文件或者目标文件不能为空！"},
        {"", File("sealed.bin"), "原文件或者目标文件不能为空！"},
        {File("missing.xml"), File("sealed.bin"), "原文件不存在！"},
        {dir_.string(), File("sealed.bin"), "原文件不存在！"},  // a folder is no file
        {File("plain.xml"), File("no/such/folder/sealed.bin"), "文件加密失败！"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(Encrypt(c.from, c.to, message)) << c.from << " -> " << c.to;
        EXPECT_THAT(message, HasSubstr(c.message)) << c.from << " -> " << c.to;
    }
    EXPECT_FALSE(std::filesystem::exists(File("sealed.bin")));
}

}  // namespace
