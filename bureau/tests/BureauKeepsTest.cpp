// What the local bureau promises the client whatever starts twice, breaks or is sent to it: one bureau
// per data folder and per port, a journal that refuses damage instead of dropping it, a replay that is
// the request as it was taken, bounds that keep any one request cheap, and each agent's months its own.
// Against the staged program or the bureau in the test's process, over real HTTPS and real files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "bureau/BureauJournal.h"
#include "bureau/BureauProgram.h"
#include "bureau/PackageZip.h"
#include "bureau/testing/BureauClient.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/tests/BureauFolderTest.h"
#include "framework/core/Base64.h"
#include "framework/module/ServiceLocator.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/FileText.h"
#include "transport/BureauScheme.h"

extern char** environ;

namespace kwo::localbureau {
namespace {

namespace fs = std::filesystem;
using kwo_test::ReadWholeFile;

constexpr const char* kAgentA = "91310000MA1KA00001";
constexpr const char* kAgentB = "91310000MA1KB00002";

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files beside `file` whose names say they were set aside.
std::vector<fs::path> SetAside(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
            found.push_back(entry.path());
    return found;
}

// A port nothing listens on now.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// What a command run to its end wrote (standard output and error together), and its exit code.
struct Ran {
    std::string output;
    int status = -1;
};

// scripts/with-bureau run with the staged programs and the environment given, the command `sh -c
// <script>`, while the test goes on: what it writes can be waited for as it comes.
class StartScript {
  public:
    StartScript(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        const std::string program = KWO_SOURCE_DIR "/scripts/with-bureau";
        std::vector<std::string> args = {program, "sh", "-c", script};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"KWO_STAGE=" KWO_STAGE_DIR};
        for (const auto& [name, value] : env)
            environment.push_back(name + "=" + value);
        for (char** e = environ; *e; ++e)
            if (!std::string(*e).starts_with("KWO_STAGE=") && !std::string(*e).starts_with("KWO_BUREAU"))
                environment.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            pid_ = -1;
            return;
        }
        out_ = out[0];
    }
    ~StartScript() { Wait(); }
    StartScript(const StartScript&) = delete;
    StartScript& operator=(const StartScript&) = delete;

    // What it wrote until `text` came, or until it ended.
    const std::string& Until(const std::string& text) {
        char buffer[512];
        while (out_ >= 0 && (text.empty() || ran_.output.find(text) == std::string::npos)) {
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n > 0) {
                ran_.output.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(out_);
                out_ = -1;
            }
        }
        return ran_.output;
    }
    // Everything it wrote, and its exit code, once it ended.
    const Ran& Wait() {
        Until({});
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            ran_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        return ran_;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    Ran ran_;
};

class BureauKeepsTest : public BureauFolderTest {
  protected:
    fs::path Journal() const { return data_ / "bureau" / "journal"; }
    // Runs scripts/with-bureau with the staged programs and the environment given, the command `sh -c
    // <script>`; waits for it to end.
    Ran WithBureau(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env) {
        return StartScript(script, env).Wait();
    }
};

// A second bureau on the folder of a running one, or on its port, is refused at once with the folder
// or the port named; the first serves on with all it acknowledged, and its journal stays the one it
// writes: a declaration it takes after the refused start is there after a kill.
TEST_F(BureauKeepsTest, ASecondBureauOnTheFolderOrThePortIsRefusedAndNothingIsLost) {
    auto first = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(first->Ready()) << first->Errors();
    BureauClient client(first->Port(), first->CaFile());
    const std::string djxh = client.Register(kAgentA);
    ASSERT_FALSE(djxh.empty());
    std::vector<std::string> declared;
    for (int month = 1; month <= 3; ++month) {
        declared.push_back(BureauClient::DeclarationNumber(kAgentA, month));
        ASSERT_EQ(client.Declare(djxh, declared.back(), "20260" + std::to_string(month), "0", "10.00").result,
                  "0");
    }

    // Also once "serving", which tells the bureau's address and looks like a stale pid file, was deleted.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "serving deleted" : "serving there");
        if (deleted) {
            ASSERT_TRUE(fs::remove(data_ / "bureau" / "serving"));
        }
        BureauProcess sameFolder({"--port=0"});
        EXPECT_FALSE(sameFolder.Ready());
        EXPECT_EQ(sameFolder.Stop(), 1);
        EXPECT_NE(
            sameFolder.Errors().find("数据目录" + (data_ / "bureau").string() + "已由另一个本地税务局使用"),
            std::string::npos)
            << sameFolder.Errors();
    }
    BureauProcess samePort(
        {"--port=" + std::to_string(first->Port()), "--data=" + (folder_ / "other").string()});
    EXPECT_FALSE(samePort.Ready());
    EXPECT_EQ(samePort.Stop(), 1);
    EXPECT_NE(samePort.Errors().find("127.0.0.1:" + std::to_string(first->Port()) + "上监听：该端口已被占用"),
              std::string::npos)
        << samePort.Errors();

    declared.push_back(BureauClient::DeclarationNumber(kAgentA, 4));
    ASSERT_EQ(client.Declare(djxh, declared.back(), "202604", "0", "10.00").result, "0");
    for (const std::string& wysbh : declared)
        EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "1") << wysbh;
    ::kill(first->Pid(), SIGKILL);
    first->Stop();
    first = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(first->Ready()) << first->Errors();
    BureauClient again(first->Port(), first->CaFile());
    for (const std::string& wysbh : declared)
        EXPECT_EQ(again.Feedback(djxh, wysbh).sfcg, "1") << wysbh;
}

// scripts/with-bureau run while a bureau serves the data folder uses that bureau (and says so) instead
// of starting a second, and leaves it running; run when none does, it starts one on KWO_BUREAU_PORT and
// hands the command that address.
TEST_F(BureauKeepsTest, TheStartScriptUsesTheBureauThatServesTheFolderAndTheAddressOfItsPort) {
    const int port = FreePort();
    // The command ends with a failure of its own, so that the script does not wait for a frame.
    const Ran alone =
        WithBureau("echo \"$KWO_BUREAU_URL\"; exit 3", {{"KWO_BUREAU_PORT", std::to_string(port)}});
    EXPECT_EQ(alone.status, 3);
    EXPECT_NE(alone.output.find("https://127.0.0.1:" + std::to_string(port) + "\n"), std::string::npos)
        << alone.output;

    BureauProcess running({"--port=0"});
    ASSERT_TRUE(running.Ready()) << running.Errors();
    const std::string url = "https://127.0.0.1:" + std::to_string(running.Port());
    for (int run = 0; run < 2; ++run) {
        const Ran twice =
            WithBureau("echo \"$KWO_BUREAU_URL\"; exit 3", {{"KWO_BUREAU_PORT", std::to_string(port)}});
        EXPECT_EQ(twice.status, 3);
        EXPECT_NE(twice.output.find(url + "\n"), std::string::npos) << twice.output;
        EXPECT_NE(twice.output.find("本地税务局已在运行"), std::string::npos) << twice.output;
    }
    // Still the one bureau, serving what it took.
    BureauClient client(running.Port(), running.CaFile());
    EXPECT_FALSE(client.Register(kAgentA).empty());
    EXPECT_EQ(running.Stop(), 0);
}

