#pragma once
// The month states of one payee (rows of NSRJCXXBDB), oldest first.

#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

inline constexpr const char* kOpenMonth = "999999";  // BDYF of the state that is still open

// A month of a payee's state ("yyyyMM") held in place: a manager holds a state or more of every payee,
// a million of them, and a string would cost twice as much. A longer text (which no month is) is kept
// whole on the heap.
class StateMonth {
  public:
    StateMonth() = default;
    StateMonth(std::string_view text) { Assign(text); }
    StateMonth(const std::string& text) : StateMonth(std::string_view(text)) {}
    StateMonth(const char* text) : StateMonth(std::string_view(text)) {}
    StateMonth(const StateMonth& o) { Assign(o.View()); }
    StateMonth& operator=(const StateMonth& o) {
        if (this != &o)
            Assign(o.View());
        return *this;
    }
    ~StateMonth() { Release(); }

    std::string_view View() const {
        return size_ == kLong ? std::string_view(*long_) : std::string_view(chars_, size_);
    }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    bool empty() const { return View().empty(); }

    friend bool operator==(const StateMonth& a, std::string_view b) { return a.View() == b; }
    friend std::strong_ordering operator<=>(const StateMonth& a, std::string_view b) {
        return a.View() <=> b;
    }

  private:
    static constexpr size_t kInPlace = 7;
    static constexpr uint8_t kLong = 0xFF;

    void Assign(std::string_view text) {
        Release();
        if (text.size() <= kInPlace) {
            if (!text.empty())
                std::memcpy(chars_, text.data(), text.size());
            size_ = static_cast<uint8_t>(text.size());
        } else {
            long_ = new std::string(text);
            size_ = kLong;
        }
    }
    void Release() {
        if (size_ == kLong)
            delete long_;
        size_ = 0;
    }

    union {
        char chars_[kInPlace];
        std::string* long_;
    };
    uint8_t size_ = 0;
};

struct NsrMonthStateData {
    StateMonth sdyf;
    StateMonth bdyf = kOpenMonth;
    int nsrzt = 0;
    int sfgy = 0;
    int sfcjlsgl = 0;
    int sfgd = 0;

    bool Covers(const std::string& month) const { return sdyf <= month && month <= bdyf; }
    bool SameState(const NsrMonthStateData& o) const {
        return nsrzt == o.nsrzt && sfgy == o.sfgy && sfcjlsgl == o.sfcjlsgl && sfgd == o.sfgd;
    }
};

class TNsrMonthState : public Implements<TNsrMonthState, INsrMonthState> {
  public:
    explicit TNsrMonthState(NsrMonthStateData data) : data_(std::move(data)) {}

    std::string GetSDYF() override { return data_.sdyf; }
    std::string GetBDYF() override { return data_.bdyf; }
    int GetNSRZT() override { return data_.nsrzt; }
    int GetSFGY() override { return data_.sfgy; }
    int GetSFCJLSGL() override { return data_.sfcjlsgl; }
    int GetSFGD() override { return data_.sfgd; }

  private:
    NsrMonthStateData data_;
};

// A snapshot: later saves of the payee do not change a list already handed out.
class TNsrMonthStates : public Implements<TNsrMonthStates, INsrMonthStates> {
  public:
    explicit TNsrMonthStates(std::vector<NsrMonthStateData> states) : states_(std::move(states)) {}

    int GetCount() override { return static_cast<int>(states_.size()); }
    Ref<INsrMonthState> GetState(int index) override;
    Ref<INsrMonthState> FindBySDYF(const std::string& month) override;

  private:
    std::vector<NsrMonthStateData> states_;
};

}  // namespace kwo
