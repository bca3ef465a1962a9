#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bureau/BureauPeer.h"
#include "bureau/testing/LocalTcpServer.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "transport/BureauScheme.h"
#include "transport/IdHttpObj.h"
#include "transport/tests/TransportTestEnv.h"

namespace kwo {
namespace {

namespace fs = std::filesystem;
using localbureau::BureauPeer;
using localbureau::Fault;
using localbureau::LocalTcpServer;
using transport_test::Certs;

void SetShared(const std::string& name, const std::string& value) {
    GetServiceFactory()->GetSharedParams()->SetValue(name, value);
}

Ref<IBaseFuncs> Base() {
    return GetServiceFactory()->FindNamed<IBaseFuncs>("Default");
}

Ref<TIdHttpObj> NewClient(bool trustTestCa = true) {
    Ref<TIdHttpObj> c(new TIdHttpObj());
    if (trustTestCa)
        c->SetRootCertFile(Certs().caCert);
    c->SetUseSSL(true);
    EXPECT_TRUE(c->Init());
    return c;
}

// A port on which nothing listens.
int ClosedPort() {
    LocalTcpServer s([](int) {});
    return s.Port();
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        peer = std::make_unique<BureauPeer>(Certs());
        client = NewClient();
    }
    std::unique_ptr<BureauPeer> peer;
    Ref<TIdHttpObj> client;
};

TEST_F(HttpClientTest, MultipartPostIsReceivedWholeAndItsAnswerParsed) {
    std::string file = transport_test::NewFolder("mp") + "/request.zip";
    std::string fileBytes(4096, '\0');
    for (size_t i = 0; i < fileBytes.size(); ++i)
        fileBytes[i] = static_cast<char>(i * 7);
    std::ofstream(file, std::ios::binary) << fileBytes;
    SetShared("MultDepartment", "13300000000");

    Ref<IMultiPartFormDataEncoder> form = client->NewFormEncoder();
    form->AddField("ACTION_CODE", "6012");
    form->AddField("token", "tk-1");
    form->AddFile("FILE", file);
    Ref<IVUHttpResponse> answer = client->NewResponse();
    ASSERT_TRUE(client->Post(peer->Url("/sbzs/upload"), form.get(), true, answer.get()))
        << client->GetErrorText();
    EXPECT_EQ(client->GetErrorCode(), 0);
    EXPECT_EQ(client->GetResponseCode(), 200);

    EXPECT_EQ(answer->GetValueByName("result"), "0");
    EXPECT_EQ(answer->GetValueByName("message"), "受理成功");
    std::string head;
    ASSERT_TRUE(localbureau::ReadZipEntry(answer->GetData(), "SB_HEAD.xml", head));
    EXPECT_NE(head.find("<ACTION_CODE>6012</ACTION_CODE>"), std::string::npos);
    EXPECT_NE(head.find("<SEQUENCEID>" + client->GetLastSequenceId() + "</SEQUENCEID>"), std::string::npos);

    auto seen = peer->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields["ACTION_CODE"], "6012");
    EXPECT_EQ(seen[0].fields["FILE"], fileBytes);
    EXPECT_EQ(seen[0].Header("MultDepartment"), "13300000000");
    EXPECT_EQ(seen[0].Header("token"), "tk-1");
    EXPECT_EQ(seen[0].Header("sequenceid").size(), 32u);
    const fs::path requests = client->GetWorkFolder() + "Requset";
    EXPECT_TRUE(!fs::exists(requests) || fs::is_empty(requests));  // no copy of the request stays