// Two runs of the start script on one data folder (a client closed and opened again at once): the second
// uses the bureau the first started, and when the first's command ends the first leaves the bureau
// serving until the second's command has ended too; then it stops it.
TEST_F(BureauKeepsTest, TheStartScriptStopsItsBureauOnlyOnceNoOtherRunUsesIt) {
    const fs::path firstGo = folder_ / "first-go", secondGo = folder_ / "second-go";
    ASSERT_EQ(::mkfifo(firstGo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(secondGo.c_str(), 0600), 0);
    const std::string port = std::to_string(FreePort()), url = "https://127.0.0.1:" + port;
    // Each command ends with a failure of its own, so that its script does not wait for a frame.
    StartScript first("echo \"first $KWO_BUREAU_URL\"; read go < " + firstGo.string() + "; exit 3",
                      {{"KWO_BUREAU_PORT", port}});
    ASSERT_NE(first.Until("first " + url).find("first " + url), std::string::npos) << first.Until("first");
    StartScript second("echo \"second $KWO_BUREAU_URL\"; read go < " + secondGo.string() + "; exit 3",
                       {{"KWO_BUREAU_PORT", port}});
    const std::string& seen = second.Until("second " + url);
    ASSERT_NE(seen.find("second " + url), std::string::npos) << seen;
    EXPECT_NE(seen.find("本地税务局已在运行"), std::string::npos) << seen;

    WriteAll(firstGo, "go\n");  // the first client ends
    const std::string waits = "本地税务局仍由另一个客户端使用，将在它退出后停止。";
    EXPECT_NE(first.Until(waits).find(waits), std::string::npos) << first.Until(waits);
    BureauClient client(std::stoi(port), (data_ / "bureau" / "ca.pem").string());
    EXPECT_FALSE(client.Register(kAgentA).empty());  // the second one's bureau serves

    WriteAll(secondGo, "go\n");
    EXPECT_EQ(second.Wait().status, 3);
    EXPECT_EQ(first.Wait().status, 3);
    EXPECT_TRUE(client.Register(kAgentB).empty());  // stopped once no run used it
}

// The byte at `at` changed to another one that is no line feed.
std::string Changed(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] == 'A' ? 'B' : 'A');
    return bytes;
}

// Where the n-th line (from 1) of the text begins.
size_t LineStart(const std::string& text, int n) {
    size_t at = 0;
    for (int line = 1; line < n; ++line)
        at = text.find('\n', at) + 1;
    return at;
}

// Each damage a journal may meet (a changed byte in the tail's head, in a request or its line feed, in
// the snapshot; a tail emptied or a snapshot cut short) stops the start: it names the file, the line and
// how many acknowledged requests follow it, sets the damaged file aside as it found it, rewrites
// nothing, and the next start refuses while the file lies there. Put back whole, the journal loads with
// every declaration it acknowledged.
TEST_F(BureauKeepsTest, EachDamageOfTheJournalStopsTheStartNamedAndSetAsideUntouched) {
    const BureauOptions options = InDataFolder(4);
    std::vector<std::string> declared;
    std::string djxh;
    {
        LocalBureau bureau(options);
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        djxh = client.Register(kAgentA);
        ASSERT_FALSE(djxh.empty());
        // The registration and three declarations make the snapshot; three more make the tail after it.
        for (int month = 1; month <= 6; ++month) {
            declared.push_back(BureauClient::DeclarationNumber(kAgentA, month));
            ASSERT_EQ(
                client.Declare(djxh, declared.back(), "20260" + std::to_string(month), "0", "1.00").result,
                "0");
        }
    }  // as a kill leaves it: no snapshot at the end
    const fs::path journal = Journal(), snapshot = journal.string() + ".snapshot";
    const std::string tail = ReadWholeFile(journal), state = ReadWholeFile(snapshot);
    ASSERT_EQ(std::count(tail.begin(), tail.end(), '\n'), 4);  // the head and three requests
    const size_t name = state.find(kAgentA);
    ASSERT_NE(name, std::string::npos);

    const struct {
        const char* what;
        fs::path file;
        std::string bytes;  // as the damage left it
        std::string where;
        int following;
    } cases[] = {
        {"a changed byte in the tail's head", journal, Changed(tail, 15), "第1行", 3},
        {"a changed byte in a request", journal, Changed(tail, LineStart(tail, 3) + 200), "第3行", 1},
        // The line it joins to the damaged one was acknowledged too.
        {"a damaged line feed", journal, Changed(tail, LineStart(tail, 3) - 1), "第2行", 2},
        {"the last line feed damaged", journal, Changed(tail, tail.size() - 1), "第4行", 0},
        {"two line feeds damaged", journal,
         Changed(Changed(tail, LineStart(tail, 3) - 1), LineStart(tail, 4) - 1), "第2行", 2},
        {"the tail emptied", journal, "", "开头", 0},
        {"a changed byte in a name in the snapshot", snapshot, Changed(state, name + 3), "第1行", 3},
        {"the snapshot cut short", snapshot, state.substr(0, state.size() / 2), "第1行", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(journal, tail);
        WriteAll(snapshot, state);
        WriteAll(c.file, c.bytes);
        const fs::path other = c.file == journal ? snapshot : journal;
        const std::string otherBytes = ReadWholeFile(other);
        std::string refusal;
        try {
            LocalBureau bureau(options);
            ADD_FAILURE() << "the damaged journal was taken";
        } catch (const JournalDamage& e) {
            refusal = e.what();
        }
        EXPECT_NE(refusal.find(c.file.string() + c.where), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("其后还有" + std::to_string(c.following) + "个已受理的请求"),
                  std::string::npos)
            << refusal;
        const std::vector<fs::path> aside = SetAside(c.file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadWholeFile(aside[0]), c.bytes);
        EXPECT_NE(refusal.find(aside[0].string()), std::string::npos) << refusal;
        EXPECT_EQ(ReadWholeFile(other), otherBytes);
        // While it lies there, no start serves.
        try {
            LocalBureau bureau(options);
            ADD_FAILURE() << "a start served beside a journal set aside";
        } catch (const JournalDamage& e) {
            EXPECT_NE(std::string(e.what()).find(aside[0].string()), std::string::npos) << e.what();
        }
        fs::remove(aside[0]);
    }
    WriteAll(journal, tail);
    WriteAll(snapshot, state);
    LocalBureau bureau(options);
    EXPECT_EQ(bureau.Replayed(), 3u);
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    for (const std::string& wysbh : declared)
        EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "1") << wysbh;
}

// A request the journal sends again at a start is judged and stamped as it was the first time: a
// declaration the door refused (an agent never registered) whose line a kill left in the journal stays
// refused, and an accepted declaration keeps the time it was taken at, whatever day the bureau restarts on.
TEST_F(BureauKeepsTest, AReplayedRequestIsJudgedAndStampedAsItWasTaken) {
    BureauOptions options = InDataFolder();
    options.today = "2027-01-10";
    std::string djxh, reports;
    const std::string wysbh = BureauClient::DeclarationNumber(kAgentA, 1);
    {
        LocalBureau bureau(options);
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        djxh = client.Register(kAgentA);
        ASSERT_EQ(client.Declare(djxh, wysbh, "202612", "0", "3.00").result, "0");
        reports = client.DeclaredReports(djxh, "2026-12", "2026-12");
        ASSERT_NE(reports.find(wysbh), std::string::npos) << reports;
    }
    // The refused declaration's line, as the kill between its writing and its taking back left it.
    const std::string refused = BureauClient::DeclarationNumber(kAgentB, 2);
    PostedRequest posted;
    posted.target = "/sbzs/6012";
    for (const auto& item :
         BureauClient::DeclarationForm("10199999999999999", refused, "202612", "0", "5.00"))
        posted.parts.push_back({item.name, item.filename, item.content_type, item.content});
    using namespace std::chrono;
    posted.realMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    posted.clockMs = posted.realMs;
    BureauJournal(Journal().string()).Append(posted);

    options.today.clear();
    LocalBureau bureau(options);
    EXPECT_EQ(bureau.Replayed(), 3u);
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    EXPECT_EQ(client.DeclaredReports(djxh, "2026-12", "2026-12"), reports);
    EXPECT_EQ(client.Feedback("10199999999999999", refused).sfcg, "6");
    for (const auto& d : bureau.State()["declarations"]["declarations"])
        EXPECT_NE(d["wysbh"], refused);
}

