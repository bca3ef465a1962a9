// The network clock against the local bureau peer as a time server.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bureau/BureauPeer.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/testing/TestCertificates.h"
#include "launcher/TimerService.h"
#include "launcher/tests/LauncherFixture.h"

namespace kwo::launcher {
namespace {

using testing::TempInstall;
using testing::WriteWhole;

TEST(ParseHttpDateTest, GmtDatesBecomeChinaTime) {
    struct Case {
        const char* header;
        const char* chinaTime;  // empty: no date
    } cases[] = {
        {"Tue, 17 Dec 2019 20:00:00 GMT", "2019-12-18 04:00:00"},
        {"  Tue,   17 dec 2019 20:00:00 GMT ", "2019-12-18 04:00:00"},
        {"Sun, 3 mar 2019 01:02:03 GMT", "2019-03-03 09:02:03"},
        {"Mon, 31 Dec 2018 16:00:00 GMT", "2019-01-01 00:00:00"},
        {"Fri, 01 Mar 2024 15:59:59 GMT", "2024-03-01 23:59:59"},
        {"Tue, 17 Dec 2019 20:00:00", "2019-12-18 04:00:00"},
        {"Tue, 17 Dec 2019", ""},
        {"", ""},
        {"Tue, 17 Foo 2019 20:00:00 GMT", ""},
        {"Tue, 31 Feb 2019 20:00:00 GMT", ""},
        {"Tue, 17 Dec 2019 25:00:00 GMT", ""},
        {"Tue, xx Dec 2019 20:00:00 GMT", ""},
        {"Tue, 17 Dec 2019 20-00-00 GMT", ""},
    };
    for (const Case& c : cases) {
        std::optional<DateTime> time = ParseHttpDate(c.header);
        if (*c.chinaTime)
            EXPECT_EQ(time ? time->DateTimeText() : "none", c.chinaTime) << c.header;
        else
            EXPECT_FALSE(time) << c.header;
    }
}

TEST(RealTimeTest, KeepsTimeByTicksAndRebasesAfterFifteenDays) {
    int64_t tick = 5'000;
    TRealTime clock([&tick] { return tick; }, *DateTime::FromParts(2019, 12, 18, 4, 0, 0));
    tick += 1'500;
    EXPECT_EQ(clock.GetNow().DateTimeText(), "2019-12-18 04:00:01");
    tick += TRealTime::kRebaseMs - 1'500 + 1;  // just past fifteen days
    const DateTime rebased = clock.GetNow();
    EXPECT_EQ(rebased.Millis(),
              DateTime::FromParts(2019, 12, 18, 4, 0, 0)->Millis() + TRealTime::kRebaseMs + 1);
    tick += 2'000;
    EXPECT_EQ(clock.GetNow().Millis(), rebased.Millis() + 2'000);
    clock.SetTime(*DateTime::FromParts(2020, 1, 1));
    tick += 60'000;
    EXPECT_EQ(clock.GetNow().DateTimeText(), "2020-01-01 00:01:00");
}

// An installation whose time servers are the peer's paths: the first server of the old-rules client's
// MainCommunication.ncc, then the fixed endpoint of KxStatic.cfg (either may be left out).
class TimeServerTest : public ::testing::Test {
  protected:
    TimeServerTest() : peer_(localbureau::ProgramCertificates()) {}

    void Configure(const std::string& nccPath, const std::string& endpointPath) {
        const std::string ca = localbureau::ProgramCertificates().caCert;
        if (!nccPath.empty())
            WriteWhole(install_.Folder() / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc",
                       "<CONFIG><COMMUNICATIONS><COMMUNICATION><ROOTCERT>" + ca +
                           "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" +
                           std::to_string(peer_.Port()) + "</PORT><SERVERACTION>" + nccPath.substr(1) +
                           "</SERVERACTION></SERVER></SERVERS></COMMUNICATION></COMMUNICATIONS></CONFIG>");
        install_.WriteStaticInfo("[StaticInfo]\nareacode=44\n[TimeCheck]\nEndpoint=" +
                                 (endpointPath.empty() ? std::string() : peer_.Url(endpointPath)) +
                                 "\nRootCert=" + ca + "\n");
    }
    // `tick` the service's millisecond count, the steady clock's unless given.
    std::unique_ptr<TTimerSverice> NewService(TickSource tick = {}) {
        return std::make_unique<TTimerSverice>(
            TTimerSverice::Options{install_.Folder(), [this] { return local_; }, std::move(tick)});
    }

    TempInstall install_;
    localbureau::BureauPeer peer_;
    DateTime local_ = *DateTime::FromParts(2019, 12, 20, 9, 0, 0);
};

TEST_F(TimeServerTest, AGoodAnswerSetsTheClockAndTheFixedEndpointIsNotAsked) {
    Configure("/time/ncc", "/time/fixed");
    peer_.SetTimeAnswer("/time/ncc", {"Tue, 17 Dec 2019 20:00:00 GMT"});
    peer_.SetTimeAnswer("/time/fixed", {"Wed, 01 Jan 2020 00:00:00 GMT"});
    // The service's ticks stand still until the test moves them: the clock reads the server's time and
    // then goes by the ticks alone.
    std::atomic<int64_t> tick{7'000};
    auto clock = NewService([&tick] { return tick.load(); });
    ASSERT_EQ(clock->Servers().size(), 2u);
    EXPECT_TRUE(clock->SyncNetTime()) << clock->LastMessage();
    EXPECT_TRUE(clock->Synchronised());
    EXPECT_EQ(clock->GetDate().DateText(), "2019-12-18");
    EXPECT_EQ(clock->GetNow().DateTimeText(), "2019-12-18 04:00:00");
    tick += 61'500;
    EXPECT_EQ(clock->GetNow().Millis(), DateTime::FromParts(2019, 12, 18, 4, 1, 1)->Millis() + 500);
    // Once synchronised, reading the clock asks no server again.
    clock->GetNow();
    EXPECT_EQ(peer_.CountSeen("GET", "/time/ncc"), 1u);
    EXPECT_EQ(peer_.CountSeen("GET", "/time/fixed"), 0u);
}

TEST_F(TimeServerTest, AnAnswerWithoutDateTriesTheNextAddress) {
    Configure("/time/ncc", "/time/fixed");
    peer_.SetTimeAnswer("/time/ncc", {""});
    peer_.SetTimeAnswer("/time/fixed", {"Tue, 17 Dec 2019 20:00:00 GMT"});
    auto clock = NewService();
    EXPECT_TRUE(clock->SyncNetTime()) << clock->LastMessage();
    EXPECT_EQ(clock->GetDate().DateText(), "2019-12-18");
    EXPECT_EQ(peer_.CountSeen("GET", "/time/ncc"), 1u);
    EXPECT_EQ(peer_.CountSeen("GET", "/time/fixed"), 1u);
}

TEST_F(TimeServerTest, AnEmptyEndpointFallsBackAndAnUntrustedServerIsRefused) {
    Configure("", "");
    auto clock = NewService();
    ASSERT_EQ(clock->Servers().size(), 1u);
    // Nothing configured: no request at all, the local time.
    EXPECT_FALSE(clock->SyncNetTime());
    EXPECT_EQ(clock->GetDate().DateText(), "2019-12-20");
    EXPECT_EQ(peer_.CountSeen("GET", "/time/"), 0u);

    install_.WriteStaticInfo("[TimeCheck]\nEndpoint=\nFallback=" + peer_.Url("/time/fallback") + "\n");
    peer_.SetTimeAnswer("/time/fallback", {"Tue, 17 Dec 2019 20:00:00 GMT"});
    // Without the peer's root certificate its answer is not believed.
    EXPECT_FALSE(NewService()->SyncNetTime());
    EXPECT_EQ(peer_.CountSeen("GET", "/time/fallback"), 0u);

    install_.WriteStaticInfo("[TimeCheck]\nEndpoint=\nFallback=" + peer_.Url("/time/fallback") +
                             "\nRootCert=" + localbureau::ProgramCertificates().caCert + "\n");
    clock = NewService();
    EXPECT_TRUE(clock->SyncNetTime()) << clock->LastMessage();
    EXPECT_EQ(clock->GetDate().DateText(), "2019-12-18");
}

TEST_F(TimeServerTest, AnAnswerThatDoesNotComeFailsAtTheWaitLimitAndIsDropped) {
    Configure("", "/time/slow");
    // Held until the peer stops: the try can only end by giving up at its own limit.
    peer_.SetTimeAnswer("/time/slow", {"Tue, 17 Dec 2019 20:00:00 GMT", 600'000});
    auto clock = NewService();
    EXPECT_FALSE(clock->TryServer(clock->Servers()[0]));
    EXPECT_EQ(clock->GetDate().DateText(), "2019-12-20");
    // Ends while its worker still waits for the answer.
    clock.reset();
    EXPECT_EQ(peer_.CountSeen("GET", "/time/slow"), 1u);
}

}  // namespace
}  // namespace kwo::launcher

namespace kwo::launcher {
namespace {

// The installation as it ships, with a data folder of its own for the bureau a test starts there.
class ShippedTimeCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* before = std::getenv("KWO_DATA_DIR"))
            kept_ = before;
        setenv("KWO_DATA_DIR", data_.c_str(), 1);
    }
    void TearDown() override {
        if (kept_)
            setenv("KWO_DATA_DIR", kept_->c_str(), 1);
        else
            unsetenv("KWO_DATA_DIR");
    }
    TempInstall install_;
    const std::filesystem::path data_ = install_.Folder() / "data";
    std::optional<std::string> kept_;
};

// The installation as it ships: the old-rules client's communication file names the local bureau, whose
// CA file lies in the user's data folder. The shipped program answers with its clock.
TEST_F(ShippedTimeCheckTest, TheShippedCommunicationFileAsksTheLocalBureausClock) {
    using testing::ReadWhole;
    localbureau::BureauProcess bureau({"--port=0"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    // The installation ships the client's own communication file there.
    EXPECT_EQ(ReadWhole(KWO_STAGE_DIR "/AppModules/GRSDS/AppComs/Net/MainCommunication.ncc"),
              ReadWhole(KWO_SOURCE_DIR "/resources/Configs/MainCommunication.ncc"));
    const std::string ncc = localbureau::ShippedCommunication(bureau.Port());
    ASSERT_FALSE(ncc.empty());
    WriteWhole(install_.Folder() / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc", ncc);

    TTimerSverice clock({install_.Folder(), {}, {}});
    ASSERT_FALSE(clock.Servers().empty());
    EXPECT_EQ(clock.Servers()[0].url, "https://127.0.0.1:" + std::to_string(bureau.Port()) + "/sbzs");
    EXPECT_EQ(clock.Servers()[0].rootCert, (data_ / "bureau" / "ca.pem").string());
    EXPECT_TRUE(clock.SyncNetTime()) << clock.LastMessage();
    EXPECT_TRUE(clock.Synchronised());
    // Asked with another CA the bureau is not believed: the clock falls back to the local time.
    WriteWhole(install_.Folder() / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc",
               std::string(ncc).replace(ncc.find("%DATA%/bureau/ca.pem"), 20,
                                        localbureau::ProgramCertificates().caCert));
    TTimerSverice stranger({install_.Folder(), {}, {}});
    EXPECT_FALSE(stranger.TryServer(stranger.Servers()[0]));
    EXPECT_FALSE(stranger.LastMessage().empty());
    // A communication file of the user's own, which the client takes instead of the shipped one,
    // names the server whose clock is asked first.
    std::filesystem::create_directories(data_ / "KWOKHD");
    WriteWhole(data_ / "KWOKHD" / "MainCommunication.ncc", ncc);
    TTimerSverice own({install_.Folder(), {}, {}});
    ASSERT_GE(own.Servers().size(), 2u);
    EXPECT_EQ(own.Servers()[0].rootCert, (data_ / "bureau" / "ca.pem").string());
    EXPECT_TRUE(own.SyncNetTime()) << own.LastMessage();
}

// The local bureau started on another day (a trial, docs/LocalBureau.md): the launcher's network clock,
// which the date check compares with the local date, takes the bureau's day.
TEST_F(ShippedTimeCheckTest, TheLocalBureauStartedOnAnotherDayGivesTheClockThatDay) {
    localbureau::BureauProcess bureau({"--port=0", "--today=2027-01-10"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    WriteWhole(install_.Folder() / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc",
               localbureau::ShippedCommunication(bureau.Port()));
    TTimerSverice clock({install_.Folder(), {}, {}});
    ASSERT_TRUE(clock.SyncNetTime()) << clock.LastMessage();
    EXPECT_EQ(clock.GetNow().DateText(), "2027-01-10");
}

// scripts/with-bureau starts the bureau on the port of KWO_BUREAU_PORT and hands its address to the
// client as KWO_BUREAU_URL: the shipped communication file, which names port 18443, is asked at that
// address, and the clock takes that bureau's day.
TEST_F(ShippedTimeCheckTest, TheBureauNamedByKwoBureauUrlIsAskedInsteadOfTheShippedPort) {
    using testing::ReadWhole;
    localbureau::BureauProcess bureau({"--port=0", "--today=2027-01-10"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    WriteWhole(install_.Folder() / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc",
               ReadWhole(KWO_SOURCE_DIR "/resources/Configs/MainCommunication.ncc"));
    const std::string address = "https://127.0.0.1:" + std::to_string(bureau.Port());
    setenv("KWO_BUREAU_URL", address.c_str(), 1);
    TTimerSverice clock({install_.Folder(), {}, {}});
    unsetenv("KWO_BUREAU_URL");
    ASSERT_FALSE(clock.Servers().empty());
    EXPECT_EQ(clock.Servers()[0].url, address + "/sbzs");
    EXPECT_EQ(clock.Servers()[0].rootCert, (data_ / "bureau" / "ca.pem").string());
    ASSERT_TRUE(clock.SyncNetTime()) << clock.LastMessage();
    EXPECT_EQ(clock.GetNow().DateText(), "2027-01-10");
}

}  // namespace
}  // namespace kwo::launcher
