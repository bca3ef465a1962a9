// The area-certificate plug-in: its export set through the driver, the certificate check over software
// certificates made for the test, the signed package, and the dialog that offers the declaration
// password.

#include <gmock/gmock.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QTest>
#include <memory>

#include "auth/certbridge/CertLookup.h"
#include "auth/certbridge/Certbridge.h"
#include "auth/certbridge/FrmTJResultNew.h"
#include "auth/common/CryptExports.h"
#include "auth/tests/AuthScreens.h"
#include "auth/tests/CryptDriver.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/SecretText.h"
#include "framework/services/UIServiceIntf.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "transport/TransportSettings.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using namespace kwo::auth;
using namespace kwo::ui::testing;

constexpr const char* kCertPassword = "Cert-Pass-83";

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};

// A software certificate as an area CA would issue it: the registration number in the extension,
// valid from `fromDays` to `toDays` around now.
struct CertSpec {
    std::string number;
    std::string oid = kRegistrationOid;
    std::string issuer = "Area CA";
    long fromDays = -1;
    long toDays = 365;
};

struct MadeCert {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertFree> cert;
};

MadeCert MakeCert(const CertSpec& spec) {
    MadeCert made;
    made.key.reset(EVP_EC_gen("P-256"));
    made.cert.reset(X509_new());
    X509* cert = made.cert.get();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_gmtime_adj(X509_getm_notBefore(cert), spec.fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), spec.toDays * 86400);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("filer"),
                               -1, -1, 0);
    X509_NAME* issuer = X509_get_issuer_name(cert);
    X509_NAME_add_entry_by_txt(issuer, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(spec.issuer.c_str()), -1, -1, 0);
    X509_set_pubkey(cert, made.key.get());
    if (!spec.number.empty()) {
        ASN1_UTF8STRING* text = ASN1_UTF8STRING_new();
        ASN1_STRING_set(text, spec.number.data(), static_cast<int>(spec.number.size()));
        unsigned char* der = nullptr;
        const int length = i2d_ASN1_UTF8STRING(text, &der);
        ASN1_OCTET_STRING* value = ASN1_OCTET_STRING_new();
        ASN1_OCTET_STRING_set(value, der, length);
        ASN1_OBJECT* object = OBJ_txt2obj(spec.oid.c_str(), 1);
        X509_EXTENSION* ext = X509_EXTENSION_create_by_OBJ(nullptr, object, 0, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
        ASN1_OBJECT_free(object);
        ASN1_OCTET_STRING_free(value);
        OPENSSL_free(der);
        ASN1_UTF8STRING_free(text);
    }
    X509_sign(cert, made.key.get(), EVP_sha256());
    return made;
}

