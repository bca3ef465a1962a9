/*
 * Runs CompactTexts beside an array of strings that receives the same writes and expects both to
 * agree after random sets, copies, assignment, a move and clearing. An empty text and an unset
 * slot are the same thing here. A second test covers embedded zero bytes, the last slot and texts
 * that are read from the object and written back to it.
 */
#include "framework/core/CompactTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace {

using kwo::CompactTexts;

// Slots on both sides of a mask word's edge.
constexpr size_t kSlots = 70;

// Has must be false exactly where the model's text is empty, so setting "" has to act as a clear.
template <size_t N>
void ExpectSame(const CompactTexts<N>& texts, const std::array<std::string, N>& model, const char* when) {
    for (size_t s = 0; s < N; ++s) {
        EXPECT_EQ(texts.Get(s), model[s]) << when << ", slot " << s;
        EXPECT_EQ(texts.Has(s), !model[s].empty()) << when << ", slot " << s;
    }
}

TEST(CompactTextsTest, KeepsEveryTextThroughSetsClearsAndCopies) {
    CompactTexts<kSlots> texts;
    std::array<std::string, kSlots> model;
    ExpectSame(texts, model, "new");
    std::mt19937 random(2026);
    // Lengths from nothing to 300 bytes make a replaced text grow and shrink, which must not
    // disturb the texts in other slots.
    const std::string samples[] = {"", "1", "张三", "110105198001011234", std::string(300, 'x'), "a\0b"};
    for (int step = 0; step < 2000; ++step) {
        const size_t slot = random() % kSlots;
        const std::string& text = samples[random() % std::size(samples)];
        texts.Set(slot, text);
        model[slot] = text;
        // Compares everything at steps 0, 97, 194 and so on; the comparison after the loop covers
        // the sets since the last of these.
        if (step % 97 == 0)
            ExpectSame(texts, model, "after sets");
    }
    ExpectSame(texts, model, "after sets");

    CompactTexts<kSlots> copy(texts);
    // The original changes while the copy is compared with the unchanged model, so the two must
    // not share their text.
    texts.Set(0, "changed after the copy");
    ExpectSame(copy, model, "copy");
    CompactTexts<kSlots> assigned;
    // This text must be gone after the assignment, whatever slot 5 of the source holds.
    assigned.Set(5, "replaced");
    assigned = copy;
    ExpectSame(assigned, model, "assigned");
    CompactTexts<kSlots> moved(std::move(assigned));
    ExpectSame(moved, model, "moved");

    moved.Clear();
    ExpectSame(moved, std::array<std::string, kSlots>{}, "cleared");
    EXPECT_EQ(texts.Get(kSlots), "") << "a slot beyond the table reads empty";
}

TEST(CompactTextsTest, TextsWithZeroBytesAndTheLastSlotKeepTheirLength) {
    CompactTexts<64> texts;
    // The length is given because a string built from the pointer alone would end at the zero
    // byte.
    const std::string withZero("a\0b", 3);
    texts.Set(63, withZero);
    // Written after slot 63, so a text is added ahead of one already held, and that one must keep
    // its three bytes.
    texts.Set(0, "first");
    EXPECT_EQ(texts.Get(63), withZero);
    EXPECT_EQ(texts.Get(0), "first");
    texts.Set(63, "");
    EXPECT_FALSE(texts.Has(63));
    EXPECT_EQ(texts.Get(0), "first");
    // A text read from the record itself is copied before its block is replaced.
    texts.Set(1, texts.Get(0));
    // Slot 0 becomes "irst", that is "first" without its first letter, while slot 1 must keep the
    // whole word.
    texts.Set(0, texts.Get(1).substr(1));
    EXPECT_EQ(texts.Get(1), "first");
    EXPECT_EQ(texts.Get(0), "irst");
}

}  // namespace
