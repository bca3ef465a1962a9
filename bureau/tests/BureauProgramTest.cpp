// The program kwo-bureau as the client meets it: started on an empty data folder it makes its
// certificates, the client's transport trusts it through the shipped communication file's CA and no
// other, and what it is told survives in its journal.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ctime>
#include <iomanip>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "bureau/BureauJournal.h"
#include "bureau/BureauProgram.h"
#include "bureau/MessageDesk.h"
#include "bureau/PackageZip.h"
#include "bureau/testing/BureauClient.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/testing/TestCertificates.h"
#include "bureau/tests/BureauFolderTest.h"
#include "framework/core/Base64.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/NetConfig.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/FileText.h"
#include "transport/BureauScheme.h"
#include "transport/IdHttpObj.h"
#include "transport/NetUtils.h"
#include "transport/TransportSettings.h"

extern char** environ;

namespace kwo::localbureau {
namespace {

namespace fs = std::filesystem;
using kwo_test::ReadWholeFile;

// Whether something accepts connections on 127.0.0.1:port.
bool Listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// China's date (UTC+8) of the Date header the bureau on the port answers a GET of a server's address
// with, "yyyy-MM-dd"; empty when it answers none.
std::string ChinaDateOfAnswer(int port, const std::string& caFile) {
    const std::unique_ptr<httplib::SSLClient> connection = BureauConnection(port, caFile);
    httplib::SSLClient& client = *connection;
    client.enable_server_certificate_verification(true);
    const httplib::Result answer = client.Get("/sbzs");
    if (!answer || !answer->has_header("Date"))
        return {};
    char month[4] = {};
    std::tm tm{};
    if (std::sscanf(answer->get_header_value("Date").c_str(), "%*3s, %d %3s %d %d:%d:%d", &tm.tm_mday, month,
                    &tm.tm_year, &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
        return {};
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    tm.tm_mon = static_cast<int>(months.find(month) / 3);
    tm.tm_year -= 1900;
    const std::time_t china = timegm(&tm) + 8 * 3600;
    std::tm day{};
    gmtime_r(&china, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// A POST as any local process may send it, the bureau's certificate verified: the HTTP status (-1 when
// no answer came) and the answer's body.
int PostRaw(int port, const std::string& caFile, const std::string& path, const httplib::Headers& headers,
            const std::string& body, std::string* answer = nullptr) {
    const std::unique_ptr<httplib::SSLClient> connection = BureauConnection(port, caFile);
    httplib::SSLClient& client = *connection;
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(60, 0);
    httplib::Result result = client.Post(path.c_str(), headers, body, "application/json");
    if (!result)
        return -1;
    if (answer)
        *answer = result->body;
    return result->status;
}

class BureauProgramTest : public BureauFolderTest {
  protected:
    // The shipped communication file in a configuration folder of the test's, with the bureau's port.
    fs::path ShippedConfigs(int port) {
        const fs::path configs = folder_ / "configs";
        fs::create_directories(configs);
        const std::string ncc = ShippedCommunication(port);
        EXPECT_FALSE(ncc.empty());
        std::ofstream(configs / "MainCommunication.ncc") << ncc;
        return configs;
    }
    // A post of the tax-risk service through the client's transport, prepared from the configuration.
    bool Post(const fs::path& configs, std::string& answer, std::string& error,
              const std::string& body = "{\"m\":1}") {
        NetConfig config(configs.string() + "/", (data_ / "KWOKHD").string() + "/");
        Communication server;
        if (!config.FindCommunication("SXFW", server, error))
            return false;
        rootCert_ = server.rootCert;
        Ref<TIdHttpObj> client(new TIdHttpObj());
        if (!config.Prepare(*client, server, error))
            return false;
        const bool ok = client->PostToSxfw(server.baseUrl + "/echo", body, answer);
        error = client->GetErrorText();
        return ok;
    }

    std::string rootCert_;
};

TEST_F(BureauProgramTest, AnEmptyFolderGetsCertificatesTheClientTrustsThroughTheShippedConfiguration) {
    BureauProcess bureau({"--port=0"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    const fs::path own = data_ / "bureau";
    EXPECT_EQ(bureau.CaFile(), (own / "ca.pem").string());
    EXPECT_EQ(ModeOf(own), 0700);
    for (const char* file : {"ca.pem", "server.pem", "server.key", "journal"})
        EXPECT_EQ(ModeOf(own / file), 0600) << file;

    const fs::path configs = ShippedConfigs(bureau.Port());
    std::string answer, error;
    ASSERT_TRUE(Post(configs, answer, error)) << error;
    EXPECT_EQ(rootCert_, (own / "ca.pem").string());
    EXPECT_EQ(answer, "{\"m\":1}");

    // A bureau of another folder has a CA of its own: the client, trusting the first, refuses it.
    const std::string firstCa = ReadWholeFile(own / "ca.pem");
    BureauProcess other({"--port=0", "--data=" + (folder_ / "other").string()});
    ASSERT_TRUE(other.Ready()) << other.Output();
    EXPECT_NE(ReadWholeFile(folder_ / "other" / "ca.pem"), firstCa);
    EXPECT_FALSE(Post(ShippedConfigs(other.Port()), answer, error));
    EXPECT_FALSE(error.empty());

    // Started again, the bureau keeps its certificates: what the client trusts stays the same.
    ASSERT_EQ(bureau.Stop(), 0);
    BureauProcess again({"--port=0"});
    ASSERT_TRUE(again.Ready()) << again.Output();
    EXPECT_EQ(ReadWholeFile(own / "ca.pem"), firstCa);
    ASSERT_TRUE(Post(ShippedConfigs(again.Port()), answer, error)) << error;
}

// The client counts on what was answered (a declaration sent is a declaration taken): the request is in
// the journal by the time its answer arrives, so a bureau killed the moment after still has it. The
// request is large, so that recording it takes a while.
TEST_F(BureauProgramTest, ARequestIsInTheJournalWhenItsAnswerArrives) {
    BureauProcess bureau({"--port=0"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    const std::string body = "{\"m\":\"" + std::string(8 << 20, 'x') + "\"}";
    std::string answer, error;
    ASSERT_TRUE(Post(ShippedConfigs(bureau.Port()), answer, error, body)) << error;
    const std::vector<PostedRequest> journal = BureauJournal((data_ / "bureau" / "journal").string()).Read();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().body, body);
}

// What any local process may send: a body nested far deeper than any request, and one whose compression
// hides far more than the bureau takes. Each is refused, the bureau serves on, and its journal holds only
// what it took; a compressed body within the limit is taken as it reads once inflated.
TEST_F(BureauProgramTest, HostileBodiesAreRefusedAndNeitherEndTheBureauNorReachItsJournal) {
    BureauProcess bureau({"--port=0"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    Ref<IBaseFuncs> base = GetServiceFactory()->FindNamed<IBaseFuncs>("Default");
    ASSERT_TRUE(base);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const httplib::Headers agent = {{"qydjxh", "1"}};
    const httplib::Headers gzip = {{"Content-Encoding", "gzip"}};
    const struct {
        const char* path;
        httplib::Headers headers;
        std::string body;
        int status;
    } cases[] = {
        {"/sxfw/api/x", agent, deep, 400},
        {"/sxfw/api/x", agent, "{\"a\":" + deep + "}", 400},
        {"/sxfw/x", {}, deep, 400},
        {"/sxfw/x", gzip, base->GZip(std::string((64u << 20) + 1, '\0')), 413},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PostRaw(bureau.Port(), bureau.CaFile(), c.path, c.headers, c.body), c.status) << c.path;
    std::string answer;
    EXPECT_EQ(PostRaw(bureau.Port(), bureau.CaFile(), "/sxfw/x", gzip, base->GZip("{\"m\":2}"), &answer),
              200);
    EXPECT_EQ(answer, "{\"m\":2}");
    const std::vector<PostedRequest> journal = BureauJournal((data_ / "bureau" / "journal").string()).Read();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].body, "{\"m\":2}");
}

// With its folder full, the bureau answers a request it cannot keep with a failure, and what it keeps
// after that is whole in its journal. A limit on the size of the files the bureau writes stands for the
// full disk (the limit's signal ignored, as the bureau inherits that).
TEST_F(BureauProgramTest, ARequestTheFullFolderCannotKeepFailsAndTheNextOneIsKeptWhole) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1u << 20, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, signalBefore);
    ASSERT_TRUE(bureau->Ready()) << bureau->Output();
    const std::string large = "{\"m\":\"" + std::string(2u << 20, 'x') + "\"}";
    EXPECT_EQ(PostRaw(bureau->Port(), bureau->CaFile(), "/sxfw/x", {}, large), 500);
    EXPECT_EQ(PostRaw(bureau->Port(), bureau->CaFile(), "/sxfw/x", {}, "{\"m\":1}"), 200);
    // Read while it runs: its stop takes a snapshot and starts an empty tail.
    const std::vector<PostedRequest> journal = BureauJournal((data_ / "bureau" / "journal").string()).Read();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].body, "{\"m\":1}");
    ASSERT_EQ(bureau->Stop(), 0);
    BureauProcess again({"--port=0"});
    ASSERT_TRUE(again.Ready()) << again.Output();
}

// What the bureau could not keep reaches no desk, and a request it refuses is taken back from what it
// kept: the platform's upload is the state here.
TEST_F(BureauProgramTest, ARequestThatCannotBeKeptChangesNothingAndARefusalIsTakenBack) {
    BureauPeer peer(ProgramCertificates());
    bool full = true;
    std::vector<std::string> kept;
    peer.SetKeeper({[&](const PostedRequest& request) {
                        if (full)
                            throw std::runtime_error("no space left");
                        kept.push_back(request.target);
                    },
                    [&] { kept.pop_back(); }});
    const std::string ca = ProgramCertificates().caCert;
    const std::string upload =
        R"({"skssqq":"2024-06-01","skssqz":"2024-06-30","pzzldm":"BDA0610135","mxsjx":[]})";
    const httplib::Headers platform = {{"qydjxh", "1"}, {"sfpz", "P-1"}};
    EXPECT_EQ(PostRaw(peer.Port(), ca, "/sxfw/api/J025", platform, upload), 500);
    EXPECT_TRUE(peer.PlatformUploads("J025").empty());
    full = false;
    EXPECT_EQ(PostRaw(peer.Port(), ca, "/sxfw/api/J025", platform, upload), 200);
    EXPECT_EQ(peer.PlatformUploads("J025").size(), 1u);
    EXPECT_EQ(PostRaw(peer.Port(), ca, "/dkdj/api/QY01", {}, "not sealed"), 401);
    EXPECT_EQ(kept, std::vector<std::string>{"/sxfw/api/J025"});
}

// Whether the process may hold `count` descriptors, its soft limit raised as far as it must and may be.
bool RoomForDescriptors(rlim_t count) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < count) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? count : std::min(count, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
    }
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= count;
}

// Connections of another local process that stay idle, or begin a handshake and never finish it, each
// sending a byte now and then so that no read of the server times out, do not keep the bureau from
// answering a client: not a few, nor more than it runs requests at once (1024); and the client is
// answered while every one of them is still open, not once the bureau gave up waiting for them.
TEST_F(BureauProgramTest, IdleAndTricklingConnectionsDoNotHoldUpARequest) {
    struct Case {
        const char* what;
        int connections;
        bool trickle;
    };
    const Case cases[] = {
        {"a few trickling", 200, true}, {"many trickling", 1500, true}, {"many idle", 1500, false}};
    // Each connection is a descriptor here and one in the bureau, which runs in this process.
    ASSERT_TRUE(RoomForDescriptors(2 * 1500 + 512))
        << "the descriptor limit leaves no room for the connections";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BureauPeer peer(ProgramCertificates());
        std::vector<int> idle;
        for (int i = 0; i < c.connections; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ASSERT_GE(fd, 0);
            idle.push_back(fd);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(peer.Port()));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            // The head of a handshake record that announces 16 KiB.
            if (c.trickle) {
                ASSERT_EQ(::send(fd, "\x16\x03\x01\x40\x00", 5, MSG_NOSIGNAL), 5);
            }
        }
        std::mutex mutex;
        std::condition_variable stop;
        bool done = false;
        std::thread trickle([&] {
            std::unique_lock lock(mutex);
            while (c.trickle && !stop.wait_for(lock, std::chrono::seconds(1), [&] { return done; }))
                for (int fd : idle)
                    ::send(fd, "x", 1, MSG_NOSIGNAL);
        });
        std::string answer;
        EXPECT_EQ(PostRaw(peer.Port(), ProgramCertificates().caCert, "/sxfw/x", {}, "{\"m\":1}", &answer),
                  200);
        EXPECT_EQ(answer, "{\"m\":1}");
        size_t closed = 0;
        for (int fd : idle) {
            char byte = 0;
            const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
            closed += n >= 0 || errno != EAGAIN;
        }
        EXPECT_EQ(closed, 0u) << "connections the bureau closed before it answered";
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        stop.notify_all();
        trickle.join();
        for (int fd : idle)
            ::close(fd);
    }
}

// The bureau's words on a form posted below /sbzs/: SB_HEAD.xml's MESSAGE of the answer's package; empty
// when there is none.
std::string FormMessage(int port, const std::string& caFile, const httplib::MultipartFormDataItems& form) {
    const std::unique_ptr<httplib::SSLClient> connection = BureauConnection(port, caFile);
    httplib::SSLClient& client = *connection;
    client.enable_server_certificate_verification(true);
    httplib::Result result = client.Post("/sbzs/" + form.front().content, form);
    if (!result)
        return {};
    const std::string& xml = result->body;
    const size_t from = xml.find("<data>"), to = xml.find("</data>");
    std::string head;
    if (from == std::string::npos || to == std::string::npos ||
        !ReadZipEntry(DecodeBase64(xml.substr(from + 6, to - from - 6)), "SB_HEAD.xml", head))
        return {};
    const size_t start = head.find("<MESSAGE>") + 9;
    return head.substr(start, head.find("</MESSAGE>") - start);
}

// The bureau's words on a declaration (6012) posted as a form.
std::string DeclarationMessage(int port, const std::string& caFile, const std::string& djxh,
                               const std::string& wysbh, const std::string& package = "not a package") {
    return FormMessage(port, caFile,
                       {{"ACTION_CODE", "6012", "", ""},
                        {"DJXH", djxh, "", ""},
                        {"WYSBH", wysbh, "", ""},
                        {"ZIPFILENAME", wysbh + ".zip", "", ""},
                        {"TAG", "QSRQ=20240601;ZZRQ=20240630;BBLB=SB0701;sblxDm=0;", "", ""},
                        {"FILE", package, wysbh + ".zip", "application/octet-stream"}});
}

// A declaration number made now, in the client's form.
std::string FreshDeclarationNumber(int serial) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return "SB0701_91310000MA1K000001_" + std::string(stamp) + std::to_string(100 + serial) + "_0_01";
}

