#include <gmock/gmock.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bureau/testing/LocalTcpServer.h"
#include "bureau/testing/TestCertificates.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/AnswerJson.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "transport/BureauScheme.h"
#include "transport/TransportSettings.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo::localbureau::XmlAnswer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using WireLinkTest = NetTest;

// A request of the action with one file, sent under the name "report.xml".
Ref<kwo::INetInfo> DeclarationRequest(kwo::IWireLink& link, const std::string& action,
                                      const std::string& file) {
    Ref<kwo::INetInfo> request = link.NewNetInfo(action);
    if (!request)
        return request;
    Ref<kwo::INetFileItem> item = request->GetFiles()->NewItem();
    item->SetName("report.xml");
    item->SetFileName(file);
    request->GetFiles()->Add(item.get());
    request->GetHead()->SetWYSBH("WY0001");
    request->GetHead()->SetZIPFILENAME("WY0001.zip");
    return request;
}

TEST_F(WireLinkTest, TheHeadComesFromActionIniAndTheAgentAndIsPostedWithTheZippedFiles) {
    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    ASSERT_TRUE(link);
    EXPECT_EQ(link.get(), hub_->GetWireLink().get());
    EXPECT_NE(link.get(), hub_->GetAuxWireLink().get());

    std::string file = WriteFile("local-name.xml", "<taxML>申报</taxML>");
    Ref<kwo::INetInfo> request = DeclarationRequest(*link, "6012", file);
    ASSERT_TRUE(request) << link->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IHttpHead> head = request->GetHead();
    EXPECT_EQ(request->GetActionCode(), "6012");
    EXPECT_EQ(head->GetField("ACTION_CODE"), "6012");
    EXPECT_EQ(head->GetField("YWLX"), "GS");  // Action.ini's head
    EXPECT_EQ(head->GetField("KJYWRBM"), kAgentCode);
    EXPECT_EQ(head->GetField("NSRSBH"), kAgentCode);
    EXPECT_EQ(head->GetField("DJXH"), kDjxh);
    EXPECT_EQ(head->GetField("NSRMC"), "测试扣缴单位");
    EXPECT_EQ(head->GetField("SWJG_DM"), "13101000000");
    EXPECT_EQ(head->GetField("CAKIND"), "0006");
    head->SetTAG("QSRQ=20240101;ZZRQ=20240131;");

    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(link->GetErrorInfo()->GetErrorCode(), 0);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "");

    auto seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/sbzs/6012");
    EXPECT_EQ(seen[0].fields["WYSBH"], "WY0001");
    EXPECT_EQ(seen[0].fields["DJXH"], kDjxh);
    // The declaration goes through the certificate manager, sealed with the agent's kind.
    EXPECT_EQ(seen[0].fields["SJJMFS"], "0006");
    std::string tag = seen[0].fields["TAG"];
    EXPECT_EQ(kwo::GetParamValue(tag, "QSRQ"), "20240101");
    EXPECT_EQ(kwo::GetParamValue(tag, "reqsource"), kwo::TransportSettings::Load().clientId);
    std::string zip, sent;
    ASSERT_TRUE(hub_->GetBaseFuncs()->DecryptText(seen[0].fields["FILE"], 1,
                                                  kwo::TransportSettings::Load().bodyKey, zip));
    ASSERT_TRUE(kwo::localbureau::ReadZipEntry(zip, "report.xml", sent));
    EXPECT_EQ(sent, "<taxML>申报</taxML>");

    // Codes Action.ini does not list, or of another style, give no request.
    EXPECT_FALSE(link->NewNetInfo("9876"));
    EXPECT_THAT(link->GetErrorInfo()->GetErrorMsg(), HasSubstr("9876"));
    EXPECT_FALSE(link->NewNetInfo("J030"));
    EXPECT_FALSE(hub_->GetWireLinkJson()->NewNetInfo("6012"));
    EXPECT_EQ(link->HttpPost(nullptr), -1);
}

