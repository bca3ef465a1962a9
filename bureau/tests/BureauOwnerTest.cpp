// Who reaches the local bureau: only a connection that presents the client certificate its data folder
// holds (the owner of the folder), refused in the handshake otherwise, before any request is read; and
// what the bureau keeps of the signed requests it took, bounded in count and in time. Over real HTTPS,
// against the bureau in the test's process and the client's own transport.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bureau/BureauProgram.h"
#include "bureau/PackageZip.h"
#include "bureau/testing/BureauClient.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/testing/TestCertificates.h"
#include "bureau/tests/BureauFolderTest.h"
#include "framework/core/Base64.h"
#include "hub/netmanagers/NetConfig.h"
#include "testing/FileText.h"
#include "transport/BureauScheme.h"
#include "transport/IdHttpObj.h"

namespace kwo::localbureau {
namespace {

namespace fs = std::filesystem;
using kwo_test::ReadWholeFile;

constexpr const char* kOwner = "91310000MA1KOWNER1";

long long NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class BureauOwnerTest : public BureauFolderTest {
  protected:
    // A post of the tax-risk service through the client's transport, with the shipped communication
    // file naming the bureau's port; `withoutClientCertificate` takes its client certificate out.
    bool PostAsTheClient(int port, bool withoutClientCertificate, std::string& answer, std::string& error) {
        std::string ncc = ShippedCommunication(port);
        EXPECT_FALSE(ncc.empty());
        if (withoutClientCertificate)
            for (const char* tag : {"CLIENTCERT", "CLIENTKEY"})
                for (size_t at; (at = ncc.find(std::string("<") + tag + ">")) != std::string::npos;)
                    ncc.erase(at, ncc.find(std::string("</") + tag + ">", at) + std::strlen(tag) + 3 - at);
        const fs::path configs = folder_ / "configs";
        fs::create_directories(configs);
        std::ofstream(configs / "MainCommunication.ncc", std::ios::trunc) << ncc;
        NetConfig config(configs.string() + "/", (data_ / "KWOKHD").string() + "/");
        Communication server;
        if (!config.FindCommunication("SXFW", server, error))
            return false;
        Ref<TIdHttpObj> client(new TIdHttpObj());
        if (!config.Prepare(*client, server, error))
            return false;
        const bool ok = client->PostToSxfw(server.baseUrl + "/echo", "{\"m\":1}", answer);
        error = client->GetErrorText();
        return ok;
    }
};

// The bureau's first start issues the client certificate from its own CA and keeps it, with the CA's
// key and its own, for its owner alone; the client's transport presents it as the shipped
// configuration names it. A connection without it, or with a certificate of another CA, is refused in
// the handshake: no request of it is read, so nothing of it is kept, and the client tells it as a
// certificate problem of its configuration.
TEST_F(BureauOwnerTest, OnlyAConnectionWithTheFoldersClientCertificateIsServed) {
    LocalBureau bureau(InDataFolder());
    const fs::path own = data_ / "bureau";
    EXPECT_EQ(ModeOf(own), 0700);
    for (const char* file : {"ca.pem", "ca.key", "server.pem", "server.key", "client.pem", "client.key"})
        EXPECT_EQ(ModeOf(own / file), 0600) << file;
    EXPECT_EQ(bureau.Certificates().clientCert, (own / "client.pem").string());

    std::string answer, error;
    ASSERT_TRUE(PostAsTheClient(bureau.Port(), false, answer, error)) << error;
    EXPECT_EQ(answer, "{\"m\":1}");
    EXPECT_FALSE(PostAsTheClient(bureau.Port(), true, answer, error));
    EXPECT_NE(error.find("服务器要求本机出示客户端证书，并拒绝了本次连接"), std::string::npos) << error;
    EXPECT_NE(error.find("CLIENTCERT"), std::string::npos) << error;

    const CertFiles& mine = bureau.Certificates();
    const CertFiles& stranger = ProgramCertificates();
    const struct {
        const char* who;
        std::string cert, key;
    } strangers[] = {
        {"no certificate", "", ""},
        {"another CA's", stranger.clientCert, stranger.clientKey},
        {"the server's own", mine.serverCert, mine.serverKey},
    };
    for (const auto& s : strangers) {
        SCOPED_TRACE(s.who);
        BureauClient client(bureau.Port(), mine.caCert, s.cert, s.key);
        EXPECT_EQ(client.Register(kOwner), "");
        EXPECT_EQ(client
                      .Declare("10190000000000001", BureauClient::DeclarationNumber(kOwner, 1), "202601", "0",
                               "1.00")
                      .status,
                  -1);
    }
    // None of theirs was taken: the owner's registration is the first.
    BureauClient owner(bureau.Port(), bureau.Certificates().caCert);
    EXPECT_EQ(owner.Register(kOwner), "10190000000000001");
}

// A folder of an older bureau, whose CA's key was never kept, gets a new CA with its server and client
// certificates at its next start; what its journal holds stays.
TEST_F(BureauOwnerTest, AnOlderFolderGetsANewCaAndClientCertificateAndKeepsItsJournal) {
    const fs::path own = data_ / "bureau";
    std::string djxh;
    {
        LocalBureau first(InDataFolder());
        BureauClient client(first.Port(), first.Certificates().caCert);
        djxh = client.Register(kOwner);
        ASSERT_FALSE(djxh.empty());
    }
    // What an older bureau left: its CA and server pair, and no CA key nor client certificate.
    for (const char* file : {"ca.key", "client.pem", "client.key"})
        fs::remove(own / file);
    const std::string oldCa = ReadWholeFile(own / "ca.pem");
    auto again = std::make_unique<LocalBureau>(InDataFolder());
    EXPECT_NE(ReadWholeFile(own / "ca.pem"), oldCa);
    for (const char* file : {"ca.key", "client.pem", "client.key"})
        EXPECT_EQ(ModeOf(own / file), 0600) << file;
    BureauClient client(again->Port(), again->Certificates().caCert);
    EXPECT_EQ(client.Register(kOwner), djxh);
    std::string answer, error;
    EXPECT_TRUE(PostAsTheClient(again->Port(), false, answer, error)) << error;
    // Started once more, it keeps the new set.
    const std::string newCa = ReadWholeFile(own / "ca.pem"), newClient = ReadWholeFile(own / "client.pem");
    again.reset();
    again = std::make_unique<LocalBureau>(InDataFolder());
    EXPECT_EQ(ReadWholeFile(own / "ca.pem"), newCa);
    EXPECT_EQ(ReadWholeFile(own / "client.pem"), newClient);
}

// The owner's months under a password of its own: a stranger (no client certificate) reaches nothing of
// them, not even a query; the owner's client proves the agent's password on every request that changes
// its months, payments or password, and a wrong password is tried only so many times in a row.
class AgentPasswordTest : public BureauOwnerTest {
  protected:
    void SetUp() override {
        BureauOwnerTest::SetUp();
        bureau_ = std::make_unique<LocalBureau>(InDataFolder());
        owner_ = std::make_unique<BureauClient>(bureau_->Port(), bureau_->Certificates().caCert);
        djxh_ = owner_->Register(kOwner);
        ASSERT_FALSE(djxh_.empty());
        // The default password is the MD5 of the tax number's last six characters; the agent sets its own.
        std::string answer, data;
        ASSERT_EQ(Json("J031", {{"oldsbmm", bureau::Md5Hex("OWNER1")}, {"newsbmm", kDigest}}, answer),
                  "SUCCESS")
            << answer;
    }
    void TearDown() override {
        owner_.reset();
        bureau_.reset();
        BureauOwnerTest::TearDown();
    }
    // A J-code request of the agent's through the owner's client; the answer's type.
    std::string Json(const std::string& service, nlohmann::json body, std::string& answer) {
        body["djxh"] = djxh_;
        body["yblsh"] = "Y-" + std::to_string(++serial_);
        std::string data;
        owner_->Json(service, body.dump(), answer, data);
        if (service == "J032")
            answer = data;
        return nlohmann::json::parse(answer, nullptr, false).value("type", "");
    }
    // A declaration of the month with the fields given added (SBMM); its answer.
    BureauClient::Answer Declare(const std::string& month, httplib::MultipartFormDataItems extra = {}) {
        httplib::MultipartFormDataItems form = BureauClient::DeclarationForm(
            djxh_, BureauClient::DeclarationNumber(kOwner, ++serial_), month, "0", "10.00");
        form.insert(form.end(), extra.begin(), extra.end());
        return owner_->Post(form);
    }
    std::string Checked(const std::string& digest) {
        std::string answer;
        Json("J032", {{"sbmm", digest}}, answer);
        return answer;
    }