// An invalidation, a feedback, an amendment and a payment are the declaring agent's alone: another
// agent's, or one the bureau never registered, changes nothing of it and learns nothing of it, in the
// bureau's error form; and a declaration number that names another agent declares the sender's month,
// not that agent's.
TEST_F(BureauKeepsTest, EachAgentsMonthsAreItsOwn) {
    LocalBureau bureau(InDataFolder());
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    const std::string a = client.Register(kAgentA), b = client.Register(kAgentB);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    const std::string march = BureauClient::DeclarationNumber(kAgentA, 1);
    ASSERT_EQ(client.Declare(a, march, "202603", "0", "7.00").result, "0");

    for (const std::string& other : {b, std::string("10199999999999999")}) {
        SCOPED_TRACE(other);
        const BureauClient::Answer voided = client.Invalidate(other, march, "ZF-" + other);
        EXPECT_EQ(voided.result, "9001");
        EXPECT_EQ(voided.message, "未找到可作废的申报记录。");
        EXPECT_EQ(client.Feedback(other, march, "ZF-" + other).sfcg, "6");
        EXPECT_EQ(client.Feedback(other, march).sfcg, "6");
        BureauClient::Answer paid =
            client.Post({{"ACTION_CODE", "6044", "", ""},
                         {"DJXH", other, "", ""},
                         {"FILE",
                          ZipEntries({{"kk.xml", "<taxML><yzpzxhGrid><yzpzxhGridlb><yzpzxh>YZ" + march +
                                                     "</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"}}),
                          "kk.zip", "application/octet-stream"}});
        EXPECT_EQ(paid.result, "9001") << paid.message;
        std::string answer, data;
        const nlohmann::json debit = {
            {"yblsh", "Y-" + other}, {"zzdjxh", other}, {"yzpzxhGridlb", {{{"yzpzxh", "YZ" + march}}}}};
        EXPECT_EQ(client.Json("J026", debit.dump(), answer, data), 200);
        EXPECT_EQ(nlohmann::json::parse(answer, nullptr, false).value("errorCode", ""), "J026-02") << answer;
    }
    EXPECT_EQ(client.Feedback(a, march).sfcg, "1");
    EXPECT_NE(client.DeclaredReports(a, "2026-03", "2026-03").find(march), std::string::npos);

    // B's declarations under numbers of A's: B's months, judged by B's own.
    const std::string bApril = BureauClient::DeclarationNumber(kAgentA, 2);
    ASSERT_EQ(client.Declare(b, bApril, "202604", "0", "2.00").result, "0");
    EXPECT_EQ(client.Feedback(b, bApril).sfcg, "1");
    const std::string april = BureauClient::DeclarationNumber(kAgentA, 3);
    ASSERT_EQ(client.Declare(a, april, "202604", "0", "4.00").result, "0");
    EXPECT_EQ(client.Feedback(a, april).sfcg, "1") << client.Feedback(a, april).fkxx;
    const std::string bMarch = BureauClient::DeclarationNumber(kAgentA, 4);
    ASSERT_EQ(client.Declare(b, bMarch, "202603", "1", "2.00").result, "0");
    EXPECT_EQ(client.Feedback(b, bMarch).fkxx, "该所属期没有可更正的申报记录。");
    const std::string amended = BureauClient::DeclarationNumber(kAgentA, 5);
    ASSERT_EQ(client.Declare(a, amended, "202603", "1", "9.00").result, "0");
    EXPECT_EQ(client.Feedback(a, amended).sfcg, "1");

    // A's own invalidation is taken.
    EXPECT_EQ(client.Invalidate(a, amended, "ZF-A").result, "0");
    EXPECT_EQ(client.Feedback(a, amended, "ZF-A").sfcg, "1");
}

// A signed request is the one signed: the same body and signature sent with another sequence id or Date,
// or without either, is refused, and so is the same request sent again.
TEST_F(BureauKeepsTest, ASignedRequestCannotBeSentAgainWithItsHeadersChanged) {
    LocalBureau bureau(InDataFolder());
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    const std::string djxh = client.Register(kAgentA);
    const std::string query =
        nlohmann::json{{"djxh", djxh}, {"skssqq", "2026-01"}, {"skssqz", "2026-12"}}.dump();
    using namespace std::chrono;
    const std::string date =
        std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    std::string answer, data;
    ASSERT_EQ(client.Json("CX01", query, answer, data, {"S-1", date, "", ""}), 200) << answer;
    const struct {
        const char* what;
        BureauClient::Signed how;
        const char* errorCode;
    } cases[] = {
        {"another sequence id", {"S-2", date, "S-1", date}, "SIGN"},
        {"no sequence id", {"-", date, "S-1", date}, "SIGN"},
        {"another Date", {"S-1", std::to_string(std::stoll(date) + 1000), "S-1", date}, "SIGN"},
        {"no Date", {"S-1", "-", "S-1", date}, "SIGN"},
        {"neither, signed so", {"-", "-", "", ""}, "REPLAY"},
        {"the same again", {"S-1", date, "S-1", date}, "REPLAY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(client.Json("CX01", query, answer, data, c.how), 401);
        EXPECT_EQ(nlohmann::json::parse(answer, nullptr, false).value("errorCode", ""), c.errorCode)
            << answer;
    }
}

// A declaration whose forms open past the bounds (a zip of a few kilobytes opening to millions of empty
// elements, forms nested past any form's depth, more entries than any category has) is refused before
// any of it is kept, the bureau answers the next declaration, and after a kill the start serves with
// what it acknowledged.
TEST_F(BureauKeepsTest, ADeclarationPastTheBoundsIsRefusedAndNeverStopsAStart) {
    auto bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    BureauClient client(bureau->Port(), bureau->CaFile());
    const std::string djxh = client.Register(kAgentA);
    std::string empty = "<taxML>";
    for (int i = 0; i < 3'000'000; ++i)
        empty += "<a/>";
    empty += "</taxML>";
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 100; ++i)
        many.emplace_back("TaxMLBd_A061005019_" + std::to_string(i) + ".xml", "<taxML/>");
    const struct {
        const char* what;
        std::string forms;
    } cases[] = {
        {"empty elements", ZipEntries({{"TaxMLBd_A061005019.xml", empty}})},
        {"nested deep", ZipEntries({{"TaxMLBd_A061005019.xml",
                                     [] {
                                         std::string deep;
                                         for (int i = 0; i < 100; ++i)
                                             deep += "<a>";
                                         for (int i = 0; i < 100; ++i)
                                             deep += "</a>";
                                         return deep;
                                     }()}})},
        {"many entries", ZipEntries(many)},
    };
    std::vector<std::string> accepted;
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string wysbh = BureauClient::DeclarationNumber(kAgentA, ++serial);
        const BureauClient::Answer refused =
            client.Post(BureauClient::DeclarationForm(djxh, wysbh, "202601", "0", "1.00", c.forms));
        EXPECT_EQ(refused.result, "9001");
        EXPECT_NE(refused.message.find("超过了限制"), std::string::npos) << refused.message;
        accepted.push_back(BureauClient::DeclarationNumber(kAgentA, ++serial));
        EXPECT_EQ(client
                      .Declare(djxh, accepted.back(),
                               "2026" + std::string(serial < 20 ? "0" : "") + std::to_string(serial / 2 + 1),
                               "0", "1.00")
                      .result,
                  "0");
    }
    ::kill(bureau->Pid(), SIGKILL);
    bureau->Stop();
    bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    BureauClient again(bureau->Port(), bureau->CaFile());
    for (const std::string& wysbh : accepted)
        EXPECT_EQ(again.Feedback(djxh, wysbh).sfcg, "1") << wysbh;
}