TEST_F(WireLinkTest, EveryBureauResultReachesTheCallerWithItsMessage) {
    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    std::string file = WriteFile("r.xml", "<r/>");
    const struct {
        const char* result;
        int code;
    } cases[] = {{"8001", 8001}, {"9001", 9001}, {"9002", 9002}, {"9999", 9999}, {"-1", -1}, {"garbled", -1}};
    for (const auto& c : cases) {
        peer_->SetXmlAnswer("6012",
                            XmlAnswer{c.result, std::string("税务机关拒绝") + c.result, {}, false, 0});
        Ref<kwo::INetInfo> request = DeclarationRequest(*link, "6012", file);
        EXPECT_EQ(link->HttpPost(request.get()), c.code) << c.result;
        EXPECT_EQ(link->GetErrorInfo()->GetErrorCode(), c.code) << c.result;
        EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), std::string("税务机关拒绝") + c.result);
    }

    // Success with feedback packages: the reply lists every file of the answer in its order, and the
    // error record is clean again.
    peer_->SetXmlAnswer(
        "6022", XmlAnswer{"0", "受理成功", {{"a1_WY0001.zip", "fk-one"}, {"a2_WY0001.zip", "fk-two"}}});
    Ref<kwo::INetInfo> request = DeclarationRequest(*link, "6022", file);
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "");
    Ref<kwo::INetFileItems> replies = request->GetReplyFiles();
    ASSERT_EQ(replies->GetCount(), 3);
    std::vector<std::string> names;
    for (int i = 0; i < replies->GetCount(); ++i)
        names.push_back(replies->GetItem(i)->GetName());
    EXPECT_THAT(names, ElementsAre("SB_HEAD.xml", "a1_WY0001.zip", "a2_WY0001.zip"));
    fs::path second = replies->GetItem(2)->GetFileName();
    EXPECT_EQ(ReadFile(second), "fk-two");
    EXPECT_THAT(ReadFile(replies->GetItem(0)->GetFileName()), HasSubstr("<RESULT>0</RESULT>"));

    // The unpacked answer goes with the request.
    request = nullptr;
    EXPECT_FALSE(fs::exists(second));
    EXPECT_FALSE(fs::exists(second.parent_path().parent_path()));

    // An answer without its head is a failure.
    peer_->SetXmlAnswer("6022", XmlAnswer{"0", "", {{"x.zip", "x"}}, true, 0});
    request = DeclarationRequest(*link, "6022", file);
    EXPECT_EQ(link->HttpPost(request.get()), -1);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "税务机关返回的数据包中没有SB_HEAD.xml。");
}

TEST_F(WireLinkTest, ForceCryptEncryptsAnActionThatAsksForNoEncryption) {
    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    std::string file = WriteFile("r.xml", "<declaration/>");
    SetShared("Force_Crypt", "1");
    Ref<kwo::INetInfo> request = DeclarationRequest(*link, "6022", file);
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    RemoveShared("Force_Crypt");

    auto seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields["SJJMFS"], "0004");
    std::string zip, sent;
    EXPECT_FALSE(kwo::localbureau::ReadZipEntry(seen[0].fields["FILE"], "report.xml", sent));  // no plain zip
    ASSERT_TRUE(hub_->GetBaseFuncs()->DecryptText(seen[0].fields["FILE"], 1,
                                                  kwo::TransportSettings::Load().bodyKey, zip));
    ASSERT_TRUE(kwo::localbureau::ReadZipEntry(zip, "report.xml", sent));
    EXPECT_EQ(sent, "<declaration/>");

    // Without the parameter the same action goes unencrypted; an action configured for encryption goes
    // through the certificate manager and names the kind in effect.
    request = DeclarationRequest(*link, "6022", file);
    ASSERT_EQ(link->HttpPost(request.get()), 0);
    request = DeclarationRequest(*link, "6044", file);
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(kwo::localbureau::ReadZipEntry(seen[1].fields["FILE"], "report.xml", sent));
    EXPECT_EQ(seen[2].fields["SJJMFS"], "0006");
    EXPECT_FALSE(kwo::localbureau::ReadZipEntry(seen[2].fields["FILE"], "report.xml", sent));

    // No kind in effect: the encryption the action asks for fails, and nothing is sent.
    SetAgent(kDjxh, "");
    request = DeclarationRequest(*link, "6044", file);
    EXPECT_EQ(link->HttpPost(request.get()), -1);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "加密类型没有设置！");
    EXPECT_EQ(peer_->Seen().size(), 3u);

    // A declaration of that agent has nothing to prove the filer with: it gets the bureau seal, as an
    // action without encryption. A kind whose plug-in cannot be set up sends nothing, declaration or not.
    SetShared("Force_Crypt", "1");
    request = DeclarationRequest(*link, "6012", file);
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].fields["SJJMFS"], "0004");
    ASSERT_TRUE(hub_->GetBaseFuncs()->DecryptText(seen[3].fields["FILE"], 1,
                                                  kwo::TransportSettings::Load().bodyKey, zip));
    ASSERT_TRUE(kwo::localbureau::ReadZipEntry(zip, "report.xml", sent));
    SetAgent(kDjxh, "0099");
    request = DeclarationRequest(*link, "6012", file);
    EXPECT_EQ(link->HttpPost(request.get()), -1);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "加密类型没有设置！");
    RemoveShared("Force_Crypt");
    EXPECT_EQ(peer_->Seen().size(), 4u);
}

