// The bureau pass-through (khdId 20) as a payroll program uses it: encrypted members in, the local
// bureau peer over HTTPS with its own CA, the answer plain or encrypted, the area's files chosen by the
// location code.

#include <gtest/gtest.h>
#include "integration/crypto/FileDES.h"

#include "bureau/BureauPeer.h"
#include "bureau/testing/LocalTcpServer.h"
#include "bureau/testing/TestCertificates.h"
#include "integration/testing/PayrollProgram.h"
#include "platform/Base64.h"

namespace payroll_test {
namespace {

// Base64 is the outer layer and DES the inner one, so they come off in that order. The result may
// be binary: a zipped answer is opened through here as well as a JSON one.
std::string Opened(const std::string& text) {
    std::string des, plain;
    kwo::stage::TBase64::Decode(text, des);
    kwo::payroll::TFileDES::DecryptString(des, "pmzr6184", plain);
    return plain;
}

// `server` carries its scheme, and the http or https given there decides whether TLS is used at
// all. `ca` is spliced between the tags unescaped, so it must contain no XML markup. The stream is
// a temporary that closes at the end of its statement, so the file is complete on disk when this
// returns.
void WriteCommunication(const fs::path& folder, const std::string& server, int port, const std::string& ca) {
    fs::create_directories(folder);
    std::ofstream(folder / "MainCommunication.ncc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS><COMMUNICATION>"
           "<NAME>GRSDSFSJSCOMMUNICATION</NAME><TIMEOUT>10</TIMEOUT><ROOTCERT>"
        << ca << "</ROOTCERT><SERVERS><SERVER><SERVERIP>" << server << "</SERVERIP><PORT>" << port
        << "</PORT><SERVERACTION>dkdj</SERVERACTION></SERVER></SERVERS></COMMUNICATION></COMMUNICATIONS></"
           "CONFIG>";
}

class PassThroughTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("payroll-net");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "payroll");
        setenv("KWO_COMMON_DIR", (dir_ / "common").c_str(), 1);
        host_ = MakeInstallation(dir_ / "install");
        // The peer and the ROOTCERT written below draw on the same certificate set; this is what
        // lets the client's check of the server succeed.
        const auto& certs = kwo::localbureau::ProgramCertificates();
        peer_ = std::make_unique<kwo::localbureau::BureauPeer>(certs);
        const fs::path areas = host_ / "AppComs/Difference";
        // The peer has to be running by now, because its port goes into the file. Requests default
        // to location 3201, which gets no folder of that name; the tests expect it to be served by
        // "32", its first two digits.
        WriteCommunication(areas / "32" / "ds_differ", "https://127.0.0.1", peer_->Port(), certs.caCert);
        WriteCommunication(areas / "default", "https://127.0.0.1", 1, certs.caCert);  // nobody there
        std::string error;
        ASSERT_TRUE(program_.Bind(host_, error)) << error;
    }
    // This also runs when an assertion in SetUp failed, so the peer may still be null here. The
    // environment belongs to the whole process and would leak into the next test if it were not
    // cleared.
    void TearDown() override {
        program_.Unbind();
        peer_.reset();
        unsetenv("KWO_COMMON_DIR");
        kwo_test::ClearHubEnvironment(dir_);
    }
    // Only header, body and token are sealed; the other members travel as plain text. The marker
    // in the body lets a test recognise this request in what the peer decrypted.
    json Request(const std::string& header, const std::string& location = "3201") {
        return {{"khdId", 20},
                {"url", "/dkdj/api/payroll/query"},
                {"header", Sealed(header)},
                {"body", Sealed(R"({"marker":"工资软件请求"})")},
                {"djxh", "10111000000000007"},
                {"nsrsbh", "91110000MA01TEST7X"},
                {"sdyf", "2024-06"},
                {"locationCode", location},
                {"token", Sealed("TK-1")}};
    }

    // The peer is held by pointer because it is built in SetUp, once the certificates are at hand.
    fs::path dir_, host_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    PayrollProgram program_;
};

