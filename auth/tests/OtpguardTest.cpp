// The one-time-code plug-in: its export set through the driver, the packaging base, and the dialog as
// a filer uses it against the local bureau peer.

#include <gmock/gmock.h>

#include <QTest>

#include "auth/otpguard/BaseCa.h"
#include "auth/otpguard/FrmSetDTMMNew.h"
#include "auth/otpguard/Otpguard.h"
#include "auth/tests/AuthScreens.h"
#include "auth/tests/CryptDriver.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/services/UIServiceIntf.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "transport/TransportSettings.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using kwo::auth::Tfrm_SetDTMMNew;
using namespace kwo::ui::testing;

constexpr const char* kOnlinePassword = "Wb123456";

std::string Files(const std::string& source, const std::string& target) {
    return "SourceFile=" + source + ";TargetFile=" + target + ";";
}

class OtpguardTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        peer_->SetOnlinePassword(kDjxh, kOnlinePassword);
        ui_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService().get());
        ui_->ClearScript();
    }
    // The requests shown since the last call, as "kind:text".
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& r : ui_->Shown())
            out.push_back(std::string(r.kind == kwo::UIKind::Warning  ? "warn:"
                                      : r.kind == kwo::UIKind::Notice ? "notice:"
                                                                      : "info:") +
                          r.text);
        ui_->ClearScript();
        return out;
    }
    kwo::Ref<kwo::IUIScript> ui_;
};

TEST_F(OtpguardTest, TheExportSetThroughTheDriver) {
    CryptDriver otpguard(std::string(KWO_STAGE_DIR) + "/otpguard.so");
    ASSERT_TRUE(otpguard.Loaded());
    EXPECT_TRUE(otpguard.InitCrypt("CAISMULTI=x;"));
    EXPECT_FALSE(otpguard.Has("ChangePassWord"));
    for (const char* stub : {"CreateCAFile", "ValidateCert"})
        EXPECT_TRUE(otpguard.Stub(stub)) << stub;
    for (const char* stub : {"GetUSBCertFile", "ChangeCAPassword"})
        EXPECT_FALSE(otpguard.Stub(stub)) << stub;

    std::string source = WriteFile("package.zip", "PK declaration");
    std::string sealed = (dir_ / "sealed.bin").string(), opened = (dir_ / "opened.zip").string();
    EXPECT_FALSE(otpguard.Encrypt(Files((dir_ / "absent.zip").string(), "")));
    EXPECT_EQ(kwo::GbkToUtf8(otpguard.Answer()).value(), "ResultMsgStr=原文件或者目标文件不能为空！;");
    EXPECT_TRUE(otpguard.TailIsZero());

    // Proved already in this session: no dialog, the bureau encryption, and the buffer left as it was.
    hub_->GetCAManager()->SetIdentityVerified(1);
    ASSERT_TRUE(otpguard.Encrypt(Files(source, sealed))) << otpguard.Answer();
    EXPECT_EQ(otpguard.Answer(), Files(source, sealed));
    ASSERT_TRUE(otpguard.Decrypt(Files(sealed, opened)));
    EXPECT_EQ(otpguard.Answer(), Files(sealed, opened));
    EXPECT_EQ(ReadFile(opened), ReadFile(source));
    std::string bureauCopy = (dir_ / "bureau.zip").string();
    ASSERT_TRUE(
        hub_->GetBaseFuncs()->DecryptFile(sealed, bureauCopy, 1, kwo::TransportSettings::Load().bodyKey));
    EXPECT_EQ(ReadFile(bureauCopy), ReadFile(source));
    // No work file stays behind.
    EXPECT_THAT(FilesUnder(kwo::auth::OtpguardWorkFolder()), testing::IsEmpty());
    EXPECT_TRUE(otpguard.FinalCrypt());
}

TEST(OtpguardParams, CaIsMultiAndCaMode) {
    const struct {
        const char* params;
        int multi, mode;
    } cases[] = {
        {"", 1, 0},
        {"CAISMULTI=;CAMode=;", 1, 0},
        {"CAISMULTI=x;CAMode=y;", 0, 0},
        {"CAISMULTI=0;CAMode=2;", 0, 2},
        {"CAISMULTI=1;", 1, 0},
    };
    for (const auto& c : cases) {
        kwo::auth::OtpguardState state;
        kwo::auth::ReadOtpguardParams(c.params, state);
        EXPECT_EQ(state.multi, c.multi) << c.params;
        EXPECT_EQ(state.mode, c.mode) << c.params;
    }
}

// A packaging object that counts its logins and hands out a new server certificate each time.
class CountingCa : public kwo::auth::TBaseCa {
  public:
    CountingCa(uint8_t multi, const std::string& folder) : TBaseCa(0, multi, folder) {}
    int logins = 0, serverCerts = 0;

  protected:
    int Login() override { return ++logins, 0; }
    int GetUserCert(std::string& cert) override { return cert = "user", 0; }
    int GetServerCert(std::string& cert) override {
        return cert = "server-" + std::to_string(++serverCerts), 0;
    }
    int DoCaEncrypt(const std::string& source, const std::string&, const std::string& work) override {
        return kwo::auth::WriteWholeFile(work, kwo::ReadFileOrEmpty(source)) ? 0 : -1;
    }
    int DoCaDecrypt(const std::string&, const std::string&) override { return 0; }
};