TEST_F(WireLinkTest, AnAsynchronousActionIsPolledUntilTheResultComes) {
    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    std::string file = WriteFile("r.xml", "<kk/>");
    peer_->SetXmlAnswer("6060", XmlAnswer{"0", "扣款成功", {{"kkfk.xml", "<kkfk/>"}}, false, 2});
    Ref<kwo::INetInfo> request = DeclarationRequest(*link, "6060", file);
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(request->GetReplyFiles()->GetCount(), 2);
    EXPECT_EQ(ReadFile(request->GetReplyFiles()->GetItem(1)->GetFileName()), "<kkfk/>");

    auto seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 3u);
    std::string first = seen[0].Header("sequenceid");
    EXPECT_EQ(seen[0].fields.count("ASYNC_SEQUENCEID"), 0u);
    EXPECT_EQ(seen[1].fields["ASYNC_SEQUENCEID"], first);
    EXPECT_EQ(seen[2].fields["ASYNC_SEQUENCEID"], first);
    EXPECT_EQ(seen[1].fields.count("FILE"), 0u);  // the files go once

    // An answer that never comes ends after the configured polls.
    SetAction("Common", "PollCount", "3");
    peer_->SetXmlAnswer("6060", XmlAnswer{"0", "", {}, false, 50});
    request = DeclarationRequest(*link, "6060", file);
    EXPECT_EQ(link->HttpPost(request.get()), -1);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "税务机关尚未返回处理结果，请稍后再获取。");
    EXPECT_EQ(peer_->Seen().size(), 3u + 4u);
}

TEST_F(WireLinkTest, AHostileAnswerPackageIsRefusedAndWritesNothingOutsideTheRequestFolder) {
    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    std::string file = WriteFile("r.xml", "<r/>");
    fs::path outside = dir_ / "escaped.txt";
    SetAction("Common", "AnswerSizeLimit", "4096");
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"parent step", {{"../../../../escaped.txt", "x"}}},
        {"absolute", {{outside.string(), "x"}}},
        {"inner parent step", {{"fk/../../escaped.txt", "x"}}},
        {"backslash", {{"..\\..\\escaped.txt", "x"}}},
        {"oversize", {{"big.zip", std::string(5000, 'z')}}},
        {"oversize together", {{"a.zip", std::string(2500, 'a')}, {"b.zip", std::string(2500, 'b')}}},
    };
    fs::path work = dir_ / "data" / "KWOKHD" / "Temp" / "NetInfo";
    for (const auto& c : cases) {
        peer_->SetXmlAnswer("6022", XmlAnswer{"0", "", c.files, false, 0});
        Ref<kwo::INetInfo> request = DeclarationRequest(*link, "6022", file);
        EXPECT_EQ(link->HttpPost(request.get()), -1) << c.what;
        EXPECT_THAT(link->GetErrorInfo()->GetErrorMsg(), HasSubstr("已拒绝接收")) << c.what;
        EXPECT_EQ(request->GetReplyFiles()->GetCount(), 0) << c.what;
        for (const auto& f : FilesUnder(work))  // only the request's own package stays until it goes
            EXPECT_THAT(f, ::testing::Not(HasSubstr("answer"))) << c.what << ": " << f;
    }
    EXPECT_FALSE(fs::exists(outside));
    for (const auto& f : FilesUnder(dir_))
        EXPECT_THAT(f, ::testing::Not(HasSubstr("escaped"))) << f;
}

