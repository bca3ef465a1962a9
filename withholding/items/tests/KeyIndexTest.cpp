/*
 * Checks that the index answers as a std::map from text to position would, with -1 standing for a
 * text it does not hold. One test sends a long seeded mix of changes to the index and to a map
 * side by side and compares them at intervals. The other grows the index far past its reserved
 * size and looks up texts that differ only in length, case or the byte after a zero.
 */
#include <gmock/gmock.h>

#include <map>
#include <random>
#include <string>

#include "withholding/items/KeyIndex.h"

namespace {

using kwo::TKeyIndex;

// Every text the model holds is found with its position, and texts it does not hold are not.
void ExpectSame(const TKeyIndex& index, const std::map<std::string, int>& model, int texts) {
    ASSERT_EQ(index.Size(), model.size());
    for (int i = 0; i < texts; ++i) {
        const std::string text = "K" + std::to_string(i);
        const auto held = model.find(text);
        ASSERT_EQ(index.Find(text), held == model.end() ? -1 : held->second) << text;
    }
}

TEST(KeyIndex, AnswersAsAMapThroughAddsReplacementsAndErasures) {
    // Few texts and many changes, so that probes run into each other, erasures move entries back past
    // the table's end and the texts left behind by changes are dropped again and again.
    for (const int texts : {5, 40, 3000}) {
        TKeyIndex index;
        std::map<std::string, int> model;
        // The seed is the number of texts, so a failing step comes back on the next run.
        std::mt19937 random(static_cast<unsigned>(texts));
        std::uniform_int_distribution<int> pick(0, texts - 1), action(0, 2), position(0, 1'000'000);
        for (int step = 0; step < 40 * texts + 2000; ++step) {
            const std::string text = "K" + std::to_string(pick(random));
            const int at = position(random);
            switch (action(random)) {
                case 0:
                    // Put returns true for a new text. The model changes only afterwards, because
                    // count must still see the state before the call.
                    EXPECT_EQ(index.Put(text, at), model.count(text) == 0);
                    model[text] = at;
                    break;
                case 1:
                    // Like emplace, Add leaves the position of a text already held as it was and
                    // returns false.
                    EXPECT_EQ(index.Add(text, at), model.emplace(text, at).second);
                    break;
                default:
                    EXPECT_EQ(index.Erase(text), model.erase(text) == 1);
                    break;
            }
            if (step % 97 == 0)
                ExpectSame(index, model, texts);
        }
        ExpectSame(index, model, texts);
    }
}

TEST(KeyIndex, KeepsItsTextsThroughGrowthAndTellsTextsApartByEveryByte) {
    TKeyIndex index;
    EXPECT_EQ(index.Find("A"), -1);
    EXPECT_FALSE(index.Erase("A"));
    index.Reserve(10);
    // The length is passed because a plain literal would end at its zero byte and equal "A".
    const std::string zero("A\0B", 3);
    for (const auto& [text, at] :
         std::map<std::string, int>{{"", 0}, {"A", 1}, {"AB", 2}, {zero, 3}, {"a", 4}})
        EXPECT_TRUE(index.Add(text, at));
    for (int i = 0; i < 100'000; ++i)
        index.Put("NSR" + std::to_string(i), 10 + i);
    EXPECT_EQ(index.Find(""), 0);
    EXPECT_EQ(index.Find("A"), 1);
    EXPECT_EQ(index.Find("AB"), 2);
    EXPECT_EQ(index.Find(zero), 3);
    EXPECT_EQ(index.Find("a"), 4);
    EXPECT_EQ(index.Find(std::string("A\0C", 3)), -1);
    EXPECT_EQ(index.Find("NSR99999"), 100'009);
    EXPECT_EQ(index.Size(), 100'005u);
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find("A"), -1);
    EXPECT_TRUE(index.Add("A", 7));
    EXPECT_EQ(index.Find("A"), 7);
}

}  // namespace
