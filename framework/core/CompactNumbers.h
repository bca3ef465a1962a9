#pragma once
// A fixed set of up to 64 whole numbers held in one block: a bit per number says whether it is other
// than 0, and the block keeps those numbers in slot order. A 0 costs one bit; the set as a whole costs
// its mask, one pointer and an allocation of 8 bytes a number that is not 0. Records that a manager
// holds by the hundred thousand keep their many amounts this way (a wage row's deductions): most of
// them are 0.

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "framework/core/BitCount.h"

namespace kwo {

template <size_t N>
class CompactNumbers {
    static_assert(N > 0 && N <= 64, "one mask word");

  public:
    CompactNumbers() = default;
    CompactNumbers(const CompactNumbers& o) : mask_(o.mask_), block_(CopyOf(o)) {}
    CompactNumbers(CompactNumbers&& o) noexcept
        : mask_(std::exchange(o.mask_, 0)), block_(std::move(o.block_)) {}
    // Copied or moved into the argument first: the set is whole whichever way.
    CompactNumbers& operator=(CompactNumbers o) noexcept {
        std::swap(mask_, o.mask_);
        std::swap(block_, o.block_);
        return *this;
    }
    ~CompactNumbers() = default;

    static constexpr size_t Size() { return N; }

    bool Has(size_t slot) const { return slot < N && ((mask_ >> slot) & 1U); }

    int64_t Get(size_t slot) const { return Has(slot) ? block_[Rank(slot)] : 0; }

    // Stores the number (0 clears it). A number that stays other than 0 is written in place; one that
    // comes or goes makes the block anew, with the numbers before and after it as they were.
    void Set(size_t slot, int64_t value) {
        if (slot >= N)
            return;
        const bool had = Has(slot);
        const size_t k = Rank(slot);
        if (had && value != 0) {
            block_[k] = value;
            return;
        }
        if (!had && value == 0)
            return;
        const size_t oldCount = Count();
        const uint64_t mask = value == 0 ? mask_ & ~Bit(slot) : mask_ | Bit(slot);
        const size_t count = BitCount(mask);
        std::unique_ptr<int64_t[]> block;
        if (count > 0) {
            block = std::make_unique_for_overwrite<int64_t[]>(count);
            Copy(block.get(), block_.get(), k);
            if (value != 0)
                block[k] = value;
            const size_t after = k + (had ? 1 : 0);
            Copy(block.get() + k + (value != 0 ? 1 : 0), block_.get() + after, oldCount - after);
        }
        block_ = std::move(block);
        mask_ = mask;
    }

    void Clear() {
        block_.reset();
        mask_ = 0;
    }

  private:
    static constexpr uint64_t Bit(size_t slot) { return uint64_t{1} << slot; }
    size_t Count() const { return BitCount(mask_); }
    // How many numbers other than 0 come before the slot.
    size_t Rank(size_t slot) const { return BitCount(mask_ & (Bit(slot) - 1)); }
    static void Copy(int64_t* to, const int64_t* from, size_t count) {
        if (count > 0)
            std::memcpy(to, from, sizeof(int64_t) * count);
    }
    static std::unique_ptr<int64_t[]> CopyOf(const CompactNumbers& o) {
        const size_t count = o.Count();
        if (count == 0)
            return nullptr;
        auto block = std::make_unique_for_overwrite<int64_t[]>(count);
        Copy(block.get(), o.block_.get(), count);
        return block;
    }

    uint64_t mask_ = 0;
    std::unique_ptr<int64_t[]> block_;
};

}  // namespace kwo