TEST_F(PassThroughTest, MissingOrUnsafeMembersAreRefusedBeforeAnythingIsSent) {
    // Answers are compared with this whole object, so an extra or missing member fails as surely
    // as a wrong code.
    const json refused = {{"data", json::object()},
                          {"success", false},
                          {"messageCode", "10000001"},
                          {"message", "当前系统参数异常，请重启软件再试或联系软件服务商协助解决。"}};
    // The base request is complete and valid, so each refusal below can only come from the one
    // member changed.
    json base = Request(R"({"encryption":false})");
    for (const char* member : {"url", "header", "body"}) {
        json request = base;
        request.erase(member);
        // Starts as true so that the false expected afterwards must have been written by the call.
        bool result = true;
        EXPECT_EQ(program_.NetEvent(request, &result), refused) << member;
        EXPECT_FALSE(result);
    }
    for (const char* url : {"//other.invalid/x", "/dkdj/../x", "@other.invalid/x", "/dkdj/a?b=1", "dkdj/x"}) {
        json request = base;
        request["url"] = url;
        EXPECT_EQ(program_.NetEvent(request), refused) << url;
    }
    json badArea = base;
    badArea["locationCode"] = "../32";
    EXPECT_EQ(program_.NetEvent(badArea), refused);
    // The value begins with a valid month, so checking only its first seven characters would let
    // it pass.
    json badMonth = base;
    badMonth["sdyf"] = "2024-06/..";
    EXPECT_EQ(program_.NetEvent(badMonth), refused);
    // The default location leads to this running peer, so a request with a bad url that slipped
    // through would be counted here.
    EXPECT_EQ(peer_->Seen().size(), 0u);
}

TEST_F(PassThroughTest, TheAnswerComesBackPlainOrSealedForTheProgram) {
    bool result = false;
    json plain = program_.NetEvent(Request(R"({"encryption":false})"), &result);
    ASSERT_TRUE(plain.value("success", false)) << plain.dump();
    EXPECT_TRUE(result);
    // The bureau's answer as it came: its own envelope with its sealed business data.
    EXPECT_EQ(plain["data"].value("type", ""), "SUCCESS") << plain.dump();
    EXPECT_FALSE(plain["data"].value("data", "").empty());
    ASSERT_EQ(peer_->Seen().size(), 1u);
    const auto seen = peer_->Seen().front();
    EXPECT_EQ(seen.path, "/dkdj/api/payroll/query");
    EXPECT_TRUE(seen.signatureValid);
    EXPECT_EQ(seen.Header("djxh"), "10111000000000007");
    EXPECT_EQ(seen.Header("token"), "TK-1");
    // Derived from the month of the request: sdyf "2024-06" gives "06".
    EXPECT_EQ(seen.Header("taxid"), "06");
    EXPECT_NE(seen.plainJson.find("工资软件请求"), std::string::npos);

    json sealed = program_.NetEvent(Request(R"({"encryption":true})"));
    ASSERT_TRUE(sealed.value("success", false)) << sealed.dump();
    const std::string reply = Opened(sealed["data"]["text"]);
    EXPECT_TRUE(json::parse(reply, nullptr, false).is_object()) << reply;
    EXPECT_EQ(json::parse(reply).value("type", ""), "SUCCESS") << reply;

    json zipped = program_.NetEvent(Request(R"({"encryption":true,"encoding":true})"));
    ASSERT_TRUE(zipped.value("success", false)) << zipped.dump();
    // "PK" is how a zip archive begins, so `encoding` has the answer zipped before it is sealed.
    EXPECT_EQ(Opened(zipped["data"]["text"]).substr(0, 2), "PK");

    // A server whose certificate the CA does not vouch for is never talked to.
    kwo::localbureau::BureauPeer stranger(kwo::localbureau::ProgramCertificates(),
                                          kwo::localbureau::BureauPeer::Identity::SelfSigned);
    // The area is added after the host was bound and must still take effect. Its ROOTCERT is the
    // usual CA, while the server shows a self-signed certificate.
    WriteCommunication(host_ / "AppComs/Difference/3300", "https://127.0.0.1", stranger.Port(),
                       kwo::localbureau::ProgramCertificates().caCert);
    json untrusted = program_.NetEvent(Request(R"({"encryption":false})", "3300"));
    EXPECT_EQ(untrusted.value("messageCode", ""), "10000801") << untrusted.dump();
    EXPECT_NE(untrusted.value("message", "").find("服务器证书不受信任"), std::string::npos)
        << untrusted.dump();
    EXPECT_EQ(stranger.CountSeen("POST", "/"), 0u);

    // An area without a folder of its own falls back to "default", where nobody answers.
    json fallback = program_.NetEvent(Request(R"({"encryption":false})", "4401"));
    EXPECT_EQ(fallback.value("messageCode", ""), "10000801") << fallback.dump();
    EXPECT_EQ(fallback.value("message", ""),
              "发送请求异常，请稍候再试或联系软件服务商协助解决！原因：数据通讯中断，Http错误码为[0]！");
    // The three are the plain, sealed and zipped requests; neither the untrusted server's area nor
    // the fallback reached this peer.
    EXPECT_EQ(peer_->Seen().size(), 3u);
}

