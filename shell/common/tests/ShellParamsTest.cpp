// The shell's parameter and version texts.

#include <gtest/gtest.h>

#include "outside/frameinfo/DataVO.h"
#include "shell/common/ShellParams.h"

namespace {

using namespace kwo::shell;

TEST(ShellParams, SetParamValueExFindsKeysInAnyCaseAndEscapesOnlyWhatItWrites) {
    struct Case {
        const char *text, *key, *value, *result;
    } cases[] = {
        {"", "a", "1", "a=1"},
        {"  x=1;y=2 ", "", "9", "x=1;y=2"},
        {"x=1;y=2", "Y", "3", "x=1;Y=3"},
        {"x=1;yy=2", "y", "3", "x=1;yy=2;y=3"},
        {"x;y=2", "x", "5", "x=5;y=2"},
        {"a=1", "k", "p=q;r", "a=1;k=p&eq%q&lim%r"},
        // An escaped value already in the text stays as it was.
        {"a=p&eq%q;b=2", "b", "3", "a=p&eq%q;b=3"},
        {"a=1;b", "B", "2", "a=1;B=2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetParamValueEx(c.text, c.key, c.value), c.result) << c.text << " / " << c.key;
}

TEST(ShellParams, HelpersOfTheExports) {
    EXPECT_EQ(EscapeParamText("a=b;c"), "a&eq%b&lim%c");
    EXPECT_EQ(PosNoCase("ab", "xxAB", 1), 3u);
    EXPECT_EQ(PosNoCase("ab", "abxAB", 2), 4u);
    EXPECT_EQ(PosNoCase("ab", "xx", 1), 0u);
    EXPECT_EQ(PosNoCase("", "xx", 1), 0u);

    EXPECT_EQ(PutParamValue("ExecuteType=1;", "executeret", "True"), "ExecuteType=1;executeret=True;");
    EXPECT_EQ(PutParamValue("EXECUTERET=False;a=1;", "ExecuteRet", "True"), "EXECUTERET=True;a=1;");
    EXPECT_EQ(GetParamValueNoCase("a=1;EXECUTETYPE=1;", "ExecuteType"), "1");
}

TEST(ShellParams, VersionsCompareNumberByNumber) {
    struct Case {
        const char *a, *b;
        int order;
    } cases[] = {
        {"V3.0.181", "V3.0.90", 1},  // as text "181" < "90"
        {"V3.0.181", "3.0.181", 0}, {"3.1", "3.1.0", 0}, {"3.1", "3.1.1", -1},
        {"V10.0", "V9.9.9", 1},     {"", "0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersion(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersion(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(ShellParams, TheOldDesksWritersSetAndRemoveEscapedValues) {
    using kwo::shell::RemoveParamText;
    using kwo::shell::SetParamText;
    struct Case {
        const char *text, *key, *value, *result;
    } sets[] = {
        {"", "MenuCaption", "a;b", "MenuCaption=a&lim%b"},
        {"a=1;b=2", "b", "x=y", "a=1;b=x&eq%y;"},
        {"a=1;b=2", "B", "3", "a=1;b=3;"},  // the key found in any case, written as it stands
        {"a=1;b=2", "c", "3", "a=1;b=2;c=3"},
        {"a=1;b=2;", "c", "3", "a=1;b=2;c=3"},
        {"a=1;;b=2", "a", "0", "a=0;b=2;"},  // empty pieces are dropped
    };
    for (const Case& c : sets)
        EXPECT_EQ(SetParamText(c.text, c.key, c.value), c.result) << c.text << " " << c.key;
    EXPECT_EQ(RemoveParamText("a=1;b=2", "a"), "b=2;");
    EXPECT_EQ(RemoveParamText("a=1;b=2", "A"), "b=2;");
    EXPECT_EQ(RemoveParamText("a=1;b=2", "c"), "a=1;b=2");
    EXPECT_EQ(RemoveParamText("", "a"), "");
    EXPECT_EQ(GetParamValueNoCase("X=A&eq%B;", "x"), "A=B");
}

TEST(ShellParams, NamedValuesOfTheFramesRecordAreReadAndRemovedInAnyCase) {
    kwo::frame::TDataVO record;
    record.SetString("UserName", "张三");
    record.SetString("Token", "t-1");
    record.SetString("userName2", "李四");
    struct Case {
        const char *name, *fallback, *value;
        int place;
    } reads[] = {
        {"username", "", "张三", 0},
        {"TOKEN", "x", "t-1", 1},
        {"UserName2", "", "李四", 2},
        {"Missing", "默认", "默认", -1},
    };
    for (const Case& c : reads) {
        EXPECT_EQ(FindNamedValue(record, c.name), c.place) << c.name;
        EXPECT_EQ(GetNamedValue(record, c.name, c.fallback), c.value) << c.name;
    }
    RemoveNamedValue(record, "missing");
    EXPECT_EQ(record.GetCount(), 3);
    RemoveNamedValue(record, "TOKEN");
    EXPECT_EQ(record.GetCount(), 2);
    EXPECT_EQ(FindNamedValue(record, "Token"), -1);
    EXPECT_EQ(FindNamedValue(record, "userName2"), 1);
}

TEST(ShellParams, TextsAreReplacedWithOrWithoutCase) {
    using kwo::shell::ReplaceText;
    EXPECT_EQ(ReplaceText("ab-Ab", "AB", "x", false), "x-x");
    EXPECT_EQ(ReplaceText("ab-Ab", "Ab", "x", true), "ab-x");
    EXPECT_EQ(ReplaceText("aaa", "aa", "a", true), "aa");
    EXPECT_EQ(ReplaceText("abc", "", "x", true), "abc");
}

}  // namespace