TEST(AnswerJson, NestingBeyondTheLimitIsRefusedBeforeAnyCopy) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');  // 200 KB
    EXPECT_TRUE(kwo::ParseAnswerJson(deep, "J030").is_discarded());
    const std::string atLimit =
        std::string(kwo::kAnswerJsonDepth, '[') + std::string(kwo::kAnswerJsonDepth, ']');
    EXPECT_FALSE(kwo::ParseAnswerJson(atLimit, "J030").is_discarded());
    const std::string beyond = "{\"a\":" + atLimit + "}";
    EXPECT_TRUE(kwo::ParseAnswerJson(beyond, "J030").is_discarded());
    // Brackets inside texts are no nesting, also after an escaped quote.
    const std::string inText = "{\"a\":\"\\\"" + std::string(1000, '[') + "\"}";
    EXPECT_EQ(kwo::ParseAnswerJson(inText, "J030")["a"].get<std::string>().size(), 1001u);
    EXPECT_TRUE(kwo::ParseAnswerJson("{\"a\":", "J030").is_discarded());
}

TEST_F(WireLinkTest, ADeeplyNestedInflatedOrNonUtf8JsonAnswerIsRefusedInTheClerksWords) {
    Ref<kwo::IWireLink> link = hub_->GetWireLinkJson();
    struct Case {
        std::string data;
        const char* message;
    } cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'), "税务机关返回信息有误。"},
        {"{\"mmzt\":\"\xff\xfe\xc3(\"}", "税务机关返回的数据不是UTF-8编码的文字，已拒绝接收。"},
        {"\xff\xfe plain", "税务机关返回的数据不是UTF-8编码的文字，已拒绝接收。"},
        // Sealed small, it would inflate past what the client unpacks: the reason is said.
        {std::string((64u << 20) + 1, ' '),
         "税务机关返回信息不能解密。原因：解压缩报文失败：解压失败：内容解压后超过了67108864字节的限制，已拒"
         "绝。"},
    };
    for (const Case& c : cases) {
        peer_->SetJsonAnswer("J030", c.data);
        Ref<kwo::INetInfo> request = link->NewNetInfo("J030");
        ASSERT_TRUE(request);
        request->SetRequestData(nlohmann::json({{"djxh", kDjxh}, {"yblsh", "1"}}).dump());
        EXPECT_EQ(link->HttpPost(request.get()), -1);
        EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), c.message);
        EXPECT_EQ(request->GetResponseData(), "");
    }
}

TEST_F(WireLinkTest, TheJsonStyleGivesTheOpenedAnswerAndTheBureausRefusal) {
    Ref<kwo::IWireLink> link = hub_->GetWireLinkJson();
    peer_->SetDeclarationPassword(kDjxh, "0123456789abcdef0123456789abcdef");
    Ref<kwo::INetInfo> request = link->NewNetInfo("J030");
    ASSERT_TRUE(request);
    request->SetRequestData(nlohmann::json({{"djxh", kDjxh}, {"yblsh", "1"}}).dump());
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    nlohmann::json answer = nlohmann::json::parse(request->GetResponseData());
    EXPECT_EQ(answer["type"], "SUCCESS");
    EXPECT_EQ(answer["data"]["mmzt"], "1");
    auto seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_EQ(seen[0].path, "/dkdj/api/J030");
    EXPECT_EQ(seen[0].Header("djxh"), kDjxh);
    EXPECT_EQ(seen[0].Header("nsrsbh"), kAgentCode);

    request->SetRequestData(R"({"yblsh":"2"})");
    EXPECT_EQ(link->HttpPost(request.get()), 1);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), "登记序号不能为空");
    answer = nlohmann::json::parse(request->GetResponseData());  // kept after the refusal
    EXPECT_EQ(answer["type"], "FAIL");
    EXPECT_EQ(answer["errorCode"], "J030-01");

    // A forged answer is not taken.
    peer_->SetFault("/dkdj/api/J030", kwo::localbureau::Fault::WrongSignature);
    EXPECT_EQ(link->HttpPost(request.get()), -1);
    EXPECT_THAT(link->GetErrorInfo()->GetErrorMsg(), HasSubstr("签名"));
}

