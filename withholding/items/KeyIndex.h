#pragma once
// An index from texts to row positions for the row lists, by open addressing in one array of small
// slots, with the texts side by side in one buffer: a lookup among many rows reads a slot and a
// stretch of text, where a node-based map also reads its bucket, the node before and the node. Texts
// are compared byte for byte (callers fold case first); positions are 0 or more. Lookups of an absent
// text answer -1 or false; only growing can throw (std::bad_alloc, std::length_error).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwo {

class TKeyIndex {
  public:
    void Clear();
    // Room for `count` texts without growing.
    void Reserve(size_t count);
    size_t Size() const { return count_; }
    // The position stored for the text; -1 when absent.
    int Find(std::string_view text) const;
    // Stores the text's position; false when the text was held (its position replaced).
    bool Put(std::string_view text, int position);
    // Stores the text's position unless the text is held; false and no change when it is.
    bool Add(std::string_view text, int position);
    // Drops the text; false when it was not held.
    bool Erase(std::string_view text);

  private:
    struct Slot {
        uint32_t hash;
        int32_t position;  // -1: empty
        uint32_t offset;   // of the text in texts_
        uint32_t length;
    };
    static uint32_t Hash(std::string_view text);
    // The slot holding the text, else the empty slot where it would go.
    size_t Seek(std::string_view text, uint32_t hash) const;
    bool Store(std::string_view text, int position, bool replace);
    // Moves the entries into `count` slots and their texts into a buffer of their own.
    void Rehash(size_t count);

    std::vector<Slot> slots_;  // a power of two of them, or none
    std::string texts_;
    size_t count_ = 0;
    size_t dropped_ = 0;  // bytes of texts_ that no slot refers to
};

}  // namespace kwo
