#include "withholding/items/KeyIndex.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace kwo {

namespace {

constexpr size_t kLeastSlots = 16;

// At most half the slots are taken, so that a probe ends after a slot or two.
size_t SlotsFor(size_t count) {
    size_t slots = kLeastSlots;
    while (slots < 2 * count)
        slots *= 2;
    return slots;
}

}  // namespace

uint32_t TKeyIndex::Hash(std::string_view text) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(text));
}

void TKeyIndex::Clear() {
    slots_.clear();
    texts_.clear();
    count_ = 0;
    dropped_ = 0;
}

void TKeyIndex::Reserve(size_t count) {
    if (SlotsFor(count) > slots_.size())
        Rehash(SlotsFor(count));
}

size_t TKeyIndex::Seek(std::string_view text, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position < 0 || (slot.hash == hash && slot.length == text.size() &&
                                  std::memcmp(texts_.data() + slot.offset, text.data(), text.size()) == 0))
            return i;
    }
}

int TKeyIndex::Find(std::string_view text) const {
    if (slots_.empty())
        return -1;
    return slots_[Seek(text, Hash(text))].position;
}

bool TKeyIndex::Store(std::string_view text, int position, bool replace) {
    if (SlotsFor(count_ + 1) > slots_.size())
        Rehash(SlotsFor(count_ + 1));
    const uint32_t hash = Hash(text);
    Slot& slot = slots_[Seek(text, hash)];
    if (slot.position >= 0) {
        if (replace)
            slot.position = position;
        return false;
    }
    if (texts_.size() + text.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("key index texts");
    slot = {hash, position, static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
    texts_.append(text);
    ++count_;
    return true;
}

bool TKeyIndex::Put(std::string_view text, int position) {
    return Store(text, position, true);
}

bool TKeyIndex::Add(std::string_view text, int position) {
    return Store(text, position, false);
}

bool TKeyIndex::Erase(std::string_view text) {
    if (slots_.empty())
        return false;
    const size_t mask = slots_.size() - 1;
    size_t hole = Seek(text, Hash(text));
    if (slots_[hole].position < 0)
        return false;
    dropped_ += slots_[hole].length;
    --count_;
    // The entries after the hole up to the next empty slot move back into it when their probe passes
    // it, so that no probe meets an empty slot before its text.
    for (size_t i = (hole + 1) & mask; slots_[i].position >= 0; i = (i + 1) & mask) {
        const size_t home = slots_[i].hash & mask;
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole].position = -1;
    // Texts changed again and again leave their old texts behind; they go once they outweigh the rest.
    if (dropped_ > 4096 && dropped_ > texts_.size() / 2)
        Rehash(slots_.size());
    return true;
}

void TKeyIndex::Rehash(size_t count) {
    std::vector<Slot> slots(count, Slot{0, -1, 0, 0});
    std::string texts;
    texts.reserve(texts_.size() - dropped_);
    const size_t mask = count - 1;
    for (const Slot& entry : slots_) {
        if (entry.position < 0)
            continue;
        size_t i = entry.hash & mask;
        while (slots[i].position >= 0)
            i = (i + 1) & mask;
        slots[i] = {entry.hash, entry.position, static_cast<uint32_t>(texts.size()), entry.length};
        texts.append(texts_, entry.offset, entry.length);
    }
    slots_.swap(slots);
    texts_.swap(texts);
    dropped_ = 0;
}

}  // namespace kwo
