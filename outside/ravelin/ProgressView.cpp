#include "outside/ravelin/ProgressView.h"

#include <cstdint>

namespace kwo::ravelin {

int TProgressView::GetPosition() {
    std::lock_guard lock(mutex_);
    return position_;
}

int TProgressView::GetMax() {
    std::lock_guard lock(mutex_);
    return max_;
}

int TProgressView::GetPercent() {
    std::lock_guard lock(mutex_);
    if (max_ <= 0)
        return 0;
    return static_cast<int>((int64_t{position_} * 200 + max_) / (int64_t{max_} * 2));
}

void TProgressView::SetPercent(int percent) {
    std::lock_guard lock(mutex_);
    position_ = static_cast<int>((int64_t{percent} * max_ + 50) / 100);
}

void TProgressView::SetMax(int max) {
    std::lock_guard lock(mutex_);
    max_ = max;
}

void TProgressView::SetPosition(int position) {
    std::lock_guard lock(mutex_);
    position_ = position;
}

void TProgressView::SetText(const std::string& text) {
    std::lock_guard lock(mutex_);
    text_ = text;
}

void TProgressView::Show() {}

void TProgressView::Start(const std::string& text, int max, const std::string&) {
    std::lock_guard lock(mutex_);
    text_ = text;
    max_ = max;
    position_ = 0;
}

void TProgressView::Finish() {}

void TProgressView::Reset() {
    std::lock_guard lock(mutex_);
    position_ = 0;
}

void TProgressView::BeginStage(int, int) {}

void TProgressView::EndStage() {}

void TProgressView::SetCaption(const std::string&) {}

std::string TProgressView::GetText() {
    std::lock_guard lock(mutex_);
    return text_;
}

void TProgressView::Hide() {}

}  // namespace kwo::ravelin
