#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "outside/ravelin/Ravelin.h"
#include "transport/NetUtils.h"
#include "transport/TransportSettings.h"

namespace {

using kwo::Ref;
using ::testing::HasSubstr;
using CAManagerTest = NetTest;

constexpr const char* kWeak =
    "您的新密码过于简单，必须为8-20位的数字与字母的组合，且字母必须包含有大、小写。";

TEST_F(CAManagerTest, TheKindInEffectIsTheAgentsSettingOfTheConfiguredKinds) {
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    ASSERT_TRUE(ca);
    EXPECT_EQ(ca.get(), hub_->GetCAManager().get());
    EXPECT_EQ(ca->GetCurrentCrypt(), "0006");
    EXPECT_EQ(ca->GetEncryptKind(), 0);
    EXPECT_EQ(ca->GetAskPassword(), 1);
    EXPECT_EQ(ca->GetKeepToken(), 1);

    std::string source = WriteFile("plain.zip", "package"), target = (dir_ / "sealed.bin").string(), message;
    EXPECT_TRUE(ca->Encrypt(source, target, message)) << message;
    std::string opened;
    EXPECT_TRUE(hub_->GetBaseFuncs()->DecryptFile(target, (dir_ / "opened").string(), 1,
                                                  kwo::TransportSettings::Load().bodyKey));
    EXPECT_EQ(ReadFile(dir_ / "opened"), "package");

    // A kind cryptConfig.xml does not name, or none, puts no plug-in in effect.
    SetAgent(kDjxh, "0099");
    EXPECT_EQ(ca->GetCurrentCrypt(), "");
    EXPECT_FALSE(ca->Encrypt(source, target, message));
    EXPECT_EQ(message, "加密类型没有设置！");
    SetAgent(kDjxh, "0013");
    EXPECT_EQ(ca->GetCAKind(), "0013");
}

TEST_F(CAManagerTest, TheTokenIsFetchedOnceAndThenSentWithTheJsonRequests) {
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    std::string message;
    SetAgent("");  // the bureau refuses an agent without registration number
    EXPECT_FALSE(ca->CheckToken(nullptr, message));
    EXPECT_EQ(message, "登记序号不能为空");
    EXPECT_EQ(ca->GetToken(), "");

    SetAgent();
    Ref<kwo::IProgressView> view = hub_->GetUIService()->GetProgressView();
    ASSERT_TRUE(ca->CheckToken(view.get(), message)) << message;
    EXPECT_EQ(view->GetText(), "正在进行安全验证，请稍候...");
    std::string token = ca->GetToken();
    EXPECT_THAT(token, ::testing::StartsWith(std::string("TK-") + kDjxh));
    EXPECT_EQ(ca->GetSessionToken(), "");  // only a confirmed one-time code opens a session
    ASSERT_TRUE(ca->CheckToken(nullptr, message));
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J119"), 2u);  // the refused one and one more

    bool isSet = true;
    ASSERT_EQ(ca->CheckSFSZSBMM(isSet, message, 0), 0) << message;
    EXPECT_FALSE(isSet);
    EXPECT_EQ(peer_->Seen().back().Header("token"), token);
}

TEST_F(CAManagerTest, TheDeclarationPasswordRuleAndTheBureausPasswordServices) {
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    const struct {
        const char* password;
        int result;
    } rules[] = {
        {"Abcdefg1", 0},
        {"Abcdefghij1234567890", 0},
        {"Abc1", -1},
        {"abcdefg12", -1},
        {"ABCDEFG12", -1},
        {"Abcdefghi", -1},
        {"Abcdefghij12345678901", -1},
        {"Abcdef1中文", 0},                // GBK bytes count: 11
        {"Abcde1中文中文中文中文中", -1},  // 6 + 18 bytes
    };
    for (const auto& r : rules) {
        std::string message;
        EXPECT_EQ(ca->CheckSBMMRule(r.password, message), r.result) << r.password;
        EXPECT_EQ(message, r.result == 0 ? "" : kWeak) << r.password;
        EXPECT_EQ(ca->CheckPasswordStrength(r.password, message), r.result) << r.password;
    }

    std::string message;
    bool isSet = true;
    ASSERT_EQ(ca->CheckSFSZSBMM(isSet, message, 0), 0) << message;
    EXPECT_FALSE(isSet);
    ASSERT_EQ(ca->ChangeSBMM("", "Abcdefg1", 0, message), 0) << message;
    ASSERT_EQ(ca->CheckSFSZSBMM(isSet, message, 0), 0);
    EXPECT_TRUE(isSet);
    std::string stored = peer_->DeclarationPassword(kDjxh);
    EXPECT_EQ(stored.size(), 32u);  // a digest, never the password
    EXPECT_EQ(peer_->Seen().back().plainJson.find("Abcdefg1"), std::string::npos);
    EXPECT_NE(ca->ChangeSBMM("Wrong0pass", "Bcdefgh2", 0, message), 0);
    EXPECT_EQ(message, "原申报密码不正确");
    EXPECT_EQ(ca->ChangeSBMM("Abcdefg1", "Bcdefgh2", 0, message), 0) << message;
    EXPECT_NE(peer_->DeclarationPassword(kDjxh), stored);
}

TEST_F(CAManagerTest, AnAgentTheBureauRegisteredSetsItsFirstPasswordInPlaceOfTheDefault) {
    // The default declaration password of a registered agent is the last six characters of its tax
    // number: any other old password is refused and changes nothing.
    kwo::localbureau::AgentRecord record;
    record.fields["djxh"] = kDjxh;
    peer_->Accounts().AddAgent("91310000MA1FL0XY1D", record);
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    std::string message;
    for (const char* wrong : {"", "123456", "l0xy1d", "MA1FL0XY1D"}) {
        EXPECT_NE(ca->ChangeSBMM(wrong, "Abcdefg1", 0, message), 0) << wrong;
        EXPECT_EQ(message, "原申报密码不正确") << wrong;
    }
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), "");
    ASSERT_EQ(ca->ChangeSBMM("L0XY1D", "Abcdefg1", 0, message), 0) << message;
    EXPECT_NE(peer_->DeclarationPassword(kDjxh), "");
    // From then on the password set is the old one.
    EXPECT_NE(ca->ChangeSBMM("L0XY1D", "Bcdefgh2", 0, message), 0);
    EXPECT_EQ(ca->ChangeSBMM("Abcdefg1", "Bcdefgh2", 0, message), 0) << message;
}

