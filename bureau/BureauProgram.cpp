#include "bureau/BureauProgram.h"

#include <fcntl.h>
#include <malloc.h>
#include <openssl/rand.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "bureau/BureauTexts.h"
#include "bureau/ReadOnlyRequests.h"
#include "framework/core/HexText.h"
#include "framework/core/Paths.h"
#include "transport/NetUtils.h"
#include "transport/TransportSettings.h"

namespace kwo::localbureau {

namespace fs = std::filesystem;

namespace {

fs::path ServingPath(const fs::path& folder) {
    return folder / "serving";
}

// What "serving" says of the bureau that holds the folder: "ready <address> <CA file> <pid>".
std::string HolderOf(const fs::path& path) {
    std::ifstream in(path);
    std::string word, url, ca, pid;
    in >> word >> url >> ca >> pid;
    return pid.empty() ? std::string("（它正在启动）") : "（进程" + pid + "，地址" + url + "）";
}

[[noreturn]] void HeldByAnother(const std::string& folder) {
    throw std::runtime_error("数据目录" + folder + "已由另一个本地税务局使用" +
                             HolderOf(ServingPath(folder)) + "，同一个数据目录只能有一个本地税务局。");
}

// Takes the lock of `fd` at once; false when another holds it, throws std::runtime_error for any other
// failure.
bool Locked(int fd, const std::string& what) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int error = errno;
    if (error != EWOULDBLOCK) {
        ::close(fd);
        throw std::runtime_error("无法锁定" + what + "：" + std::strerror(error));
    }
    ::close(fd);
    return false;
}

}  // namespace

// The lock is held on the data folder's own descriptor: a file of the folder can be deleted while a bureau
// holds it (and "serving" looks like a stale pid file), after which a lock on a new file of that name would
// be a second lock. The lock of "serving" is taken as well, for a bureau of an earlier build that locks
// that file alone.
void LocalBureau::LockFolder() {
    const std::string folder = options_.dataFolder.string();
    const int own = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        throw std::runtime_error("无法打开数据目录" + folder + "：" + std::strerror(errno));
    if (!Locked(own, "数据目录" + folder))
        HeldByAnother(folder);
    lock_.folder = own;
    const fs::path path = ServingPath(folder);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("无法打开" + path.string() + "：" + std::strerror(errno));
    if (!Locked(fd, path.string()))
        HeldByAnother(folder);
    lock_.serving = fd;
    // A bureau that ended without a word left its address: it serves no more.
    if (::ftruncate(fd, 0) != 0)
        throw std::runtime_error("无法写入" + path.string() + "：" + std::strerror(errno));
}

namespace {

// A number only this start knows: the requests its journal sends again carry it.
std::string ReplayToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("cannot make the replay token");
    return HexText(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), HexCase::Lower);
}

constexpr const char* kUsage =
    "用法：kwo-bureau [--data=<数据目录>] [--port=<端口>] [--today=<yyyy-MM-dd>] "
    "[--snapshot-after=<请求数>]\n"
    "本地税务局服务：在 127.0.0.1 上以 HTTPS 应答客户端的全部业务请求。\n";

// The tax office the bureau registers new agents under.
constexpr const char* kTaxOffice = "国家税务总局本地税务局";

bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(text);
    if (value > 65535)
        return false;
    port = value;
    return true;
}

}  // namespace

std::string StandingNotices(std::chrono::system_clock::time_point moment) {
    // The bureau's times are China time, whatever zone the machine it runs on keeps.
    constexpr std::time_t kChinaOffset = 8 * 3600;
    const std::time_t now = std::chrono::system_clock::to_time_t(moment) + kChinaOffset;
    std::tm china{};
    gmtime_r(&now, &china);
    char stamp[24];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &china);
    const auto notice = [&](const char* id, const char* title, const char* text, bool popup) {
        const std::string page = std::string("<h3>") + title + "</h3><p>" + text + "</p>";
        nlohmann::json n = {{"xxid", id},
                            {"xxlx", "TZGG"},
                            {"bt", title},
                            {"fssj", stamp},
                            {"nr", kwo::EncodeBase64Line(page)},
                            {"ywkzzd", ""},
                            {"tcbz", popup ? "1" : "0"}};
        return n;
    };
    return nlohmann::json::array(
               {notice("1", "申报期提醒", "请在每月征期内完成上月代扣代缴税款的申报和缴纳。", true),
                notice("2", "本地税务局说明", "本服务在本机应答客户端的全部业务请求，数据保存在本机。",
                       false)})
        .dump();
}