// The sum of the levy lines' tax due ("ybtse") in an answer's file, in fen.
long long DueInFen(const std::string& file) {
    long long fen = 0;
    for (size_t at = file.find("<ybtse>"); at != std::string::npos; at = file.find("<ybtse>", at + 1)) {
        const std::string value = file.substr(at + 7, file.find('<', at + 7) - at - 7);
        const size_t point = value.find('.');
        fen += std::stoll(value.substr(0, point)) * 100 + std::stoll(value.substr(point + 1));
    }
    return fen;
}

// The forms of a month of many payees hold millions of elements and stream by: within the bytes a forms
// zip may open to, the declaration is received and its tax still due is the forms' own (each payee's
// 0.01 summed), not the total the declaration's own fields name. A million payees' forms open to
// gigabytes, past what a package may hold in memory.
TEST_F(BureauKeepsTest, AMonthOfManyPayeesIsReceivedWhateverItsElements) {
    auto bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    BureauClient client(bureau->Port(), bureau->CaFile());
    const std::string djxh = client.Register(kAgentA);
    const struct {
        const char* what;
        int rows;
    } cases[] = {
        {"past two million elements", 800'000},
        {"past 256 MiB of forms", 3'600'000},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three elements a row, each row its own document number and 0.01 still due.
        std::string form = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>";
        for (int i = 0; i < c.rows; ++i)
            form += "<zhsdykyjbgbLjHzMx><sfzjhm>" + std::to_string(110101199000000000LL + i) +
                    "</sfzjhm><ybtse>0.01</ybtse></zhsdykyjbgbLjHzMx>";
        const std::string due = std::to_string(c.rows / 100) + "." + (c.rows % 100 < 10 ? "0" : "") +
                                std::to_string(c.rows % 100);
        form += "<hjYbtse>" + due + "</hjYbtse></taxML>";
        const std::string wysbh = BureauClient::DeclarationNumber(kAgentA, ++serial);
        const BureauClient::Answer answer = client.Post(BureauClient::DeclarationForm(
            djxh, wysbh, "20260" + std::to_string(serial), "0", "1.00",
            ZipEntries({{"TaxMLBd_A061005019.xml", form}}, ravelin::Packing::Quick)));
        EXPECT_EQ(answer.result, "0") << answer.message;
        EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "1");
        const BureauClient::Answer payable =
            client.Post({{"ACTION_CODE", "6043", "", ""}, {"DJXH", djxh, "", ""}, {"WYSBH", wysbh, "", ""}});
        ASSERT_EQ(payable.result, "0") << payable.message;
        ASSERT_EQ(payable.files.count("yzxx.xml"), 1u);
        EXPECT_EQ(DueInFen(payable.files.at("yzxx.xml")), c.rows) << due;
    }
}

// Every kind of state the requests make (agents, declarations with their figures, an amendment, an
// invalidation, a payment, a declaration password, the numbers seen) comes back the same, member by
// member, after a stop and a start, after a kill, and after a kill at each point of a snapshot.
TEST_F(BureauKeepsTest, EveryKindOfStateComesBackTheSameAfterAStopAKillAndAKillDuringASnapshot) {
    const BureauOptions options = InDataFolder(1000);
    nlohmann::json before;
    {
        LocalBureau bureau(options);
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        const std::string a = client.Register(kAgentA), b = client.Register(kAgentB);
        const std::string january = BureauClient::DeclarationNumber(kAgentA, 1);
        const std::string february = BureauClient::DeclarationNumber(kAgentA, 2);
        const std::string amended = BureauClient::DeclarationNumber(kAgentA, 3);
        const std::string march = BureauClient::DeclarationNumber(kAgentB, 4);
        ASSERT_EQ(client.Declare(a, january, "202601", "0", "12.34").result, "0");
        ASSERT_EQ(client.Declare(a, february, "202602", "0", "20.00").result, "0");
        ASSERT_EQ(client.Declare(a, amended, "202602", "1", "25.00").result, "0");
        ASSERT_EQ(client.Declare(b, march, "202603", "0", "3.00").result, "0");
        // January paid (its debts asked, then debited), February's amendment invalidated.
        ASSERT_EQ(
            client.Post({{"ACTION_CODE", "6043", "", ""}, {"DJXH", a, "", ""}, {"WYSBH", january, "", ""}})
                .result,
            "0");
        ASSERT_EQ(client
                      .Post({{"ACTION_CODE", "6044", "", ""},
                             {"DJXH", a, "", ""},
                             {"FILE",
                              ZipEntries({{"kk.xml", "<taxML><yzpzxhGrid><yzpzxhGridlb><yzpzxh>YZ" + january +
                                                         "</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"}}),
                              "kk.zip", "application/octet-stream"}})
                      .result,
                  "0");
        ASSERT_EQ(client.Invalidate(a, amended, "ZF-1").result, "0");
        ASSERT_EQ(client.Feedback(a, amended, "ZF-1").sfcg, "1");
        ASSERT_EQ(client
                      .Post({{"ACTION_CODE", "6029", "", ""},
                             {"DJXH", a, "", ""},
                             {"SBMM", "", "", ""},
                             {"NEWSBMM", bureau::Md5Hex("secret"), "", ""}})
                      .result,
                  "0");
        before = bureau.State();
    }
    // What the requests made is there to be lost.
    const nlohmann::json& declarations = before["declarations"]["declarations"];
    ASSERT_EQ(declarations.size(), 4u);
    EXPECT_TRUE(declarations[0]["debited"].get<bool>());
    EXPECT_TRUE(declarations[2]["invalidated"].get<bool>());
    EXPECT_EQ(declarations[2]["sblxDm"], "1");
    EXPECT_FALSE(declarations[1]["figures"]["rows"].get<std::string>().empty());
    EXPECT_EQ(before["accounts"]["agents"].size(), 2u);
    EXPECT_EQ(before["bureau"]["passwords"].size(), 1u);
    EXPECT_FALSE(before["bureau"]["numbersSeen"].empty());
    EXPECT_FALSE(before["bureau"]["sequencesSeen"].empty());
    EXPECT_FALSE(before["payments"]["debited"].empty());

    // The counters of the answers (sessions) follow the queries too, which no start sends again.
    auto expectSame = [&](const nlohmann::json& after, bool replayed) {
        for (const auto& [desk, members] : before.items())
            for (const auto& [member, value] : members.items()) {
                if (replayed && desk == "bureau" && member == "sessions")
                    continue;
                EXPECT_EQ(after[desk][member], value) << desk << "." << member;
            }
    };
    const fs::path journal = Journal(), snapshot = journal.string() + ".snapshot";
    const std::string tail = ReadWholeFile(journal);
    {
        LocalBureau bureau(options);  // after the kill: the tail sent again
        expectSame(bureau.State(), true);
        bureau.Snapshot();
    }
    const std::string newSnapshot = ReadWholeFile(snapshot), newTail = ReadWholeFile(journal);
    {
        LocalBureau bureau(options);  // after a stop: the snapshot alone
        EXPECT_EQ(bureau.Replayed(), 0u);
        expectSame(bureau.State(), true);
    }
    const struct {
        const char* what;
        fs::path file;
        std::string bytes;
        bool withNewSnapshot;
    } kills[] = {
        {"the new snapshot cut short", journal.string() + ".snapshot.writing", newSnapshot.substr(0, 100),
         false},
        {"the new tail made, not in place", journal.string() + ".next", newTail, false},
        {"the new snapshot in place, the old tail left", journal, tail, true},
    };
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.what);
        fs::remove(snapshot);
        WriteAll(journal, tail);
        if (kill.withNewSnapshot)
            WriteAll(snapshot, newSnapshot);
        WriteAll(kill.file, kill.bytes);
        LocalBureau bureau(options);
        expectSame(bureau.State(), true);
    }
}