    // Another action drops the department header; an unchanged id is replaced by a fresh one; a set id
    // is sent once as it is.
    std::string first = client->GetLastSequenceId();
    form->AddField("ACTION_CODE", "1001");
    ASSERT_TRUE(client->Post(peer->Url("/sbzs/upload"), form.get(), true, answer.get()));
    client->SetSequenceId("ABC123");
    ASSERT_TRUE(client->Post(peer->Url("/sbzs/upload"), form.get(), true, answer.get()));
    seen = peer->Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].Header("MultDepartment"), "");
    EXPECT_NE(seen[1].Header("sequenceid"), first);
    EXPECT_EQ(seen[2].Header("sequenceid"), "ABC123");
    EXPECT_EQ(seen[1].Header("Cookie"), "JSESSIONID=peer1; Path=/");
    // Copies kept for looking into the exchange: the request as sent and the answer as received.
    client->SetDeleteWorkFiles(false);
    ASSERT_TRUE(client->Post(peer->Url("/sbzs/upload"), form.get(), true, answer.get()));
    client->SetDeleteWorkFiles(true);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(requests))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream copy(kept[0], std::ios::binary);
    const std::string sent((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_NE(sent.find(fileBytes), std::string::npos) << "the kept request holds the file sent";
    fs::remove(kept[0]);
    SetShared("MultDepartment", "");
}

TEST_F(HttpClientTest, MultipartFailuresGiveTheirTexts) {
    Ref<IMultiPartFormDataEncoder> form = client->NewFormEncoder();
    form->AddField("ACTION_CODE", "1001");
    Ref<IVUHttpResponse> answer = client->NewResponse();

    peer->SetFault("/sbzs/fail", Fault::ServerError);
    EXPECT_FALSE(client->Post(peer->Url("/sbzs/fail"), form.get(), false, answer.get()));
    EXPECT_EQ(client->GetErrorCode(), 1);
    EXPECT_EQ(client->GetErrorText(), "数据通讯中断，Http错误码为[500]！");

    peer->SetFault("/sbzs/slow", Fault::Timeout);
    client->SetTimeout(1);
    client->RestoreTimeout();
    EXPECT_FALSE(client->Post(peer->Url("/sbzs/slow"), form.get(), false, answer.get()));
    EXPECT_EQ(client->GetErrorText(), "数据通讯中断，Http错误码为[0]！");
    peer->ClearFaults();

    client->SetTimeout(5);
    client->RestoreTimeout();
    EXPECT_FALSE(client->Post("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/sbzs/x", form.get(),
                              false, answer.get()));
    EXPECT_EQ(client->GetErrorText(), "网络连接中断，Http错误码为[0]！");

    form->AddFile("FILE", "/nonexistent/file.zip");
    EXPECT_FALSE(client->Post(peer->Url("/sbzs/upload"), form.get(), false, answer.get()));
    EXPECT_TRUE(client->GetErrorText().starts_with("[TIdHttpObj.Post]"));
    EXPECT_NE(client->GetErrorCode(), 0);
}

// The configured time-out ends a request to a server that takes the connection and never answers:
// in the TLS handshake (a connect time-out) and while the plain request waits for its answer.
TEST(HttpClientTimeoutTest, TheSetTimeoutEndsConnectAndReadAtAServerThatNeverAnswers) {
    LocalTcpServer silent([](int fd) {
        char c;
        while (::recv(fd, &c, 1, 0) > 0) {
        }
    });
    struct Case {
        const char* scheme;
        const char* error;
    };
    for (const Case& c : {Case{"https", "通讯连接超时，Http错误码为[0]！"},
                          Case{"http", "数据通讯中断，Http错误码为[0]！"}}) {
        SCOPED_TRACE(c.scheme);
        Ref<TIdHttpObj> client = NewClient();
        client->SetTimeout(1);
        client->SetTimeout(0);  // no time-out: the default
        EXPECT_EQ(client->GetTimeout(), 120);
        client->SetTimeout(1);
        EXPECT_EQ(client->GetTimeout(), 1);
        Ref<IMultiPartFormDataEncoder> form = client->NewFormEncoder();
        form->AddField("ACTION_CODE", "1001");
        Ref<IVUHttpResponse> answer = client->NewResponse();
        EXPECT_FALSE(
            client->Post(std::string(c.scheme) + "://127.0.0.1:" + std::to_string(silent.Port()) + "/sbzs/x",
                         form.get(), false, answer.get()));
        // The text tells the given-up wait from an answer or a refused connection.
        EXPECT_EQ(client->GetErrorText(), c.error);
    }
}

TEST_F(HttpClientTest, SignedJsonPostIsCheckedByThePeerAndItsAnswerVerifies) {
    SetShared("DJXH", "10113300000012345");
    SetShared("NSRSBH", "91330000MA00000001");
    SetShared("VERSION", "3.1.0");
    SetShared("token", "tok");
    std::string json = R"({"nsrsbh":"91330000MA00000001","xm":"张三"})";
    std::string answer;
    ASSERT_TRUE(client->PostByJson(peer->Url("/dkdj/api/declare?x=1"), json, true, answer))
        << client->GetErrorText();

    auto seen = peer->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_EQ(seen[0].plainJson, json);
    EXPECT_EQ(seen[0].Header("djxh"), "10113300000012345");
    EXPECT_EQ(seen[0].Header("nsrsbh"), "91330000MA00000001");
    EXPECT_EQ(seen[0].Header("version"), "3.1.0");
    EXPECT_EQ(seen[0].Header("token"), "tok");
    EXPECT_EQ(seen[0].Header("REQ-ZIP"), "gzip");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body.find_first_of("\r\n{"), std::string::npos);  // one Base64 line, nothing plain

    auto a = nlohmann::json::parse(answer);
    EXPECT_EQ(a["type"], "SUCCESS");
    EXPECT_EQ(a["sequenceid"], seen[0].Header("sequenceid"));
    TransportSettings keys = TransportSettings::Defaults();
    EXPECT_TRUE(bureau::VerifyAnswer(*Base(), keys.signKey, a["data"], a["timestamp"], a["sequenceid"],
                                     a["signature"]));
    auto business =
        nlohmann::json::parse(bureau::OpenBody(*Base(), a["data"].get<std::string>(), keys.bodyKey));
    EXPECT_EQ(business["echo"]["xm"], "张三");

    // A URL without "/dkdj/" signs the whole address.
    ASSERT_TRUE(client->PostByJson(peer->Url("/other/x"), json, true, answer));
    EXPECT_TRUE(peer->Seen()[1].signatureValid);
    EXPECT_EQ(peer->Seen()[1].Header("Cookie"), "JSESSIONID=json1; Path=/");
}

