// The login form as a person uses it, over the real operator manager and database; the QR driver over a
// verification service that answers as the bureau's scripted states would.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/corvane/CZYManager.h"
#include "outside/corvane/tests/CorvaneFixture.h"
#include "shell/common/CZYDataCollect.h"
#include "shell/newshell/LoginViewer.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo::DateTime;
using kwo::Ref;
using kwo::corvane::CZYContext;
using kwo::corvane::TCZYManager;
using kwo::shell::Tfrm_LoginViewer;
using namespace kwo::ui::testing;

// Fixture for the form tests. Forms get their operator manager from Operator(), a new one per
// call, so whatever a second form knows about the first must have come through storage. Time is
// the member now_, which moves only when a test assigns it.
class LoginViewerTest : public CorvaneTest {
  protected:
    void SetUp() override {
        CorvaneTest::SetUp();
        ui_ = ServiceFactory()->FindNamed<kwo::IUIService>("Default");
        script_ = kwo::Query<kwo::IUIScript>(ui_);
        ASSERT_TRUE(script_);
        // The password is stored through a temporary manager that is gone before the test body
        // starts; the tests then log in through other managers.
        ASSERT_EQ(Operator()->SetPassword("Secret#2026"), 0);
    }
    void TearDown() override {
        // Both references are dropped before the base class tears down, the reverse of the order
        // in SetUp.
        script_ = nullptr;
        ui_ = nullptr;
        CorvaneTest::TearDown();
    }
    Ref<kwo::ICZYManager> Operator() {
        // The clock lambda captures the fixture and reads now_ at each call, so assigning now_
        // also moves the time for managers already handed out. It also means that no manager may
        // be used after the fixture is gone.
        CZYContext context{OpenDatabase(), funcs_, "login-crypt-key", [this] { return now_; }};
        return Ref<kwo::ICZYManager>(new TCZYManager(std::move(context)));
    }
    std::string LastMessage() {
        auto shown = script_->Shown();
        // An empty string means nothing has been shown yet. Otherwise this is the latest message,
        // even if it came from an earlier step, so a check proves a new message only when its text
        // differs from the one before.
        return shown.empty() ? std::string() : shown.back().text;
    }
    // Types the password and clicks the login button, as a person does.
    void Login(Tfrm_LoginViewer& form, const QString& password) {
        TypeInto(*form.edtConventionPassword, password);
        QTest::mouseClick(form.btnConvention, Qt::LeftButton);
    }

    DateTime now_ = *DateTime::Parse("2026-03-05 10:00:00");
    Ref<kwo::IUIService> ui_;
    Ref<kwo::IUIScript> script_;
};

