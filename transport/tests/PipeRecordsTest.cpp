#include <gtest/gtest.h>

#include "transport/pipe/OrderList.h"
#include "transport/pipe/ParamValue.h"
#include "transport/pipe/PipeRecords.h"
#include "transport/pipe/RttiObjectMgnt.h"

namespace kwo::pipe {
namespace {

TEST(PipeRecords, AnEmptyHeaderIsItsBlockAndTwoEmptyTexts) {
    std::string out;
    WriteRecord(out, TDataHeader{});
    EXPECT_EQ(out.size(), 44u + 4 + 4);
}

TEST(PipeRecords, HeaderFieldsSitLittleEndianAtTheirOffsets) {
    TDataHeader h;
    h.methodName = "idHttp.Get_URL";
    h.messageText = "x";
    h.targetPipe = 2;
    h.senderPid = 0x01020304;
    h.kind = kAnswer;
    h.requestId = 7;
    h.senderWindow = 9;
    h.resultCode = -100;
    std::string out;
    WriteRecord(out, h);
    ASSERT_EQ(out.size(), 44u + 4 + h.methodName.size() + 4 + 1);
    EXPECT_EQ(GetU32(out, 0), h.methodName.size());  // the slot carries the length
    EXPECT_EQ(GetU32(out, 4), 0u);                   // and zeros where a pointer was
    EXPECT_EQ(GetU32(out, 16), 1u);
    EXPECT_EQ(out.substr(24, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(static_cast<int32_t>(GetU32(out, 40)), -100);
    EXPECT_EQ(GetU32(out, 44), h.methodName.size());
    EXPECT_EQ(out.substr(48, h.methodName.size()), h.methodName);

    TDataHeader back;
    size_t pos = 0;
    ASSERT_TRUE(ReadRecord(out, pos, back));
    EXPECT_EQ(pos, out.size());
    EXPECT_EQ(back.methodName, h.methodName);
    EXPECT_EQ(back.messageText, "x");
    EXPECT_EQ(back.senderPid, h.senderPid);
    EXPECT_EQ(back.resultCode, -100);
}

TEST(PipeRecords, RequestAndResponseRecordsRoundTrip) {
    TIdHttpDatas rq;
    rq.url = "https://127.0.0.1/x";
    rq.body = std::string("a\0b", 3);
    rq.method = "POST";
    rq.readTimeout = 130000;
    rq.tlsMethod = 3;
    rq.socksPort = 1080;
    rq.foldHeaders = 1;
    std::string out;
    WriteRecord(out, rq);
    EXPECT_EQ(out[200], 3);
    EXPECT_EQ(GetU32(out, 208), 1080u);
    EXPECT_EQ(out[212], 1);
    TIdHttpDatas back;
    size_t pos = 0;
    ASSERT_TRUE(ReadRecord(out, pos, back));
    EXPECT_EQ(back.body, rq.body);
    EXPECT_EQ(back.url, rq.url);
    EXPECT_EQ(back.readTimeout, 130000);

    TIdHttpResponse rs;
    rs.responseCode = 206;
    rs.lastModified = 45000.5;
    rs.body = "bytes";
    out.clear();
    WriteRecord(out, rs);
    TIdHttpResponse rsBack;
    pos = 0;
    ASSERT_TRUE(ReadRecord(out, pos, rsBack));
    EXPECT_EQ(rsBack.responseCode, 206);
    EXPECT_DOUBLE_EQ(rsBack.lastModified, 45000.5);
    EXPECT_EQ(rsBack.body, "bytes");
}

TEST(PipeRecords, AStreamEndingInsideTheBodyFailsAndLeavesItEmpty) {
    TIdHttpDatas rq;
    rq.body = "0123456789";
    rq.method = "GET";
    std::string out;
    WriteRecord(out, rq);
    size_t bodyEnd = out.size() - (4 + rq.method.size());
    std::string cut = out.substr(0, bodyEnd - 3);
    TIdHttpDatas back;
    size_t pos = 0;
    EXPECT_FALSE(ReadRecord(cut, pos, back));
    EXPECT_TRUE(back.body.empty());
    pos = 0;
    EXPECT_FALSE(ReadRecord(std::string_view(out).substr(0, 100), pos, back));
}

TEST(ParamValue, CaseOfKeysEscapesAndEmptyValues) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"a=1;pid=x&eq%y", "PID", "x=y"},
        {"pid=;pid=z", "pid", "z"},
        {"pid=a&lim%b", "pid", "a;b"},
        {"a=1", "pid", ""},
        {"pid=TZuTLSHttp_1;ready=3", "ready", "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParamValue(c.text, c.key), c.value) << c.text;
}

TEST(OrderList, AnExistingKeyIsRefusedAndDeletesRunTheHook) {
    int deleted = 0;
    {
        TOrderList<std::string> list([&](std::string&) { ++deleted; });
        EXPECT_TRUE(list.Insert(5, "five"));
        EXPECT_FALSE(list.Insert(5, "other"));
        EXPECT_EQ(*list.Find(5), "five");
        EXPECT_TRUE(list.Insert(-3, "minus"));
        EXPECT_EQ(list.begin()->first, -3);
        EXPECT_TRUE(list.Delete(5));
        EXPECT_FALSE(list.Delete(5));
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2);  // the rest at destruction
}

class TCallee : public TPublishedObject {
  public:
    const std::vector<Method>& PublishedMethods() const override {
        static const std::vector<Method> m = {
            {"Fun_InnerOnWork", [](TPublishedObject&, const TDataHeader&, std::string_view s,
                                   std::string& a) { a = "got:" + std::string(s); }},
        };
        return m;
    }
};

TEST(RttiObjectMgnt, ObjectNamesAreExactMethodNamesAreNot) {
    TRttiObjectMgnt registry;
    TCallee callee, other;
    ASSERT_TRUE(registry.RegisterObject(false, "idHttp", &callee));
    EXPECT_FALSE(registry.RegisterObject(false, "idHttp", &other));
    struct Case {
        const char* target;
        bool found;
    } cases[] = {
        {"idHttp.Fun_InnerOnWork", true},
        {"idHttp.fun_inneronwork", true},
        {"IDHTTP.Fun_InnerOnWork", false},
        {"idHttpFun_InnerOnWork", false},
        {"idHttp.", false},
        {".Fun_InnerOnWork", false},
        {"idHttp.Fun_Unknown", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<bool>(registry.FindMethod(c.target)), c.found) << c.target;
    std::string answer;
    ASSERT_TRUE(registry.CallMethod("idHttp.Fun_InnerOnWork", TDataHeader{}, "x", answer));
    EXPECT_EQ(answer, "got:x");
    EXPECT_EQ(registry.FindMethod("idHttp.Fun_InnerOnWork").instance, &callee);

    int made = 0;
    registry.RegisterClass("lazy", [&] {
        ++made;
        return std::make_unique<TCallee>();
    });
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(registry.FindMethod("lazy.Fun_InnerOnWork"));
    EXPECT_TRUE(registry.FindMethod("lazy.Fun_InnerOnWork"));
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace kwo::pipe