TEST_F(HttpClientTest, ThePeerRefusesAnotherSigningKeyAndTheClientRefusesAWrongAnswerSignature) {
    TransportSettings wrong = TransportSettings::Defaults();
    wrong.signKey = "00000000000";
    client->SetTransportSettings(wrong);
    std::string answer;
    EXPECT_FALSE(client->PostByJson(peer->Url("/dkdj/api/x"), "{}", false, answer));
    EXPECT_FALSE(peer->Seen().at(0).signatureValid);
    EXPECT_EQ(client->GetErrorText(), "数据通讯中断，Http错误码为[401]！");

    client->SetTransportSettings(TransportSettings::Defaults());
    peer->SetFault("/dkdj/forged", Fault::WrongSignature);
    ASSERT_TRUE(client->PostByJson(peer->Url("/dkdj/forged"), "{}", false, answer));
    auto a = nlohmann::json::parse(answer);
    EXPECT_FALSE(bureau::VerifyAnswer(*Base(), TransportSettings::Defaults().signKey, a["data"],
                                      a["timestamp"], a["sequenceid"], a["signature"]));
}

TEST_F(HttpClientTest, JsonAnswerFaults) {
    struct Case {
        Fault fault;
        bool ok;
        const char* error;
    } cases[] = {
        {Fault::ServerError, false, "数据通讯中断，Http错误码为[500]！"},
        {Fault::NotGzip, true, ""},
    };
    for (const auto& c : cases) {
        peer->SetFault("/dkdj/f", c.fault);
        std::string answer;
        EXPECT_EQ(client->PostByJson(peer->Url("/dkdj/f"), "{}", false, answer), c.ok);
        EXPECT_EQ(client->GetErrorText(), c.error);
        if (c.ok) {
            EXPECT_EQ(nlohmann::json::parse(answer)["type"], "SUCCESS");  // handed back as it arrived
        }
    }
}

