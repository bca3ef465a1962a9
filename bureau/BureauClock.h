#pragma once
// The bureau's clock: the time as it runs, on the day the bureau was told to take for today (kwo-bureau
// --today, docs/LocalBureau.md) or on the real one. Its date is China's (UTC+8), as the bureau's; the
// answers' Date headers, the declarations' times and the notices read it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace kwo::localbureau {

class BureauClock {
  public:
    // From now on the clock's date is `day` ("yyyy-MM-dd"), its hours running on; false (and nothing
    // changed) for a text that is no such date.
    bool SetToday(const std::string& day);
    std::chrono::system_clock::time_point Now() const;

  private:
    std::atomic<int64_t> days_{0};
};

// A moment as an HTTP date ("Tue, 17 Dec 2019 20:00:00 GMT"), in English whatever the locale.
std::string HttpDate(std::chrono::system_clock::time_point moment);

}  // namespace kwo::localbureau
