/*
 * Compares CompactNumbers with a plain array that receives the same writes, so that the array
 * serves as the expected content after sets, copies, moves and clearing. A slot holding 0 counts
 * as absent, which ties Get and Has together in every comparison. A second test sets and clears
 * chosen slots by hand at the ends and in the middle.
 */
#include "framework/core/CompactNumbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using kwo::CompactNumbers;

// Reads all slots, not just the one last written, because a set or clear that disturbs another
// slot would show only there.
template <size_t N>
void ExpectSame(const CompactNumbers<N>& numbers, const std::array<int64_t, N>& model, const char* when) {
    for (size_t s = 0; s < N; ++s) {
        EXPECT_EQ(numbers.Get(s), model[s]) << when << ", slot " << s;
        EXPECT_EQ(numbers.Has(s), model[s] != 0) << when << ", slot " << s;
    }
}

TEST(CompactNumbersTest, KeepsEveryNumberThroughSetsClearsAndCopies) {
    constexpr size_t kSlots = 64;
    CompactNumbers<kSlots> numbers;
    std::array<int64_t, kSlots> model{};
    ExpectSame(numbers, model, "new");
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(2026);
    // Zeros often, so that numbers come and go on both sides of those that stay.
    const int64_t samples[] = {
        0, 0, 1, -1, 50'000'000, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    for (int step = 0; step < 3000; ++step) {
        const size_t slot = random() % kSlots;
        const int64_t value = samples[random() % std::size(samples)];
        numbers.Set(slot, value);
        model[slot] = value;
        // A full comparison at steps 0, 101, 202 and so on keeps the test quick while narrowing a
        // failure down to about a hundred sets.
        if (step % 101 == 0)
            ExpectSame(numbers, model, "after sets");
    }
    ExpectSame(numbers, model, "after sets");

    CompactNumbers<kSlots> copy(numbers);
    // Both ends of the original change after the copy. A copy that shared storage with it would
    // show the 7, which is not among the samples.
    numbers.Set(0, 7);
    numbers.Set(63, 0);
    ExpectSame(copy, model, "copy");
    CompactNumbers<kSlots> assigned;
    // The target is not empty beforehand, so the assignment must also drop what it held.
    assigned.Set(5, 9);
    assigned = copy;
    ExpectSame(assigned, model, "assigned");
    CompactNumbers<kSlots> moved(std::move(assigned));
    ExpectSame(moved, model, "moved");
    CompactNumbers<kSlots> movedInto;
    movedInto.Set(1, 4);
    movedInto = std::move(moved);
    ExpectSame(movedInto, model, "moved into");
    // An object that was moved from must still accept an assignment and work as before.
    moved = movedInto;
    ExpectSame(moved, model, "assigned after its move");

    moved.Clear();
    ExpectSame(moved, std::array<int64_t, kSlots>{}, "cleared");
    // The index equal to the slot count is the first one out of range; setting it must be ignored.
    moved.Set(kSlots, 3);
    EXPECT_EQ(moved.Get(kSlots), 0) << "a slot beyond the set reads 0 and keeps nothing";
    EXPECT_FALSE(moved.Has(kSlots));
}

TEST(CompactNumbersTest, TheFirstAndLastSlotsKeepTheirNeighbours) {
    CompactNumbers<24> numbers;
    // The order matters: the last slot comes first, then one before it, then one between them, and
    // clearing slot 0 must leave 3 and 4 where they belong.
    numbers.Set(23, 4);
    numbers.Set(0, 2);
    numbers.Set(11, 3);
    numbers.Set(0, 0);
    EXPECT_EQ(numbers.Get(11), 3);
    EXPECT_EQ(numbers.Get(23), 4);
    // Replaces a number that is present, without a clear in between.
    numbers.Set(23, -5);
    numbers.Set(11, 0);
    EXPECT_EQ(numbers.Get(23), -5);
    EXPECT_FALSE(numbers.Has(11));
    EXPECT_FALSE(numbers.Has(0));
}

}  // namespace