std::string Base64Decode(const std::string& text) {
    std::string out(text.size(), '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return {};
    size_t pad =
        text.size() >= 2 && text.substr(text.size() - 2) == "==" ? 2 : !text.empty() && text.back() == '=';
    out.resize(static_cast<size_t>(length) - pad);
    return out;
}

class CertbridgeTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        ui_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService().get());
        ui_->ClearScript();
        hub_->GetCAManager()->SetEncryptKind(0);
    }
    void TearDown() override {
        CertbridgeFinal(state_);
        NetTest::TearDown();
    }
    // The area library where the plug-in looks for it.
    void InstallThurlow() {
        fs::path folder = fs::path(hub_->GetSubAppInfo()->GetPath()) / "AppComs/Difference/12";
        fs::create_directories(folder);
        fs::create_symlink(fs::path(KWO_STAGE_DIR) / "resources/AppComs/Difference/12/Thurlow.so",
                           folder / "Thurlow.so");
    }
    // The filer's chosen certificate, as a PKCS#12 file in the certificate folder.
    void InstallCertificate(const CertSpec& spec, const std::string& password = kCertPassword) {
        MadeCert made = MakeCert(spec);
        PKCS12* p12 =
            PKCS12_create(kCertPassword, "filer", made.key.get(), made.cert.get(), nullptr, 0, 0, 0, 0, 0);
        ASSERT_NE(p12, nullptr);
        const std::string file = CertificateFolder() + "filer.p12";
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        i2d_PKCS12_fp(out, p12);
        std::fclose(out);
        PKCS12_free(p12);
        ASSERT_TRUE(SaveChosenCertificate("filer.p12", password));
    }
    // A certificate file of the personal store.
    void InstallStoreCertificate(const CertSpec& spec, const std::string& name) {
        MadeCert made = MakeCert(spec);
        unsigned char* der = nullptr;
        const int length = i2d_X509(made.cert.get(), &der);
        WriteWholeFile(CertificateFolder() + name,
                       std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
        OPENSSL_free(der);
    }
    std::string Files(const std::string& source, const std::string& target) {
        return "SourceFile=" + source + ";TargetFile=" + target + ";";
    }
    // Encrypts a small declaration through the route; the message on failure.
    std::string EncryptRoute(const std::string& target, const std::string& portal = "") {
        std::string message;
        const std::string source = WriteFile("declaration.zip", "PK declaration");
        if (!CertbridgeEncrypt(state_, Files(source, target), 0, portal, message))
            return message.empty() ? "(failed without a message)" : message;
        return {};
    }
    // Opens a package: its members by extension, and whether the signature verifies over the challenge.
    void ExpectSignedPackage(const std::string& package) {
        const fs::path out = dir_ / "opened";
        std::string files;
        ASSERT_TRUE(hub_->GetBaseFuncs()->UnzipFile(package, out.string() + "/", files)) << package;
        std::map<std::string, std::string> members;
        for (const auto& entry : fs::directory_iterator(out))
            members[entry.path().extension().string()] = ReadFile(entry.path());
        ASSERT_THAT(members, testing::SizeIs(4));
        const std::string challenge = members[".txt"];
        EXPECT_THAT(challenge, testing::MatchesRegex("[A-Za-z0-9]{8}"));
        const std::string der = Base64Decode(members[".cer"]);
        const auto* at = reinterpret_cast<const unsigned char*>(der.data());
        std::unique_ptr<X509, CertFree> cert(d2i_X509(nullptr, &at, static_cast<long>(der.size())));
        ASSERT_NE(cert, nullptr);
        const std::string signature = Base64Decode(members[".sign"]);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        ASSERT_EQ(
            EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(cert.get())), 1);
        EXPECT_EQ(EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                   signature.size(), reinterpret_cast<const unsigned char*>(challenge.data()),
                                   challenge.size()),
                  1);
        // The data member is the bureau-encrypted declaration.
        const std::string data = (dir_ / "data.zip").string();
        WriteWholeFile((dir_ / "sealed.dat").string(), members[".dat"]);
        ASSERT_TRUE(hub_->GetBaseFuncs()->DecryptFile((dir_ / "sealed.dat").string(), data, 1,
                                                      kwo::TransportSettings::Load().bodyKey));
        EXPECT_EQ(ReadFile(data), "PK declaration");
        // No work file stays in the temporary folder.
        EXPECT_THAT(FilesUnder(hub_->GetSubAppInfo()->GetTempPath() + "certbridge/"), testing::IsEmpty());
        fs::remove_all(out);
    }

    CertbridgeState state_;
    kwo::Ref<kwo::IUIScript> ui_;
};

TEST_F(CertbridgeTest, TheExportSetThroughTheDriver) {
    InstallThurlow();
    CryptDriver certbridge(std::string(KWO_STAGE_DIR) + "/certbridge.so");
    ASSERT_TRUE(certbridge.Loaded());
    EXPECT_FALSE(certbridge.Has("ChangePassWord"));
    for (const char* stub : {"CreateCAFile", "GetUSBCertFile", "ChangeCAPassword", "ValidateCert"})
        EXPECT_TRUE(certbridge.Stub(stub)) << stub;

    const std::string source = WriteFile("package.zip", "PK declaration");
    const std::string sealed = (dir_ / "sealed.bin").string(), opened = (dir_ / "opened.zip").string();
    EXPECT_FALSE(certbridge.Encrypt(Files(source, sealed)));
    EXPECT_EQ(kwo::GbkToUtf8(certbridge.Answer()).value(), "ResultMsgStr=未调用InitCrypt初始化CA;");
    EXPECT_TRUE(certbridge.TailIsZero());

    // No certificate chosen: the library is let go again.
    EXPECT_FALSE(certbridge.InitCrypt("SourceFile=" + source + ";"));
    EXPECT_EQ(kwo::GbkToUtf8(certbridge.Answer()).value(), "ResultMsgStr=请先选择证书！;");
    EXPECT_FALSE(certbridge.Encrypt(Files(source, sealed)));
    EXPECT_EQ(kwo::GbkToUtf8(certbridge.Answer()).value(), "ResultMsgStr=未调用InitCrypt初始化CA;");

    InstallCertificate({kDjxh});
    ASSERT_TRUE(certbridge.InitCrypt("SourceFile=" + source + ";")) << certbridge.Answer();
    EXPECT_EQ(certbridge.Answer(), "ResultMsgStr=;");
    EXPECT_FALSE(certbridge.Encrypt(Files(source, "")));
    EXPECT_EQ(kwo::GbkToUtf8(certbridge.Answer()).value(), "ResultMsgStr=原文件或者目标文件不能为空！;");
    ASSERT_TRUE(certbridge.Encrypt(Files(source, sealed))) << certbridge.Answer();
    EXPECT_EQ(certbridge.Answer(), "ResultMsgStr=;");
    ExpectSignedPackage(sealed);

    // Decrypt answers only a failure, "文件不存在！" for a missing source.
    hub_->GetCAManager()->SetEncryptKind(1);
    ASSERT_TRUE(certbridge.Encrypt(Files(source, sealed)));
    ASSERT_TRUE(certbridge.Decrypt(Files(sealed, opened)));
    EXPECT_EQ(certbridge.Answer(), Files(sealed, opened));
    EXPECT_EQ(ReadFile(opened), "PK declaration");
    EXPECT_FALSE(certbridge.Decrypt(Files((dir_ / "absent").string(), opened)));
    EXPECT_EQ(kwo::GbkToUtf8(certbridge.Answer()).value(), "ResultMsgStr=文件不存在！;");

    EXPECT_TRUE(certbridge.FinalCrypt());
    EXPECT_FALSE(certbridge.FinalCrypt());
    EXPECT_FALSE(certbridge.Encrypt(Files(source, sealed)));
    EXPECT_EQ(kwo::GbkToUtf8(certbridge.Answer()).value(), "ResultMsgStr=未调用InitCrypt初始化CA;");
}

