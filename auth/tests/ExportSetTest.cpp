// The export set through the driver: the answer written back into the caller's buffer, the checks at
// the start of Encrypt, Decrypt, the stubs.

#include <gmock/gmock.h>

#include "auth/tests/CryptDriver.h"
#include "framework/core/TextCodec.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "transport/TransportSettings.h"

namespace {

using ExportSetTest = NetTest;

std::string Utf8(const std::string& gbk) {
    return kwo::GbkToUtf8(gbk).value_or("<not GBK>");
}

std::string Files(const std::string& source, const std::string& target) {
    return "SourceFile=" + source + ";TargetFile=" + target + ";Extra=keep-out;";
}

TEST_F(ExportSetTest, TheStubsAndTheCallingOrderOfFilepass) {
    CryptDriver filepass(std::string(KWO_STAGE_DIR) + "/filepass.so");
    ASSERT_TRUE(filepass.Loaded());
    EXPECT_TRUE(filepass.InitCrypt("SourceFile=x;"));
    for (const char* stub : {"CreateCAFile", "GetUSBCertFile", "ChangeCAPassword", "ValidateCert"})
        EXPECT_TRUE(filepass.Stub(stub)) << stub;
    EXPECT_TRUE(filepass.Has("ChangePassWord"));
    EXPECT_TRUE(filepass.FinalCrypt());
}

TEST_F(ExportSetTest, EncryptChecksItsFilesAndAnswersOnlyResultMsgStr) {
    CryptDriver filepass(std::string(KWO_STAGE_DIR) + "/filepass.so");
    ASSERT_TRUE(filepass.Loaded());
    std::string target = (dir_ / "sealed.bin").string();
    const struct {
        std::string params;
        const char* message;
    } cases[] = {
        // The empty target is found before the missing source is looked at.
        {Files((dir_ / "absent.zip").string(), ""), "原文件或者目标文件不能为空！"},
        {Files("", target), "原文件或者目标文件不能为空！"},
        {Files((dir_ / "absent.zip").string(), target), "原文件不存在！"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(filepass.Encrypt(c.params)) << c.params;
        EXPECT_EQ(Utf8(filepass.Answer()), std::string("ResultMsgStr=") + c.message + ";") << c.params;
        EXPECT_TRUE(filepass.TailIsZero());
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    EXPECT_FALSE(filepass.Decrypt(Files("", target)));
    EXPECT_EQ(Utf8(filepass.Answer()), "ResultMsgStr=原文件或者目标文件不能为空！;");
}

TEST_F(ExportSetTest, AnAnswerLongerThanTheCallersTextIsCutAtAWholeCharacter) {
    CryptDriver filepass(std::string(KWO_STAGE_DIR) + "/filepass.so");
    const std::string params = "SourceFile=;TargetFile=;";  // 24 bytes; the answer needs 38
    EXPECT_FALSE(filepass.Encrypt(params));
    EXPECT_LE(filepass.Answer().size(), params.size());
    EXPECT_TRUE(filepass.TailIsZero());
    EXPECT_EQ(Utf8(filepass.Answer()), "ResultMsgStr=原文件或者");
}

TEST_F(ExportSetTest, WhatEncryptWritesTheBureauOpensAndDecryptGivesBack) {
    hub_->GetCAManager()->SetEncryptKind(1);  // bureau encryption, no proof of the filer
    CryptDriver filepass(std::string(KWO_STAGE_DIR) + "/filepass.so");
    ASSERT_TRUE(filepass.InitCrypt(""));
    std::string source = WriteFile("package.zip", std::string("PK\x03\x04 declaration \0 bytes", 26));
    std::string sealed = (dir_ / "sealed.bin").string(), opened = (dir_ / "opened.zip").string();

    ASSERT_TRUE(filepass.Encrypt(Files(source, sealed))) << Utf8(filepass.Answer());
    EXPECT_EQ(Utf8(filepass.Answer()), "ResultMsgStr=;");
    EXPECT_TRUE(filepass.TailIsZero());
    EXPECT_NE(ReadFile(sealed), ReadFile(source));
    std::string bureauCopy = (dir_ / "bureau.zip").string();
    ASSERT_TRUE(
        hub_->GetBaseFuncs()->DecryptFile(sealed, bureauCopy, 1, kwo::TransportSettings::Load().bodyKey));
    EXPECT_EQ(ReadFile(bureauCopy), ReadFile(source));

    ASSERT_TRUE(filepass.Decrypt(Files(sealed, opened))) << Utf8(filepass.Answer());
    EXPECT_EQ(Utf8(filepass.Answer()), "ResultMsgStr=;");
    EXPECT_EQ(ReadFile(opened), ReadFile(source));

    // A file that is no bureau package does not open.
    EXPECT_FALSE(filepass.Decrypt(Files(source, opened)));
    EXPECT_EQ(Utf8(filepass.Answer()), "ResultMsgStr=文件解密失败！;");
    EXPECT_TRUE(filepass.FinalCrypt());
}

}  // namespace
