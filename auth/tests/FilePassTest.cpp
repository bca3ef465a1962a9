// The declaration-password route of filepass: when the password is needed, and the bureau's answer
// whether the agent has one, against the local bureau peer.

#include <gmock/gmock.h>

#include "auth/filepass/FilePassRoute.h"
#include "framework/netmanagers/tests/NetTestFixture.h"

namespace {

using FilePassTest = NetTest;
using kwo::auth::FilePassFacts;

constexpr const char* kNoDialog = "申报密码输入窗口暂不可用，请改用其他申报认证方式。";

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

TEST_F(FilePassTest, ThePasswordRouteAsksTheBureauAndNeverSendsUnproved) {
    kwo::Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    kwo::Ref<kwo::ICryptPlugin> plugin(new kwo::auth::TFilePassCrypt);
    std::string source = WriteFile("package.zip", "declaration"), target = (dir_ / "sealed.bin").string();
    std::string message;

    // No password at the bureau: the first setting is refused, the target stays unwritten.
    EXPECT_FALSE(plugin->Encrypt(source, target, 0, message));
    EXPECT_EQ(message, kNoDialog);
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J030"), 1u);
    EXPECT_FALSE(std::filesystem::exists(target));

    ASSERT_EQ(ca->ChangeSBMM("", "Abcdefg1", 0, message), 0) << message;
    // Set now, but the filer has not proved the password.
    EXPECT_FALSE(plugin->Encrypt(source, target, 0, message));
    EXPECT_EQ(message, kNoDialog);
    EXPECT_FALSE(std::filesystem::exists(target));

    // Proved elsewhere in this session: encrypted without asking.
    ca->SetIdentityVerified(1);
    ca->SetAskPassword(0);
    ASSERT_TRUE(plugin->Encrypt(source, target, 0, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(ca->GetAskPassword(), 1);
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(FilePassTest, ABureauFailureIsShownAndAnsweredWithoutAMessage) {
    SetAgent("");  // the bureau refuses an agent without registration number
    kwo::Ref<kwo::ICryptPlugin> plugin(new kwo::auth::TFilePassCrypt);
    std::string source = WriteFile("package.zip", "declaration"), message = "stale";
    EXPECT_FALSE(plugin->Encrypt(source, (dir_ / "sealed.bin").string(), 0, message));
    EXPECT_EQ(message, "");
}

}  // namespace
