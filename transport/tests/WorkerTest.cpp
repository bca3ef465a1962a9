#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bureau/BureauPeer.h"
#include "bureau/testing/LocalTcpServer.h"
#include "transport/IdHttpObj.h"
#include "transport/pipe/PipeComm.h"
#include "transport/pipe/WorkerProcess.h"
#include "transport/tests/TransportTestEnv.h"

namespace kwo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using localbureau::BureauPeer;

// A client whose TLS 1.0 method goes to the worker program.
Ref<TIdHttpObj> WorkerClient() {
    Ref<TIdHttpObj> c(new TIdHttpObj());
    TransportSettings s = TransportSettings::Defaults();
    s.allowLegacyTls = true;
    c->SetTransportSettings(s);
    c->Http().workerProgram = KWO_HALVARD;
    c->SetRootCertFile(transport_test::Certs().caCert);
    c->SetUseSSL(true);
    c->SetSSLMethod(smTLSv1);
    EXPECT_TRUE(c->Init());
    return c;
}

std::string SocketFolder() {
    std::string folder, error;
    EXPECT_TRUE(pipe::PrivateRuntimeFolder(folder, error)) << error;
    return folder;
}

TEST(Worker, RequestsRoundTripThroughTheWorkerOverItsPrivateSocket) {
    BureauPeer peer(transport_test::Certs());
    std::string bytes(200000, 'z');
    peer.AddFile("w", bytes, "Mon, 02 Jan 2023 03:04:05 GMT");
    Ref<TIdHttpObj> client = WorkerClient();
    std::string answer;
    ASSERT_TRUE(client->PostToSxfw(peer.Url("/sxfw/w"), R"({"via":"worker"})", answer))
        << client->GetErrorText();
    EXPECT_EQ(answer, R"({"via":"worker"})");
    pid_t worker = client->Http().WorkerPid();
    ASSERT_GT(worker, 0);

    struct stat st {};
    ASSERT_EQ(::stat(SocketFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::exists(pipe::SocketPathOf(SocketFolder(), client->Http().Link()->GetPipeName())));

    int begins = 0, ends = 0;
    client->SetOnWork([&](void*, int step, int64_t, int64_t) {
        begins += step == hwsBegin;
        ends += step == hwsEnd;
    });
    std::string target = transport_test::NewFolder("wk") + "/w.bin";
    ASSERT_TRUE(client->Get(peer.Url("/files/w"), target)) << client->GetErrorText();
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(client->Http().WorkerPid(), worker);  // the running worker is reused

    client.reset();  // asks the worker to end and waits for it
    EXPECT_NE(::kill(worker, 0), 0);
}

TEST(Worker, APlainRequestNeverStartsTheWorker) {
    BureauPeer peer(transport_test::Certs());
    Ref<TIdHttpObj> client = WorkerClient();
    client->SetSSLMethod(smSSLv23);
    ASSERT_TRUE(client->Init());
    std::string answer;
    ASSERT_TRUE(client->PostToSxfw(peer.Url("/sxfw/x"), "{}", answer));
    EXPECT_EQ(client->Http().WorkerPid(), 0);
}

TEST(Worker, AWorkerThatDiesMidRequestFailsTheCallAtOnce) {
    BureauPeer peer(transport_test::Certs());
    Ref<TIdHttpObj> client = WorkerClient();
    std::string answer;
    ASSERT_TRUE(client->PostToSxfw(peer.Url("/sxfw/warm"), "{}", answer)) << client->GetErrorText();
    pid_t worker = client->Http().WorkerPid();
    peer.SetRequestHook([worker](const std::string& path) {
        if (path == "/sxfw/die")
            ::kill(worker, SIGKILL);
    });
    EXPECT_FALSE(client->PostToSxfw(peer.Url("/sxfw/die"), "{}", answer));
    // Broken off, not given up at the call's wait limit ("通讯连接超时").
    EXPECT_EQ(client->GetErrorCode(), 1);
    EXPECT_EQ(client->GetErrorText(), "数据通讯中断，Http错误码为[0]！");

    peer.SetRequestHook(nullptr);
    ASSERT_TRUE(client->PostToSxfw(peer.Url("/sxfw/again"), "{}", answer)) << client->GetErrorText();
    EXPECT_NE(client->Http().WorkerPid(), worker);  // a new worker took over
}

// A server whose certificate the client does not take, met through the worker: the failure keeps its
// kind on the way back, so the clerk reads that the certificate is the cause and that nothing went out.
TEST(Worker, ACertificateTheWorkerRefusesIsNamedAsTheCause) {
    BureauPeer peer(transport_test::Certs(), BureauPeer::Identity::SelfSigned);
    Ref<TIdHttpObj> client = WorkerClient();
    std::string answer;
    EXPECT_FALSE(client->PostToSxfw(peer.Url("/sxfw/x"), "{}", answer));
    EXPECT_GT(client->Http().WorkerPid(), 0);
    EXPECT_EQ(client->GetErrorText(),
              "服务器证书不受信任或已过期，未能建立安全连接，请检查通讯配置中的根证书。");
    EXPECT_TRUE(client->GetNothingSent());
    EXPECT_EQ(peer.Seen().size(), 0u);
}

// A server that announces an answer of 8 GiB and sends without end, met through the worker: the worker
// stops reading at the client's limit, as the client does in its own process, and every post says so;
// so does a download, which the worker holds whole before the client writes it to its file.
TEST(Worker, AnEndlessAnswerIsCutAtTheLimitAndSaidSo) {
    localbureau::LocalTcpServer endless(localbureau::AnswerWithoutEnd);
    Ref<TIdHttpObj> client = WorkerClient();
    transport_test::ExpectEveryPostCutAtTheLimit(*client, endless.Port());
    EXPECT_GT(client->Http().WorkerPid(), 0);

    const std::string target = transport_test::NewFolder("endless") + "/endless.bin";
    EXPECT_FALSE(client->Get("http://127.0.0.1:" + std::to_string(endless.Port()) + "/files/x", target));
    EXPECT_EQ(client->GetErrorText(),
              "服务器的应答超过了" + std::to_string(64u << 20) + "字节的限制，已停止接收。");
    std::error_code ec;
    EXPECT_EQ(fs::file_size(target, ec), 0u);
}

TEST(Worker, OtherUsersCannotReachTheSocket) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    BureauPeer peer(transport_test::Certs());
    Ref<TIdHttpObj> client = WorkerClient();
    std::string answer;
    ASSERT_TRUE(client->PostToSxfw(peer.Url("/sxfw/x"), "{}", answer));
    std::string path = pipe::SocketPathOf(SocketFolder(), client->Http().Link()->GetPipeName());
    pid_t child = ::fork();
    if (child == 0) {
        if (::setuid(65534) != 0)
            ::_exit(2);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ::_exit(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Worker, AMissingProgramFailsWithoutStartingAnything) {
    BureauPeer peer(transport_test::Certs());
    Ref<TIdHttpObj> client = WorkerClient();
    client->Http().workerProgram = "/nonexistent/Halvard";
    std::string answer;
    EXPECT_FALSE(client->PostToSxfw(peer.Url("/sxfw/x"), "{}", answer));
    EXPECT_EQ(client->Http().WorkerPid(), 0);
    EXPECT_EQ(peer.Seen().size(), 0u);
}

// The link against a peer played by the test on a socket of its own.
class PipeLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = transport_test::NewFolder("sock") + "/p.sock";
        listenFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(listenFd, 1), 0);
        link = std::make_unique<pipe::TServerPipeComm>("test");
        std::string error;
        ASSERT_TRUE(link->ConnectTo(path, ::getpid(), error)) << error;
        peerFd = ::accept(listenFd, nullptr, nullptr);
        link->SetMinimumWait(300);
    }
    void TearDown() override {
        link.reset();
        if (peerFd >= 0)
            ::close(peerFd);
        ::close(listenFd);
    }
    void SendFrame(const pipe::TDataHeader& h, const std::string& text) {
        std::string msg;
        pipe::WriteRecord(msg, h);
        pipe::WriteRecord(msg, pipe::TDataContent{text});
        std::string frame;
        pipe::PutU32(frame, static_cast<uint32_t>(msg.size()));
        localbureau::WriteAll(peerFd, frame + msg);
    }
    // Reads one message from the link; its header and content text.
    pipe::TDataHeader ReadFrame(std::string& text) {
        std::string len, msg;
        EXPECT_TRUE(localbureau::ReadExact(peerFd, len, 4));
        EXPECT_TRUE(localbureau::ReadExact(peerFd, msg, pipe::GetU32(len, 0)));
        pipe::TDataHeader h;
        size_t pos = 0;
        EXPECT_TRUE(pipe::ReadRecord(msg, pos, h));
        pipe::TDataContent c;
        pipe::ReadRecord(msg, pos, c);
        text = c.text;
        return h;
    }
    std::string path;
    int listenFd = -1, peerFd = -1;
    std::unique_ptr<pipe::TServerPipeComm> link;
};

