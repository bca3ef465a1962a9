#pragma once
// A multiset of pointers that keeps its first N in place and any further ones in a vector made at the
// first need. Records that a manager holds by the hundred thousand keep the lists watching them this
// way: one list or two as a rule, where a vector of its own would cost each record an allocation.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kwo {

template <class T, size_t N>
class FewPointers {
  public:
    void Add(T* p) {
        for (T*& slot : inPlace_)
            if (!slot) {
                slot = p;
                return;
            }
        if (!more_)
            more_ = std::make_unique<std::vector<T*>>();
        more_->push_back(p);
    }

    // Removes one occurrence of the pointer; nothing when it is not held.
    void Remove(T* p) {
        for (T*& slot : inPlace_)
            if (slot == p) {
                slot = nullptr;
                if (more_ && !more_->empty()) {
                    slot = more_->back();
                    more_->pop_back();
                }
                return;
            }
        if (more_)
            if (auto it = std::find(more_->begin(), more_->end(), p); it != more_->end())
                more_->erase(it);
    }

    // Calls `f` with each pointer held, once per occurrence.
    template <class F>
    void ForEach(F&& f) const {
        for (T* slot : inPlace_)
            if (slot)
                f(slot);
        if (more_)
            for (T* p : *more_)
                f(p);
    }

  private:
    std::array<T*, N> inPlace_{};
    std::unique_ptr<std::vector<T*>> more_;
};

}  // namespace kwo