TEST_F(LoginViewerTest, FiveWrongPasswordsLockTheLocalLoginAndTheLockOutlivesTheForm) {
    {
        Tfrm_LoginViewer form(Operator());
        form.show();
        QApplication::processEvents();
        ASSERT_EQ(form.CurrentPage(), Tfrm_LoginViewer::Page::Local);
        SaveScreenshot(form, QStringLiteral("shell_login_local"));
        // Four wrong entries count down from 4 to 1, and each expected text differs, so a message
        // left over from the previous round cannot pass. The fifth entry, after the loop, is the
        // one that locks.
        for (int left = 4; left >= 1; --left) {
            Login(form, QStringLiteral("wrong#123"));
            EXPECT_EQ(LastMessage(), "密码错误！您还有" + std::to_string(left) + "次机会。");
        }
        Login(form, QStringLiteral("wrong#123"));
        EXPECT_EQ(LastMessage(), "抱歉，您的登录密码已输错5次，系统登录将锁定，请5分钟后重试");
        EXPECT_FALSE(form.btnConvention->isEnabled());
        EXPECT_TRUE(form.tmrLogin->isActive());
        EXPECT_EQ(form.btnConvention->text(), QStringLiteral("5分0秒后重新登录"));
        // The lock lasts 300 seconds by now_. One second later 299 remain, shown as 4分59秒.
        // CountDown() is called directly instead of waiting for tmrLogin to fire.
        now_ = now_.AddSeconds(1);
        form.CountDown();
        EXPECT_EQ(form.btnConvention->text(), QStringLiteral("4分59秒后重新登录"));
        SaveScreenshot(form, QStringLiteral("shell_login_locked"));
        // The account page and back: still locked.
        form.ShowPage(Tfrm_LoginViewer::Page::Account);
        form.ShowPage(Tfrm_LoginViewer::Page::Local);
        EXPECT_FALSE(form.btnConvention->isEnabled());
        EXPECT_EQ(form.btnConvention->text(), QStringLiteral("4分59秒后重新登录"));
        form.hide();
    }
    // A restarted client, a minute later: the lock goes on.
    now_ = now_.AddSeconds(60);
    // This form has a new manager and gets no CountDown() call before the checks, so it must work
    // out the lock while opening. 1 + 60 seconds have passed, which leaves 239, or 3分59秒.
    Tfrm_LoginViewer again(Operator());
    again.show();
    QApplication::processEvents();
    EXPECT_FALSE(again.btnConvention->isEnabled());
    EXPECT_EQ(again.btnConvention->text(), QStringLiteral("3分59秒后重新登录"));
    // The end of the lock gives the button back; the right password lets the user in.
    now_ = now_.AddSeconds(240);
    // The clock now stands 1 + 60 + 240 = 301 seconds after the lock began, one past its end, and
    // this call is what makes the form notice.
    again.CountDown();
    EXPECT_TRUE(again.btnConvention->isEnabled());
    EXPECT_EQ(again.btnConvention->text(), QStringLiteral("登 录"));
    Login(again, QStringLiteral("Secret#2026"));
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST_F(LoginViewerTest, ShowLonginEndsWithOkOnlyForTheRightPasswordAndRemembersItProtected) {
    Tfrm_LoginViewer form(Operator());
    // The answer has to be queued before ShowLongin(), which runs the dialog itself;
    // ModalAnswersDone() afterwards confirms that the answer was used. The cast is unchecked and
    // relies on the next modal widget being the login form.
    AnswerNextModal([this](QWidget& dialog) {
        auto& login = static_cast<Tfrm_LoginViewer&>(dialog);
        Login(login, QStringLiteral("Secret#2025"));
        EXPECT_EQ(LastMessage(), "密码错误！您还有4次机会。");
        // The box is ticked after the wrong attempt and before the right one, so the password
        // found at the next start must be the one that was accepted.
        login.chkJZMM->setChecked(true);
        Login(login, QStringLiteral("Secret#2026"));
    });
    EXPECT_TRUE(form.ShowLongin(""));
    EXPECT_TRUE(ModalAnswersDone());

    // The next start offers the remembered password.
    Tfrm_LoginViewer next(Operator());
    next.show();
    QApplication::processEvents();
    EXPECT_TRUE(next.chkJZMM->isChecked());
    EXPECT_EQ(next.edtConventionPassword->text(), QStringLiteral("Secret#2026"));
}

TEST_F(LoginViewerTest, OperatorDataAreAskedOnceAndTheMobileMustHaveElevenDigits) {
    Ref<kwo::ICZYManager> czy = Operator();
    kwo::shell::Tfrm_CZYDataCollect form(czy);
    AnswerNextModal([this](QWidget& dialog) {
        auto& collect = static_cast<kwo::shell::Tfrm_CZYDataCollect&>(dialog);
        SaveScreenshot(collect, QStringLiteral("shell_operator_data"));
        ASSERT_TRUE(ClickButton(collect, QStringLiteral("保存")));
        EXPECT_EQ(LastMessage(), "请输入姓名。");
        TypeInto(*collect.edt_XM, QStringLiteral("王会计"));
        // Dropping the letters leaves 1381234567, ten digits and so one short of the eleven
        // required. The save that follows is therefore refused and the dialog stays open.
        TypeInto(*collect.edt_SJ, QStringLiteral("138abc1234567"));
        EXPECT_EQ(collect.edt_SJ->text(), QStringLiteral("1381234567"));  // letters are dropped
        ClickButton(collect, QStringLiteral("保存"));
        EXPECT_EQ(LastMessage(), "请填写办税人员正确的11位手机号码（只能填写数字）。");
        EXPECT_TRUE(collect.isVisible());
        TypeInto(*collect.edt_SJ, QStringLiteral("13812345678"));
        // Here the x is dropped but the hyphen stays, unlike in a filter that keeps digits alone.
        TypeInto(*collect.edt_GDDH, QStringLiteral("021-6888x8888"));
        EXPECT_EQ(collect.edt_GDDH->text(), QStringLiteral("021-68888888"));
        collect.cbb_GW->setCurrentText(QStringLiteral("办税人员"));
        ClickButton(collect, QStringLiteral("保存"));
    });
    EXPECT_TRUE(form.Collect());
    EXPECT_TRUE(ModalAnswersDone());
    Ref<kwo::ICZYManager> again = Operator();
    EXPECT_EQ(again->GetXM(), "王会计");
    EXPECT_EQ(again->GetSJ(), "13812345678");
    EXPECT_EQ(again->GetGDDH(), "021-68888888");
    // Asked once: a stored name skips the dialog.
    const size_t shown = script_->Shown().size();
    // No modal answer is queued for this second form. Collect() has to return false by itself, and
    // the unchanged count of shown entries confirms that nothing was put before the user.
    kwo::shell::Tfrm_CZYDataCollect later(again);
    EXPECT_FALSE(later.Collect());
    EXPECT_EQ(script_->Shown().size(), shown);
}

// A verification service whose QR states come from a script, one per poll; the rest of the script's
// polls answer 1 (waiting).
class ScriptedIdentity : public kwo::Implements<ScriptedIdentity, kwo::IIdentityVerification> {
  public:
    // Carries only the QR text, which AcquireQRCode() fills in; account and password are ignored
    // because the scripted Login() does not look at them.
    class Param : public kwo::Implements<Param, kwo::IIdentityParam> {
      public:
        int GetLoginType() override { return 1; }
        std::string GetQRText() override { return text; }
        void SetAccount(const std::string&) override {}
        void SetPassword(const std::string&) override {}
        std::string text;
    };
    int GetLoginMode() override { return 2; }
    Ref<kwo::IIdentityParam> NewAccountParam() override { return Ref<kwo::IIdentityParam>(new Param); }
    Ref<kwo::IIdentityParam> NewQRCodeParam() override {
        // The service keeps its own reference to the newest parameter, since AcquireQRCode()
        // writes to qr and not to its argument. This method must therefore run before a code is
        // acquired, and a second call redirects the text to the newer object.
        qr = Ref<Param>(new Param);
        return Ref<kwo::IIdentityParam>(qr.get());
    }
    int Login(kwo::IIdentityParam*, kwo::IProgressView*) override { return loginResult; }
    bool AcquireQRCode(kwo::IIdentityParam*) override {
        ++acquired;
        // The running number makes every code distinct: the first text ends in 1, the second in 2.
        qr->text = "https://bureau.invalid/login?ewm=" + std::to_string(acquired);
        return true;
    }
    int QueryQRCode(kwo::IIdentityParam*) override {
        ++polls;
        // The script is shared between the driver's worker and the test, so both take this mutex
        // to touch states. The counter above is atomic and needs no lock.
        std::lock_guard lock(mutex);
        if (states.empty())
            return 1;
        int state = states.front();
        states.pop_front();
        return state;
    }
    void SetLocalLogined() override {}
    std::string GetErrorText() override { return "二维码状态查询失败"; }

    // Account login fails until a test sets this to 0, the value the form takes as success.
    int loginResult = -1;
    std::mutex mutex;
    Ref<Param> qr;
    std::deque<int> states;
    std::atomic<int> acquired{0};
    std::atomic<int> polls{0};
};

// Offered both ways, the login opens on the account page until the user enters by the local password,
// then on the local page until the user enters by an account again.
TEST_F(LoginViewerTest, WithBothWaysTheLoginOpensOnTheWayTheUserEnteredLastTime) {
    // The user's settings keep the way: the hub's module serves them, in the test's data folder.
    ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""))
        << ServiceFactory()->GetLastErrorText();
    kwo::GetUserConfig()->WriteValue("LoginTips", "TypeChange", "1");  // the tips were read
    Ref<ScriptedIdentity> identity(new ScriptedIdentity);
    // Each call builds a new form and manager but shares the one identity service, so the page a
    // form opens on can depend only on what was stored by the form before it.
    auto opened = [&] {
        auto form = std::make_unique<Tfrm_LoginViewer>(Operator(), identity);
        form->show();
        QApplication::processEvents();
        return form;
    };
    auto first = opened();
    EXPECT_EQ(first->CurrentPage(), Tfrm_LoginViewer::Page::Account);
    QTest::mouseClick(first->lblConvention, Qt::LeftButton);
    ASSERT_EQ(first->CurrentPage(), Tfrm_LoginViewer::Page::Local);
    Login(*first, QStringLiteral("Secret#2026"));
    EXPECT_EQ(first->result(), QDialog::Accepted);
    first.reset();

    auto second = opened();
    EXPECT_EQ(second->CurrentPage(), Tfrm_LoginViewer::Page::Local);
    QTest::mouseClick(second->lblIdentity, Qt::LeftButton);
    ASSERT_EQ(second->CurrentPage(), Tfrm_LoginViewer::Page::Account);
    // Must be set before the click on btnStatic, because Login() returns whatever value is here at
    // that moment.
    identity->loginResult = 0;
    TypeInto(*second->edtAccount, QStringLiteral("13812345678"));
    TypeInto(*second->edtPassword, QStringLiteral("Account#2026"));
    QTest::mouseClick(second->btnStatic, Qt::LeftButton);
    EXPECT_EQ(second->result(), QDialog::Accepted);
    second.reset();

    EXPECT_EQ(opened()->CurrentPage(), Tfrm_LoginViewer::Page::Account);
}