TEST_F(PipeLinkTest, RequestsOfThePeerAreAnsweredByCode) {
    pipe::TDataHeader h;
    h.kind = pipe::kRequest;
    h.requestId = 1;
    h.methodName = "idHttp.Anything";
    SendFrame(h, "");
    link->ProcessMessages(milliseconds(2000));
    std::string text;
    pipe::TDataHeader a = ReadFrame(text);
    EXPECT_EQ(a.kind, pipe::kAnswer);
    EXPECT_EQ(a.resultCode, -201);  // no request handler
    EXPECT_EQ(a.messageText, "代码错误！");

    bool reached = false;
    link->OnDataRequest = [&](void*, const pipe::TDataHeader&, std::string_view) { reached = true; };
    h.requestId = 2;
    h.methodName = "__initOK__";
    SendFrame(h, "");
    link->ProcessMessages(milliseconds(2000));
    a = ReadFrame(text);
    EXPECT_EQ(text, std::to_string(link->Handle()));
    EXPECT_FALSE(reached);
}

TEST_F(PipeLinkTest, AFailureAnswerRaisesItsCodeAndText) {
    std::thread peer([this] {
        std::string text;
        pipe::TDataHeader rq = ReadFrame(text);
        rq.kind = pipe::kAnswer;
        rq.resultCode = -100;
        rq.messageText = "未实现方法：x";
        SendFrame(rq, "");
    });
    try {
        link->SyncSendData("idHttp.x", "", 5000);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[-100]未实现方法：x");
    }
    peer.join();
}

