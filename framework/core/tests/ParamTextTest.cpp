/*
 * Checks the functions that read and edit parameter text of the form "key=value;key=value;". Get,
 * Has, Set and Delete are tried on literal texts, including bare keys, repeated keys and values
 * that contain the separators themselves. The final test holds SetParamValue to the result of
 * ParseParams, an edit of the pairs and JoinParams.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/ParamText.h"

namespace {

TEST(ParamText, ReadsSetsAndDeletesKeys) {
    std::string t = "SERVICEDLL=/opt/kwo/corehub.so;ExecuteType=1;";
    EXPECT_EQ(kwo::GetParamValue(t, "SERVICEDLL"), "/opt/kwo/corehub.so");
    EXPECT_EQ(kwo::GetParamValue(t, "ExecuteType"), "1");
    EXPECT_EQ(kwo::GetParamValue(t, "Missing"), "");
    EXPECT_EQ(kwo::GetParamValue(t, ""), "");
    // A key that is present keeps its place and gets the new value, while one that is missing is
    // added at the end.
    t = kwo::SetParamValue(t, "ExecuteType", "2");
    t = kwo::SetParamValue(t, "ResultMsgStr", "ok");
    EXPECT_EQ(t, "SERVICEDLL=/opt/kwo/corehub.so;ExecuteType=2;ResultMsgStr=ok;");
    t = kwo::DeleteParamValue(t, "SERVICEDLL");
    EXPECT_EQ(t, "ExecuteType=2;ResultMsgStr=ok;");
    EXPECT_TRUE(kwo::HasParam(t, "ResultMsgStr"));
    // "Result" is only the beginning of a key that is present, which is not enough.
    EXPECT_FALSE(kwo::HasParam(t, "Result"));
}

TEST(ParamText, KeysMatchWholeNotAsSuffix) {
    EXPECT_EQ(kwo::GetParamValue("A=1;AB=2;", "AB"), "2");
    EXPECT_EQ(kwo::GetParamValue("XA=1;", "A"), "");
    EXPECT_EQ(kwo::GetParamValue("A=1", "A"), "1");         // last pair without its ";"
    EXPECT_EQ(kwo::GetParamValue(";;A=1;A=2;", "A"), "1");  // empty items skipped, the first pair wins
    // A bare key reads as empty, just as a missing one does; only HasParam tells the two apart.
    EXPECT_EQ(kwo::GetParamValue("FLAG;A=1;", "FLAG"), "");
    EXPECT_TRUE(kwo::HasParam("FLAG;A=1;", "FLAG"));
    EXPECT_FALSE(kwo::HasParam("A=FLAG;", "FLAG"));
}

// Inside a value "=" is stored as "&eq%" and ";" as "&lim%", so "a=1;b=2" cannot be taken for two
// pairs. Reading the value turns them back.
TEST(ParamText, ValuesWithSeparatorsSurviveARoundTrip) {
    std::string t = kwo::SetParamValue("", "SQL", "a=1;b=2");
    EXPECT_EQ(t, "SQL=a&eq%1&lim%b&eq%2;");
    EXPECT_EQ(kwo::GetParamValue(t, "SQL"), "a=1;b=2");
}

}  // namespace

// Setting a key gives the text back as parsing it and joining the pairs again does: empty items gone,
// a bare key given an empty value, every pair of the key replaced, stored values escaped as a join
// writes them.
TEST(ParamText, SettingAKeyNormalisesTheTextAsParsingAndJoiningDoes) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    // Besides plain texts the table holds damaged or partial escapes, such as "&eq;" and
    // "&lim%&amp;", an unescaped "=" within a value, and a pair whose key is empty.
    const Case cases[] = {
        {"", "COL_USERCHANGE", "|SRE|BQZXKC.ZFGJJ|"},
        {"A=1;B=2;", "B", "3"},
        {"A=1;B=2", "C", "x=y;z"},
        {";;A=1;;A=2;", "A", "9"},
        {"FLAG;A=1;", "FLAG", "on"},
        {"FLAG;A=1;", "B", ""},
        {"A=x=y;B=&eq%;C=&lim%&amp;", "D", "1"},
        {"A=&eq;B=a&b;C=&lim%", "A", "a;b"},
        {"=v;A=1;", "", "w"},
        {"A", "A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.key);
        kwo::ParamPairs pairs = kwo::ParseParams(c.text);
        bool found = false;
        // There is no break, because each pair with the key is to change: setting A to 9 in
        // ";;A=1;;A=2;" leaves two pairs, both with 9.
        for (auto& [k, v] : pairs)
            if (k == c.key) {
                v = c.value;
                found = true;
            }
        if (!found)
            pairs.emplace_back(c.key, c.value);
        const std::string set = kwo::SetParamValue(c.text, c.key, c.value);
        EXPECT_EQ(set, kwo::JoinParams(pairs));
        // The empty key is left out, since GetParamValue answers it with an empty text even when a
        // pair such as "=v" exists.
        if (*c.key) {
            EXPECT_EQ(kwo::GetParamValue(set, c.key), c.value);
        }
    }
}
