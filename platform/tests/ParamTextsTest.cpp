// The bridge's parameter texts, data value objects and Base64.

#include <gtest/gtest.h>

#include "outside/frameinfo/DataVO.h"
#include "platform/Base64.h"
#include "platform/MyDataVO.h"
#include "platform/ParamTexts.h"

namespace {

using namespace kwo::stage;

// Runs each text through both setters, which differ in form. SetParamValue keeps the spelling
// found in the text and closes it with ';' after replacing a value. SetParamValueCI takes the
// caller's spelling, trims outer blanks and joins a new pair with ';' even after a closing one,
// hence "a=1;;c=3".
TEST(ParamTexts, SetGetAndTheCryptManagersForm) {
    struct Case {
        std::string text, name, value, set, setCI;
    };
    const Case cases[] = {
        {"a=1;b=2", "B", "x;y", "a=1;b=x&lim%y;", "a=1;B=x&lim%y"},
        {"a=1", "c", "3", "a=1;c=3", "a=1;c=3"},
        {"a=1;", "c", "3", "a=1;c=3", "a=1;;c=3"},
        {"", "k", "v=w", "k=v&eq%w", "k=v&eq%w"},
        {"  a=1;FLAG;b=2  ", "flag", "9", "  a=1;FLAG=9;b=2  ;", "a=1;flag=9;b=2"},
        {"a=1", "A", "2", "a=2;", "A=2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetParamValue(c.text, c.name, c.value), c.set) << c.text;
        EXPECT_EQ(SetParamValueCI(c.text, c.name, c.value), c.setCI) << c.text;
    }
    // An empty value does not end the search: the next entry whose name matches without case gives
    // "5".
    EXPECT_EQ(GetParamValue("k=;K=5", "k"), "5");
    EXPECT_EQ(GetParamValue("x=1;k=a&eq%b", "k"), "a=b");
    EXPECT_EQ(GetParamValue("x=1", "k"), "");
    EXPECT_EQ(PairValue("Name=v=w", "name"), "v=w");
}

TEST(DataVO, EntriesKeepTheirPlaceAndMatchWithoutCase) {
    kwo::Ref<kwo::IDataVO> vo = NewDataVO();
    vo->SetString("QYID", "1");
    vo->SetString("qyid", "2");
    EXPECT_EQ(vo->GetCount(), 1);
    EXPECT_EQ(vo->GetName(0), "QYID");
    // The second SetString replaced the value, while the name keeps its first spelling.
    EXPECT_EQ(vo->GetString("Qyid", ""), "2");

    // Names are cut to 255 characters, so the 300 given here are stored and found again as the
    // first 255.
    const std::string longName(300, 'n');
    vo->SetInteger(longName, 5);
    EXPECT_EQ(vo->GetName(1).size(), 255u);
    EXPECT_EQ(vo->GetInteger(longName.substr(0, 255), 0), 5);

    vo->SetBoolean("B", true);
    vo->DeleteValue("qyid");
    // Deleting closes the gap: the long name moves from index 1 to 0 and "B" from 2 to 1. An index
    // past the end gives an empty name.
    EXPECT_EQ(vo->GetName(0), longName.substr(0, 255));
    EXPECT_EQ(vo->GetName(1), "B");
    EXPECT_EQ(vo->GetName(2), "");
    EXPECT_EQ(vo->GetInteger("missing", 42), 42);
    EXPECT_EQ(vo->GetVariant("missing"), "0");
    vo->DeleteValue("missing");  // nothing happens
    EXPECT_EQ(vo->GetCount(), 2);

    // A view of another object does not own it.
    kwo::frame::TDataVO frameObject;
    frameObject.SetString("X", "y");
    {
        // The inner scope releases the view while frameObject lives on. The object is on the
        // stack, so a view that deleted it would break the program; the count of 2 shows that "Z"
        // was written into it.
        kwo::Ref<kwo::IDataVO> view = WrapDataVO(&frameObject);
        view->SetString("Z", "1");
    }
    EXPECT_EQ(frameObject.GetCount(), 2);
}

// Code 0 is success and every failure leaves the bytes empty. The others tell the failures apart:
// 2 for a group that starts with '=', 3 for an incomplete group, 4 for data after the padding and
// 5 for '=' before a last character.
TEST(Base64, DecodeResultCodes) {
    struct Case {
        std::string text;
        int code;
        std::string bytes;
    };
    const Case cases[] = {
        {"QUJD", 0, "ABC"}, {"QUJD!", 0, "ABC"}, {"QUJ", 3, ""},  {"QU=D", 5, ""},
        {"QQ==", 0, "A"},   {"QQ==QUJD", 4, ""}, {"=UJD", 2, ""}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(TBase64::Decode(c.text, bytes), c.code) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
    std::string text;
    EXPECT_FALSE(TBase64::Encode("AB", text));
    EXPECT_EQ(text, "QUI=");
}

}  // namespace
