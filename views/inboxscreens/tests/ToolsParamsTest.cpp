// The message centre's parameter text: values by key without regard to case, un-escaped, and the answer
// written back into the frame's buffer without ever passing its end.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "views/inboxscreens/ToolsParams.h"

namespace {

using kwo::inbox::GetEscapedParamValue;
using kwo::inbox::WriteBackParams;

TEST(ToolsParamsTest, ValuesAreFoundByKeyWithoutCaseAndUnescaped) {
    struct Case {
        const char* params;
        const char* key;
        const char* value;
    };
    for (const Case& c : std::vector<Case>{
             {"XXLX=TZGG;", "xxlx", "TZGG"},
             {"xxlx=ZYSS", "XXLX", "ZYSS"},
             {"a=1;bt=A&eq%B;", "bt", "A=B"},
             {"sj=x&lim%y;id=12;", "sj", "x;y"},
             {"  id=12;  ", "id", "12"},
             {"bid=1;", "id", ""},  // a key that only ends like the one asked for
             {"id=", "id", ""},
             {"", "id", ""},
         })
        EXPECT_EQ(GetEscapedParamValue(c.params, c.key), c.value) << c.params << " / " << c.key;
}

TEST(ToolsParamsTest, TheAnswerIsCutToTheBufferAndAlwaysTerminated) {
    char big[64];
    std::memset(big, 'x', sizeof big);
    WriteBackParams("xxlx=TZGG", big, sizeof big);
    EXPECT_STREQ(big, "xxlx=TZGG;formStyle=0;");

    char small[12];
    std::memset(small, 'x', sizeof small);
    WriteBackParams("xxlx=TZGG", small, sizeof small);
    EXPECT_STREQ(small, "xxlx=TZGG;f");

    // "消息" is six bytes: a buffer that ends inside the second character takes only the first.
    char cut[6];
    WriteBackParams("消息", cut, sizeof cut);
    EXPECT_STREQ(cut, "消");

    char one[1] = {'x'};
    WriteBackParams("abc", one, sizeof one);
    EXPECT_EQ(one[0], '\0');
    WriteBackParams("abc", nullptr, 10);  // nothing to write into, and no crash
}

}  // namespace