// What changes the agent's months or payments carries the proof of its declaration password once the
// bureau verified it in this run: the head field SBMM of a declaration, an invalidation or a real-time
// debit, the member sbmm of a debit; before that, and after a wrong one, nothing of it.
TEST_F(WireLinkTest, RequestsThatChangeTheAgentsMonthsCarryThePasswordTheBureauVerified) {
    const std::string digest = kwo::bureau::Md5Hex("Decl#2024");
    peer_->SetDeclarationPassword(kDjxh, digest);
    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    Ref<kwo::IWireLink> json = hub_->GetWireLinkJson();
    const std::string file = WriteFile("r.xml", "<r/>");
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    const auto sent = [&](const std::string& code) {
        if (code == "J026") {
            Ref<kwo::INetInfo> debit = json->NewNetInfo("J026");
            debit->SetRequestData(nlohmann::json({{"zzdjxh", kDjxh}, {"yblsh", "1"}}).dump());
            json->HttpPost(debit.get());
            const nlohmann::json body = nlohmann::json::parse(peer_->Seen().back().plainJson, nullptr, false);
            return body.is_object() ? body.value("sbmm", "") : std::string();
        }
        Ref<kwo::INetInfo> request = DeclarationRequest(*link, code, file);
        link->HttpPost(request.get());
        const auto fields = peer_->Seen().back().fields;
        return fields.count("SBMM") ? fields.at("SBMM") : std::string();
    };
    std::string message;
    for (const char* code : {"6012", "6047", "6044", "J026"})
        EXPECT_EQ(sent(code), "") << code;
    ASSERT_EQ(ca->VerifySbmm("Decl#2024", message), 0) << message;
    for (const char* code : {"6012", "6047", "6044", "J026"})
        EXPECT_EQ(sent(code), digest) << code;
    EXPECT_EQ(sent("6022"), "") << "a feedback changes nothing";
    EXPECT_NE(ca->VerifySbmm("Wrong#999", message), 0);
    EXPECT_EQ(sent("6047"), "");
}

TEST_F(WireLinkTest, TheTaxRiskStyleSendsTheAgentsHeadersAndReadsTheReplysType) {
    // A service of this style that the peer only echoes (the insurance services it answers itself).
    SetAction("J999", "Style", "SXFW");
    SetAction("J999", "Communication", "SXFW");
    SetAction("J999", "Path", "api/J999");
    Ref<kwo::IWireLink> link = hub_->GetWireLinkSxfw();
    Ref<kwo::INetInfo> request = link->NewNetInfo("J999");
    ASSERT_TRUE(request);
    request->GetHead()->SetSFPZ("PZ-77");
    request->SetRequestData(R"({"sdyf":"202401"})");
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    nlohmann::json reply = nlohmann::json::parse(request->GetResponseData());
    EXPECT_EQ(reply["type"], "SUCCESS");
    EXPECT_EQ(reply["data"]["request"]["sdyf"], "202401");
    EXPECT_EQ(reply["data"]["headers"]["sfpz"], "PZ-77");
    EXPECT_EQ(reply["data"]["headers"]["qydjxh"], kDjxh);
    EXPECT_EQ(reply["data"]["headers"]["zgswjg"], "13101000000");

    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string body;
        int code;
        std::string message;
    } cases[] = {
        {"refused", [&] { SetAgent(""); }, "{}", 1, "企业登记序号不能为空"},
        {"not JSON", [] {}, "{not json", -1, "JSON请求字符串不合法！"},
        {"no address", [&] { SetAction("J024", "Communication", ""); }, "{}", -1, "JSON请求配置地址为空！"},
        {"unreachable",
         [&] {
             SetAction("J024", "Communication", "SXFW");
             kwo::localbureau::LocalTcpServer closed([](int) {});
             WriteCommunications(closed.Port());
         },
         "{}", -1, "连接税险服务器失败！"},
    };
    for (const auto& c : cases) {
        c.arrange();
        request = link->NewNetInfo("J024");
        request->SetRequestData(c.body);
        EXPECT_EQ(link->HttpPost(request.get()), c.code) << c.what;
        EXPECT_EQ(link->GetErrorInfo()->GetErrorMsg(), c.message) << c.what;
    }
}