// Once guarded, the bureau takes a declaration only of an agent it registered, and a declaration number
// only once and only while it is fresh: a captured request sent again is refused before any desk sees it,
// in the error form of the bureau's answers. A number its desk refused was not taken, and is judged again.
TEST_F(BureauProgramTest, DeclarationsOfUnknownAgentsAndCapturedOnesSentAgainAreRefused) {
    BureauPeer peer(ProgramCertificates());
    peer.EnableDeclarations();
    AgentRecord agent;
    agent.fields["djxh"] = "10113100000012345";
    peer.Accounts().AddAgent("91310000MA1K000001", agent);
    peer.GuardRequests();
    const std::string first = FreshDeclarationNumber(1);
    std::string package;
    for (const auto& item : BureauClient::DeclarationForm("10113100000012345", first, "202406", "0", "1.00"))
        if (item.name == "FILE")
            package = item.content;
    const std::string broken = "not a package";
    const struct {
        const char* djxh;
        std::string wysbh;
        const std::string& package;
        const char* says;
    } cases[] = {
        {"10113100000099999", FreshDeclarationNumber(2), package, "未登记"},
        {"10113100000012345", first, broken,
         "申报数据包无法解开"},  // the desk's own verdict: it got that far
        {"10113100000012345", first, broken, "申报数据包无法解开"},
        {"10113100000012345", first, package, "受理成功"},
        {"10113100000012345", first, package, "已经收到过"},
        {"10113100000012345", "SB0701_91310000MA1K000001_20200101120000000_0_01", package, "已过期"},
    };
    for (const auto& c : cases) {
        const std::string message =
            DeclarationMessage(peer.Port(), ProgramCertificates().caCert, c.djxh, c.wysbh, c.package);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.says << ": " << message;
    }
    EXPECT_EQ(peer.Declarations().Received().size(), 1u);
}

