#include "framework/core/FewPointers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct Watcher {
    int id = 0;
};

template <size_t N>
std::vector<Watcher*> Held(const kwo::FewPointers<Watcher, N>& set) {
    std::vector<Watcher*> held;
    set.ForEach([&held](Watcher* w) { held.push_back(w); });
    std::sort(held.begin(), held.end());
    return held;
}

// The set holds what was added less what was removed, once per occurrence, as a multiset does,
// whether the pointers fit in place or spill beyond it, and after they fall back into place.
template <size_t N>
void CheckAgainstAMultiset() {
    std::array<Watcher, 5> w{};
    kwo::FewPointers<Watcher, N> set;
    std::vector<Watcher*> expected;
    const struct {
        bool add;
        size_t which;
    } steps[] = {{true, 0},  {true, 1}, {true, 1},  {true, 2},  {true, 3},  {false, 1}, {false, 4},
                 {false, 0}, {true, 4}, {false, 3}, {false, 1}, {false, 2}, {false, 4}, {true, 2}};
    for (const auto& s : steps) {
        Watcher* p = &w[s.which];
        if (s.add) {
            set.Add(p);
            expected.push_back(p);
        } else {
            set.Remove(p);
            if (auto it = std::find(expected.begin(), expected.end(), p); it != expected.end())
                expected.erase(it);
        }
        std::vector<Watcher*> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(Held(set), sorted) << "after " << (s.add ? "adding " : "removing ") << s.which;
    }
    kwo::FewPointers<Watcher, N> moved(std::move(set));
    std::vector<Watcher*> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Held(moved), sorted);
    EXPECT_TRUE(Held(set).empty());
}

TEST(FewPointersTest, HoldsWhatAMultisetHolds) {
    CheckAgainstAMultiset<1>();
    CheckAgainstAMultiset<2>();
    CheckAgainstAMultiset<3>();
}

// The records keep one pointer's room for one watcher and no more.
TEST(FewPointersTest, TakesTheRoomOfItsPointersInPlace) {
    static_assert(sizeof(kwo::FewPointers<Watcher, 1>) == sizeof(Watcher*));
    static_assert(sizeof(kwo::FewPointers<Watcher, 2>) == 2 * sizeof(Watcher*));
}

}  // namespace
