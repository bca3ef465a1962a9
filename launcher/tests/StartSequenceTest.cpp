// The start sequence in a temporary installation whose portal records the start requests.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <chrono>
#include <nlohmann/json.hpp>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "launcher/MsgDlgBox.h"
#include "launcher/PortalSignOn.h"
#include "launcher/StartEntry.h"
#include "launcher/VersionChoose.h"
#include "launcher/tests/LauncherFixture.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/ModalSpeedButton.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/QombImageButton.h"

namespace kwo::launcher {
namespace {

using testing::DialogScript;
using testing::TempInstall;

nlohmann::ordered_json Request(const std::string& line) {
    return nlohmann::ordered_json::parse(line);
}

void Launch(const TempInstall& install, const std::string& argument = "",
            std::function<DateTime()> localNow = {}) {
    RunLauncher({install.Folder(), argument, std::move(localNow)});
}

TEST(StartSequenceTest, TheRequestCarriesTheSixMembersAndTheMarkers) {
    TempInstall install;
    install.AddClient("GRSDS");
    unsetenv("KWO_PORTAL_PASSWORD");
    DialogScript script({});
    Launch(install);
    setenv("KWO_PORTAL_PASSWORD", "s3cret", 1);
    Launch(install, "Kjywrbm=123");
    unsetenv("KWO_PORTAL_PASSWORD");
    EXPECT_EQ(script.Unexpected(), 0);
    const auto requests = install.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Compact JSON, members in order.
    EXPECT_EQ(
        requests[0],
        R"({"products":"07400100010000","userName":"admin","nsrsbh":"","pwd":"908172","MicroAppCode":"93",)"
        R"("CMDParams":"NeedRegNbglSvr=Nerver; VUDKDJBEGINVUDKDJEND "})");
    const auto second = Request(requests[1]);
    EXPECT_EQ(second["pwd"], "s3cret");
    EXPECT_EQ(second["CMDParams"], "NeedRegNbglSvr=Nerver; VUDKDJBEGINKjywrbm=123VUDKDJEND ");
}

TEST(StartSequenceTest, TheVersionIsTheInstalledClientOrTheUsersChoice) {
    using kwo::ui::TKWOSpeedButton;
    auto press = [](TKWOSpeedButton* Tfrm_VersionChoose::*button) {
        return [button](QWidget* dialog) {
            auto* form = qobject_cast<Tfrm_VersionChoose*>(dialog);
            ASSERT_NE(form, nullptr);
            QTest::mouseClick(form->*button, Qt::LeftButton);
        };
    };
    struct Case {
        std::vector<const char*> clients;
        std::vector<DialogScript::Action> answers;
        std::vector<std::string> started;
    };
    std::vector<Case> cases;
    cases.push_back({{"GRSDS"}, {}, {"93"}});
    cases.push_back({{"KWOKHD"}, {}, {"M9"}});
    cases.push_back({{}, {}, {}});
    cases.push_back({{"KWOKHD", "GRSDS"},
                     {[&press](QWidget* dialog) {
                         kwo::ui::testing::SaveScreenshot(*dialog, QStringLiteral("launcher_version_choice"));
                         press (&Tfrm_VersionChoose::KWOSpeedButton1)(dialog);
                     }},
                     {"M9"}});
    cases.push_back({{"KWOKHD", "GRSDS"}, {press(&Tfrm_VersionChoose::btn_Add)}, {"93"}});
    // Enter takes what the notice advises: the new rules.
    cases.push_back({{"KWOKHD", "GRSDS"},
                     {[](QWidget* dialog) {
                         ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                         QWidget* focused = QApplication::focusWidget();
                         ASSERT_NE(focused, nullptr);
                         QTest::keyClick(focused, Qt::Key_Return);
                     }},
                     {"M9"}});
    cases.push_back({{"KWOKHD", "GRSDS"},
                     {[](QWidget* dialog) {
                         QTest::mouseClick(qobject_cast<Tfrm_VersionChoose*>(dialog)->btn_Close,
                                           Qt::LeftButton);
                     }},
                     {}});
    for (const Case& c : cases) {
        TempInstall install;
        for (const char* client : c.clients)
            install.AddClient(client);
        DialogScript script(c.answers);
        Launch(install);
        EXPECT_EQ(script.Handled(), static_cast<int>(c.answers.size()));
        EXPECT_EQ(script.Unexpected(), 0);
        std::vector<std::string> started;
        for (const std::string& line : install.Requests())
            started.push_back(Request(line)["MicroAppCode"]);
        EXPECT_EQ(started, c.started) << c.clients.size() << " clients";
    }
}

TEST(StartSequenceTest, ARequestThatDoesNotFitTheBufferIsRefused) {
    TempInstall install;
    install.AddClient("KWOKHD");
    const size_t base = BuildStartRequest("M9", "", PortalPassword()).size();
    const std::string fits(kRequestBufferSize - 1 - base, 'x');
    QString refusal;
    DialogScript script({[&refusal](QWidget* dialog) {
        auto* box = qobject_cast<Tfrm_MsgDlg*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Kind(), 1);
        refusal = box->lblMsg->text();
        QTest::mouseClick(box->sBtnLeft, Qt::LeftButton);
    }});
    Launch(install, fits);
    Launch(install, fits + "x");
    EXPECT_EQ(script.Handled(), 1);
    EXPECT_EQ(refusal.trimmed(), QStringLiteral("启动参数过长，无法启动系统。"));
    const auto requests = install.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), kRequestBufferSize - 1);
}

