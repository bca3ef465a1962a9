// The layouts of the envelope and the requests from fixed values, byte for byte where the layout is
// fixed, and read back with an XML parser where values must survive.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "declaring/DocumentContext.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/TechnicEnvelope.h"

namespace {

using namespace kwo;

TEST(MacListTest, CommaRules) {
    std::string eleven, joined;
    for (int i = 0; i < 11; ++i) {
        const std::string mac = "00-00-00-00-00-" + std::to_string(10 + i);
        eleven += mac + "\r\n";
        joined += (i ? "," : "") + mac;
    }
    const struct {
        std::string lines;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"AA-BB-CC-DD-EE-FF", "AA-BB-CC-DD-EE-FF"},
        {"AA-BB\nCC-DD\n", "AA-BB,CC-DD"},
        {"has blank\nx,y\nq\"t", "\"has blank\",\"x,y\",\"q\"\"t\""},
        {eleven, joined},                                  // 11 lines: no comma at the end
        {eleven + "00-00-00-00-00-99\r\n", joined + ","},  // 12 lines: the first 11, each with a comma
        {eleven + "a b\nc\n", joined + ","},               // and no quoting
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMacList(c.lines), c.expected) << c.lines;
}

TEST(TechnicEnvelopeTest, HeadAndBodyLayout) {
    TTechnicHead head{"TRAN", "CHAN", "SEQ", "20240705", "093015123", {{"dzqjbs", "1"}, {"Password", "2"}}};
    const std::string envelope = BuildTechnicEnvelope("urn:ns/test/", head, "<a>x</a>");
    EXPECT_EQ(envelope,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
              "<service xmlns=\"urn:ns/test/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
              "<head>\r\n"
              "  <tran_id>TRAN</tran_id>\r\n"
              "  <channel_id>CHAN</channel_id>\r\n"
              "  <tran_seq>SEQ</tran_seq>\r\n"
              "  <tran_date>20240705</tran_date>\r\n"
              "  <tran_time>093015123</tran_time>\r\n"
              "    <expand>        <name>dzqjbs</name>        <value>1</value>    </expand>"
              "    <expand>        <name>Password</name>        <value>2</value>    </expand>  </head>\r\n"
              "<body><![CDATA[<a>x</a>]]></body>\r\n"
              "</service>");
}

TEST(TechnicEnvelopeTest, BusinessRequestSplicesItsCdataIntoTheBody) {
    TBusinessRequest r{"WY1",        "BDA0611062", "10117", "0",          "v1.1",
                       "2024-06-01", "2024-06-30", "",      "A061005019", "QUJD"};
    const std::string request = BuildBusinessRequest("urn:ns/data/", r);
    EXPECT_EQ(request,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML xsi:type=\"sbxxbcrequest\" xmlbh=\"String\" "
              "bbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"urn:ns/data/"
              "TaxML_I_NF_SB_079_Request_V1.0.xsd\" xmlns=\"urn:ns/data/\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><jywysbh>WY1</jywysbh>"
              "<yzpzzlDm>BDA0611062</yzpzzlDm><djxh>10117</djxh><sblxDm>0</sblxDm><version>v1.1</version>"
              "<sssqq>2024-06-01</sssqq><sssqz>2024-06-30</sssqz><slswjgDm></slswjgDm><yzpzxh></yzpzxh>"
              "<ywlxDm>A061005019</ywlxDm><ywbw><![CDATA[QUJD]]></ywbw></taxML>");

    const std::string envelope = BuildTechnicEnvelope("urn:ns/test/", TTechnicHead{}, request);
    EXPECT_NE(envelope.find("<ywbw><![CDATA[QUJD]]]]><![CDATA[></ywbw></taxML>]]></body>\r\n</service>"),
              std::string::npos);
    // A reader of the envelope gets the request back whole, ywbw's CDATA included.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(envelope.c_str()));
    std::string body;
    for (pugi::xml_node part : doc.child("service").child("body").children())
        body += part.value();
    EXPECT_EQ(body, request);
}