bool ParseOptions(const std::vector<std::string>& args, BureauOptions& options, std::string& error) {
    for (const std::string& arg : args) {
        if (arg.starts_with("--data=") && arg.size() > 7) {
            options.dataFolder = arg.substr(7);
        } else if (arg.starts_with("--today=")) {
            BureauClock clock;
            if (!clock.SetToday(arg.substr(8))) {
                error = "日期无效：" + arg.substr(8) + "（应为 yyyy-MM-dd）";
                return false;
            }
            options.today = arg.substr(8);
        } else if (arg.starts_with("--snapshot-after=")) {
            const std::string count = arg.substr(17);
            if (count.empty() || count.size() > 9 ||
                count.find_first_not_of("0123456789") != std::string::npos || std::stoul(count) == 0) {
                error = "快照间隔无效：" + count;
                return false;
            }
            options.snapshotAfter = std::stoul(count);
        } else if (arg.starts_with("--port=")) {
            if (!ParsePort(arg.substr(7), options.port)) {
                error = "端口号无效：" + arg.substr(7);
                return false;
            }
        } else {
            error = arg == "--help" ? std::string() : "无法识别的参数：" + arg;
            return false;
        }
    }
    return true;
}

LocalBureau::LocalBureau(BureauOptions options) : options_(std::move(options)) {
    if (options_.dataFolder.empty())
        options_.dataFolder = kwo::DataFolder() / "bureau";
    std::error_code ec;
    fs::create_directories(options_.dataFolder, ec);
    // What the folder holds is the user's alone, whoever made it.
    if (ec || ::chmod(options_.dataFolder.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make the data folder " + options_.dataFolder.string());
    const std::string folder = options_.dataFolder.string();
    // Before anything of the folder is touched: two bureaus on one journal would each keep a part of
    // what was declared, and a start that renames a new tail over it would leave the other writing to a
    // deleted file.
    LockFolder();
    certs_ = BureauCertificates(folder);
    journal_ = std::make_unique<BureauJournal>(folder + "/journal");
    figures_ = std::make_shared<const FiguresFolder>(folder);
    try {
        peer_ = std::make_unique<BureauPeer>(certs_, BureauPeer::Identity::Trusted, TransportSettings::Load(),
                                             options_.port);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("无法在127.0.0.1:" + std::to_string(options_.port) +
                                 "上监听：该端口已被占用（可能另一个本地税务局正在使用它）。");
    }
    peer_->KeepSeen(false);
    if (!options_.today.empty() && !peer_->Clock().SetToday(options_.today))
        throw std::runtime_error("bad date " + options_.today);
    peer_->EnableDeclarations();
    peer_->Declarations().TaxFromDocuments();
    // A year of a million payees declares more than a gigabyte of rows: they are kept on the disk.
    peer_->KeepFiguresIn(figures_);
    // Beside the withholding declaration, the other monthly declarations the client sends.
    peer_->Declarations().LearnCategory(
        {"SB0702",
         "BDA0611065",
         "A061005018",
         {"TaxMLBd_A061005018.xml", "TaxMLBd_A061001054.xml", "TaxMLBd_A061001056.xml"}});
    peer_->Declarations().LearnCategory({"SB0703",
                                         "BDA0611068",
                                         "A061005020",
                                         {"TaxMLBd_A061005020.xml", "TaxMLBd_A061001054.xml",
                                          "TaxMLBd_A061001055.xml", "TaxMLBd_A061001056.xml"}});
    peer_->Declarations().LearnCategory({"SB0636",
                                         "BDA0610137",
                                         "A061005002",
                                         {"TaxMLBd_BDA0610137.xml", "TaxML_I_GS_SB_010_Request.xml"},
                                         "SB0603"});
    peer_->EnablePayments();
    // Every agent the bureau registers has a three-party agreement to pay through.
    peer_->Payments().AgreeWithRegisteredAgents(
        [peer = peer_.get()](const std::string& djxh, PaymentDesk::AgentFields& fields) {
            AgentRecord record;
            if (!peer->Accounts().FindRegistered(djxh, record))
                return false;
            fields = record.fields;
            return true;
        });
    peer_->Accounts().OpenRegistration(kTaxOffice);
    peer_->Messages().SetStandingNotices(StandingNotices(peer_->Clock().Now()));
    // What an older journal kept of queries is left out, and so is a line a kill cut short, which the
    // next request's line would otherwise join.
    nlohmann::json state;
    const std::vector<PostedRequest> tail =
        journal_->Load([](const PostedRequest& request) { return !OnlyReads(request); }, state);
    if (!state.is_null()) {
        try {
            peer_->Restore(state);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(std::string("the journal's snapshot does not fit this bureau: ") +
                                     e.what());
        }
    }
    // The tail is judged as its requests were when they were first taken, and nothing else is taken
    // until it is in.
    peer_->GuardRequests();
    const std::string token = ReplayToken();
    peer_->AcceptOnlyReplay(token);
    ReplayTail(tail, token);
    peer_->AcceptOnlyReplay({});
    BureauJournal* journal = journal_.get();
    peer_->SetKeeper({[journal, folder](const PostedRequest& request) {
                          try {
                              journal->Append(request);
                          } catch (const std::exception& e) {
                              std::fprintf(stderr, "本地税务局未能写入日志：%s\n", e.what());
                              throw std::runtime_error(UnwritableFolderText(folder));
                          }
                      },
                      [journal] { journal->Withdraw(); },
                      [this] {
                          if (journal_->TailRequests() >= options_.snapshotAfter ||
                              journal_->TailBytes() >= kSnapshotBytes)
                              TakeSnapshot();
                      }});
    // An older bureau's long journal, or one holding requests that were refused again: the next start
    // need not send them again.
    if (!startNotes_.empty()) {
        const Origin first = journal_->OriginOf(0);
        // A tail of this bureau's own form is kept as it was; an older one is kept already.
        const std::string kept = first.file == journal_->Path() ? journal_->KeepTail("refused") : first.file;
        if (!kept.empty()) {
            startNotes_.push_back("日志文件" + journal_->Path() + "已原样保留为" + kept +
                                  "；被拒绝的请求不再重放。");
            Snapshot();
        }
    } else if (replayed_ >= options_.snapshotAfter || journal_->TailBytes() >= kSnapshotBytes) {
        Snapshot();
    }
}

void LocalBureau::ReplayTail(const std::vector<PostedRequest>& tail, const std::string& token) {
    // A long tail is told on the ready line's stream while it is sent, so that whoever waits for the
    // bureau sees it progressing rather than hung.
    std::atomic<size_t> done{0};
    std::mutex waiting;
    std::condition_variable ended;
    bool over = false;
    std::thread teller;
    if (options_.progress && !tail.empty()) {
        options_.progress(0, tail.size());
        teller = std::thread([&] {
            std::unique_lock lock(waiting);
            while (!ended.wait_for(lock, kProgressEvery, [&] { return over; }))
                options_.progress(done.load(), tail.size());
        });
    }
    std::string error;
    const bool sent = Replay(tail, peer_->Port(), certs_, replayed_, error, token,
                             [&done](size_t answered) { done = answered; });
    if (teller.joinable()) {
        {
            std::lock_guard lock(waiting);
            over = true;
        }
        ended.notify_all();
        teller.join();
    }
    if (!sent)
        throw std::runtime_error(error);
    // Refused now, they were refused when first taken too (or the line changed since): either way the
    // start says which, as it says which line is damaged, and the file they came from is kept.
    for (const BureauPeer::ReplayRefusal& refused : peer_->ReplayRefusals()) {
        const Origin origin = journal_->OriginOf(refused.index);
        startNotes_.push_back("日志文件" + origin.file + "第" + std::to_string(origin.line) + "行的请求（" +
                              refused.request + "）重放时被拒绝：" +
                              (refused.why.empty() ? std::string("（无说明）") : refused.why));
    }
}

void LocalBureau::Snapshot() {
    peer_->BetweenKeptRequests([this] { TakeSnapshot(); });
}

void LocalBureau::TakeSnapshot() {
    try {
        journal_->Snapshot(peer_->SnapshotText());
    } catch (const std::exception& e) {
        // The tail stands and goes on taking the requests: nothing is lost, a start only replays more.
        std::fprintf(stderr, "本地税务局未能写出快照：%s\n", e.what());
    }
}

LocalBureau::~LocalBureau() {
    peer_->SetKeeper({});
    peer_->Stop();
}

LocalBureau::FolderLock::~FolderLock() {
    for (const int fd : {serving, folder})
        if (fd >= 0)
            ::close(fd);
}

void LocalBureau::TellServing() const {
    // What scripts/with-bureau reads to use the bureau that serves the folder instead of starting one.
    const std::string line = "ready https://127.0.0.1:" + std::to_string(Port()) + " " + certs_.caCert + " " +
                             std::to_string(::getpid()) + "\n";
    if (::ftruncate(lock_.serving, 0) != 0 || ::pwrite(lock_.serving, line.data(), line.size(), 0) < 0)
        std::fprintf(stderr, "本地税务局未能写出%s：%s\n", ServingPath(options_.dataFolder).c_str(),
                     std::strerror(errno));
}

int RunBureau(int argc, char** argv) {
    KeepFilesPrivate();
    // A month of many payees passes through buffers of tens of megabytes, one request after another on
    // the server's threads: each is mapped on its own and given back when freed, rather than left in
    // a thread's heap that only grows.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    BureauOptions options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fputs(error.empty() ? kUsage : (error + "\n" + kUsage).c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    // The signals that end the program are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // Each connection the server holds is a descriptor: as many as the system lets the program have.
    rlimit descriptors{};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
        descriptors.rlim_cur = descriptors.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
    }
    // The ready line's stream tells a long start's progress: "starting <sent> <requests>".
    options.progress = [](size_t sent, size_t requests) {
        std::printf("starting %zu %zu\n", sent, requests);
        std::fflush(stdout);
    };
    std::unique_ptr<LocalBureau> bureau;
    try {
        bureau = std::make_unique<LocalBureau>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "本地税务局服务未能启动：%s\n", e.what());
        return 1;
    }
    for (const std::string& note : bureau->StartNotes())
        std::fprintf(stderr, "本地税务局启动时：%s\n", note.c_str());
    bureau->TellServing();
    std::printf("ready https://127.0.0.1:%d %s\n", bureau->Port(), bureau->Certificates().caCert.c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    // The next start then takes up the snapshot alone.
    bureau->Snapshot();
    // Every answered request is on the disk already (the journal syncs each one), so the program ends at
    // once instead of waiting for the client's idle connections to time out; a request still in flight
    // is cut, and the client reports it as not answered.
    std::_Exit(0);
}

}  // namespace kwo::localbureau