// The main form of a month of three payees' wages, their year's income `base` and up, the tax still
// due `tax` in all.
std::string ThreePayeesForm(int base, const std::string& tax) {
    std::string form = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>";
    for (int i = 0; i < 3; ++i)
        form += "<zhsdykyjbgbLjHzMx><sfzjlxdm>201</sfzjlxdm><sfzjhm>11010119900307123" + std::to_string(i) +
                "</sfzjhm><sdxmdm>0100</sdxmdm><ljsre>" + std::to_string(base + 1000 * i) +
                ".00</ljsre><ljyiyujse>" + std::to_string(i) +
                ".00</ljyiyujse><ybtse>1.00</ybtse>"
                "</zhsdykyjbgbLjHzMx>";
    return form + "<hjBqsre>30000.00</hjBqsre><hjYbtse>" + tax + "</hjYbtse></taxML>";
}

// What the bureau answers of an agent's year: each declaration's feedback (with its payment's), the
// earlier months of April and of March (J078), and the declared reports (CX01).
struct YearAnswers {
    std::vector<std::string> feedback;
    std::string april, march, reports;
    bool operator==(const YearAnswers&) const = default;
};

class BureauFiguresTest : public BureauKeepsTest {
  protected:
    // January (paid), February, its amendment (invalidated), March and its amendment: what they leave
    // standing is January, February as first declared, and March as amended.
    void DeclareYear(LocalBureau& bureau) {
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        djxh_ = client.Register(kAgentA);
        const struct {
            const char* month;
            const char* sblx;
            int base;
        } months[] = {{"202601", "0", 10000},
                      {"202602", "0", 20000},
                      {"202602", "1", 25000},
                      {"202603", "0", 30000},
                      {"202603", "1", 35000}};
        int serial = 0;
        for (const auto& m : months) {
            numbers_.push_back(BureauClient::DeclarationNumber(kAgentA, ++serial));
            ASSERT_EQ(client
                          .Post(BureauClient::DeclarationForm(
                              djxh_, numbers_.back(), m.month, m.sblx, "3.00",
                              ZipEntries({{"TaxMLBd_A061005019.xml", ThreePayeesForm(m.base, "3.00")}})))
                          .result,
                      "0");
        }
        ASSERT_EQ(client
                      .Post({{"ACTION_CODE", "6043", "", ""},
                             {"DJXH", djxh_, "", ""},
                             {"WYSBH", numbers_[0], "", ""}})
                      .result,
                  "0");
        ASSERT_EQ(
            client
                .Post({{"ACTION_CODE", "6044", "", ""},
                       {"DJXH", djxh_, "", ""},
                       {"FILE",
                        ZipEntries({{"kk.xml", "<taxML><yzpzxhGrid><yzpzxhGridlb><yzpzxh>YZ" + numbers_[0] +
                                                   "</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"}}),
                        "kk.zip", "application/octet-stream"}})
                .result,
            "0");
        ASSERT_EQ(client.Invalidate(djxh_, numbers_[2], "ZF-1").result, "0");
        ASSERT_EQ(client.Feedback(djxh_, numbers_[2], "ZF-1").sfcg, "1");
    }
    YearAnswers Answers(const LocalBureau& bureau) {
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        YearAnswers answers;
        for (const std::string& wysbh : numbers_) {
            const BureauClient::Answer a = client.Feedback(djxh_, wysbh);
            answers.feedback.push_back(a.sfcg + " " + a.fkxx);
        }
        answers.april = client.EarlierMonths(djxh_, "2026-04");
        answers.march = client.EarlierMonths(djxh_, "2026-03");
        answers.reports = client.DeclaredReports(djxh_, "2026-01", "2026-03");
        return answers;
    }
    fs::path Figures() const { return data_ / "bureau" / "figures"; }
    // The files of the declarations' rows.
    std::vector<fs::path> RowsFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(Figures()))
            if (entry.path().extension() == ".rows")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string djxh_;
    std::vector<std::string> numbers_;
};

// The declarations' rows are kept in files of their own, and what the bureau answers of them (the
// feedback and its payment, the earlier months after an amendment and an invalidation, the declared
// reports) is the same after a stop and a start, after a kill, and after a kill while a declaration's
// rows were being written.
TEST_F(BureauFiguresTest, TheAnswersAreTheSameAfterAStopAKillAndAKillWhileTheRowsWereWritten) {
    const BureauOptions options = InDataFolder(1000);
    YearAnswers before;
    {
        LocalBureau bureau(options);
        DeclareYear(bureau);
        before = Answers(bureau);
    }  // as a kill leaves it: the tail alone
    // February as first declared (its amendment invalidated) and March as amended, by the law's sums:
    // each payee's withholding so far is what was withheld before and the month's tax still due.
    EXPECT_NE(
        before.april.find("<sfzjhm>110101199003071232</sfzjhm><sdxmDm>0101</sdxmDm><ljsre>37000.00</ljsre>"),
        std::string::npos)
        << before.april;
    EXPECT_NE(before.march.find("<ljsre>22000.00</ljsre>"), std::string::npos) << before.march;
    EXPECT_NE(before.april.find("<ljyiyujse>3.00</ljyiyujse>"), std::string::npos) << before.april;
    EXPECT_EQ(before.feedback[2].substr(0, 1), "1");
    EXPECT_EQ(RowsFiles().size(), numbers_.size());
    const std::string tail = ReadWholeFile(Journal());
    {
        LocalBureau bureau(options);  // after the kill: the tail sent again
        EXPECT_EQ(Answers(bureau), before);
        bureau.Snapshot();
    }
    {
        LocalBureau bureau(options);  // after a stop: the snapshot, and the rows taken up from their files
        EXPECT_EQ(bureau.Replayed(), 0u);
        EXPECT_EQ(Answers(bureau), before);
    }
    // Killed while March's amendment's rows were written: its request is in the tail, its rows not in
    // place.
    fs::remove(Journal().string() + ".snapshot");
    WriteAll(Journal(), tail);
    const fs::path march = Figures() / (bureau::Md5Hex(numbers_[4]) + ".rows");
    const std::string rows = ReadWholeFile(march);
    fs::remove(march);
    WriteAll(Figures() / "rows-a1b2c3.writing", rows.substr(0, rows.size() / 2));
    {
        LocalBureau bureau(options);
        EXPECT_EQ(Answers(bureau), before);
    }
    EXPECT_FALSE(fs::exists(Figures() / "rows-a1b2c3.writing"));
    EXPECT_EQ(ReadWholeFile(march), rows);
}

