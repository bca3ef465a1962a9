#include "bureau/BytesInFlight.h"

#include <algorithm>
#include <vector>

namespace kwo::localbureau {

BytesInFlight::Hold::Hold(BytesInFlight& pool, std::function<void()> cut) : pool_(pool) {
    std::lock_guard lock(pool_.mutex_);
    self_ = pool_.holders_.insert(pool_.holders_.end(),
                                  Holder{0, std::chrono::steady_clock::now(), std::move(cut)});
}

BytesInFlight::Hold::~Hold() {
    std::lock_guard lock(pool_.mutex_);
    pool_.held_ -= self_->held;
    pool_.holders_.erase(self_);
}

bool BytesInFlight::Hold::More(size_t n) {
    std::lock_guard lock(pool_.mutex_);
    if (self_->cutOff)
        return false;
    const bool room = pool_.held_ + n <= pool_.most_ || pool_.MakeRoom(*self_, n);
    self_->held += n;
    pool_.held_ += n;
    return room;
}

void BytesInFlight::Hold::Whole() {
    std::lock_guard lock(pool_.mutex_);
    self_->whole = true;
}

size_t BytesInFlight::Held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

bool BytesInFlight::MakeRoom(const Holder& asking, size_t n) {
    size_t holding = 1;  // the one asking
    for (const Holder& h : holders_)
        holding += &h != &asking && h.held > 0;
    const size_t share = most_ / holding;
    const auto now = std::chrono::steady_clock::now();
    // Bytes a second since the request began: the slowest is the one holding the bound the longest for
    // what it brings.
    auto rate = [&now](const Holder& h) {
        const double seconds = std::chrono::duration<double>(now - h.since).count();
        return static_cast<double>(h.held) / std::max(seconds, 1e-3);
    };
    // One over its own share makes room only of the ones slower than itself.
    const bool overItself = asking.held + n > share;
    std::vector<Holder*> over;
    for (Holder& h : holders_)
        if (&h != &asking && !h.whole && !h.cutOff && h.held > share &&
            (!overItself || rate(h) < rate(asking)))
            over.push_back(&h);
    std::sort(over.begin(), over.end(),
              [&rate](const Holder* a, const Holder* b) { return rate(*a) < rate(*b); });
    for (Holder* h : over) {
        if (held_ + n <= most_)
            break;
        h->cutOff = true;
        h->cut();
        // Its bytes are let go as its thread sees the connection end; counted as gone now, so that the
        // room is there for the one that asked.
        held_ -= h->held;
        h->held = 0;
    }
    return held_ + n <= most_;
}

}  // namespace kwo::localbureau