TEST_F(OtpguardTest, ThePackagingBaseLogsInOncePerUserCode) {
    const std::string folder = (dir_ / "work/").string();
    std::string source = WriteFile("source.xml", "<sb/>");
    for (int multi : {1, 0}) {
        CountingCa ca(static_cast<uint8_t>(multi), folder);
        EXPECT_FALSE(ca.DoEncrypt("", source, (dir_ / "none.zip").string()));
        EXPECT_FALSE(fs::exists(dir_ / "none.zip"));
        ASSERT_TRUE(ca.DoEncrypt("593", source, (dir_ / "a.zip").string()));
        ASSERT_TRUE(ca.DoEncrypt("593", source, (dir_ / "b.zip").string()));
        EXPECT_EQ(ca.logins, 1);
        ASSERT_TRUE(ca.DoEncrypt("594", source, (dir_ / "c.zip").string()));
        EXPECT_EQ(ca.logins, 2);
        EXPECT_EQ(ca.ServerCert(), multi == 1 ? "server-2" : "server-1") << multi;
        // The package unpacks into its three members; no work file stays behind.
        std::string data, user, server;
        ASSERT_EQ(ca.Unpackage((dir_ / "c.zip").string(), data, user, server), 0);
        EXPECT_EQ(user, "user");
        EXPECT_EQ(kwo::ReadFileOrEmpty(data), "<sb/>");
        fs::remove(data);
        EXPECT_THAT(FilesUnder(folder), testing::IsEmpty());
        EXPECT_THAT(ca.MakeWorkFileName(5), testing::EndsWith("caSourceFile.dat"));
    }
}

TEST_F(OtpguardTest, TheDialogAsksForACodeAndVerifiesItWithTheOnlinePassword) {
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
    agent->SetSWDJZH("91310000MA1K654321");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    peer_->SetJsonAnswer("J076", "\"Y\"");
    Tfrm_SetDTMMNew dialog;
    dialog.show();
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J076"), 1u);
    EXPECT_THAT(dialog.lblHint->text().toStdString(),
                testing::StartsWith("温馨提示：您的网报密码为办理营业执照时"));
    SaveScreenshot(dialog, "otp_dialog");

    // A code typed before any was asked for.
    QTest::keyClicks(dialog.edtCode, QStringLiteral("123456"));
    Shown();
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_THAT(Shown(), testing::ElementsAre("warn:请先点击获取动态密码"));

    // A failed J040 still lets "确认" go on to verify what was typed.
    peer_->SetJsonRefusal("J040", "短信平台繁忙，请稍后再试");
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("获取动态密码")));
    EXPECT_THAT(Shown(), testing::ElementsAre("notice:正在处理，请稍等...",
                                              "notice:", "warn:短信平台繁忙，请稍后再试"));
    EXPECT_TRUE(dialog.CodeRequested());
    QTest::keyClicks(dialog.edtPassword, QString::fromLatin1(kOnlinePassword));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_THAT(Shown(), testing::Contains("warn:动态密码或网报密码不正确，请重新输入。"));
    EXPECT_TRUE(dialog.isVisible());

    // The code the bureau sent: the countdown starts, then the bureau confirms.
    peer_->SetJsonRefusal("J040", "");
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("获取动态密码")));
    EXPECT_THAT(Shown(), testing::Contains(testing::StartsWith("info:动态密码已发送")));
    EXPECT_FALSE(dialog.btnGetCode->isEnabled());
    EXPECT_EQ(dialog.btnGetCode->Caption(), QStringLiteral("60"));
    SaveScreenshot(dialog, "otp_countdown");
    const std::string code = peer_->SentCode(kDjxh);
    ASSERT_FALSE(code.empty());
    TypeInto(*dialog.edtCode, QString::fromStdString(code));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_THAT(hub_->GetCAManager()->GetSessionToken(), testing::StartsWith("DT-"));
    // The kept token lets the next check pass without a dialog.
    EXPECT_TRUE(kwo::auth::LogCert());
}

TEST_F(OtpguardTest, TheHintAnswerNIsRememberedAndNotAskedAgain) {
    peer_->SetJsonAnswer("J076", "\"N\"");
    EXPECT_FALSE(kwo::auth::GetIsCSMM());
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue(kAgentCode, "DTMM", ""), "1");
    Tfrm_SetDTMMNew dialog;
    dialog.show();
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J076"), 1u);
    EXPECT_THAT(dialog.lblHint->text().toStdString(),
                testing::StartsWith("温馨提示：您的手机号码和网报密码"));
}

TEST_F(OtpguardTest, TheRouteShowsTheDialogAndACancelAnswersNothing) {
    kwo::auth::OtpguardState state;
    std::string source = WriteFile("package.zip", "PK declaration"), message = "stale";
    AnswerNextModal([](QWidget& d) { ASSERT_TRUE(ClickKitButton(d, QStringLiteral("取消"))); });
    EXPECT_FALSE(kwo::auth::OtpguardEncrypt(state, source, (dir_ / "a.bin").string(), 0, message));
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(message, "");
    EXPECT_FALSE(fs::exists(dir_ / "a.bin"));
    // A target that cannot be written fails the route.
    hub_->GetCAManager()->SetIdentityVerified(1);
    EXPECT_FALSE(kwo::auth::OtpguardEncrypt(state, source, (dir_ / "no" / "b.bin").string(), 0, message));
}

}  // namespace