    inline static const std::string kDigest = bureau::Md5Hex("Only#Mine1");
    std::unique_ptr<LocalBureau> bureau_;
    std::unique_ptr<BureauClient> owner_;
    std::string djxh_;
    int serial_ = 0;
};

TEST_F(AgentPasswordTest, AStrangerReachesNoneOfTheAgentsMonthsQueriesIncluded) {
    const BureauClient::Answer declared = Declare("202601", {{"SBMM", kDigest, "", ""}});
    ASSERT_EQ(declared.result, "0") << declared.message;
    const std::string reports = owner_->DeclaredReports(djxh_, "2026-01", "2026-12");
    ASSERT_NE(reports.find("2026-01-01"), std::string::npos) << reports;

    BureauClient stranger(bureau_->Port(), bureau_->Certificates().caCert, "", "");
    std::string answer, data;
    const struct {
        const char* service;
        nlohmann::json body;
    } services[] = {
        {"CX01", {{"djxh", djxh_}, {"skssqq", "2026-01"}, {"skssqz", "2026-12"}}},
        {"J078", {{"djxh", djxh_}, {"yblsh", "X"}, {"cafile", "x"}, {"data", ""}}},
        {"J026", {{"yblsh", "X"}, {"zzdjxh", djxh_}, {"yzpzxhGridlb", nlohmann::json::array()}}},
        {"J031", {{"djxh", djxh_}, {"oldsbmm", kDigest}, {"newsbmm", bureau::Md5Hex("x")}}},
    };
    for (const auto& s : services)
        EXPECT_EQ(stranger.Json(s.service, s.body.dump(), answer, data), -1) << s.service;
    EXPECT_EQ(
        stranger.Declare(djxh_, BureauClient::DeclarationNumber(kOwner, 90), "202602", "0", "1.00").status,
        -1);
    EXPECT_EQ(stranger.Invalidate(djxh_, "SB0701_x", "ZF-X").status, -1);
    // The agent's months and password stand as they were.
    EXPECT_EQ(owner_->DeclaredReports(djxh_, "2026-01", "2026-12"), reports);
    EXPECT_NE(Checked(kDigest).find("\"jyjg\":\"0\""), std::string::npos);
}

TEST_F(AgentPasswordTest, EveryRequestThatChangesTheAgentsMonthsOrPaymentsProvesItsPassword) {
    // A declaration of any sealing: without the proof, with a wrong one, after J032, with the digest.
    EXPECT_EQ(Declare("202601").message, "申报密码未经校验，申报未被受理。");
    EXPECT_EQ(Declare("202601", {{"SBMM", bureau::Md5Hex("guess"), "", ""}}).message,
              "申报密码错误，申报未被受理。");
    EXPECT_NE(Checked(kDigest).find("\"jyjg\":\"0\""), std::string::npos);
    EXPECT_EQ(Declare("202601").result, "0");
    const std::string february = BureauClient::DeclarationNumber(kOwner, 50);
    httplib::MultipartFormDataItems form =
        BureauClient::DeclarationForm(djxh_, february, "202602", "0", "20.00");
    form.push_back({"SBMM", kDigest, "", ""});
    ASSERT_EQ(owner_->Post(form).result, "0");
    EXPECT_EQ(owner_->Feedback(djxh_, february).sfcg, "1");

    // A debit and an invalidation alike.
    std::string answer;
    const nlohmann::json debit = {{"zzdjxh", djxh_}, {"yzpzxhGridlb", {{{"yzpzxh", "YZ" + february}}}}};
    EXPECT_EQ(Json("J026", debit, answer), "FAIL");
    EXPECT_EQ(nlohmann::json::parse(answer).value("errorMessage", ""),
              "申报密码未经校验，缴款请求未被受理。");
    EXPECT_EQ(owner_->Invalidate(djxh_, february, "ZF-1").message, "申报密码未经校验，作废请求未被受理。");
    httplib::MultipartFormDataItems invalidation = {{"SBMM", kDigest, "", ""}};
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zf><WYSBH>" + february + "</WYSBH></zf>";
    EXPECT_EQ(owner_
                  ->Post({{"ACTION_CODE", "6047", "", ""},
                          {"DJXH", djxh_, "", ""},
                          {"WYSBH", february, "", ""},
                          {"ZFPCH", "ZF-2", "", ""},
                          {"SBMM", kDigest, "", ""},
                          {"FILE", ZipEntries({{"zf.xml", xml}}), "zf.zip", "application/octet-stream"}})
                  .result,
              "0");
    EXPECT_EQ(owner_->Feedback(djxh_, february, "ZF-2").sfcg, "1");
}

TEST_F(AgentPasswordTest, WrongPasswordTriesAreBoundedAndLockThePasswordStep) {
    for (int i = 1; i < BureauPeer::kMostWrongTries; ++i)
        EXPECT_EQ(
            nlohmann::json::parse(Checked(bureau::Md5Hex("guess" + std::to_string(i)))).value("msg", ""),
            "申报密码错误")
            << i;
    const std::string locked = "申报密码连续输错5次，已被锁定，请15分钟后再试。";
    EXPECT_EQ(nlohmann::json::parse(Checked(bureau::Md5Hex("guess"))).value("msg", ""),
              "申报密码错误。" + locked);
    // Locked: the right password is refused too, whichever way it is tried.
    EXPECT_EQ(nlohmann::json::parse(Checked(kDigest)).value("msg", ""), locked);
    std::string answer;
    EXPECT_EQ(Json("J031", {{"oldsbmm", kDigest}, {"newsbmm", bureau::Md5Hex("x")}}, answer), "FAIL");
    EXPECT_EQ(nlohmann::json::parse(answer).value("errorMessage", ""), locked);
    EXPECT_EQ(Declare("202601", {{"SBMM", kDigest, "", ""}}).message, locked);
    // A restart keeps the lock.
    owner_.reset();
    bureau_.reset();
    bureau_ = std::make_unique<LocalBureau>(InDataFolder());
    owner_ = std::make_unique<BureauClient>(bureau_->Port(), bureau_->Certificates().caCert);
    EXPECT_EQ(nlohmann::json::parse(Checked(kDigest)).value("msg", ""), locked);
}

// A signed request's sequence id is kept only while its Date is fresh, and only so many of them: past
// the most, the oldest are forgotten first, and a request dated no later than one forgotten is refused
// by its Date, as is one older than the freshness; a request sent again within both is refused as seen.
TEST_F(BureauOwnerTest, TheSequenceIdsKeptAreBoundedInCountAndInTime) {
    BureauPeer peer(ProgramCertificates());
    peer.GuardRequests();
    peer.SetMostSequencesSeen(3);
    BureauClient client(peer.Port(), ProgramCertificates().caCert);
    const std::string query = nlohmann::json{{"djxh", "10190000000000001"}}.dump();
    const long long now = NowMillis();
    std::string answer, data;
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(client.Json("J030", query, answer, data,
                              {"S-" + std::to_string(i), std::to_string(now - 5000 + i * 1000), "", ""}),
                  200)
            << answer;
    EXPECT_EQ(peer.State()["bureau"]["sequencesSeen"].size(), 3u);
    const struct {
        const char* what;
        std::string sequence;
        long long date;
        const char* said;  // empty: answered
    } cases[] = {
        {"the forgotten one again", "S-1", now - 4000, "已过期"},
        {"a kept one again", "S-2", now - 3000, "已经收到过"},
        {"a new one dated as the forgotten", "S-5", now - 4000, "已过期"},
        {"a new one past the freshness", "S-6", now - 11 * 60 * 1000, "已过期"},
        {"a new one now", "S-7", now, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int status =
            client.Json("J030", query, answer, data, {c.sequence, std::to_string(c.date), "", ""});
        const nlohmann::json reply = nlohmann::json::parse(answer, nullptr, false);
        if (*c.said == '\0') {
            EXPECT_EQ(status, 200) << answer;
        } else {
            EXPECT_EQ(status, 401);
            EXPECT_EQ(reply.value("errorCode", ""), "REPLAY");
            EXPECT_NE(reply.value("errorMessage", "").find(c.said), std::string::npos) << answer;
        }
    }
    EXPECT_LE(peer.State()["bureau"]["sequencesSeen"].size(), 3u);
}

}  // namespace
}  // namespace kwo::localbureau