TEST_F(PassThroughTest, AReplyTooDeepOrTooLargeIsRefusedNamingTheServer) {
    const std::string path = "/dkdj/api/payroll/query";
    // The brackets balance and the text is only about 200 KB, far below the default byte limit, so
    // depth alone is the reason for refusal.
    const std::string deep =
        R"({"type":"SUCCESS","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // 5025 bytes in all: over the 4096 set in two cases, yet well within the default used at the
    // end of the test.
    const std::string large = R"({"type":"SUCCESS","x":")" + std::string(5000, 'a') + "\"}";
    struct Case {
        std::string reply;
        const char* header;
        const char* limit;  // the reply's byte limit, when not the default
        const char* reason;
    } cases[] = {
        {deep, R"({"encryption":false})", nullptr, "嵌套超过了64层"},
        {large, R"({"encryption":false})", "4096", "超过了4096字节"},
        {large, R"({"encryption":true})", "4096", "超过了4096字节"},
        {"<html>", R"({"encryption":false})", nullptr, "应答报文不是JSON"},
        // Sent compressed, it would inflate past what the client unpacks.
        {R"({"type":"SUCCESS","x":")" + std::string(size_t{64} << 20, 'a') + "\"}", R"({"encryption":false})",
         nullptr, "原因：服务器的应答解压失败：内容解压后超过了67108864字节的限制，已拒绝。"},
    };
    for (const Case& c : cases) {
        // Set after binding, so the test relies on the limit being read for each request. It is
        // unset right after the call, so the next case starts from the default again.
        if (c.limit)
            setenv("KWO_PAYROLL_MAX_REPLY_BYTES", c.limit, 1);
        peer_->SetRawJsonAnswer(path, c.reply);
        bool result = true;
        const json answer = program_.NetEvent(Request(c.header), &result);
        unsetenv("KWO_PAYROLL_MAX_REPLY_BYTES");
        EXPECT_FALSE(result) << c.reason;
        EXPECT_EQ(answer.value("messageCode", ""), "10000801") << answer.dump();
        EXPECT_NE(answer.value("message", "").find(c.reason), std::string::npos) << answer.dump();
        EXPECT_EQ(answer["data"], json::object()) << c.reason;
    }
    // A server that announces 8 GiB and sends without end is read up to the client's limit.
    kwo::localbureau::LocalTcpServer endless(kwo::localbureau::AnswerWithoutEnd);
    // Plain http, so no certificate check can end the exchange before the size limit does.
    WriteCommunication(host_ / "AppComs/Difference/3300", "http://127.0.0.1", endless.Port(),
                       kwo::localbureau::ProgramCertificates().caCert);
    const json cut = program_.NetEvent(Request(R"({"encryption":false})", "3300"));
    EXPECT_EQ(cut.value("messageCode", ""), "10000801") << cut.dump().substr(0, 300);
    EXPECT_EQ(cut.value("message", ""),
              "发送请求异常，请稍候再试或联系软件服务商协助解决！原因：服务器的应答超过了67108864字节的限制，"
              "已停止接收。");
    // Within the limits the same server's reply comes back whole.
    peer_->SetRawJsonAnswer(path, large);
    const json whole = program_.NetEvent(Request(R"({"encryption":false})"));
    EXPECT_TRUE(whole.value("success", false)) << whole.dump().substr(0, 300);
    // All 5000 characters are back, so the reply refused under the 4096 limit now passes without
    // being cut.
    EXPECT_EQ(whole["data"].value("x", "").size(), 5000u);
}

}  // namespace
}  // namespace payroll_test