// Fixture for the QR driver alone, without a form. The driver's callbacks capture the fixture and
// append event codes to events_; each test keeps its driver in a local variable, so it is
// destroyed before the members it uses.
class QRCodeLoginTest : public ::testing::Test {
  protected:
    // Waits (running the event loop) until the driver has reported `count` events.
    bool WaitForEvents(size_t count) {
        // Gives up after 500 rounds of 10 ms, about five seconds, and returns as soon as enough
        // events are in.
        for (int i = 0; i < 500 && events_.size() < count; ++i)
            QTest::qWait(10);
        return events_.size() >= count;
    }
    std::unique_ptr<kwo::shell::TQRCodeLogin> Driver() {
        return std::make_unique<kwo::shell::TQRCodeLogin>(
            identity_.get(), &receiver_, [this](int code, const QByteArray&) { events_.push_back(code); },
            [](bool) {}, [this] { return start_ + std::chrono::seconds(clock_.load()); },
            std::chrono::milliseconds(1));
    }

    Ref<ScriptedIdentity> identity_{new ScriptedIdentity};
    QObject receiver_;
    std::vector<int> events_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<long> clock_{0};
};

TEST_F(QRCodeLoginTest, TheServiceStatesEndThePollAsTheFormExpects) {
    using namespace kwo::shell;
    struct Case {
        int state;
        int event;
    } cases[] = {{-1, kQRPollFailed}, {2, kQRScanned}, {3, kQRCancelled}, {0, kQRLoggedIn}};
    for (const Case& c : cases) {
        events_.clear();
        {
            std::lock_guard lock(identity_->mutex);
            // Two waiting answers come before the decisive one. With state 2 the polls return 1,
            // 1, 2 and the events must be exactly kQRAcquired and kQRScanned, so waiting polls
            // report nothing.
            identity_->states = {1, 1, c.state};
        }
        auto driver = Driver();
        Ref<kwo::IIdentityParam> param = identity_->NewQRCodeParam();
        driver->Login(param.get());
        ASSERT_TRUE(WaitForEvents(2)) << c.state;
        EXPECT_EQ(events_, (std::vector<int>{kQRAcquired, c.event})) << c.state;
    }
}

