#pragma once
// The launcher's network clock: it asks HTTPS servers for the current time (the Date header of an
// ordinary reply), turns it into China time and from then on keeps time by the milliseconds elapsed.
// When no server answers in time the clock takes the local time, so an unreachable network never
// blocks the start.
//
// Each attempt runs its request on a worker thread and waits for it at most 1200 ms, letting the Qt
// event loop run between 100 ms slices. A worker that outlives its attempt finds the attempt given up
// and drops its result; the service waits for such workers when it ends.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/core/DateTime.h"

namespace kwo::launcher {

// The date-time of an HTTP date header ("Tue, 17 Dec 2019 20:00:00 GMT") in China time (GMT + 8 h).
// Month names match in either case. Nothing for a header of fewer than five parts or without a valid
// date and time.
std::optional<DateTime> ParseHttpDate(std::string_view header);

// A monotonic millisecond count; the steady clock unless a test gives its own.
using TickSource = std::function<int64_t()>;
int64_t SteadyTick();

// A date-time kept by a tick count from a base pair (date-time, tick).
class TRealTime {
  public:
    static constexpr int64_t kRebaseMs = 1'296'000'000;  // 15 days

    TRealTime(TickSource tick, DateTime now);
    void SetTime(DateTime time);
    // The base plus the ticks elapsed since; after more than 15 days the base moves up to now, so
    // the elapsed count stays small.
    DateTime GetNow();

  private:
    TickSource tick_;
    int64_t baseTick_ = 0;
    DateTime baseTime_;
};

// A proxy for the time requests: enabled "1"; kind 0 HTTP, 1 SOCKS4, 2 SOCKS5. Off unless set.
struct TproxyInfo {
    std::string enabled = "0";
    std::string kind = "0";
    std::string host = "127.0.0.1";
    std::string port = "80";
    std::string unused;
    std::string userName;
    std::string password;
};

// One address to ask, with the root certificate its answer is verified against (empty: the system's)
// and the client certificate presented to it, with its key (empty: none).
struct TimeServer {
    std::string url;
    std::string rootCert;
    std::string clientCert, clientKey;
};

class TTimerSverice {
  public:
    static constexpr int kWaitMs = 1200;
    static constexpr int kReadTimeoutMs = 1500;

    struct Options {
        // Where MainCommunication.ncc of the old-rules client and AppComs/Main/KxStatic.cfg are found.
        std::filesystem::path installFolder;
        // The local time (China time once the launcher has set its zone); DateTime::Now by default.
        std::function<DateTime()> localNow;
        TickSource tick;
    };

    explicit TTimerSverice(Options options);
    ~TTimerSverice();
    TTimerSverice(const TTimerSverice&) = delete;
    TTimerSverice& operator=(const TTimerSverice&) = delete;

    // The clock's time; synchronises first while the last synchronisation got no server time.
    DateTime GetNow();
    // The clock's date (whole days), without synchronising.
    DateTime GetDate();
    // Asks the servers in order until one answers; false (and the local time) when none does.
    bool SyncNetTime();
    bool InitNetServTime() { return SyncNetTime(); }
    // One attempt at one address.
    bool TryServer(const TimeServer& server);
    bool Synchronised() const { return synchronised_; }

    // The addresses in the order they are asked: the first server of MainCommunication.ncc, then the
    // fixed endpoint ([TimeCheck] Endpoint of KxStatic.cfg). An empty address stands for the fallback
    // ([TimeCheck] Fallback).
    const std::vector<TimeServer>& Servers() const { return servers_; }
    const TimeServer& Fallback() const { return fallback_; }
    // The reason the last attempt failed (the worker's message), for the log.
    const std::string& LastMessage() const { return lastMessage_; }

    struct Attempt;

  private:
    void OnNetTime(DateTime time);
    void LoadServers();

    Options options_;
    DateTime currentTime_;
    TproxyInfo proxy_;
    std::vector<TimeServer> servers_;
    TimeServer fallback_;
    std::unique_ptr<TRealTime> clock_;
    bool synchronised_ = false;
    std::string lastMessage_;
    std::vector<std::thread> workers_;
};

}  // namespace kwo::launcher
