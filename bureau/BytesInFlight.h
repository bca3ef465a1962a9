#pragma once
// The bytes of the request bodies the bureau holds at once: bounded together (kMaxBytesInFlight), and
// shared among the requests that hold them. While there is room every request takes what it needs; once
// there is none, a request whose body is still coming in and that holds more than an even share of the
// bound (the bound over the requests holding bytes) is cut, the slowest first, so that the bytes it held
// go to the request that asked. So one caller, or a few, that send most of a large body and then trickle
// the rest or stall, cannot keep every other request answered "busy" for as long as they like. A request
// whose body came whole is never cut: it is being answered (and may have been kept already).

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>

namespace kwo::localbureau {

class BytesInFlight {
    struct Holder;

  public:
    explicit BytesInFlight(size_t most) : most_(most) {}
    BytesInFlight(const BytesInFlight&) = delete;
    BytesInFlight& operator=(const BytesInFlight&) = delete;

    // What one request holds, given back when it ends. `cut` ends the request's connection (from another
    // request's thread, while this one is still alive); it must not wait for the request.
    class Hold {
      public:
        Hold(BytesInFlight& pool, std::function<void()> cut);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // Whether `n` bytes more may be held: false when there is no room even after the requests over
        // their share were cut (every other one came whole, or is faster while this one is over its own
        // share), or once this one was cut. The bytes asked are counted either way, until the hold ends.
        bool More(size_t n);
        // Its body came whole: from now on it is not cut to make room.
        void Whole();

      private:
        BytesInFlight& pool_;
        std::list<Holder>::iterator self_;
    };

    // The bytes held now (for the tests).
    size_t Held() const;

  private:
    struct Holder {
        size_t held = 0;
        std::chrono::steady_clock::time_point since;
        std::function<void()> cut;
        bool whole = false;
        bool cutOff = false;
    };
    // Under the lock: cuts the requests over their share, slowest first, until `n` more fit; whether they do.
    bool MakeRoom(const Holder& asking, size_t n);

    const size_t most_;
    mutable std::mutex mutex_;
    size_t held_ = 0;
    std::list<Holder> holders_;
};

}  // namespace kwo::localbureau
