// The communication configurations of the frame and the portal's proxy settings, read from real files.

#include <gmock/gmock.h>

#include "platform/ProxySettings.h"
#include "platform/tests/PlatformFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CommunicationSettingsTest : public PlatformTest {
  protected:
    std::string ProxyFile() { return (dir_ / "common" / "proxy.ini").string(); }
};

TEST_F(CommunicationSettingsTest, TheBureauServerComesFromTheSubApplicationsConfiguration) {
    std::string ip = "x", action = "x";
    int port = -1, timeOut = -1;
    EXPECT_TRUE(bridge_->GetHttpServerInfo(ip, action, port, timeOut, "M9"));
    EXPECT_EQ(ip, "https://bureau.test");
    EXPECT_EQ(action, "/gateway");
    EXPECT_EQ(port, 8443);
    EXPECT_EQ(timeOut, 45);

    // A sub-application without that configuration is a failure, and the outputs stay.
    ip = "kept";
    EXPECT_FALSE(bridge_->GetHttpServerInfo(ip, action, port, timeOut, "KWOKHD"));
    EXPECT_FALSE(bridge_->GetHttpServerInfo(ip, action, port, timeOut, "NOSUCH"));
    EXPECT_EQ(ip, "kept");
    EXPECT_THAT(bridge_->GetLastErrorText(), HasSubstr("GRSDSFSJSCOMMUNICATION"));
}

TEST_F(CommunicationSettingsTest, AConfigurationIsReadAndWrittenThroughAndItsServerIsACopy) {
    kwo::Ref<kwo::ICommuniConfig> config = bridge_->GetCommuniConfig("grsdsfsjscommunication", "M9");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetName(), "GRSDSFSJSCOMMUNICATION");
    EXPECT_EQ(config->GetCaption(), "自然人税收管理系统");
    EXPECT_EQ(config->GetProtocol(), "https");
    EXPECT_EQ(config->GetVersion(), 3);
    EXPECT_EQ(config->GetValue("AppKey"), "K-1");

    kwo::Ref<kwo::ICommuniServer> server = config->GetServer();
    server->SetPort(1);
    EXPECT_EQ(config->GetServer()->GetPort(), 8443);

    config->SetTimeOut(90);  // the frame's object itself
    EXPECT_EQ(bridge_->GetCommuniConfig("GRSDSFSJSCOMMUNICATION", "M9")->GetTimeOut(), 90);

    EXPECT_FALSE(bridge_->GetCommuniConfig("NOSUCH", "M9"));
    EXPECT_FALSE(bridge_->GetCommuniConfig("PORTAL", "NOSUCH"));
    // The bridge's own sub-application is the one whose module it is.
    EXPECT_FALSE(bridge_->GetCurCommuniConfig("GRSDSFSJSCOMMUNICATION"));
    EXPECT_EQ(bridge_->GetSubAppVersion(""), "1.2.0");
}

TEST_F(CommunicationSettingsTest, SubApplicationRecordsAnswerFromTheFrame) {
    EXPECT_EQ(bridge_->GetSubAppName("M9"), "自然人电子税务局(扣缴端)");
    EXPECT_EQ(bridge_->GetSubAppName("XX"), "");
    EXPECT_EQ(bridge_->GetSubAppPath("M9"), (app_ / "AppModules" / "M9").string() + "/");
    EXPECT_EQ(bridge_->GetSubAppDBConfigFile("KWOKHD"),
              (app_ / "AppModules" / "KWOKHD" / "Configs" / "DBConfig.ini").string());
    EXPECT_EQ(bridge_->GetSubAppNumber("KWOKHD"), "22660100010000");
    EXPECT_EQ(bridge_->GetSubAppVersionText("KWOKHD"), "V1.2");
    EXPECT_EQ(bridge_->GetCurSubAppCode(), "KWOKHD");
    EXPECT_EQ(bridge_->GetChannelID(), "CH-09");
    EXPECT_EQ(bridge_->GetMicroPortalInfo(), "M9");
    EXPECT_EQ(bridge_->GetMainFrameVersion(), "V3.1.200");
    EXPECT_EQ(bridge_->GetFrameAppCode(), "A01");
    auto codes = NewList();
    codes->Add("old");
    bridge_->GetAllSubAppCodes(codes.get());
    EXPECT_EQ(codes->GetText(), "KWOKHD\nM9\n");
    EXPECT_EQ(bridge_->GetCurSubAppList()->GetText(), "甲\n乙\n");
}