TEST_F(CertbridgeTest, TheCertificateMustBeTheAgentsOwnAndCurrent) {
    InstallThurlow();
    const std::string target = (dir_ / "package.zip").string();
    struct Case {
        const char* name;
        CertSpec spec;
        const char* message;  // nullptr: the package is written
    };
    const Case cases[] = {
        {"own", {kDjxh}, nullptr},
        {"own, older extension", {kDjxh, kRegistrationOidOld}, nullptr},
        {"another agent",
         {"10113100000099999"},
         "CA证书中的企业信息与当前操作企业信息不一致，请更换正确的CA。"},
        {"holding the number inside a longer one",
         {std::string(kDjxh) + "000"},
         "CA证书中的企业信息与当前操作企业信息不一致，请更换正确的CA。"},
        {"expired", {kDjxh, kRegistrationOid, "Area CA", -30, -1}, "CA证书不在有效期内，请更换正确的CA。"},
        {"without the number",
         {""},
         "CA证书中的企业信息与当前操作企业信息不一致，请确认CA证书是否已升级到最新版本。如需更多帮助，请拨打"
         "纳税服务热线"
         "12366。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallCertificate(c.spec);
        std::string message;
        ASSERT_EQ(CertbridgeInit(state_, 0, message), true) << message;
        fs::remove(target);
        const std::string answer = EncryptRoute(target);
        if (c.message) {
            EXPECT_EQ(answer, c.message);
            EXPECT_FALSE(fs::exists(target));
        } else {
            EXPECT_EQ(answer, "");
            ExpectSignedPackage(target);
        }
        CertbridgeFinal(state_);
    }
}

TEST_F(CertbridgeTest, DiscontinuedOrMissingCertificatesAndPortalC4) {
    InstallThurlow();
    const std::string target = (dir_ / "package.zip").string();
    std::string message;
    // The library bound, but no current certificate in the folder: only a discontinued one in the store.
    InstallCertificate({kDjxh});
    ASSERT_TRUE(CertbridgeInit(state_, 0, message));
    ASSERT_TRUE(SaveChosenCertificate("absent.p12", ""));
    InstallStoreCertificate({kDjxh, kRegistrationOid, "ZhongXun Old CA"}, "old.cer");
    EXPECT_THAT(EncryptRoute(target), testing::StartsWith("尊敬的纳税人，您所使用的CA数字证书已停用"));
    fs::remove(CertificateFolder() + "old.cer");
    EXPECT_THAT(EncryptRoute(target),
                testing::StartsWith("CA证书中的企业信息与当前操作企业信息不一致，请确认"));

    // Portal "C4" looks up no certificate, and the key still signs.
    EXPECT_EQ(EncryptRoute(target, "C4"), "");
    ExpectSignedPackage(target);

    // A wrong certificate password makes the certificate unusable: with kind 9 no dialog, the long message.
    // The library stays bound, so a send under "C4" reaches the key, which cannot sign.
    CertbridgeFinal(state_);
    InstallCertificate({kDjxh}, "wrong");
    EXPECT_FALSE(CertbridgeInit(state_, 9, message));
    EXPECT_EQ(message, kCaCheckSteps);
    EXPECT_EQ(EncryptRoute(target, "C4"), "调用天津接口出错");
    EXPECT_THAT(FilesUnder(hub_->GetSubAppInfo()->GetTempPath() + "certbridge/"), testing::IsEmpty());
}

TEST_F(CertbridgeTest, WithoutTheLibraryTheFilerMaySwitchToTheDeclarationPassword) {
    ASSERT_TRUE(factory_->LoadModule(std::string(KWO_STAGE_DIR) + "/StageBridge.so", ""))
        << factory_->GetLastErrorText();
    std::string message;
    // Kind 9: no dialog, the step-by-step message is the answer.
    EXPECT_FALSE(CertbridgeInit(state_, 9, message));
    EXPECT_EQ(message, kCaCheckSteps);
    EXPECT_EQ(EncryptRoute((dir_ / "p.zip").string()), kNotInitialised);

    // Otherwise the dialog, and the filer asks for the declaration password.
    AnswerNextModal([](QWidget& dialog) {
        auto* form = qobject_cast<Tfrm_TJResultNew*>(&dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Title(), QStringLiteral("CA校验提示"));
        EXPECT_TRUE(
            form->lblMessage->text().startsWith(QStringLiteral("CA证书校验失败，请按以下步骤处理：\r\n1，")));
        SaveScreenshot(dialog, "certbridge_result");
        ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("使用申报密码")));
    });
    EXPECT_FALSE(CertbridgeInit(state_, 0, message));
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(message, "请重新点击申报按钮");
    ASSERT_THAT(ui_->Shown(), testing::SizeIs(1));
    EXPECT_EQ(ui_->Shown()[0].text, "设置加密方式成功。");
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue(kAgentCode, "cryptType", ""), "0006");

    // "继续使用CA" closes it and changes nothing.
    SetAgent(kDjxh, "0012");
    AnswerNextModal(
        [](QWidget& dialog) { ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("继续使用CA"))); });
    EXPECT_FALSE(CertbridgeInit(state_, 0, message));
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue(kAgentCode, "cryptType", ""), "0012");
}