TEST(HttpClientWire, JsonHeadersInOrderAndOneCookieLinePerRequest) {
    std::vector<std::string> requests;
    std::mutex m;
    LocalTcpServer raw([&](int fd) {
        std::string rq = localbureau::ReadHttpRequest(fd);
        {
            std::lock_guard lock(m);
            requests.push_back(rq);
        }
        localbureau::WriteAll(
            fd, "HTTP/1.1 200 OK\r\nSet-Cookie: S=1\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    });
    Ref<TIdHttpObj> client = NewClient();
    std::string url = "http://127.0.0.1:" + std::to_string(raw.Port()) + "/dkdj/x";
    std::string answer;
    ASSERT_TRUE(client->PostByJson(url, "{\"a\":1}", true, answer)) << client->GetErrorText();
    ASSERT_TRUE(client->PostByJson(url, "{\"a\":1}", true, answer));
    Ref<IMultiPartFormDataEncoder> form = client->NewFormEncoder();
    form->AddField("ACTION_CODE", "1");
    ASSERT_FALSE(client->Post(url, form.get(), true, client->NewResponse().get()));  // "{}" is no XML answer
    EXPECT_EQ(client->GetResponseCode(), 200);
    GetServiceFactory()->GetSharedParams()->SetValue("nsrmc", "测试 公司");
    ASSERT_TRUE(client->PostToSxfw(url, "{}", answer));
    GetServiceFactory()->GetSharedParams()->SetValue("nsrmc", "");
    std::lock_guard lock(m);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NE(requests[3].find("\r\nnsrmc: %E6%B5%8B%E8%AF%95%20%E5%85%AC%E5%8F%B8\r\n"), std::string::npos);
    const char* order[] = {"\r\nCookie:",
                           "\r\nsequenceid: ",
                           "\r\nAuthorization: ",
                           "\r\nDate: ",
                           "\r\ndjxh:",
                           "\r\nnsrsbh:",
                           "\r\nversion:",
                           "\r\nreqsource: ",
                           "\r\nREQ-ENCRYPTION: BASIC",
                           "\r\nREQ-ZIP: gzip",
                           "\r\nAccept-Encoding: gzip",
                           "\r\ntoken:"};
    for (const auto& rq : requests) {
        size_t cookies = 0;
        for (size_t at = rq.find("\r\nCookie:"); at != std::string::npos; at = rq.find("\r\nCookie:", at + 1))
            ++cookies;
        EXPECT_EQ(cookies, 1u) << rq;
    }
    for (int r = 0; r < 2; ++r) {
        size_t last = 0;
        for (const char* h : order) {
            size_t at = requests[r].find(h);
            ASSERT_NE(at, std::string::npos) << h;
            EXPECT_GT(at, last) << h;
            last = at;
        }
    }
    EXPECT_NE(requests[0].find("\r\nCookie:\r\n"), std::string::npos);  // no cookie held yet: an empty line
    EXPECT_NE(requests[1].find("\r\nCookie:S=1\r\n"), std::string::npos);
    auto header = [](const std::string& rq, const std::string& name) {
        size_t at = rq.find("\r\n" + name + ": ") + name.size() + 4;
        return rq.substr(at, rq.find("\r\n", at) - at);
    };
    EXPECT_NE(header(requests[0], "sequenceid"), header(requests[1], "sequenceid"));
    EXPECT_TRUE(header(requests[0], "Authorization").starts_with("snwlefj_do_euggcfyl:"));
}

TEST(HttpClientWire, OnlyConnectionFailuresAreRetried) {
    Ref<TIdHttpObj> client = NewClient();
    std::string answer;
    EXPECT_FALSE(client->PostByJson("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/dkdj/x", "{}",
                                    false, answer));
    EXPECT_EQ(client->GetErrorCode(), 1);
    EXPECT_TRUE(client->GetErrorText().starts_with("数据通讯中断，Http错误码为["));

    LocalTcpServer hangUp([](int) {});  // accepts and closes at once
    EXPECT_FALSE(client->PostByJson("http://127.0.0.1:" + std::to_string(hangUp.Port()) + "/dkdj/x", "{}",
                                    false, answer));
    EXPECT_EQ(client->GetErrorText(), "数据通讯中断，Http错误码为[0]！");
    EXPECT_EQ(hangUp.Connections(), 1);
}

TEST(HttpClientTls, CertificatesTheClientMustRefuse) {
    // Another set of the same names: its CA is found by name among the trusted ones, and only the
    // signature tells them apart.
    const localbureau::CertFiles sameNames =
        localbureau::MakeCertificateSet(transport_test::NewFolder("same-names"));
    struct Case {
        BureauPeer::Identity identity;
        bool trustTestCa;
        const char* what;
        const localbureau::CertFiles& certs = Certs();
    } cases[] = {
        {BureauPeer::Identity::SelfSigned, true, "self-signed"},
        {BureauPeer::Identity::OtherHost, true, "issued for another host"},
        {BureauPeer::Identity::Trusted, false, "issued by a CA the client was not told to trust"},
        {BureauPeer::Identity::Trusted, true, "issued by another CA of the trusted CA's name", sameNames},
    };
    for (const auto& c : cases) {
        BureauPeer peer(c.certs, c.identity);
        Ref<TIdHttpObj> client = NewClient(c.trustTestCa);
        std::string answer;
        EXPECT_FALSE(client->PostToSxfw(peer.Url("/sxfw/x"), "{}", answer)) << c.what;
        EXPECT_EQ(client->GetErrorText(),
                  "服务器证书不受信任或已过期，未能建立安全连接，请检查通讯配置中的根证书。")
            << c.what;
        EXPECT_TRUE(client->GetNothingSent()) << c.what;
        EXPECT_EQ(peer.Seen().size(), 0u) << c.what;
    }
    // Refused connections send nothing either; an answer cut short may have followed a request taken.
    Ref<TIdHttpObj> client = NewClient();
    std::string answer;
    EXPECT_FALSE(
        client->PostToSxfw("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/sxfw/x", "{}", answer));
    EXPECT_TRUE(client->GetNothingSent());
    LocalTcpServer hangUp([](int fd) { localbureau::ReadHttpRequest(fd); });
    EXPECT_FALSE(
        client->PostToSxfw("http://127.0.0.1:" + std::to_string(hangUp.Port()) + "/sxfw/x", "{}", answer));
    EXPECT_FALSE(client->GetNothingSent());
}

// A server that announces an answer of 8 GiB and sends without end: every post stops reading at the
// client's limit and says so, instead of holding what came in memory.
TEST(HttpClientWire, AnEndlessAnswerIsCutAtTheLimitAndSaidSo) {
    LocalTcpServer endless(localbureau::AnswerWithoutEnd);
    Ref<TIdHttpObj> client = NewClient();
    transport_test::ExpectEveryPostCutAtTheLimit(*client, endless.Port());
}

// A proxy that refuses every tunnel, in the protocol of its kind; it records what it was asked.
std::unique_ptr<LocalTcpServer> RefusingProxy(uint8_t kind, std::string& asked) {
    return std::make_unique<LocalTcpServer>([kind, &asked](int fd) {
        std::string got;
        if (kind == 0) {
            asked = localbureau::ReadHttpRequest(fd);
            localbureau::WriteAll(fd, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
        } else if (kind == 1) {
            localbureau::ReadExact(fd, got, 9);  // VN CD port(2) ip(4) and an empty user id
            asked = got;
            localbureau::WriteAll(fd, std::string("\x00\x5B\x00\x00\x00\x00\x00\x00", 8));
        } else {
            localbureau::ReadExact(fd, got, 3);  // 05 01 00: no authentication offered
            asked = got;
            localbureau::WriteAll(fd, std::string("\x05\x00", 2));
            localbureau::ReadExact(fd, got, 10);  // a request for an IPv4 address
            asked += got;
            localbureau::WriteAll(fd, std::string("\x05\x02\x00\x01\x00\x00\x00\x00\x00\x00", 10));
        }
    });
}

TEST(HttpClientProxy, ARefusingProxyFailsTheRequestAndNothingGoesAroundIt) {
    BureauPeer peer(Certs());
    for (uint8_t kind : {0, 1, 2}) {
        std::string asked;
        auto proxy = RefusingProxy(kind, asked);
        Ref<TIdHttpObj> client = NewClient();
        client->SetProxy(kind, "127.0.0.1", proxy->Port(), 0, "", "");
        std::string answer;
        EXPECT_FALSE(client->PostToSxfw(peer.Url("/sxfw/x"), "{}", answer)) << int(kind);
        EXPECT_EQ(client->GetErrorCode(), 1) << int(kind);
        EXPECT_EQ(proxy->Connections(), 1) << int(kind);
        proxy.reset();
        if (kind == 0)
            EXPECT_TRUE(asked.starts_with("CONNECT 127.0.0.1:" + std::to_string(peer.Port()))) << asked;
        else
            EXPECT_EQ(asked[0], kind == 1 ? 4 : 5);
    }
    EXPECT_EQ(peer.Seen().size(), 0u);
}

TEST_F(HttpClientTest, TaxRiskPostCarriesItsHeaders) {
    SetShared("sfpz", "1");
    SetShared("nsrmc", "测试 公司");
    std::string answer;
    ASSERT_TRUE(client->PostToSxfw(peer->Url("/sxfw/risk"), R"({"q":1})", answer)) << client->GetErrorText();
    EXPECT_EQ(answer, R"({"q":1})");
    auto seen = peer->Seen();
    EXPECT_EQ(seen[0].Header("sfpz"), "1");
    EXPECT_EQ(seen[0].Header("nsrmc"), "测试 公司");  // the peer reads the header's percent form back
    SetShared("nsrmc", "");
}

TEST_F(HttpClientTest, PostFileAndConnectionTest) {
    std::string folder = transport_test::NewFolder("pf");
    EXPECT_FALSE(client->PostFile(peer->Url("/sxfw/x"), folder + "/missing.q", false, folder + "/a.s"));
    EXPECT_EQ(client->GetErrorText(), "请求文件[" + folder + "/missing.q]不存在，请检查！");
    std::ofstream(folder + "/r.q") << "payload";
    ASSERT_TRUE(client->PostFile(peer->Url("/sxfw/x"), folder + "/r.q", false, folder + "/r.s"));
    std::ifstream in(folder + "/r.s");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "payload");

    EXPECT_FALSE(client->TestConnection("  "));
    EXPECT_EQ(client->GetErrorText(), "URL为空！");
    EXPECT_TRUE(client->TestConnection(peer->Url("/status/200")));
    EXPECT_FALSE(client->TestConnection(peer->Url("/status/503")));
}

}  // namespace
}  // namespace kwo

namespace kwo {
namespace {

TEST(WireLinkModule, TheFactoryCreatesTheClientFromTheModule) {
    BureauPeer peer(Certs());  // outlives the client, whose open connection it would wait for
    IServiceFactory* factory = GetServiceFactory();
    ASSERT_TRUE(factory->LoadModule(std::string(KWO_STAGE_DIR) + "/WireLink.so", ""))
        << factory->GetLastErrorText();
    Ref<IHttpClient> client = factory->Create<IHttpClient>();
    ASSERT_TRUE(client) << factory->GetLastErrorText();
    client->SetRootCertFile(Certs().caCert);
    ASSERT_TRUE(client->Init());
    std::string answer;
    ASSERT_TRUE(client->PostToSxfw(peer.Url("/sxfw/module"), "{\"m\":1}", answer)) << client->GetErrorText();
    EXPECT_EQ(answer, "{\"m\":1}");
    EXPECT_TRUE(Query<IBusinessObject>(client));
}

TEST(HttpClientHeaders, AHeaderForOneRequestIsTakenOffAgain) {
    Ref<TIdHttpObj> c(new TIdHttpObj());
    c->SetCustomHeaders("mac = 00-16-3E-01-02-03\r\nTaxId=06\r\n");
    EXPECT_EQ(c->GetCustomHeaders(), "mac=00-16-3E-01-02-03\r\nTaxId=06\r\n");
    c->RemoveCustomHeader(" MAC ");
    EXPECT_EQ(c->GetCustomHeaders(), "TaxId=06\r\n");
    c->RemoveCustomHeader("mac");  // none left: nothing happens
    EXPECT_EQ(c->GetCustomHeaders(), "TaxId=06\r\n");
}

}  // namespace
}  // namespace kwo