// The bureau the client was started with (scripts/with-bureau sets KWO_BUREAU_URL to the one it started)
// answers every message, whatever port the communication file names; an address that is no https host
// and port sends nothing anywhere and says why.
TEST_F(WireLinkTest, KwoBureauUrlNamesTheServerOfEveryMessageAndAMalformedOneSendsNothing) {
    int closedPort = 0;
    {
        kwo::localbureau::LocalTcpServer closed([](int) {});
        closedPort = closed.Port();
    }
    std::string servers;
    for (const char* name : {"SBZS", "DKDJ", "SXFW"})
        servers += std::string("<COMMUNICATION><NAME>") + name + "</NAME><TIMEOUT>10</TIMEOUT><ROOTCERT>" +
                   kwo::localbureau::ProgramCertificates().caCert +
                   "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" +
                   std::to_string(closedPort) + "</PORT><SERVERACTION>" + kwo::AsciiLower(name) +
                   "</SERVERACTION></SERVER></SERVERS></COMMUNICATION>";
    std::ofstream(configs_ / "MainCommunication.ncc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS>" << servers
        << "</COMMUNICATIONS></CONFIG>";
    struct Unset {
        ~Unset() { unsetenv("KWO_BUREAU_URL"); }
    } unset;
    const std::string bureau = "https://127.0.0.1:" + std::to_string(peer_->Port());
    setenv("KWO_BUREAU_URL", (bureau + "/").c_str(), 1);

    Ref<kwo::IWireLink> link = hub_->GetWireLink();
    const std::string file = WriteFile("r.xml", "<r/>");
    ASSERT_EQ(link->HttpPost(DeclarationRequest(*link, "6012", file).get()), 0)
        << link->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IWireLink> json = hub_->GetWireLinkJson();
    Ref<kwo::INetInfo> query = json->NewNetInfo("J030");
    ASSERT_TRUE(query);
    query->SetRequestData(nlohmann::json({{"djxh", kDjxh}, {"yblsh", "1"}}).dump());
    json->HttpPost(query.get());
    auto seen = peer_->Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/sbzs/6012");
    EXPECT_EQ(seen[1].path, "/dkdj/api/J030");
    EXPECT_TRUE(seen[1].signatureValid);

    for (const std::string& text :
         {"http://127.0.0.1:" + std::to_string(peer_->Port()), std::string("https://127.0.0.1"),
          bureau + "/sbzs", "https://user@127.0.0.1:" + std::to_string(peer_->Port())}) {
        setenv("KWO_BUREAU_URL", text.c_str(), 1);
        EXPECT_EQ(link->HttpPost(DeclarationRequest(*link, "6012", file).get()), -1) << text;
        EXPECT_THAT(link->GetErrorInfo()->GetErrorMsg(),
                    ::testing::StartsWith("环境变量KWO_BUREAU_URL的值[" + text + "]不是税务局服务的地址："))
            << text;
        EXPECT_TRUE(link->GetNothingSent()) << text;
        EXPECT_EQ(json->HttpPost(query.get()), -1) << text;
        EXPECT_THAT(json->GetErrorInfo()->GetErrorMsg(), HasSubstr("KWO_BUREAU_URL")) << text;
    }
    EXPECT_EQ(peer_->Seen().size(), 2u);

    // Without it the file's server holds, where nobody listens.
    unsetenv("KWO_BUREAU_URL");
    EXPECT_EQ(link->HttpPost(DeclarationRequest(*link, "6012", file).get()), -1);
    EXPECT_THAT(link->GetErrorInfo()->GetErrorMsg(), HasSubstr("网络连接中断"));
    EXPECT_EQ(peer_->Seen().size(), 2u);
}

}  // namespace