TEST_F(PipeLinkTest, ProgressKeepsACallWaitingAndSilenceEndsIt) {
    link->OnDataRequest = [&](void*, const pipe::TDataHeader& h, std::string_view) {
        link->SetActive();
        link->Reply(h.requestId, "__True__");
    };
    std::thread peer([this] {
        std::string text;
        pipe::TDataHeader rq = ReadFrame(text);
        // Progress reports, each answered by the link, carry the call past its 300 ms floor.
        auto begin = steady_clock::now();
        for (int i = 0; steady_clock::now() - begin < milliseconds(600); ++i) {
            pipe::TDataHeader work;
            work.kind = pipe::kRequest;
            work.requestId = 100 + i;
            work.methodName = "idHttp.Fun_InnerOnWork";
            SendFrame(work, "");
            std::string ack;
            ReadFrame(ack);
        }
        rq.kind = pipe::kAnswer;
        SendFrame(rq, "done");
    });
    EXPECT_EQ(link->SyncSendData("idHttp.long", "", 10), "done");
    peer.join();

    try {
        link->SyncSendData("idHttp.silent", "", 10);  // below the floor: waits the floor
        ADD_FAILURE() << "no time-out";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("请求超时！"), std::string::npos) << e.what();
    }
}

TEST_F(PipeLinkTest, APeerThatGoesAwayFailsTheWaitingCall) {
    std::thread peer([this] {
        std::string text;
        ReadFrame(text);
        ::close(peerFd);
        peerFd = -1;
    });
    link->SetMinimumWait(30000);
    try {
        link->SyncSendData("idHttp.x", "", 30000);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        // The closed peer ends the call, not its wait limit ("请求超时！").
        EXPECT_STREQ(e.what(), "[-101]无法建立进程通讯");
    }
    peer.join();
}

TEST(PipeLink, OnlyTheExpectedProcessIsAccepted) {
    std::string path = transport_test::NewFolder("sock") + "/q.sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    pipe::TServerPipeComm link("x");
    std::string error;
    EXPECT_FALSE(link.ConnectTo(path, ::getpid() + 1, error));  // the socket is ours, not that process's
    EXPECT_FALSE(link.IsConnected());
    ::close(fd);
}

}  // namespace
}  // namespace kwo