// A body written in pieces comes out as pugixml writes the whole body as one CDATA node, wherever the
// pieces break it: inside a "]]>", between its brackets, with empty pieces, and with a NUL that ends
// the body; the business request's ywbw likewise.
TEST(TechnicEnvelopeTest, ChunksComeOutAsTheWholeWouldAsCdata) {
    const std::vector<std::vector<std::string>> cases = {
        {"<a>x</a>"},
        {"<a><![CDATA[QUJD]]></a>"},
        {"<a><![CDATA[QU", "JD]", "]></a>"},
        {"]", "]", ">", "]]]>", "]]"},
        {"", "ab", ""},
        {},
        {std::string("a]]>b\0c]]>", 10), "d"},
    };
    TBusinessRequest r{"WY1",        "BDA0611062", "10117", "0",          "v1.1",
                       "2024-06-01", "2024-06-30", "",      "A061005019", ""};
    for (const std::vector<std::string>& pieces : cases) {
        std::string whole;
        for (const std::string& p : pieces)
            whole += p;
        auto inChunks = [&pieces](const TextSink& write) {
            for (const std::string& p : pieces)
                write(p);
        };
        pugi::xml_document doc;
        doc.append_child("body").append_child(pugi::node_cdata).set_value(whole.c_str());
        std::string envelope;
        WriteTechnicEnvelope("urn:ns/test/", TTechnicHead{}, inChunks,
                             [&envelope](std::string_view piece) { envelope += piece; });
        EXPECT_NE(envelope.find(RenderXml(doc.first_child()) + "\r\n</service>"), std::string::npos) << whole;
        EXPECT_EQ(envelope, BuildTechnicEnvelope("urn:ns/test/", TTechnicHead{}, whole)) << whole;

        std::string request;
        WriteBusinessRequest("urn:ns/data/", r, inChunks,
                             [&request](std::string_view piece) { request += piece; });
        TBusinessRequest joined = r;
        joined.ywbw = whole;
        EXPECT_EQ(request, BuildBusinessRequest("urn:ns/data/", joined)) << whole;
        pugi::xml_document ywbw;
        ywbw.append_child("ywbw").append_child(pugi::node_cdata).set_value(whole.c_str());
        EXPECT_NE(request.find(RenderXml(ywbw.first_child()) + "</taxML>"), std::string::npos) << whole;
    }
}

TEST(TechnicEnvelopeTest, InvalidationAndFeedbackRequests) {
    EXPECT_EQ(
        BuildInvalidRequest("urn:ns/data/", "WY1"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"sbbzftjrequest\" bbh=\"String\" "
        "xmlbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"urn:ns/data/&#13;&#10;"
        "TaxMLBw_GSGL_SB_340_Request_V1.0.xsd\" xmlns=\"urn:ns/data/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><jywysbh>WY1</jywysbh>"
        "<lrrDm>99999999999</lrrDm></taxML>");
    EXPECT_EQ(BuildFeedbackRequest({"A007", "甲&乙<公司>", "SW7", "202406", "2024-07-05"}),
              "<?xml version=\"1.0\" encoding=\"GBK\"?><DZSBB>  <QQIDFK>    <BTXX KJYWRBM=\"A007\" "
              "KJYWRMC=\"甲&amp;乙&lt;公司>\" SWDJZH=\"SW7\" FFYF=\"202406\" QQRQ=\"2024-07-05\" WJLX=\"20\" "
              "FILEVERSION=\"1.02\" />    <QQID></QQID>    <SLID></SLID>    <SBLX></SBLX>    <SBCS></SBCS>  "
              "</QQIDFK></DZSBB>");
}

TEST(TaxmlWriterTest, FrameAndGbkTexts) {
    EXPECT_EQ(
        TaxmlFrameStart("zhsdykyjbgbYwbw", "TaxMLBd_A061005019_v1.1.xsd", "urn:d/", true),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"zhsdykyjbgbYwbw\" bbh=\"String\" "
        "xmlbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"urn:d/ TaxMLBd_A061005019_v1.1.xsd\"  "
        "xmlns=\"urn:d/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    std::string error;
    EXPECT_TRUE(GbkTextOf("张三", "纳税人的姓名", error));
    EXPECT_FALSE(GbkTextOf("张\xF0\xA0\x80\x80三", "纳税人的姓名", error));
    EXPECT_EQ(error,
              "纳税人的姓名“张\xF0\xA0\x80\x80三”含有GBK编码不能表示的字符“\xF0\xA0\x80\x80”，"
              "无法写入申报文件，请修改后再试。");
}

// The long lists of a declaration are written as text rather than through pugixml: each element must
// come out byte for byte as pugixml writes it.
void ExpectWrittenAsPugixmlWrites(const std::string& text) {
    pugi::xml_document doc;
    AddText(doc, "bz", text);
    std::string written;
    AppendTextElement(written, "bz", text);
    EXPECT_EQ(written, RenderXml(doc.first_child()));
}

TEST(TaxmlWriterTest, ATextElementIsWrittenAsPugixmlWritesIt) {
    // Every byte between plain ones, at the start and at the end of a text.
    for (int c = 1; c < 256; ++c) {
        SCOPED_TRACE(c);
        const std::string byte(1, static_cast<char>(c));
        for (const std::string& text : {"a" + byte + "b", byte, byte + byte + "tail", "head" + byte})
            ExpectWrittenAsPugixmlWrites(text);
    }
    const std::vector<std::string> texts = {"",
                                            "王<&>\"'小明",
                                            "备注<1>&amp;",
                                            "line\r\nnext\ttab",
                                            "\xF0\x9F\x98\x80 four bytes",
                                            "\xFF\xFE broken \xC3",
                                            std::string("before\0after", 12),
                                            std::string("\0", 1),
                                            "&&&<<<>>>\x01\x1F"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectWrittenAsPugixmlWrites(text);
    }
}

}  // namespace
