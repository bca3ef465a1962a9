#include "outside/ravelin/SharedParams.h"

#include <algorithm>

namespace kwo::ravelin {

std::vector<std::pair<std::string, std::string>>::iterator TSharedParams::Find(const std::string& name) {
    return std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.first == name; });
}

bool TSharedParams::Exists(const std::string& name) {
    std::lock_guard lock(mutex_);
    return Find(name) != items_.end();
}

std::string TSharedParams::GetValue(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = Find(name);
    return it == items_.end() ? std::string() : it->second;
}

void TSharedParams::SetValue(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (auto it = Find(name); it != items_.end())
        it->second = value;
    else
        items_.emplace_back(name, value);
}

void TSharedParams::Remove(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = Find(name); it != items_.end())
        items_.erase(it);
}

int TSharedParams::GetCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(items_.size());
}

std::string TSharedParams::GetName(int index) {
    std::lock_guard lock(mutex_);
    if (index < 0 || static_cast<size_t>(index) >= items_.size())
        return {};
    return items_[static_cast<size_t>(index)].first;
}

}  // namespace kwo::ravelin
