#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "transport/MultiPartFormData.h"
#include "transport/NetUtils.h"
#include "transport/tests/TransportTestEnv.h"

namespace kwo {
namespace {

// The body as a stream takes it, which the body made in memory must equal byte for byte.
std::string Body(TMultiPartFormDataEncoder& e) {
    std::stringstream s;
    std::string error;
    EXPECT_TRUE(e.SaveToStream(s, &error)) << error;
    std::string inMemory = "left from before";
    EXPECT_TRUE(e.SaveToString(inMemory, &error)) << error;
    EXPECT_EQ(inMemory, s.str());
    return s.str();
}

TEST(MultiPartEncoder, TwoFieldsGiveTheExactBody) {
    Ref<TMultiPartFormDataEncoder> e(new TMultiPartFormDataEncoder());
    e->SetBoundary("B");
    e->AddField("a", "v1");
    e->AddField("b", "v2");
    EXPECT_EQ(Body(*e),
              "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nv1\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\nv2\r\n--B--\r\n");
}

TEST(MultiPartEncoder, AFileAfterAFieldAndAFileFirst) {
    std::string file = transport_test::NewFolder("form") + "/data.zip";
    std::ofstream(file, std::ios::binary) << "ZIPBYTES";
    Ref<TMultiPartFormDataEncoder> e(new TMultiPartFormDataEncoder());
    e->SetBoundary("B");
    e->AddField("a", "v");
    e->AddFile("f", file);
    std::string fileHead = "\r\n--B\r\nContent-Disposition: form-data; name=\"f\"; filename=\"" + file +
                           "\"\r\nContent-Type: application/octet-stream\r\n\r\nZIPBYTES";
    EXPECT_EQ(Body(*e),
              "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nv\r\n" + fileHead + "\r\n--B--\r\n");

    e->Reset();
    e->SetBoundary("B");
    e->AddFile("f", file);
    EXPECT_EQ(Body(*e), fileHead + "\r\n--B--\r\n");  // a body that begins with a file part starts with CRLF
}

TEST(MultiPartEncoder, NamesAreReplacedInPlaceWithoutRegardToCase) {
    Ref<TMultiPartFormDataEncoder> e(new TMultiPartFormDataEncoder());
    e->AddField("ACTION_CODE", "1");
    e->AddField("token", "t");
    e->AddField("action_code", "6012");
    ASSERT_EQ(e->GetCount(), 2);
    EXPECT_EQ(e->GetName(0), "ACTION_CODE");
    EXPECT_EQ(e->GetValueByName("Action_Code"), "6012");
    EXPECT_EQ(e->IndexOfName("missing"), -1);
    EXPECT_FALSE(e->IsFile("token"));
}

TEST(MultiPartEncoder, BoundaryIsTheLocalTimeAndTextsGoInGbk) {
    Ref<TMultiPartFormDataEncoder> e(new TMultiPartFormDataEncoder());
    EXPECT_EQ(e->GetBoundary().size(), 17u);
    EXPECT_EQ(e->GetContentType(), "multipart/form-data; boundary=" + e->GetBoundary());
    e->AddField("nsrmc", "测试公司");
    EXPECT_NE(Body(*e).find(*Utf8ToGbk("测试公司")), std::string::npos);
    std::stringstream s;
    e->AddField("bad", "\xF0\x9F\x98\x80");  // no GBK form
    std::string error;
    EXPECT_FALSE(e->SaveToStream(s, &error));
    EXPECT_FALSE(error.empty());
    std::string body;
    error.clear();
    EXPECT_FALSE(e->SaveToString(body, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(body, "") << "no half-made body";
}

TEST(MultiPartEncoder, AMissingFileIsAnError) {
    Ref<TMultiPartFormDataEncoder> e(new TMultiPartFormDataEncoder());
    e->AddFile("f", "/nonexistent/x.zip");
    std::stringstream s;
    std::string error;
    EXPECT_FALSE(e->SaveToStream(s, &error));
    std::string body;
    EXPECT_FALSE(e->SaveToString(body, &error));
    EXPECT_NE(error.find("/nonexistent/x.zip"), std::string::npos) << error;
    std::string content;
    EXPECT_FALSE(e->GetFileContent("f", content));
}

TEST(BureauAnswer, FieldsAndData) {
    Ref<TVUHttpResponse> r(new TVUHttpResponse());
    ASSERT_TRUE(r->SetText("<root><RESULT>0</RESULT><data>aGk=</data></root>"));
    EXPECT_EQ(r->GetValueByName("result"), "0");
    EXPECT_EQ(r->GetName(0), "result");
    EXPECT_EQ(r->GetData(), "hi");
    // A second answer merges into the fields.
    ASSERT_TRUE(r->SetText("<root><MESSAGE>ok</MESSAGE><RESULT>1</RESULT><data>aG\r\nk=</data></root>"));
    EXPECT_EQ(r->GetCount(), 2);
    EXPECT_EQ(r->GetValueByName("result"), "1");
}

TEST(BureauAnswer, GbkAnswersAndBadAnswers) {
    Ref<TVUHttpResponse> r(new TVUHttpResponse());
    std::string gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?><root><MESSAGE>" + *Utf8ToGbk("受理成功") +
                      "</MESSAGE><data></data></root>";
    ASSERT_TRUE(r->SetText(gbk));
    EXPECT_EQ(r->GetValueByName("message"), "受理成功");

    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not xml at all <", "XML"},
        {"<?xml version=\"1.0\"?>", "未找到[root]节点"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(r->SetText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kwo