// The time server and the local clock as a test sets them.
class DateCheckTest : public ::testing::Test {
  protected:
    DateCheckTest() : peer_(localbureau::ProgramCertificates()) {
        install_.AddClient("KWOKHD");
        install_.WriteStaticInfo(
            "[StaticInfo]\nareacode=44\n[TimeCheck]\nEndpoint=" + peer_.Url("/time/now") +
            "\nRootCert=" + localbureau::ProgramCertificates().caCert + "\n");
    }
    ~DateCheckTest() override {
        if (zone_)
            setenv("TZ", zone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void SetUp() override {
        if (const char* tz = getenv("TZ"))
            zone_ = tz;
    }
    static std::string HttpDate(std::chrono::system_clock::time_point instant) {
        const std::time_t t = std::chrono::system_clock::to_time_t(instant);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char text[64];
        std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
        return text;
    }
    TempInstall install_;
    localbureau::BureauPeer peer_;
    std::optional<std::string> zone_;
};

TEST_F(DateCheckTest, ADifferentDayStopsTheStartWithBothDates) {
    peer_.SetTimeAnswer("/time/now", {"Tue, 17 Dec 2019 20:00:00 GMT"});
    QString message;
    DialogScript script({[&message](QWidget* dialog) {
        auto* box = qobject_cast<Tfrm_MsgDlg*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Kind(), 0);
        EXPECT_FALSE(box->sBtnDetail->isVisibleTo(box));
        message = box->lblMsg->text();
        kwo::ui::testing::SaveScreenshot(*box, QStringLiteral("launcher_date_mismatch"));
        QTest::mouseClick(box->sBtnLeft, Qt::LeftButton);
    }});
    Launch(install_, "", [] { return *DateTime::FromParts(2019, 12, 20, 10, 0, 0); });
    EXPECT_EQ(script.Handled(), 1);
    EXPECT_EQ(message, QStringLiteral(
                           "当前服务器时间为2019年12月18日，\n本机时间为2019年12月20日，请修改本机时间。  "));
    EXPECT_TRUE(install_.Requests().empty());
    EXPECT_EQ(
        DateMismatchText(*DateTime::FromParts(2019, 12, 18), *DateTime::FromParts(2019, 12, 20)),
        QStringLiteral("当前服务器时间为2019年12月18日，\r\n本机时间为2019年12月20日，请修改本机时间。"));

    // Hours apart on the same day pass.
    Launch(install_, "", [] { return *DateTime::FromParts(2019, 12, 18, 23, 59, 0); });
    EXPECT_EQ(install_.Requests().size(), 1u);
}

TEST_F(DateCheckTest, OneInstantGivesOneOutcomeWhereverTheMachineStands) {
    using namespace std::chrono;
    // 2019-12-18 23:30 and 2019-12-19 00:30 in China.
    const sys_seconds lateEvening = sys_days(year(2019) / 12 / 18) + hours(15) + minutes(30);
    const sys_seconds pastMidnight = lateEvening + hours(1);
    size_t started = 0;
    for (const char* zone : {"UTC", "America/New_York", "Asia/Shanghai"})
        for (sys_seconds instant : {lateEvening, pastMidnight}) {
            setenv("TZ", zone, 1);
            tzset();
            UseChinaTime();
            peer_.SetTimeAnswer("/time/now", {HttpDate(instant)});
            DialogScript script({});
            Launch(install_, "", [instant] { return LocalTimeOf(instant); });
            EXPECT_EQ(script.Unexpected(), 0) << zone;
            EXPECT_EQ(install_.Requests().size(), ++started) << zone << " " << HttpDate(instant);
        }
}

TEST_F(DateCheckTest, WithNothingReachableTheStartGivesUpOnEveryAddressAndGoesOn) {
    const std::string ca = localbureau::ProgramCertificates().caCert;
    testing::WriteWhole(install_.Folder() / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc",
                        "<CONFIG><COMMUNICATIONS><COMMUNICATION><ROOTCERT>" + ca +
                            "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" +
                            std::to_string(peer_.Port()) +
                            "</PORT><SERVERACTION>time/hanging</SERVERACTION></SERVER></SERVERS>"
                            "</COMMUNICATION></COMMUNICATIONS></CONFIG>");
    install_.WriteStaticInfo("[StaticInfo]\nareacode=44\n[TimeCheck]\nEndpoint=" +
                             peer_.Url("/time/hanging") + "\nRootCert=" + ca + "\n");
    // Held until the peer stops: the start can only go on by giving up on each address by itself.
    peer_.SetTimeAnswer("/time/hanging", {"Tue, 17 Dec 2019 20:00:00 GMT", 600'000});
    // The old-rules folder holds the address file only: both clients are there, the user picks one.
    DialogScript script({[](QWidget* dialog) {
        QTest::mouseClick(qobject_cast<Tfrm_VersionChoose*>(dialog)->KWOSpeedButton1, Qt::LeftButton);
    }});
    Launch(install_, "", [] { return DateTime::Now(); });
    ASSERT_EQ(install_.Requests().size(), 1u);
    // Two rounds over two addresses, each given up at its wait limit.
    EXPECT_EQ(peer_.CountSeen("GET", "/time/hanging"), 4u);
}

}  // namespace
}  // namespace kwo::launcher