// A trial on another day (--today) takes the client's numbers of that day as fresh, and a number a week
// older than that day as captured.
TEST_F(BureauProgramTest, ATrialDayJudgesTheFreshnessOfDeclarationNumbersByItsOwnDate) {
    BureauPeer peer(ProgramCertificates());
    peer.EnableDeclarations();
    AgentRecord agent;
    agent.fields["djxh"] = "10113100000012345";
    peer.Accounts().AddAgent("91310000MA1K000001", agent);
    peer.GuardRequests();
    ASSERT_TRUE(peer.Clock().SetToday("2020-01-10"));
    const struct {
        const char* wysbh;
        const char* says;
    } cases[] = {
        {"SB0701_91310000MA1K000001_20200110083000000_0_01", "申报数据包无法解开"},  // reached the desk
        {"SB0701_91310000MA1K000001_20200109200000000_0_01", "申报数据包无法解开"},  // the day before
        {"SB0701_91310000MA1K000001_20200103120000000_0_01", "已过期"},
    };
    for (const auto& c : cases) {
        const std::string message =
            DeclarationMessage(peer.Port(), ProgramCertificates().caCert, "10113100000012345", c.wysbh);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.wysbh << ": " << message;
    }
}

// A package whose entry says it opens to far more than any declaration needs is refused by what it says,
// before the bureau makes room for it.
TEST_F(BureauProgramTest, APackageThatWouldOpenPastTheLimitIsRefusedBeforeItIsRead) {
    BureauPeer peer(ProgramCertificates());
    peer.EnableDeclarations();
    std::string package = ZipEntries({{"technic_file_SB0701.xml", "<service/>"}});
    // The entry's size in its local and its central head: 1 GiB.
    for (const char* head : {"PK\x03\x04", "PK\x01\x02"}) {
        const size_t at = package.find(head, 0, 4);
        ASSERT_NE(at, std::string::npos);
        const size_t field = at + (head[2] == '\x03' ? 22 : 24);
        package.replace(field, 4, std::string("\0\0\0\x40", 4));
    }
    const std::string message = DeclarationMessage(peer.Port(), ProgramCertificates().caCert,
                                                   "10113100000012345", FreshDeclarationNumber(1), package);
    EXPECT_EQ(message, "申报数据包解开后超过了" + std::to_string(kMaxPackageBytes) + "字节的限制。");
    EXPECT_TRUE(peer.Declarations().Received().empty());
}