TEST_F(CAManagerTest, TheIdentityCredentialRequestCarriesTheSealedBusinessText) {
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    std::string out;
    ASSERT_EQ(ca->BuildSFPZRequest("YBLSH=LS01;X=1;", "<sfpz>凭证</sfpz>", R"({"sdyf":"202401"})", out), 0)
        << out;
    nlohmann::json request = nlohmann::json::parse(out);
    EXPECT_EQ(request["yblsh"], "LS01");
    EXPECT_EQ(request["djxh"], kDjxh);
    EXPECT_EQ(request["rzfs"], "9999");
    EXPECT_EQ(request["sdyf"], "202401");
    EXPECT_FALSE(request.contains("caxlh"));
    EXPECT_EQ(kwo::DecodeBase64(request["data"].get<std::string>()), "<sfpz>凭证</sfpz>");
    std::string xml;
    ASSERT_TRUE(hub_->GetBaseFuncs()->DecryptText(kwo::DecodeBase64(request["cafile"].get<std::string>()), 0,
                                                  kCryptKey, xml));
    EXPECT_EQ(xml, "<sfpz>凭证</sfpz>");

    // The area certificate needs its serial number, which no driver gives here.
    SetAgent(kDjxh, "0013");
    EXPECT_EQ(ca->BuildSFPZRequest("YBLSH=LS02;", "<x/>", "", out), -1);
    EXPECT_EQ(out, kwo::kNoCertDriverText);
}

