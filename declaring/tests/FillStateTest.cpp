// The fill state of an attached form's records and lists: one rule for every form.

#include <gtest/gtest.h>

#include <vector>

#include "declaring/FillState.h"

namespace {

TEST(FillStateTest, ListsAreOneStateWhenAllTheirRecordsAreElseIncomplete) {
    struct Case {
        std::vector<int> states;
        int list;
    };
    for (const Case& c : {Case{{}, 4}, Case{{1}, 1}, Case{{2, 2, 2}, 2}, Case{{1, 2}, 3}, Case{{2, 3}, 3},
                          Case{{3, 3}, 3}, Case{{2, 1, 2}, 3}})
        EXPECT_EQ(kwo::ListFillState(c.states), c.list) << c.states.size();
}

TEST(FillStateTest, TextsOfTheStates) {
    EXPECT_EQ(kwo::FillStateText(1), "未填写");
    EXPECT_EQ(kwo::FillStateText(2), "已填写");
    EXPECT_EQ(kwo::FillStateText(3), "填写不完整");
    EXPECT_EQ(kwo::FillStateText(4), "");
    EXPECT_EQ(kwo::FillStateText(0), "");
}

}  // namespace
