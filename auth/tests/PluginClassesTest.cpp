// The answers of the plug-ins' ICryptPlugin classes that have no certificate file of their own.

#include <gmock/gmock.h>

#include <functional>

#include "auth/certbridge/Certbridge.h"
#include "auth/filepass/FilePassRoute.h"
#include "auth/otpguard/Otpguard.h"

namespace {

TEST(PluginClasses, WithoutACertificateFileTheyOfferNoSerialAndNoRevenueFile) {
    const struct {
        const char* name;
        std::function<kwo::Ref<kwo::ICryptPlugin>()> make;
        const char* noSerial;
    } plugins[] = {
        {"otpguard", [] { return kwo::Ref<kwo::ICryptPlugin>(new kwo::auth::TOtpguardCrypt); },
         "动态密码认证方式没有证书序列号。"},
        {"certbridge", [] { return kwo::Ref<kwo::ICryptPlugin>(new kwo::auth::TCertbridgeCrypt); },
         "CA证书认证方式不提供证书序列号。"},
    };
    for (const auto& p : plugins) {
        kwo::Ref<kwo::ICryptPlugin> plugin = p.make();
        std::string data = "old", serial = "old", message;
        EXPECT_TRUE(plugin->GetCertData(data, message)) << p.name;
        EXPECT_EQ(data, "") << p.name;
        EXPECT_FALSE(plugin->GetCertSerial(serial, message)) << p.name;
        EXPECT_EQ(serial, "") << p.name;
        EXPECT_EQ(message, p.noSerial) << p.name;
        EXPECT_FALSE(plugin->HasSelectRevenueFile()) << p.name;
        std::string path = "keep", shown = "keep", reason = "keep";
        EXPECT_FALSE(plugin->SelectRevenueFile(path, shown, reason)) << p.name;
        EXPECT_EQ(path + shown + reason, "keepkeepkeep") << p.name << ": nothing is touched";
    }
    kwo::Ref<kwo::ICryptPlugin> filepass(new kwo::auth::TFilePassCrypt);
    EXPECT_FALSE(filepass->HasSelectRevenueFile());
}

}  // namespace