TEST_F(CommunicationSettingsTest, TheAreaCodeFallsBackToTheStaticConfiguration) {
    EXPECT_EQ(bridge_->GetXZQHDM(), "");
    WriteFile(app_ / "AppComs" / "Main" / "KxStatic.cfg", "[StaticInfo]\nareaCode=3502\n");
    EXPECT_EQ(bridge_->GetXZQHDM(), "3502");
}

TEST_F(CommunicationSettingsTest, ProxySettingsAreReadFromTheFileAsWritten) {
    // Missing file: the defaults before reading.
    kwo::Ref<kwo::IProxyParams> p = bridge_->GetProxyParams("", "");
    EXPECT_FALSE(p->GetEnable());
    EXPECT_EQ(p->GetPort(), 8080);
    EXPECT_EQ(p->GetPassword(), "");

    kwo::stage::TProxyInfor info;
    info.enable = true;
    info.mode = 2;
    info.server = "proxy.test";
    info.port = 3128;
    info.author = true;
    info.user = "u1";
    info.password = "Proxy#Pwd16bytes";  // a whole block: padded by a whole block
    std::string error;
    ASSERT_TRUE(kwo::stage::WriteProxyInfor("PortalNetWork", "", info, error)) << error;
    EXPECT_THAT(ReadFile(ProxyFile()), Not(HasSubstr("Proxy#Pwd16bytes")));

    p = bridge_->GetProxyParams("", "");
    EXPECT_TRUE(p->GetEnable());
    EXPECT_EQ(p->GetMode(), 2);
    EXPECT_EQ(p->GetServer(), "proxy.test");
    EXPECT_EQ(p->GetPort(), 3128);
    EXPECT_TRUE(p->GetAuthor());
    EXPECT_EQ(p->GetUser(), "u1");
    EXPECT_EQ(p->GetPassword(), "Proxy#Pwd16bytes");
    p->SetMode(3);  // not a mode: unchanged
    EXPECT_EQ(p->GetMode(), 2);
    p->SetPassword("changed");  // the copy only
    EXPECT_EQ(bridge_->GetProxyParams("", "")->GetPassword(), "Proxy#Pwd16bytes");
}

TEST_F(CommunicationSettingsTest, OddProxyValuesReadAsThePortalMeantThem) {
    const std::string file = (dir_ / "other.ini").string();
    WriteFile(file, "[Net]\nProxyEnable=2\nProxyMode=5\nProxyAuthor=1\nProxyPassword=ZZ\n");
    kwo::Ref<kwo::IProxyParams> p = bridge_->GetProxyParams("Net", file);
    EXPECT_FALSE(p->GetEnable());
    EXPECT_EQ(p->GetMode(), 0);
    EXPECT_TRUE(p->GetAuthor());
    EXPECT_EQ(p->GetPort(), 80);      // the key's default once the file exists
    EXPECT_EQ(p->GetPassword(), "");  // not hexadecimal
}

TEST(AESDecryptHex, PaddingAndLengthHeaderForms) {
    const std::string key = "r#Q7m^2vX!pe9&Lk";
    EXPECT_EQ(kwo::stage::AESDecryptHex(kwo::stage::AESEncryptHex("secret", key, 0), key, 1, 0), "secret");
    // Padding that is not valid stays: here the last decrypted byte is 0.
    std::string block(16, 'a');
    block.back() = '\0';
    std::string hex = kwo::stage::AESEncryptHex(block, key, 0).substr(0, 32);
    EXPECT_EQ(kwo::stage::AESDecryptHex(hex, key, 1, 0), block);
    // The length-header form: an 8-byte little-endian length, then the blocks.
    std::string withHeader = "0300000000000000" + hex;
    EXPECT_EQ(kwo::stage::AESDecryptHex(withHeader, key, 0, 0), "aaa");
    EXPECT_THROW(kwo::stage::AESDecryptHex("0G", key, 1, 0), std::runtime_error);
    EXPECT_THROW(kwo::stage::AESDecryptHex("00", key, 1, 0), std::runtime_error);  // not a whole block
}

}  // namespace
