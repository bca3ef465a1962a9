// The declaration-password route of filepass: when the password is needed, and the bureau's answer
// whether the agent has one, against the local bureau peer.

#include <gmock/gmock.h>

#include "auth/filepass/FilePassRoute.h"
#include "auth/filepass/FrmSBMMNew.h"
#include "hub/netmanagers/tests/NetTestFixture.h"

namespace {

using FilePassTest = NetTest;
using kwo::auth::FilePassFacts;

TEST(FilePassRouteTable, WhenTheFileNeedsThePassword) {
    const std::string fixed = kwo::auth::kFixedTicket;
    const struct {
        const char* what;
        int kind;
        FilePassFacts facts;
        bool password;
    } cases[] = {
        {"bureau kind, no ticket, area 31", 1, {"", "", fixed, "310101", "", "A1"}, false},
        {"any other kind outside a ticket login", 0, {"", "", fixed, "310101", "", "A1"}, true},
        {"other kind in a ticket login", 0, {"1", "T-9", fixed, "310101", "", "A1"}, false},
        {"the fixed ticket", 1, {"1", fixed, fixed, "310101", "", "A1"}, true},
        {"another ticket", 1, {"1", "T-9", fixed, "310101", "", "A1"}, false},
        {"area 11, the agent logged in", 1, {"", "", fixed, "110105", "A1", "A1"}, false},
        {"area 11, another taxpayer", 1, {"", "", fixed, "110105", "B2", "A1"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kwo::auth::TakesPasswordRoute(c.kind, c.facts), c.password) << c.what;
}

TEST_F(FilePassTest, AFilerProvedInThisSessionIsNotAskedAgain) {
    kwo::Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    kwo::Ref<kwo::ICryptPlugin> plugin(new kwo::auth::TFilePassCrypt);
    std::string source = WriteFile("package.zip", "declaration"), target = (dir_ / "sealed.bin").string();
    std::string message;
    ASSERT_EQ(ca->ChangeSBMM("", "Abcdefg1", 0, message), 0) << message;
    ca->SetIdentityVerified(1);
    ca->SetAskPassword(0);
    ASSERT_TRUE(plugin->Encrypt(source, target, 0, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(ca->GetAskPassword(), 1);
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J032"), 0u);
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(FilePassTest, ABatchVerifiesItsPasswordWithTheBureauWithoutADialog) {
    kwo::Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    std::string message;
    ASSERT_EQ(ca->ChangeSBMM("", "Abcdefg1", 0, message), 0) << message;
    std::string source = WriteFile("package.zip", "declaration");
    kwo::Ref<kwo::ICryptPlugin> plugin(new kwo::auth::TFilePassCrypt);
    const struct {
        const char* what;
        const char* password;
        bool temporary;
        std::string target;
        bool ok;
        const char* message;
    } cases[] = {
        {"wrong password", "Abcdefg2", false, (dir_ / "a.bin").string(), false, "申报密码错误"},
        {"temporary password", "Abcdefg1", true, (dir_ / "b.bin").string(), false,
         "当前为临时密码，请修改后再进行申报。"},
        {"verified, target not writable", "Abcdefg1", false, (dir_ / "no" / "c.bin").string(), false,
         "加密失败。"},
        {"verified", "Abcdefg1", false, (dir_ / "d.bin").string(), true, ""},
    };
    for (const auto& c : cases) {
        if (c.temporary)
            peer_->SetTemporaryPassword(kDjxh);
        factory_->RegisterName(kwo::auth::kBatchPasswordName, c.password);
        EXPECT_EQ(plugin->Encrypt(source, c.target, 0, message), c.ok) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(std::filesystem::exists(c.target), c.ok) << c.what;
        if (c.temporary) {  // a change at the bureau ends the temporary state
            ASSERT_EQ(ca->ChangeSBMM("Abcdefg1", "Abcdefg1", 0, message), 0) << message;
        }
    }
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J032"), 4u);
    // The bureau never sees the password itself.
    for (const auto& seen : peer_->Seen())
        EXPECT_EQ(seen.plainJson.find("Abcdefg1"), std::string::npos);
}

TEST_F(FilePassTest, ABureauFailureIsShownAndAnsweredWithoutAMessage) {
    SetAgent("");  // the bureau refuses an agent without registration number
    kwo::Ref<kwo::ICryptPlugin> plugin(new kwo::auth::TFilePassCrypt);
    std::string source = WriteFile("package.zip", "declaration"), message = "stale";
    EXPECT_FALSE(plugin->Encrypt(source, (dir_ / "sealed.bin").string(), 0, message));
    EXPECT_EQ(message, "");
}

}  // namespace