// A damaged file of a declaration's rows that the snapshot names (a changed byte in its rows or in its
// last line, cut short, missing, another declaration's rows in its place) stops the start: it names the
// file and the declaration, sets the file aside as it was, and no start serves while it lies there.
// With the file put back, the bureau answers as before.
TEST_F(BureauFiguresTest, ADamagedFileOfRowsStopsTheStartAndIsSetAside) {
    const BureauOptions options = InDataFolder(1000);
    YearAnswers before;
    {
        LocalBureau bureau(options);
        DeclareYear(bureau);
        bureau.Snapshot();
        before = Answers(bureau);
    }
    const fs::path file = Figures() / (bureau::Md5Hex(numbers_[1]) + ".rows");
    const fs::path other = Figures() / (bureau::Md5Hex(numbers_[3]) + ".rows");
    const std::string rows = ReadWholeFile(file);
    const size_t trailer = rows.rfind('@');
    const struct {
        const char* what;
        std::string bytes;  // as the damage left it; empty: the file gone
        std::string why;
    } cases[] = {
        {"a changed byte in the rows", Changed(rows, 5), "已损坏（校验不符）"},
        {"a changed byte in its last line", Changed(rows, trailer + 20), "已损坏（校验不符）"},
        {"cut short", rows.substr(0, trailer / 2), "被截短了"},
        {"another declaration's rows", ReadWholeFile(other), "不是该申报的数据"},
        {"missing", "", "不见了"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty())
            fs::remove(file);
        else
            WriteAll(file, c.bytes);
        std::string refusal;
        try {
            LocalBureau bureau(options);
            ADD_FAILURE() << "the damaged rows were taken";
        } catch (const JournalDamage& e) {
            refusal = e.what();
        }
        EXPECT_NE(refusal.find(file.string() + c.why), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(numbers_[1]), std::string::npos) << refusal;
        const std::vector<fs::path> aside = SetAside(file);
        ASSERT_EQ(aside.size(), c.bytes.empty() ? 0u : 1u);
        if (!c.bytes.empty()) {
            EXPECT_EQ(ReadWholeFile(aside[0]), c.bytes);
            EXPECT_NE(refusal.find(aside[0].string()), std::string::npos) << refusal;
            WriteAll(file, rows);
            try {
                LocalBureau bureau(options);
                ADD_FAILURE() << "a start served beside rows set aside";
            } catch (const JournalDamage& e) {
                EXPECT_NE(std::string(e.what()).find(aside[0].string()), std::string::npos) << e.what();
            }
            fs::remove(aside[0]);
        }
        WriteAll(file, rows);
    }
    LocalBureau bureau(options);
    EXPECT_EQ(Answers(bureau), before);
}

// The main form of a month of the payees given by their last digit, each with its year's income.
std::string PayeesForm(const std::vector<std::pair<int, int>>& incomes) {
    std::string form = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>";
    for (const auto& [payee, income] : incomes)
        form += "<zhsdykyjbgbLjHzMx><sfzjlxdm>201</sfzjlxdm><sfzjhm>11010119900307123" +
                std::to_string(payee) + "</sfzjhm><sdxmdm>0100</sdxmdm><ljsre>" + std::to_string(income) +
                ".00</ljsre><ljyiyujse>0.00</ljyiyujse><ybtse>1.00</ybtse></zhsdykyjbgbLjHzMx>";
    return form + "<hjBqsre>30000.00</hjBqsre><hjYbtse>1.00</hjYbtse></taxML>";
}

// "1=300.00 2=20.00 ": each record's payee (its number's last digit) and income, in the file's order.
std::string PayeesAnswered(const std::string& file) {
    std::string answered;
    for (size_t at = file.find("<sfzjhm>"); at != std::string::npos; at = file.find("<sfzjhm>", at + 1)) {
        const size_t income = file.find("<ljsre>", at) + 7;
        answered +=
            file.substr(at + 8 + 17, 1) + "=" + file.substr(income, file.find('<', income) - income) + " ";
    }
    return answered;
}

// The bureau keeps each agent's year as its declarations arrive and answers the earlier months from it:
// after each declaration, amendment and invalidation the answer over HTTPS is the one the declarations
// that stand give, each payee once in the order first declared with its latest month's figures. The
// year's file is named by the snapshot; a start takes it up, and one that finds it damaged, missing or
// left newer than the snapshot by a kill builds it again from the months: the answers stay the same.
TEST_F(BureauFiguresTest, TheEarlierMonthsAreTheOnesEveryDeclarationThatStandsGives) {
    const BureauOptions options = InDataFolder(1000);
    using Payees = std::vector<std::pair<int, int>>;
    struct Step {
        const char* what;
        const char* month;
        const char* sblx;  // "0" a declaration, "1" an amendment, "" the invalidation of the one before
        Payees payees;
    };
    const Step steps[] = {
        {"January", "202601", "0", {{1, 100}, {2, 200}, {3, 300}}},
        {"February", "202602", "0", {{2, 210}, {3, 310}, {4, 410}}},
        {"February amended", "202602", "1", {{3, 320}, {4, 420}, {5, 520}}},
        {"March", "202603", "0", {{5, 530}, {1, 130}}},
        {"March invalidated", "202603", "", {}},
        {"March declared again", "202603", "0", {{6, 630}, {1, 131}}},
        {"April", "202604", "0", {{2, 240}}},
    };
    // The test's own reckoning: per month the payees of the declaration that stands.
    std::map<std::string, Payees> standing;
    auto expected = [&standing](const std::string& before) {
        std::vector<int> order;
        std::map<int, int> latest;
        for (const auto& [month, payees] : standing)
            if (month < before)
                for (const auto& [payee, income] : payees) {
                    if (!latest.count(payee))
                        order.push_back(payee);
                    latest[payee] = income;
                }
        std::string answered;
        for (const int payee : order)
            answered += std::to_string(payee) + "=" + std::to_string(latest[payee]) + ".00 ";
        return answered;
    };
    std::string djxh;
    std::map<std::string, std::string> answers;  // of each month asked, after the last step
    {
        LocalBureau bureau(options);
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        djxh = client.Register(kAgentA);
        int serial = 0;
        std::string last;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (std::string(step.sblx).empty()) {
                ASSERT_EQ(client.Invalidate(djxh, last, "ZF-" + last).result, "0");
                ASSERT_EQ(client.Feedback(djxh, last, "ZF-" + last).sfcg, "1");
                standing.erase(step.month);
            } else {
                last = BureauClient::DeclarationNumber(kAgentA, ++serial);
                ASSERT_EQ(client
                              .Post(BureauClient::DeclarationForm(
                                  djxh, last, step.month, step.sblx, "1.00",
                                  ZipEntries({{"TaxMLBd_A061005019.xml", PayeesForm(step.payees)}})))
                              .result,
                          "0");
                ASSERT_EQ(client.Feedback(djxh, last).sfcg, "1");
                standing[step.month] = step.payees;
            }
            for (const char* month : {"2026-05", "2026-04", "2026-03", "2026-02"}) {
                const std::string file = client.EarlierMonths(djxh, month);
                const std::string before = std::string(month).substr(0, 4) + std::string(month).substr(5);
                EXPECT_EQ(PayeesAnswered(file), expected(before)) << month;
                answers[month] = file;
            }
        }
        EXPECT_EQ(PayeesAnswered(answers["2026-05"]),
                  "1=131.00 2=240.00 3=320.00 4=420.00 5=520.00 6=630.00 ");
        bureau.Snapshot();
    }
    auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        LocalBureau bureau(options);
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        for (const auto& [month, file] : answers)
            EXPECT_EQ(client.EarlierMonths(djxh, month), file) << month;
    };
    std::vector<fs::path> years;
    for (const auto& entry : fs::directory_iterator(Figures()))
        if (entry.path().extension() == ".year")
            years.push_back(entry.path());
    ASSERT_EQ(years.size(), 1u);
    const fs::path year = years[0];
    const std::string kept = ReadWholeFile(year);
    EXPECT_NE(ReadWholeFile(Journal().string() + ".snapshot").find(year.filename().string()),
              std::string::npos);
    same("taken up from its file");
    EXPECT_EQ(ReadWholeFile(year), kept);
    WriteAll(year, Changed(kept, 3));
    same("its file damaged");
    EXPECT_EQ(ReadWholeFile(year), kept);
    fs::remove(year);
    same("its file missing");
    EXPECT_EQ(ReadWholeFile(year), kept);
    // Killed after a month's year was written, before the snapshot that would name it.
    WriteAll(year, kept.substr(0, kept.find('\n') + 1) + kept);
    same("its file newer than the snapshot");
    EXPECT_EQ(ReadWholeFile(year), kept);
}

