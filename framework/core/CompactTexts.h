#pragma once
// A fixed set of N texts held in one block: a bit per text says whether it has a value, and the block
// keeps the ends of the present texts and then their bytes. An empty text costs one bit; the record
// as a whole costs its mask, one pointer and one allocation. Records that a manager holds by the
// hundred thousand (payees, income rows) keep their texts this way; most of those texts are empty.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/BitCount.h"

namespace kwo {

template <size_t N>
class CompactTexts {
  public:
    CompactTexts() = default;
    CompactTexts(const CompactTexts& o) : mask_(o.mask_), block_(CopyOf(o)) {}
    CompactTexts(CompactTexts&& o) noexcept : mask_(std::exchange(o.mask_, {})), block_(o.block_) {
        o.block_ = nullptr;
    }
    CompactTexts& operator=(const CompactTexts& o) {
        if (this != &o) {
            char* copy = CopyOf(o);
            delete[] block_;
            block_ = copy;
            mask_ = o.mask_;
        }
        return *this;
    }
    CompactTexts& operator=(CompactTexts&& o) noexcept {
        std::swap(mask_, o.mask_);
        std::swap(block_, o.block_);
        return *this;
    }
    ~CompactTexts() { delete[] block_; }

    static constexpr size_t Size() { return N; }

    bool Has(size_t slot) const { return (mask_[slot / 64] >> (slot % 64)) & 1U; }

    std::string_view Get(size_t slot) const {
        if (slot >= N || !Has(slot))
            return {};
        const size_t k = Rank(slot);
        const uint32_t begin = k == 0 ? 0 : EndAt(k - 1);
        return {block_ + sizeof(uint32_t) * Present() + begin, EndAt(k) - begin};
    }
    std::string Str(size_t slot) const { return std::string(Get(slot)); }

    // Stores the text (empty clears it). The block is made anew: a record's texts are few and short,
    // and they change far less often than they are read. The texts keep their order, so the new block
    // is the old one with the slot's bytes in place of its old ones and the later ends moved by the
    // difference.
    void Set(size_t slot, std::string_view text) {
        if (slot >= N || Get(slot) == text)
            return;
        const bool had = Has(slot);
        const size_t oldPresent = Present(), k = Rank(slot);
        const uint32_t begin = k == 0 ? 0 : EndAt(k - 1);
        const uint32_t end = had ? EndAt(k) : begin;
        const uint32_t oldBytes = oldPresent == 0 ? 0 : EndAt(oldPresent - 1);
        const size_t present = oldPresent - (had ? 1 : 0) + (text.empty() ? 0 : 1);
        std::array<uint64_t, kWords> mask = mask_;
        const uint64_t bit = uint64_t{1} << (slot % 64);
        if (text.empty())
            mask[slot / 64] &= ~bit;
        else
            mask[slot / 64] |= bit;
        char* block = nullptr;
        if (present > 0) {
            const auto size = static_cast<uint32_t>(text.size());
            block = new char[sizeof(uint32_t) * present + (oldBytes - (end - begin)) + size];
            char* data = block + sizeof(uint32_t) * present;
            const char* oldData = block_ ? block_ + sizeof(uint32_t) * oldPresent : nullptr;
            if (begin > 0)
                std::memcpy(data, oldData, begin);
            if (size > 0)
                std::memcpy(data + begin, text.data(), size);
            if (oldBytes > end)
                std::memcpy(data + begin + size, oldData + end, oldBytes - end);
            size_t out = 0;
            auto put = [&](uint32_t value) {
                std::memcpy(block + sizeof(uint32_t) * out++, &value, sizeof value);
            };
            for (size_t j = 0; j < k; ++j)
                put(EndAt(j));
            if (size > 0)
                put(begin + size);
            for (size_t j = k + (had ? 1 : 0); j < oldPresent; ++j)
                put(EndAt(j) - (end - begin) + size);
        }
        delete[] block_;
        block_ = block;
        mask_ = mask;
    }

    void Clear() {
        delete[] block_;
        block_ = nullptr;
        mask_ = {};
    }

  private:
    static constexpr size_t kWords = (N + 63) / 64;

    size_t Present() const {
        size_t n = 0;
        for (uint64_t w : mask_)
            n += BitCount(w);
        return n;
    }
    // How many present texts come before the slot.
    size_t Rank(size_t slot) const {
        size_t n = 0;
        for (size_t w = 0; w < slot / 64; ++w)
            n += BitCount(mask_[w]);
        const uint64_t below = (uint64_t{1} << (slot % 64)) - 1;
        return n + BitCount(mask_[slot / 64] & below);
    }
    uint32_t EndAt(size_t k) const {
        uint32_t end = 0;
        std::memcpy(&end, block_ + sizeof(uint32_t) * k, sizeof end);
        return end;
    }
    static char* CopyOf(const CompactTexts& o) {
        const size_t present = o.Present();
        if (present == 0)
            return nullptr;
        const size_t size = sizeof(uint32_t) * present + o.EndAt(present - 1);
        char* block = new char[size];
        std::memcpy(block, o.block_, size);
        return block;
    }

    std::array<uint64_t, kWords> mask_{};
    char* block_ = nullptr;
};

}  // namespace kwo
