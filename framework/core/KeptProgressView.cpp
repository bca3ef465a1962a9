#include "framework/core/KeptProgressView.h"

#include <algorithm>
#include <cstdint>

namespace kwo {

int TKeptProgressView::Percent(const State& s) {
    if (s.max <= 0)
        return 0;
    return static_cast<int>((int64_t{s.position} * 200 + s.max) / (int64_t{s.max} * 2));
}

template <class Change>
void TKeptProgressView::Alter(Change change, bool show) {
    {
        std::lock_guard lock(mutex_);
        change(state_);
    }
    Changed(show);
}

TKeptProgressView::State TKeptProgressView::Kept() {
    std::lock_guard lock(mutex_);
    return state_;
}

int TKeptProgressView::GetPosition() {
    std::lock_guard lock(mutex_);
    return state_.position;
}

int TKeptProgressView::GetMax() {
    std::lock_guard lock(mutex_);
    return state_.max;
}

int TKeptProgressView::GetPercent() {
    std::lock_guard lock(mutex_);
    return Percent(state_);
}

int TKeptProgressView::BarValue() {
    std::lock_guard lock(mutex_);
    const int percent = std::clamp(Percent(state_), 0, 100);
    return state_.low + (state_.high - state_.low) * percent / 100;
}

void TKeptProgressView::SetPercent(int percent) {
    Alter([percent](State& s) { s.position = static_cast<int>((int64_t{percent} * s.max + 50) / 100); });
}

void TKeptProgressView::SetMax(int max) {
    Alter([max](State& s) { s.max = max; });
}

void TKeptProgressView::SetPosition(int position) {
    Alter([position](State& s) { s.position = position; });
}

void TKeptProgressView::SetText(const std::string& text) {
    Alter([&text](State& s) { s.text = text; });
}

void TKeptProgressView::Show() {
    Changed(true);
}

void TKeptProgressView::Start(const std::string& text, int max, const std::string& caption) {
    Alter(
        [&](State& s) {
            s.text = text;
            s.max = max;
            s.position = 0;
            s.caption = caption;
        },
        true);
}

void TKeptProgressView::Finish() {
    Closed();
}

void TKeptProgressView::Reset() {
    Alter([](State& s) { s.position = 0; });
}

void TKeptProgressView::BeginStage(int low, int high) {
    Alter([low, high](State& s) {
        s.low = std::clamp(low, 0, 100);
        s.high = std::clamp(high, s.low, 100);
    });
}

void TKeptProgressView::EndStage() {
    Alter([](State& s) {
        s.low = 0;
        s.high = 100;
    });
}

void TKeptProgressView::SetCaption(const std::string& caption) {
    Alter([&caption](State& s) { s.caption = caption; });
}

std::string TKeptProgressView::GetText() {
    std::lock_guard lock(mutex_);
    return state_.text;
}

void TKeptProgressView::Hide() {
    Closed();
}

}  // namespace kwo