// A new tail that cannot take its place after a snapshot (its rename fails: a folder stands where the
// journal was) is told to the client as the folder that cannot be written, the request changing
// nothing, and is put in place at the next request once it can be: nothing acknowledged is lost, then
// or after a kill.
TEST_F(BureauKeepsTest, AFailedRenameOfTheNewTailIsToldAndMendedAtTheNextRequest) {
    auto bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0", "--snapshot-after=2"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    BureauClient client(bureau->Port(), bureau->CaFile());
    const std::string djxh = client.Register(kAgentA);
    // The bureau goes on writing the tail it holds open; the renames over its path fail.
    const fs::path journal = Journal();
    fs::rename(journal, journal.string() + ".moved");
    fs::create_directories(journal / "in-the-way");
    const std::string january = BureauClient::DeclarationNumber(kAgentA, 1);
    ASSERT_EQ(client.Declare(djxh, january, "202601", "0", "1.00").result, "0");  // the snapshot after it
    const std::string february = BureauClient::DeclarationNumber(kAgentA, 2);
    const BureauClient::Answer failed = client.Declare(djxh, february, "202602", "0", "2.00");
    EXPECT_EQ(failed.result, "9001");
    EXPECT_EQ(failed.message,
              "本地税务局无法写入数据目录" + (data_ / "bureau").string() + "，请检查磁盘后重新启动。");
    EXPECT_EQ(client.Feedback(djxh, february).sfcg, "6");
    EXPECT_EQ(client.Feedback(djxh, january).sfcg, "1");

    fs::remove_all(journal);
    EXPECT_EQ(client.Declare(djxh, february, "202602", "0", "2.00").result, "0");
    EXPECT_EQ(client.Feedback(djxh, february).sfcg, "1");
    ::kill(bureau->Pid(), SIGKILL);
    bureau->Stop();
    bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    BureauClient again(bureau->Port(), bureau->CaFile());
    EXPECT_EQ(again.Feedback(djxh, january).sfcg, "1");
    EXPECT_EQ(again.Feedback(djxh, february).sfcg, "1");
}

// A declaration refused after the door (its package does not open; the folder cannot take its rows) is
// taken out of the journal like any refusal and its number is forgotten: sent again once the cause is
// gone, it is taken, and a start after a kill sends again only what was taken.
TEST_F(BureauKeepsTest, ADeclarationRefusedAfterTheDoorLeavesNoLineAndItsNumberIsTakenAgain) {
    const fs::path figures = data_ / "bureau" / "figures", away = figures.string() + ".away";
    std::string djxh;
    std::vector<std::string> taken;
    {
        LocalBureau bureau(InDataFolder());
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        djxh = client.Register(kAgentA);
        ASSERT_FALSE(djxh.empty());
        const struct {
            const char* what;
            bool brokenPackage;  // else the folder of the rows is blocked while it is sent
            std::string message;
        } cases[] = {
            {"a package that does not open", true, "申报数据包无法解开。"},
            {"rows the folder cannot take", false,
             "本地税务局无法写入数据目录" + (data_ / "bureau").string() + "，请检查磁盘后重新启动。"},
        };
        int serial = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string wysbh = BureauClient::DeclarationNumber(kAgentA, ++serial);
            const std::string month = "20260" + std::to_string(serial);
            httplib::MultipartFormDataItems form =
                BureauClient::DeclarationForm(djxh, wysbh, month, "0", "1.00");
            for (auto& item : form)
                if (item.name == "FILE" && c.brokenPackage)
                    item.content = "not a zip";
            const size_t lines = ReadJournal(Journal().string()).size();
            if (!c.brokenPackage) {
                fs::rename(figures, away);
                WriteAll(figures, "in the way");
            }
            const BureauClient::Answer refused = client.Post(form);
            if (!c.brokenPackage) {
                fs::remove(figures);
                fs::rename(away, figures);
            }
            EXPECT_EQ(refused.result, "9001");
            EXPECT_EQ(refused.message, c.message);
            EXPECT_EQ(ReadJournal(Journal().string()).size(), lines);
            EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "6");
            const BureauClient::Answer again = client.Declare(djxh, wysbh, month, "0", "1.00");
            EXPECT_EQ(again.result, "0") << again.message;
            EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "1");
            taken.push_back(wysbh);
        }
    }  // as a kill leaves it: no snapshot at the end
    LocalBureau bureau(InDataFolder());
    EXPECT_EQ(bureau.Replayed(), 1 + taken.size());
    EXPECT_TRUE(bureau.StartNotes().empty());
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    for (const std::string& wysbh : taken)
        EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "1") << wysbh;
}