// A change of an agent's declaration password (6029) from `from` to `to`: the bureau's words on it.
std::string ChangePassword(int port, const std::string& caFile, const std::string& from,
                           const std::string& to) {
    return FormMessage(port, caFile,
                       {{"ACTION_CODE", "6029", "", ""},
                        {"DJXH", "10113100000012345", "", ""},
                        {"SBMM", from.empty() ? from : bureau::Md5Hex(from), "", ""},
                        {"NEWSBMM", bureau::Md5Hex(to), "", ""}});
}

uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    return fs::file_size(file, ec);
}

// The journal holds what changed the bureau, whatever else it was asked: the queries a client repeats and
// the requests it refused leave no line, and a start drops what an older journal still holds of them,
// a line a kill cut short and the file a kill during an earlier compaction left beside it. Each start
// finds the bureau as the accepted requests left it; the agent's declaration password is the state here.
TEST_F(BureauProgramTest, TheJournalKeepsOnlyWhatChangedTheBureauAndEachStartFindsItSo) {
    const fs::path journal = data_ / "bureau" / "journal";
    auto bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Output();
    EXPECT_EQ(ChangePassword(bureau->Port(), bureau->CaFile(), "", "first"), "申报密码修改成功");
    const uintmax_t accepted = SizeOf(journal);
    ASSERT_GT(accepted, 0u);
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    for (int i = 0; i < 20; ++i) {
        const std::string wysbh = FreshDeclarationNumber(i);
        EXPECT_FALSE(FormMessage(bureau->Port(), bureau->CaFile(),
                                 {{"ACTION_CODE", "6022", "", ""}, {"WYSBH", wysbh, "", ""}})
                         .empty());
        FormMessage(bureau->Port(), bureau->CaFile(),
                    {{"ACTION_CODE", "6042", "", ""}, {"DJXH", "10113100000012345", "", ""}});
        EXPECT_NE(
            DeclarationMessage(bureau->Port(), bureau->CaFile(), "10113100000099999", wysbh).find("未登记"),
            std::string::npos);
        EXPECT_EQ(PostRaw(bureau->Port(), bureau->CaFile(), "/sxfw/api/x", {{"qydjxh", "1"}}, deep), 400);
        EXPECT_EQ(PostRaw(bureau->Port(), bureau->CaFile(), "/dkdj/api/XX01", {}, "not sealed"), 401);
    }
    EXPECT_EQ(SizeOf(journal), accepted);
    EXPECT_EQ(ChangePassword(bureau->Port(), bureau->CaFile(), "first", "second"), "申报密码修改成功");
    ASSERT_EQ(bureau->Stop(), 0);
    // The stop took a snapshot: the tail after it is empty.
    EXPECT_TRUE(fs::exists(journal.string() + ".snapshot"));
    EXPECT_TRUE(BureauJournal(journal.string()).Read().empty());

    // What an older bureau kept of a query, a line cut short by a kill, and a compaction killed midway.
    PostedRequest query;
    query.target = "/sbzs/6042";
    query.parts = {{"ACTION_CODE", "", "", "6042"}, {"DJXH", "", "", "10113100000012345"}};
    BureauJournal(journal.string()).Append(query);
    std::ofstream(journal, std::ios::app) << "{\"target\":\"/sbzs/6029\",\"headers\":[]";
    const std::string beside = journal.string() + ".compacting";
    std::ofstream(beside) << ReadWholeFile(journal).substr(0, 100);
    ASSERT_EQ(BureauJournal(journal.string()).Read().size(), 1u);

    for (const char* next : {"third", "fourth"}) {
        bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
        ASSERT_TRUE(bureau->Ready()) << bureau->Output();
        EXPECT_FALSE(fs::exists(beside));
        EXPECT_EQ(ChangePassword(bureau->Port(), bureau->CaFile(), "first", "x"), "原申报密码错误");
        const std::string now = std::string(next) == "third" ? "second" : "third";
        EXPECT_EQ(ChangePassword(bureau->Port(), bureau->CaFile(), now, next), "申报密码修改成功") << next;
        ASSERT_EQ(bureau->Stop(), 0);
    }
    EXPECT_TRUE(BureauJournal(journal.string()).Read().empty());
    EXPECT_EQ(ReadWholeFile(journal).back(), '\n');
}

