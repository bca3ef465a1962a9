#include <gtest/gtest.h>

#include "framework/core/ParamText.h"

namespace {

TEST(ParamText, ReadsSetsAndDeletesKeys) {
    std::string t = "SERVICEDLL=/opt/kwo/corehub.so;ExecuteType=1;";
    EXPECT_EQ(kwo::GetParamValue(t, "SERVICEDLL"), "/opt/kwo/corehub.so");
    EXPECT_EQ(kwo::GetParamValue(t, "ExecuteType"), "1");
    EXPECT_EQ(kwo::GetParamValue(t, "Missing"), "");
    EXPECT_EQ(kwo::GetParamValue(t, ""), "");
    t = kwo::SetParamValue(t, "ExecuteType", "2");
    t = kwo::SetParamValue(t, "ResultMsgStr", "ok");
    EXPECT_EQ(t, "SERVICEDLL=/opt/kwo/corehub.so;ExecuteType=2;ResultMsgStr=ok;");
    t = kwo::DeleteParamValue(t, "SERVICEDLL");
    EXPECT_EQ(t, "ExecuteType=2;ResultMsgStr=ok;");
    EXPECT_TRUE(kwo::HasParam(t, "ResultMsgStr"));
    EXPECT_FALSE(kwo::HasParam(t, "Result"));
}

TEST(ParamText, KeysMatchWholeNotAsSuffix) {
    EXPECT_EQ(kwo::GetParamValue("A=1;AB=2;", "AB"), "2");
    EXPECT_EQ(kwo::GetParamValue("XA=1;", "A"), "");
    EXPECT_EQ(kwo::GetParamValue("A=1", "A"), "1");         // last pair without its ";"
    EXPECT_EQ(kwo::GetParamValue(";;A=1;A=2;", "A"), "1");  // empty items skipped, the first pair wins
    EXPECT_EQ(kwo::GetParamValue("FLAG;A=1;", "FLAG"), "");
    EXPECT_TRUE(kwo::HasParam("FLAG;A=1;", "FLAG"));
    EXPECT_FALSE(kwo::HasParam("A=FLAG;", "FLAG"));
}

TEST(ParamText, ValuesWithSeparatorsSurviveARoundTrip) {
    std::string t = kwo::SetParamValue("", "SQL", "a=1;b=2");
    EXPECT_EQ(t, "SQL=a&eq%1&lim%b&eq%2;");
    EXPECT_EQ(kwo::GetParamValue(t, "SQL"), "a=1;b=2");
}

}  // namespace