// A certificate device standing in for a driver: accepts one pin.
class TFakeDevice : public kwo::Implements<TFakeDevice, kwo::ICertDevice> {
  public:
    int Open(std::string&) override { return 0; }
    int VerifyPin(const std::string& pin, std::string& message) override {
        if (pin == "Pin-8842")
            return 0;
        message = "您输入的CA证书密码不正确";
        return static_cast<int>(0x82040035);
    }
    int ReadSerial(std::string& serial, std::string&) override {
        serial = "SN-0001";
        return 0;
    }
    int ReadValidTo(std::time_t& notAfter, std::string&) override {
        notAfter = 4102444800;  // 2100-01-01
        return 0;
    }
};

kwo::IInterface* NewFakeDevice() {
    Ref<TFakeDevice> d(new TFakeDevice);
    void* out = nullptr;
    d->QueryInterface(kwo::IInterface::IID, &out);
    return static_cast<kwo::IInterface*>(out);
}

class SHCAManagerTest : public NetTest {
  protected:
    Ref<kwo::ISHCAManager> Manager() {
        Ref<kwo::ISHCAManager> m = factory_->Create<kwo::ISHCAManager>();
        EXPECT_TRUE(m) << factory_->GetLastErrorText();
        return m;
    }
};

TEST_F(SHCAManagerTest, WithoutADriverEveryCertificateOperationFailsClosed) {
    Ref<kwo::ISHCAManager> sh = Manager();
    EXPECT_EQ(sh->VeryPassWord("anything"), -1);
    EXPECT_EQ(sh->GetErrorCode(), kwo::kNoCertDriver);
    EXPECT_EQ(sh->GetErrorInfo()->GetErrorMsg(), kwo::kNoCertDriverText);
    EXPECT_EQ(sh->VeryPassWord(""), -1);  // never "accepted while not initialised"
    std::string serial;
    EXPECT_FALSE(sh->GetCANumber(serial));
    EXPECT_FALSE(sh->SavePassWord());
    EXPECT_EQ(sh->GetSavedPassWord(), "");
    EXPECT_FALSE(sh->IdentifyVerify(hub_->GetKjywrInfo().get(), 0));
    EXPECT_NE(sh->SecurityCheckWhenRegiste(hub_->GetKjywrInfo().get(), "x", nullptr), 0);
    EXPECT_EQ(sh->SecurityCheck(hub_->GetKjywrInfo().get(), nullptr), -1);
    EXPECT_EQ(sh->GetErrorCode(), kwo::kNoCertDriver);
}

TEST_F(SHCAManagerTest, TheRememberedPasswordIsStoredOnlyInProtectedForm) {
    ASSERT_TRUE(
        hub_->GetDBMechanism()->NewCommand()->ExecSQL("CREATE TABLE IF NOT EXISTS SHCAXXB (KJYWRID INTEGER "
                                                      "PRIMARY KEY, CAXLH TEXT, CAMM TEXT, GXSJ TEXT)"));
    const std::string key = kwo::ICertDevice::IID.ToString();
    ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), &NewFakeDevice));
    Ref<kwo::ISHCAManager> sh = Manager();

    EXPECT_EQ(sh->VeryPassWord("wrong"), -1);
    EXPECT_EQ(static_cast<unsigned>(sh->GetErrorCode()), 0x82040035u);
    EXPECT_FALSE(sh->SavePassWord());  // only a password the certificate accepted is kept
    ASSERT_EQ(sh->VeryPassWord("Pin-8842"), 0);
    ASSERT_TRUE(sh->SavePassWord()) << sh->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(sh->GetSavedPassWord(), "Pin-8842");
    std::string serial;
    ASSERT_TRUE(sh->GetCANumber(serial));
    EXPECT_EQ(serial, "SN-0001");

    Ref<kwo::IDBQuery> q = hub_->GetDBMechanism()->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT CAMM FROM SHCAXXB WHERE KJYWRID=7"));
    ASSERT_FALSE(q->IsEof());
    std::string stored = q->GetFields()->GetField(0)->AsString();
    EXPECT_EQ(stored.find("Pin-8842"), std::string::npos);
    EXPECT_FALSE(stored.empty());
    hub_->GetUserConfig()->WriteValue("SysConfig", "SHCARember7", "1");
    EXPECT_TRUE(sh->IsRemember());
    RavelinUnregisterServiceClass(key.c_str());
}

}  // namespace