// A chain of declaration password changes of one agent, "" -> "p1" -> ... -> "p<to>" from "p<from>": each
// one changes what the bureau holds, and only the last password opens the next change.
void ChangePasswords(int port, const std::string& caFile, int from, int to) {
    for (int i = from; i < to; ++i)
        ASSERT_EQ(
            ChangePassword(port, caFile, i == 0 ? "" : "p" + std::to_string(i), "p" + std::to_string(i + 1)),
            "申报密码修改成功")
            << i;
}

// Whether the bureau holds "p<n>" as the agent's password: the one before it is refused, it is taken.
void ExpectPassword(int port, const std::string& caFile, int n) {
    EXPECT_EQ(ChangePassword(port, caFile, "p" + std::to_string(n - 1), "x"), "原申报密码错误");
    EXPECT_EQ(ChangePassword(port, caFile, "p" + std::to_string(n), "p" + std::to_string(n)),
              "申报密码修改成功");
}

// However many requests the bureau took, a start puts back its last snapshot and sends again only the
// tail after it, and finds the bureau as every request left it.
TEST_F(BureauProgramTest, AStartTakesUpTheSnapshotAndSendsOnlyTheTailAfterIt) {
    const BureauOptions options = InDataFolder(8);
    const std::string journal = (options.dataFolder / "journal").string();
    auto bureau = std::make_unique<LocalBureau>(options);
    const std::string ca = bureau->Certificates().caCert;
    ChangePasswords(bureau->Port(), ca, 0, 21);
    // Snapshots after the 8th and the 16th: the tail holds the 5 after them, whatever came before.
    EXPECT_EQ(BureauJournal(journal).Read().size(), 5u);
    bureau.reset();  // as a kill would: no snapshot at the end

    bureau = std::make_unique<LocalBureau>(options);
    EXPECT_EQ(bureau->Replayed(), 5u);
    ExpectPassword(bureau->Port(), ca, 21);
    ChangePasswords(bureau->Port(), ca, 21, 40);
    bureau.reset();

    bureau = std::make_unique<LocalBureau>(options);
    EXPECT_LT(bureau->Replayed(), options.snapshotAfter);
    ExpectPassword(bureau->Port(), ca, 40);
    bureau->Snapshot();
    bureau.reset();

    bureau = std::make_unique<LocalBureau>(options);
    EXPECT_EQ(bureau->Replayed(), 0u);
    ExpectPassword(bureau->Port(), ca, 40);
}