TEST_F(QRCodeLoginTest, TheCodeExpiresAfter900SecondsAndAPausedPollResumesWithTheSameCode) {
    using namespace kwo::shell;
    auto driver = Driver();
    Ref<kwo::IIdentityParam> param = identity_->NewQRCodeParam();
    driver->Login(param.get());
    ASSERT_TRUE(WaitForEvents(1));
    // Leaving the page 10 seconds in and coming back: no new code is fetched.
    clock_ = 10;
    int polls = identity_->polls;
    driver->Abort();
    // At most the poll in flight ends; then the worker waits for the page to come back, asking nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver->Paused(); }, 5000));
    EXPECT_LE(identity_->polls - polls, 1);
    // A fresh baseline taken while paused. The loop below waits up to about a second for at least
    // three more polls, which shows that polling goes on and did not just finish one request.
    polls = identity_->polls;
    EXPECT_TRUE(driver->Running());
    driver->Login(param.get());
    for (int i = 0; i < 200 && identity_->polls <= polls + 2; ++i)
        QTest::qWait(5);
    EXPECT_GT(identity_->polls, polls + 2);
    EXPECT_EQ(identity_->acquired, 1);
    // The window ends.
    clock_ = 901;
    ASSERT_TRUE(WaitForEvents(2));
    // Exactly two events over the whole run: neither the pause nor the resumption reported
    // anything, and no second kQRAcquired appeared.
    EXPECT_EQ(events_, (std::vector<int>{kQRAcquired, kQRExpired}));
    // The expiry event can arrive before the worker has finished, so Running() is given up to
    // about a second to turn false.
    for (int i = 0; i < 200 && driver->Running(); ++i)
        QTest::qWait(5);
    EXPECT_FALSE(driver->Running());
    // A later start fetches a new code.
    driver->Login(param.get());
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_EQ(identity_->acquired, 2);
}

// The variable exists so that its initializer registers the Qt environment before the tests run.
// GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

}  // namespace
