// The operator manager over a real encrypted database: data, the password rule, the hash, the lock and
// the remembered password, across restarts.

#include "outside/corvane/CZYManager.h"
#include "outside/corvane/tests/CorvaneFixture.h"

namespace {

using kwo::DateTime;
using kwo::ICZYManager;
using kwo::Ref;
using kwo::corvane::CZYContext;
using kwo::corvane::TCZYManager;

class CZYManagerTest : public CorvaneTest {
  protected:
    // A manager as a (re)started client makes it, on its own connection, with the test's clock.
    Ref<TCZYManager> Restart() {
        CZYContext context{OpenDatabase(), funcs_, "corvane-crypt-key", [this] { return now_; }};
        return Ref<TCZYManager>(new TCZYManager(std::move(context)));
    }
    DateTime now_ = *DateTime::Parse("2026-03-05 10:00:00");
};

TEST_F(CZYManagerTest, OperatorDataAreValidatedSavedAndReadAfterARestart) {
    Ref<TCZYManager> czy = Restart();
    EXPECT_EQ(czy->GetXM(), "");
    EXPECT_FALSE(czy->GetQDDLMM());
    struct Case {
        const char *xm, *sj, *gw, *field;
    } cases[] = {
        {" ", "13812345678", "办税人员", "XM"},
        {"王会计", "1381234567", "办税人员", "SJ"},
        {"王会计", "13812345678", "", "GW"},
        {"王会计", "13812345678", "办税人员", ""},
    };
    for (const Case& c : cases) {
        czy->SetXM(c.xm);
        czy->SetSJ(c.sj);
        czy->SetGW(c.gw);
        std::string field;
        EXPECT_EQ(czy->Validate(field), *c.field ? -1 : 0) << c.field;
        EXPECT_EQ(field, c.field);
    }
    czy->SetGDDH("021-12345678");
    czy->SetLXDZ("上海市浦东新区");
    czy->SetUpdateFlag(1);
    ASSERT_EQ(czy->Save(), 0) << czy->GetErrorText();

    Ref<TCZYManager> again = Restart();
    EXPECT_EQ(again->GetXM(), "王会计");
    EXPECT_EQ(again->GetSJ(), "13812345678");
    EXPECT_EQ(again->GetGDDH(), "021-12345678");
    EXPECT_EQ(again->GetGW(), "办税人员");
    EXPECT_EQ(again->GetLXDZ(), "上海市浦东新区");
    EXPECT_NE(again->GetGWList().find("办税人员"), std::string::npos);
}

TEST_F(CZYManagerTest, PasswordRuleAndOnlyAHashIsStored) {
    Ref<TCZYManager> czy = Restart();
    for (const char* bad : {"abc123", "abcdefghij", "12345678", "abcdefghij1234567890X", "abc 12345"})
        EXPECT_EQ(czy->CheckPassword(bad), -1) << bad;
    EXPECT_EQ(czy->GetErrorText(), "登录密码须为8-20位，由字母、数字和符号中的至少两种组成。");
    for (const char* good : {"abcd1234", "1234567#", "Ab#defgh"})
        EXPECT_EQ(czy->CheckPassword(good), 0) << good;
    ASSERT_EQ(czy->SetPassword("Secret#2026"), 0) << czy->GetErrorText();
    EXPECT_TRUE(czy->GetQDDLMM());

    Ref<kwo::IDBQuery> q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT DLMM, DLMMYZ FROM CZYXXB WHERE CZYID = 1"));
    std::string hash = q->GetFields()->GetField(0)->AsString();
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(hash.find("Secret"), std::string::npos);
    EXPECT_EQ(q->GetFields()->GetField(1)->AsString().size(), 32u);

    Ref<TCZYManager> again = Restart();
    EXPECT_EQ(again->VerifyPassword("Secret#2026"), 0);
    EXPECT_EQ(again->VerifyPassword("secret#2026"), -1);
}

TEST_F(CZYManagerTest, FiveWrongPasswordsLockForFiveMinutesAcrossRestartsAndClockChanges) {
    ASSERT_EQ(Restart()->SetPassword("Secret#2026"), 0);
    Ref<TCZYManager> czy = Restart();
    for (int left = 4; left >= 1; --left) {
        EXPECT_EQ(czy->VerifyPassword("wrong-1"), -1);
        EXPECT_EQ(czy->GetAttemptsLeft(), left);
    }
    EXPECT_EQ(czy->VerifyPassword("wrong-1"), -1);
    EXPECT_EQ(czy->GetAttemptsLeft(), 0);
    EXPECT_EQ(czy->GetLockSeconds(), 300);
    // Locked: even the right password is not checked.
    EXPECT_EQ(czy->VerifyPassword("Secret#2026"), -2);

    now_ = now_.AddSeconds(1);
    Ref<TCZYManager> restarted = Restart();
    EXPECT_EQ(restarted->GetLockSeconds(), 299);
    // The clock put back: the lock runs again from now instead of ending.
    now_ = now_.AddSeconds(-3600);
    EXPECT_EQ(Restart()->GetLockSeconds(), 300);
    now_ = now_.AddSeconds(299);
    EXPECT_EQ(Restart()->GetLockSeconds(), 1);
    now_ = now_.AddSeconds(1);
    Ref<TCZYManager> unlocked = Restart();
    EXPECT_EQ(unlocked->GetLockSeconds(), 0);
    EXPECT_EQ(unlocked->GetAttemptsLeft(), 5);
    EXPECT_EQ(unlocked->VerifyPassword("wrong-1"), -1);
    EXPECT_EQ(unlocked->VerifyPassword("Secret#2026"), 0);
    EXPECT_EQ(Restart()->GetAttemptsLeft(), 5);
}

TEST_F(CZYManagerTest, ARememberedPasswordIsKeptProtectedAndForgottenWithTheFlag) {
    ASSERT_EQ(Restart()->SetPassword("Secret#2026"), 0);
    Ref<TCZYManager> czy = Restart();
    czy->SetRememberPwd(true);
    ASSERT_EQ(czy->VerifyPassword("Secret#2026"), 0);
    ASSERT_EQ(czy->Save(), 0);

    Ref<kwo::IDBQuery> q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT JZMMZ FROM CZYXXB WHERE CZYID = 1"));
    std::string stored = q->GetFields()->GetField(0)->AsString();
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Secret"), std::string::npos);

    Ref<TCZYManager> again = Restart();
    EXPECT_TRUE(again->GetRememberPwd());
    EXPECT_EQ(again->GetLogPwd(), "Secret#2026");
    // Another key cannot open it.
    CZYContext other{OpenDatabase(), funcs_, "another-key", [this] { return now_; }};
    EXPECT_EQ(Ref<TCZYManager>(new TCZYManager(std::move(other)))->GetLogPwd(), "");

    again->SetRememberPwd(false);
    ASSERT_EQ(again->VerifyPassword("Secret#2026"), 0);
    ASSERT_EQ(again->Save(), 0);
    EXPECT_EQ(Restart()->GetLogPwd(), "");
    // A new password makes the old remembered one useless.
    Ref<TCZYManager> reset = Restart();
    reset->SetRememberPwd(true);
    ASSERT_EQ(reset->VerifyPassword("Secret#2026"), 0);
    ASSERT_EQ(reset->Save(), 0);
    ASSERT_EQ(Restart()->SetPassword("Another#2026"), 0);
    EXPECT_EQ(Restart()->GetLogPwd(), "");
}

}  // namespace