// A kill at any point of a snapshot leaves a pair that loads to what the bureau held: the new snapshot cut
// short beside the old one, its tail made and not yet in place, or the new snapshot in place and the old
// tail (which it covers) still there. An older bureau's journal, with no snapshot at all, loads whole.
TEST_F(BureauProgramTest, AKillDuringASnapshotLeavesAJournalThatLoads) {
    const BureauOptions options = InDataFolder(1000);
    const std::string journal = (options.dataFolder / "journal").string();
    // An older bureau's journal: the requests alone.
    {
        auto bureau = std::make_unique<LocalBureau>(options);
        ChangePasswords(bureau->Port(), bureau->Certificates().caCert, 0, 3);
    }
    ASSERT_FALSE(fs::exists(journal + ".snapshot"));
    auto bureau = std::make_unique<LocalBureau>(options);
    EXPECT_EQ(bureau->Replayed(), 3u);
    ExpectPassword(bureau->Port(), bureau->Certificates().caCert, 3);
    bureau->Snapshot();
    ChangePasswords(bureau->Port(), bureau->Certificates().caCert, 3, 5);
    bureau.reset();
    // The pair each kill below meets: a snapshot and a tail of two requests after it.
    const std::string snapshot = ReadWholeFile(journal + ".snapshot"), tail = ReadWholeFile(journal);
    ASSERT_EQ(BureauJournal(journal).Read().size(), 2u);

    const struct {
        const char* what;
        std::string file;  // as the kill left it
        std::string bytes;
        size_t replayed;
    } cases[] = {
        {"the new snapshot cut short", journal + ".snapshot.writing", "{\"snapshot\":2,\"state\":{\"bur", 2},
        {"the new tail made, not in place", journal + ".next", "{\"snapshot\":2}\n", 2},
        {"the new snapshot in place, the old tail left", journal, tail, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(journal + ".snapshot", std::ios::binary | std::ios::trunc) << snapshot;
        std::ofstream(journal, std::ios::binary | std::ios::trunc) << tail;
        if (c.replayed == 0) {
            // A snapshot that takes in the tail's two requests, and then its tail is the old one again.
            bureau = std::make_unique<LocalBureau>(options);
            bureau->Snapshot();
            bureau.reset();
        }
        std::ofstream(c.file, std::ios::binary | std::ios::trunc) << c.bytes;
        bureau = std::make_unique<LocalBureau>(options);
        EXPECT_EQ(bureau->Replayed(), c.replayed);
        ExpectPassword(bureau->Port(), bureau->Certificates().caCert, 5);
        EXPECT_FALSE(fs::exists(journal + ".snapshot.writing"));
        EXPECT_FALSE(fs::exists(journal + ".next"));
        bureau.reset();
        // ExpectPassword set the same password again: one more request in the tail.
        EXPECT_EQ(BureauJournal(journal).Read().size(), c.replayed + 1);
    }
}

// A start sends the journal's requests again without the queries that came between them: the one-time
// code the bureau sent, and the client typed, is made again the same, however many queries and refusals
// the bureau answered before it.
TEST_F(BureauProgramTest, AReplayWithoutTheQueriesMakesTheSameOneTimeCode) {
    const TransportSettings settings = TransportSettings::Defaults();
    Ref<IBaseFuncs> base = GetServiceFactory()->FindNamed<IBaseFuncs>("Default");
    ASSERT_TRUE(base);
    const std::string ca = ProgramCertificates().caCert;
    std::vector<PostedRequest> kept;
    BureauPeer first(ProgramCertificates());
    first.SetKeeper(
        {[&](const PostedRequest& request) { kept.push_back(request); }, [&] { kept.pop_back(); }});
    for (int i = 0; i < 3; ++i)
        FormMessage(first.Port(), ca,
                    {{"ACTION_CODE", "6042", "", ""}, {"DJXH", "10113100000012345", "", ""}});
    EXPECT_EQ(PostRaw(first.Port(), ca, "/dkdj/api/QY01", {}, "not sealed"), 401);
    const std::string json = R"({"djxh":"10113100000012345","nsrsbh":"91310000MA1K000001"})";
    const std::string path = "/dkdj/api/J040";
    const std::string date = std::to_string(std::time(nullptr) * 1000);
    const std::string signature = bureau::HmacSha256Base64(
        settings.signKey,
        bureau::RequestStringToSign(bureau::ContentDigestOf(*base, json), date, path, "S-1"));
    const httplib::Headers signedHeaders = {
        {"Date", date},
        {"sequenceid", "S-1"},
        {"reqsource", settings.clientId},
        {"REQ-ENCRYPTION", "BASIC"},
        {"Authorization", bureau::Authorization(settings.clientId, signature)}};
    ASSERT_EQ(PostRaw(first.Port(), ca, path, signedHeaders, bureau::SealBody(*base, json, settings.bodyKey)),
              200);
    const std::string code = first.SentCode("10113100000012345");
    ASSERT_FALSE(code.empty());
    ASSERT_EQ(kept.size(), 1u);

    BureauPeer again(ProgramCertificates());
    size_t answered = 0;
    std::string error;
    ASSERT_TRUE(Replay(kept, again.Port(), ProgramCertificates(), answered, error)) << error;
    EXPECT_EQ(again.SentCode("10113100000012345"), code);
}

// The program: a declaration of an agent it never registered is refused, and its journal does not keep
// it, so that no later start replays it to a desk that would take it.
TEST_F(BureauProgramTest, TheProgramRefusesADeclarationOfAnAgentItNeverRegistered) {
    BureauProcess bureau({"--port=0"});
    ASSERT_TRUE(bureau.Ready()) << bureau.Output();
    const std::string message =
        DeclarationMessage(bureau.Port(), bureau.CaFile(), "10113100000012345", FreshDeclarationNumber(1));
    EXPECT_NE(message.find("登记序号[10113100000012345]未登记"), std::string::npos) << message;
    EXPECT_TRUE(BureauJournal((data_ / "bureau" / "journal").string()).Read().empty());
}

TEST_F(BureauProgramTest, ABrokenCertificateIsMadeAnewAndABadCommandLineIsRefused) {
    const fs::path own = data_ / "bureau";
    fs::create_directories(own);
    std::ofstream(own / "server.pem") << "not a certificate";
    const CertFiles certs = BureauCertificates(own.string());
    EXPECT_NE(ReadWholeFile(certs.serverCert).find("BEGIN CERTIFICATE"), std::string::npos);
    EXPECT_EQ(ModeOf(own / "server.key"), 0600);

    const struct {
        std::vector<std::string> args;
        bool ok;
        int port;
        const char* error;
    } cases[] = {
        {{}, true, kDefaultPort, ""},
        {{"--port=0"}, true, 0, ""},
        {{"--port=20443", "--data=/tmp/x"}, true, 20443, ""},
        {{"--port=70000"}, false, kDefaultPort, "端口号无效：70000"},
        {{"--port=1a"}, false, kDefaultPort, "端口号无效：1a"},
        {{"--verbose"}, false, kDefaultPort, "无法识别的参数：--verbose"},
        {{"--today=2027-01-10"}, true, kDefaultPort, ""},
        {{"--today=2027-02-30"}, false, kDefaultPort, "日期无效：2027-02-30（应为 yyyy-MM-dd）"},
        {{"--today=20270110"}, false, kDefaultPort, "日期无效：20270110（应为 yyyy-MM-dd）"},
        {{"--snapshot-after=10"}, true, kDefaultPort, ""},
        {{"--snapshot-after=0"}, false, kDefaultPort, "快照间隔无效：0"},
        {{"--snapshot-after=x"}, false, kDefaultPort, "快照间隔无效：x"},
        {{"--help"}, false, kDefaultPort, ""},
    };
    for (const auto& c : cases) {
        BureauOptions options;
        std::string error;
        EXPECT_EQ(ParseOptions(c.args, options, error), c.ok) << c.args.size();
        EXPECT_EQ(options.port, c.port);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(options.today,
                  c.ok && c.args.size() == 1 && c.args[0].starts_with("--today=") ? c.args[0].substr(8) : "");
    }
    BureauProcess refused({"--port=x"});
    EXPECT_FALSE(refused.Ready());
    EXPECT_EQ(refused.Stop(), 2);
}

// The start script as scripts/run uses it: the bureau serves while the command runs and while the frame
// holds its lock in the data folder (the portal starts the frame detached), and ends after both.
TEST_F(BureauProgramTest, TheStartScriptKeepsTheBureauWhileTheFrameRunsAndStopsItAfter) {
    fs::create_directories(data_);
    const fs::path lock = data_ / "frame.lock";
    const int frame = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(frame, 0);
    ASSERT_EQ(::flock(frame, LOCK_EX), 0);  // the running frame's lock

    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    const std::string script = KWO_SOURCE_DIR "/scripts/with-bureau";
    std::vector<std::string> args = {script, "sh", "-c", "echo \"$KWO_BUREAU_URL\""};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv("KWO_STAGE", KWO_STAGE_DIR, 1);
    setenv("KWO_BUREAU_PORT", "0", 1);
    setenv("KWO_TODAY", "2027-01-10", 1);  // a trial on that day
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, script.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("KWO_STAGE");
    unsetenv("KWO_BUREAU_PORT");
    unsetenv("KWO_TODAY");
    ::close(out[1]);
    // The bureau's address, which the command prints, and the script's word that it waits for the frame.
    const std::string waiting = "客户端运行中，本地税务局服务将在客户端退出后停止。";
    std::string line;
    char buffer[256];
    while (line.find(waiting) == std::string::npos) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 60'000) <= 0)
            break;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    ASSERT_TRUE(line.starts_with("https://127.0.0.1:")) << line;
    const std::string url = line.substr(0, line.find('\n'));
    const int port = std::atoi(url.c_str() + url.rfind(':') + 1);
    // The command has ended; the frame still runs, and so does the bureau.
    ASSERT_NE(line.find(waiting), std::string::npos) << line;
    EXPECT_TRUE(Listening(port));
    EXPECT_EQ(ChinaDateOfAnswer(port, (data_ / "bureau" / "ca.pem").string()), "2027-01-10");
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0);

    ::close(frame);  // the frame ends
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(Listening(port));
}

