#pragma once
// A multiset of pointers that keeps its first N in place and any further ones in a vector made at the
// first need. Records that a manager holds by the hundred thousand keep the lists watching them this
// way: one list or two as a rule, where a vector of its own would cost each record an allocation. The
// vector takes the place of the last pointer (told apart by its lowest bit, which no pointer to a T
// has), so that the set costs the record N pointers and no more.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kwo {

template <class T, size_t N>
class FewPointers {
    static_assert(N > 0, "at least one pointer in place");
    static_assert(alignof(T) > 1, "the lowest bit of a pointer to T tells the vector apart");

  public:
    FewPointers() = default;
    FewPointers(FewPointers&& o) noexcept : slots_(std::exchange(o.slots_, {})) {}
    FewPointers& operator=(FewPointers&& o) noexcept {
        std::swap(slots_, o.slots_);
        return *this;
    }
    FewPointers(const FewPointers&) = delete;
    FewPointers& operator=(const FewPointers&) = delete;
    ~FewPointers() { delete More(); }

    void Add(T* p) {
        for (size_t i = 0; i + 1 < N; ++i)
            if (!slots_[i]) {
                slots_[i] = Plain(p);
                return;
            }
        uintptr_t& last = slots_[N - 1];
        if (!last) {
            last = Plain(p);
        } else if (std::vector<T*>* more = More()) {
            more->push_back(p);
        } else {
            auto* made = new std::vector<T*>{reinterpret_cast<T*>(last), p};
            last = reinterpret_cast<uintptr_t>(made) | kVector;
        }
    }

    // Removes one occurrence of the pointer; nothing when it is not held.
    void Remove(T* p) {
        std::vector<T*>* more = More();
        for (size_t i = 0; i + 1 < N + (more ? 0 : 1); ++i)
            if (slots_[i] == Plain(p)) {
                slots_[i] = 0;
                if (more && !more->empty()) {
                    slots_[i] = Plain(more->back());
                    more->pop_back();
                }
                return;
            }
        if (more)
            if (auto it = std::find(more->begin(), more->end(), p); it != more->end())
                more->erase(it);
    }

    // Calls `f` with each pointer held, once per occurrence.
    template <class F>
    void ForEach(F&& f) const {
        std::vector<T*>* more = More();
        for (size_t i = 0; i + 1 < N + (more ? 0 : 1); ++i)
            if (slots_[i])
                f(reinterpret_cast<T*>(slots_[i]));
        if (more)
            for (T* p : *more)
                f(p);
    }

  private:
    static constexpr uintptr_t kVector = 1;

    static uintptr_t Plain(T* p) { return reinterpret_cast<uintptr_t>(p); }
    std::vector<T*>* More() const {
        const uintptr_t last = slots_[N - 1];
        return last & kVector ? reinterpret_cast<std::vector<T*>*>(last & ~kVector) : nullptr;
    }

    std::array<uintptr_t, N> slots_{};
};

}  // namespace kwo