// A declaration of a few kilobytes whose forms zip opens to 64 MiB of empty elements is refused by what
// its zip says, while another declaration goes through; it leaves no line in the journal, so that after
// eight of them and a kill the start has only what was taken to send again, and tells its progress.
TEST_F(BureauKeepsTest, InflatingFormsAreRefusedWithoutALineAndAStartAfterThemServesAtOnce) {
    auto bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    BureauClient client(bureau->Port(), bureau->CaFile());
    const std::string djxh = client.Register(kAgentA);
    std::string empty = "<taxML><zhsdykyjbgbLjHzMx>";
    for (int i = 0; i < (16 << 20); ++i)
        empty += "<a/>";
    empty += "<ybtse>1</ybtse></zhsdykyjbgbLjHzMx><hjYbtse>1</hjYbtse></taxML>";
    const std::string forms = ZipEntries({{"TaxMLBd_A061005019.xml", empty}});
    empty = std::string();
    std::vector<std::string> bombs, accepted;
    for (int i = 1; i <= 8; ++i) {
        const std::string month = std::string(i < 10 ? "0" : "") + std::to_string(i);
        bombs.push_back(BureauClient::DeclarationNumber(kAgentA, 2 * i));
        BureauClient::Answer refused;
        std::thread sending([&, wysbh = bombs.back()] {
            BureauClient own(bureau->Port(), bureau->CaFile());
            refused =
                own.Post(BureauClient::DeclarationForm(djxh, wysbh, "2025" + month, "0", "1.00", forms));
        });
        accepted.push_back(BureauClient::DeclarationNumber(kAgentA, 2 * i + 1));
        EXPECT_EQ(client.Declare(djxh, accepted.back(), "2024" + month, "0", "1.00").result, "0");
        sending.join();
        EXPECT_EQ(refused.result, "9001");
        EXPECT_NE(refused.message.find("申报表的压缩包超过了限制"), std::string::npos) << refused.message;
    }
    EXPECT_EQ(ReadJournal(Journal().string()).size(), 1 + accepted.size());
    ::kill(bureau->Pid(), SIGKILL);
    bureau->Stop();
    bureau = std::make_unique<BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Errors();
    EXPECT_TRUE(bureau->Output().starts_with("starting 0 " + std::to_string(1 + accepted.size()) + "\n"))
        << bureau->Output();
    EXPECT_EQ(bureau->Errors(), "");
    BureauClient again(bureau->Port(), bureau->CaFile());
    for (const std::string& wysbh : accepted)
        EXPECT_EQ(again.Feedback(djxh, wysbh).sfcg, "1") << wysbh;
    for (const std::string& wysbh : bombs)
        EXPECT_EQ(again.Feedback(djxh, wysbh).sfcg, "6") << wysbh;
}

// An older bureau's journal (lines of JSON alone: no head, no moments) with one Base64 character of a
// declaration's package changed, so that the line still parses: the start converts it without loss (the
// file kept beside as it was), names the line and the request it refused, and keeps every other
// request; the next start sends none of it again and says nothing.
TEST_F(BureauKeepsTest, AnOlderJournalIsConvertedWithItsOriginalKeptAndARefusedLineNamed) {
    std::string djxh;
    std::vector<std::string> declared;
    {
        LocalBureau bureau(InDataFolder());
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        djxh = client.Register(kAgentA);
        for (int month = 1; month <= 3; ++month) {
            declared.push_back(BureauClient::DeclarationNumber(kAgentA, month));
            ASSERT_EQ(
                client.Declare(djxh, declared.back(), "20260" + std::to_string(month), "0", "1.00").result,
                "0");
        }
    }
    std::istringstream lines(ReadWholeFile(Journal()));
    std::string line, older;
    std::getline(lines, line);  // the head, which an older journal lacks
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t json = line.find(' ', line.find(' ') + 1) + 1;
        nlohmann::json request = nlohmann::json::parse(line.substr(json));
        request.erase("clock");
        request.erase("real");
        if (number == 3)  // the second declaration
            for (auto& part : request["parts"])
                if (part["name"] == "FILE") {
                    std::string content = part["content"];
                    part["content"] = Changed(content, content.size() / 2);
                }
        older += request.dump() + "\n";
    }
    WriteAll(Journal(), older);

    {
        LocalBureau bureau(InDataFolder());
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(data_ / "bureau"))
            if (entry.path().filename().string().starts_with("journal.older-"))
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadWholeFile(kept[0]), older);
        ASSERT_FALSE(bureau.StartNotes().empty());
        const std::string& named = bureau.StartNotes().front();
        EXPECT_NE(named.find(kept[0].string() + "第3行的请求"), std::string::npos) << named;
        EXPECT_NE(named.find("WYSBH=" + declared[1]), std::string::npos) << named;
        EXPECT_NE(named.find("重放时被拒绝：申报"), std::string::npos) << named;  // the desk's words
        BureauClient client(bureau.Port(), bureau.Certificates().caCert);
        EXPECT_EQ(client.Feedback(djxh, declared[0]).sfcg, "1");
        EXPECT_EQ(client.Feedback(djxh, declared[1]).sfcg, "6");
        EXPECT_EQ(client.Feedback(djxh, declared[2]).sfcg, "1");
    }
    LocalBureau bureau(InDataFolder());
    EXPECT_EQ(bureau.Replayed(), 0u);
    EXPECT_TRUE(bureau.StartNotes().empty());
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    EXPECT_EQ(client.Feedback(djxh, declared[0]).sfcg, "1");
    EXPECT_EQ(client.Feedback(djxh, declared[2]).sfcg, "1");
}

// Five callers that each send most of a body of nearly 64 MiB and then stall hold more than the bytes
// the bureau takes in at once: a declaration sent meanwhile is taken all the same (the stalled ones over
// their share are cut to make room for it), and the bureau serves on.
TEST_F(BureauKeepsTest, StalledLargeBodiesDoNotKeepADeclarationWaiting) {
    LocalBureau bureau(InDataFolder());
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    const std::string djxh = client.Register(kAgentA);
    ASSERT_FALSE(djxh.empty());
    constexpr size_t kStallAt = size_t{60} << 20;
    std::mutex mutex;
    std::condition_variable changed;
    int stalled = 0;  // the callers that sent what they send, or were cut before
    int began = 0;    // the callers whose body the bureau began to take
    bool release = false;
    std::vector<std::thread> callers;
    for (int i = 0; i < 5; ++i)
        callers.emplace_back([&] {
            httplib::SSLClient connection("127.0.0.1", bureau.Port(), bureau.Certificates().clientCert,
                                          bureau.Certificates().clientKey);
            connection.set_ca_cert_path(bureau.Certificates().caCert.c_str());
            connection.enable_server_certificate_verification(true);
            const std::string chunk(size_t{1} << 20, '7');
            bool told = false;
            auto stall = [&] {
                std::unique_lock lock(mutex);
                if (!told)
                    ++stalled;
                told = true;
                changed.notify_all();
                changed.wait(lock, [&] { return release; });
            };
            connection.Post(
                "/sxfw/x", kMaxRequestBytes - 1,
                [&](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset == 0) {
                        std::lock_guard lock(mutex);
                        ++began;
                    }
                    if (offset < kStallAt && sink.write(chunk.data(), chunk.size()))
                        return true;
                    stall();
                    return false;
                },
                "application/json");
            stall();
        });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stalled == 5; });
    }
    const std::string wysbh = BureauClient::DeclarationNumber(kAgentA, 1);
    const BureauClient::Answer declared = client.Declare(djxh, wysbh, "202601", "0", "1.00");
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(began, 5);  // each of them connected and sent
    EXPECT_EQ(declared.status, 200);
    EXPECT_EQ(declared.result, "0") << declared.message;
    EXPECT_EQ(client.Feedback(djxh, wysbh).sfcg, "1");
}

}  // namespace
}  // namespace kwo::localbureau