TEST_F(BureauProgramTest, TheJournalGivesBackItsRequestsInOrderAndSkipsALineCutShort) {
    const fs::path file = folder_ / "journal";
    PostedRequest json;
    json.target = "/dkdj/api/QY01";
    json.headers = {{"Content-Type", "application/json"}, {"sequenceid", "S1"}};
    json.body = std::string("{\"a\":\"\xe4\xb8\xad\"}\0\xff", 13);
    PostedRequest form;
    form.target = "/sbzs/action";
    form.parts = {{"ACTION_CODE", "", "", "6012"},
                  {"FILE", "a.zip", "application/zip", std::string("PK\0\1", 4)}};
    {
        BureauJournal journal(file.string());
        journal.Append(json);
        journal.Append(form);
    }
    EXPECT_EQ(ModeOf(file), 0600);
    std::ofstream(file, std::ios::app) << "{\"target\":\"/sbzs/cut";  // the crash came mid-line
    const std::vector<PostedRequest> read = BureauJournal(file.string()).Read();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].target, json.target);
    EXPECT_EQ(read[0].headers, json.headers);
    EXPECT_EQ(read[0].body, json.body);
    EXPECT_EQ(read[1].target, form.target);
    ASSERT_EQ(read[1].parts.size(), 2u);
    EXPECT_EQ(read[1].parts[1].filename, "a.zip");
    EXPECT_EQ(read[1].parts[1].contentType, "application/zip");
    EXPECT_EQ(read[1].parts[1].content, form.parts[1].content);
}