// The certificate manager takes the plug-in for kind "0012" from the shipped cryptConfig.xml.
TEST_F(CertbridgeTest, TheCertificateManagerUsesThePluginOfItsKind) {
    InstallThurlow();
    InstallCertificate({kDjxh});
    ASSERT_TRUE(factory_->LoadModule(std::string(KWO_STAGE_DIR) + "/certbridge.so", ""))
        << factory_->GetLastErrorText();
    SetAgent(kDjxh, "0012");
    const std::string source = WriteFile("declaration.zip", "PK declaration");
    const std::string target = (dir_ / "package.zip").string();
    std::string message;
    ASSERT_TRUE(hub_->GetCAManager()->Encrypt(source, target, message)) << message;
    ExpectSignedPackage(target);
}

}  // namespace

// The certificate's password is kept under the installation's key: the file key every copy of the
// program carries opens nothing, and a password kept under that key before is read once and kept again
// under the installation's.
TEST_F(CertbridgeTest, TheCertificatePasswordIsKeptUnderTheInstallationsKeyOnly) {
    kwo::Ref<kwo::IBaseFuncs> base = hub_->GetBaseFuncs();
    kwo::Ref<kwo::IUserConfig> settings = hub_->GetUserConfig();
    const std::string everyCopy = hub_->GetCryptKey();
    std::string plain;
    ASSERT_TRUE(SaveChosenCertificate("filer.p12", kCertPassword));
    const std::string kept = settings->ReadValue("Thurlow", "CertPassword", "");
    ASSERT_FALSE(kept.empty());
    EXPECT_FALSE(kwo::RevealText(*base, everyCopy, kept, plain));
    EXPECT_EQ(ReadChosenCertificate().password, kCertPassword);

    std::string former;
    ASSERT_TRUE(kwo::ProtectText(*base, everyCopy, kCertPassword, former));
    ASSERT_TRUE(settings->WriteValue("Thurlow", "CertPassword", former));
    EXPECT_EQ(ReadChosenCertificate().password, kCertPassword);
    const std::string again = settings->ReadValue("Thurlow", "CertPassword", "");
    EXPECT_NE(again, former);
    EXPECT_FALSE(kwo::RevealText(*base, everyCopy, again, plain));
    EXPECT_EQ(ReadChosenCertificate().password, kCertPassword);
}