// What a replay sends is what the bureau first received: the target, the headers that matter, the body,
// and a form's fields with their files.
TEST_F(BureauProgramTest, AReplayedRequestArrivesAsItFirstDid) {
    BureauPeer peer(ProgramCertificates());
    PostedRequest json;
    json.target = "/sxfw/echo?x=1";
    json.headers = {{"Content-Type", "application/json"}, {"sequenceid", "S-7"}, {"Host", "elsewhere"}};
    json.body = "{\"m\":\"\xe4\xb8\xad\"}";
    PostedRequest form;
    form.target = "/sbzs/action";
    form.headers = {{"Content-Type", "multipart/form-data; boundary=old"}, {"sequenceid", "S-8"}};
    form.parts = {{"ACTION_CODE", "", "", "6099"},
                  {"FILE", "a.zip", "application/zip", std::string("PK\0\1", 4)}};
    size_t answered = 0;
    std::string error;
    ASSERT_TRUE(Replay({json, form}, peer.Port(), ProgramCertificates(), answered, error)) << error;
    EXPECT_EQ(answered, 2u);
    const std::vector<SeenRequest> seen = peer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, json.target);
    EXPECT_EQ(seen[0].body, json.body);
    EXPECT_EQ(seen[0].Header("sequenceid"), "S-7");
    EXPECT_EQ(seen[0].Header("content-type"), "application/json");
    EXPECT_EQ(seen[0].Header("host"), "127.0.0.1:" + std::to_string(peer.Port()));
    EXPECT_EQ(seen[1].Header("sequenceid"), "S-8");
    EXPECT_EQ(seen[1].fields.at("ACTION_CODE"), "6099");
    EXPECT_EQ(seen[1].fields.at("FILE"), form.parts[1].content);
    // A bureau that is not there: the replay says so.
    const int port = peer.Port();
    peer.Stop();
    EXPECT_FALSE(Replay({json}, port, ProgramCertificates(), answered, error));
    EXPECT_EQ(answered, 0u);
    EXPECT_FALSE(error.empty());
}

// Every agent the bureau meets finds its notices in the message centre: the reminder that pops up and
// the note, each with a page to show; an agent a test gave notices of its own gets those.
TEST(StandingNotices, EveryAgentWithoutNoticesOfItsOwnGetsTheBureausNotices) {
    MessageDesk desk;
    desk.SetStandingNotices(StandingNotices());
    desk.SetNotices("20000000000000000002", "[]");
    std::string error, data;
    desk.Answer("XX01", R"({"djxh":"10000000000000000001","cs":""})", error, data);
    ASSERT_EQ(error, "");
    const nlohmann::json notices = nlohmann::json::parse(data, nullptr, false);
    ASSERT_TRUE(notices.is_array());
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0]["bt"], "申报期提醒");
    EXPECT_EQ(notices[0]["tcbz"], "1");
    EXPECT_EQ(notices[1]["tcbz"], "0");
    std::set<std::string> ids;
    for (const nlohmann::json& n : notices) {
        ids.insert(n["xxid"].get<std::string>());
        EXPECT_EQ(n["xxlx"], "TZGG");
        EXPECT_EQ(n["fssj"].get<std::string>().size(), 19u) << n["fssj"];
        EXPECT_NE(kwo::DecodeBase64(n["nr"].get<std::string>()).find(n["bt"].get<std::string>()),
                  std::string::npos);
    }
    EXPECT_EQ(ids.size(), 2u);
    // Dated in China time on a machine that keeps another zone: eight hours ahead of UTC.
    const char* zone = std::getenv("TZ");
    const std::string kept = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const nlohmann::json dated = nlohmann::json::parse(StandingNotices());
    if (zone)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    std::tm read{};
    std::istringstream(dated[0]["fssj"].get<std::string>()) >> std::get_time(&read, "%Y-%m-%d %H:%M:%S");
    const std::time_t china = timegm(&read);
    const std::time_t utc = std::time(nullptr);
    EXPECT_LT(std::abs(static_cast<long>(china - utc - 8 * 3600)), 600L) << dated[0]["fssj"];
    desk.Answer("XX01", R"({"djxh":"20000000000000000002","cs":""})", error, data);
    EXPECT_EQ(data, "[]");
    desk.Answer("XX01", R"({"cs":""})", error, data);
    EXPECT_EQ(error, "请求报文不完整");
}

}  // namespace
}  // namespace kwo::localbureau
