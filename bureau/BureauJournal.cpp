#include "bureau/BureauJournal.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bureau/BureauTexts.h"
#include "bureau/KeptFiles.h"
#include "framework/core/TextCodec.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

namespace {

// What the server adds of its own, what the client sets again by itself, and the coding of a body the
// server has already decoded.
bool Resent(const std::string& header, bool multipart) {
    for (const char* own :
         {"Content-Length", "Host", "Connection", "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT",
          "Transfer-Encoding", "Content-Encoding", kReplayHeader})
        if (EqualsNoCase(header, own))
            return false;
    return !(multipart && EqualsNoCase(header, "Content-Type"));
}

nlohmann::json ToJson(const PostedRequest& request) {
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers)
        headers.push_back({name, value});
    nlohmann::json parts = nlohmann::json::array();
    for (const auto& part : request.parts)
        parts.push_back({{"name", part.name},
                         {"filename", part.filename},
                         {"type", part.contentType},
                         {"content", EncodeBase64(part.content)}});
    return {{"target", request.target}, {"headers", headers},       {"body", EncodeBase64(request.body)},
            {"parts", parts},           {"clock", request.clockMs}, {"real", request.realMs}};
}

// The JSON text of a request's line (ToJson's members), handed to `take` a piece at a time: the Base64
// of its body and parts is made a piece at a time, so that a request of many megabytes is never copied
// whole into the line.
void RequestText(const PostedRequest& request, const std::function<void(std::string_view)>& take) {
    auto text = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    auto base64 = [&take](std::string_view bytes) {
        // A multiple of 3 bytes a piece: the pieces' Base64 together is the Base64 of the whole.
        constexpr size_t kChunk = size_t{3} << 20;
        take("\"");
        for (size_t at = 0; at < bytes.size(); at += kChunk)
            take(EncodeBase64Line(bytes.substr(at, kChunk)));
        take("\"");
    };
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers)
        headers.push_back({name, value});
    take("{\"body\":");
    base64(request.body);
    take(",\"clock\":" + std::to_string(request.clockMs) + ",\"headers\":" + text(headers) + ",\"parts\":[");
    for (size_t i = 0; i < request.parts.size(); ++i) {
        const PostedRequest::Part& part = request.parts[i];
        take(i > 0 ? ",{\"content\":" : "{\"content\":");
        base64(part.content);
        take(",\"filename\":" + text(part.filename) + ",\"name\":" + text(part.name) +
             ",\"type\":" + text(part.contentType) + "}");
    }
    take("],\"real\":" + std::to_string(request.realMs) + ",\"target\":" + text(request.target) + "}");
}

PostedRequest FromJson(const nlohmann::json& j) {
    PostedRequest request;
    request.target = j.at("target").get<std::string>();
    for (const auto& header : j.at("headers"))
        request.headers.emplace(header.at(0).get<std::string>(), header.at(1).get<std::string>());
    request.body = DecodeBase64(j.at("body").get<std::string>());
    for (const auto& part : j.at("parts"))
        request.parts.push_back({part.at("name").get<std::string>(), part.at("filename").get<std::string>(),
                                 part.at("type").get<std::string>(),
                                 DecodeBase64(part.at("content").get<std::string>())});
    // An older bureau's line carries no moment.
    request.clockMs = j.value("clock", 0LL);
    request.realMs = j.value("real", 0LL);
    return request;
}

// Where a compaction writes the new file before it takes the journal's place.
std::string CompactedPath(const std::string& path) {
    return path + ".compacting";
}

std::string SnapshotPath(const std::string& path) {
    return path + ".snapshot";
}

// Where a snapshot and the empty tail after it are written before they take their places.
std::string SnapshotWritingPath(const std::string& path) {
    return SnapshotPath(path) + ".writing";
}

std::string NextTailPath(const std::string& path) {
    return path + ".next";
}

// The first line of a tail that follows the snapshot `number` (0: none yet).
std::string TailHead(long long number) {
    return CheckedLine(nlohmann::json{{"snapshot", number}}.dump());
}

// The number of the snapshot a tail's line says the tail follows; -1 when it is no such line.
long long SnapshotOfLine(const nlohmann::json& j) {
    if (!j.is_object() || j.size() != 1 || !j.contains("snapshot") || !j["snapshot"].is_number_integer() ||
        j["snapshot"].get<long long>() < 0)
        return -1;
    return j["snapshot"].get<long long>();
}

// A file of its own made anew from `pieces` and synced; throws std::runtime_error (and leaves no file)
// when it cannot.
void WriteSynced(const std::string& path, const std::vector<std::string_view>& pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    bool written = true;
    for (const std::string_view piece : pieces)
        written = written && WriteAll(fd, piece);
    if (!written || ::fdatasync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
    }
    ::close(fd);
}

void WriteSynced(const std::string& path, std::string_view bytes) {
    WriteSynced(path, std::vector<std::string_view>{bytes});
}

// The acknowledged requests a damaged line holds beyond its own: a line feed damaged into another byte
// joins the next line (or more) to it, and each of them was answered too. Every request's JSON names its
// target once, and no text of it holds that name unescaped otherwise; the tail's head holds no request of
// its own.
size_t JoinedRequests(std::string_view line) {
    constexpr std::string_view kTarget = "\"target\":";
    size_t requests = 0;
    for (size_t at = line.find(kTarget); at != std::string_view::npos; at = line.find(kTarget, at + 1))
        ++requests;
    const bool head = line.substr(0, 32).find("{\"snapshot\":") != std::string_view::npos;
    return head || requests == 0 ? requests : requests - 1;
}

}  // namespace

BureauJournal::BureauJournal(std::string path) : path_(std::move(path)) {
    // Cut short by a kill during a compaction or a snapshot: what they would have replaced is whole.
    for (const std::string& left : {CompactedPath(path_), SnapshotWritingPath(path_), NextTailPath(path_)})
        ::unlink(left.c_str());
    // Before the tail is made anew: one that was set aside stays the only tail until it is dealt with.
    if (const std::string before =
            SetAsideIn(FolderOf(path_), std::filesystem::path(path_).filename().string());
        !before.empty())
        throw JournalDamage("数据目录中有一个搁置的损坏日志文件" + before +
                            "，本地税务局不会启动，以免其中已受理的请求丢失；恢复的办法见本地税务局的说明"
                            "（LocalBureau.md）。");
    std::error_code ec;
    existed_ = std::filesystem::exists(path_, ec) || ec;
    Open();
}

void BureauJournal::Open() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw std::runtime_error("cannot open the journal " + path_ + ": " + std::strerror(errno));
}

BureauJournal::~BureauJournal() {
    if (fd_ >= 0)
        ::close(fd_);
}

void BureauJournal::SetAside(const std::string& file, size_t line, size_t following,
                             const std::string& what) {
    const std::string aside = SetAsideFile(file);
    const bool moved = !aside.empty();
    if (file == path_ && fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::string where = line > 0 ? "第" + std::to_string(line) + "行" : std::string("开头");
    const char* kind = file == path_ ? "日志文件" : "快照文件";
    throw JournalDamage(
        std::string("本地税务局的") + kind + file + where + what + "，其后还有" + std::to_string(following) +
        "个已受理的请求。" +
        (moved ? MovedAsideText(aside) : "该文件未能移开（" + std::string(std::strerror(errno)) + "），") +
        kWillNotStartText);
}

void BureauJournal::Append(const PostedRequest& request) {
    // The line's length and check first, then its text as it is made again.
    size_t length = 0;
    unsigned long crc = 0;
    RequestText(request, [&](std::string_view piece) {
        length += piece.size();
        crc = Crc32(crc, piece);
    });
    const std::string head = CheckedLineHead(length, crc);
    std::lock_guard lock(mutex_);
    if (broken_ > 0) {
        // The old tail is in the new snapshot: the new tail must be in place before anything follows it.
        WriteSynced(NextTailPath(path_), TailHead(broken_));
        if (!TakeUpNextTail(broken_))
            throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
        broken_ = 0;
    }
    const off_t start = ::lseek(fd_, 0, SEEK_END);
    // A line written in part would swallow the next one: what a failure left is cut away again.
    auto fail = [&](const char* what) {
        const int error = errno;
        if (start >= 0 && ::ftruncate(fd_, start) == 0)
            ::fdatasync(fd_);
        throw std::runtime_error(std::string("cannot ") + what + " the journal " + path_ + ": " +
                                 std::strerror(error));
    };
    if (start < 0)
        fail("find the end of");
    bool written = WriteAll(fd_, head);
    std::string buffer;
    RequestText(request, [&](std::string_view piece) {
        buffer += piece;
        if (written && buffer.size() >= (size_t{1} << 20)) {
            written = WriteAll(fd_, buffer);
            buffer.clear();
        }
    });
    if (!written || !WriteAll(fd_, buffer + "\n"))
        fail("write");
    if (::fdatasync(fd_) != 0)
        fail("sync");
    const size_t bytes = head.size() + length + 1;
    lastStart_ = start;
    lastBytes_ = bytes;
    ++tailRequests_;
    tailBytes_ += bytes;
}

void BureauJournal::Withdraw() {
    std::lock_guard lock(mutex_);
    if (lastStart_ < 0)
        return;
    if (::ftruncate(fd_, lastStart_) == 0)
        ::fdatasync(fd_);
    lastStart_ = -1;
    --tailRequests_;
    tailBytes_ -= lastBytes_;
}

size_t BureauJournal::TailRequests() const {
    std::lock_guard lock(mutex_);
    return tailRequests_;
}

size_t BureauJournal::TailBytes() const {
    std::lock_guard lock(mutex_);
    return tailBytes_;
}

std::vector<PostedRequest> BureauJournal::Read() const {
    return ReadJournal(path_);
}

std::vector<PostedRequest> ReadJournal(const std::string& path) {
    std::vector<PostedRequest> requests;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j;
        if (in.eof() || ReadLine(line, j) == LineForm::Damaged || SnapshotOfLine(j) >= 0)
            continue;  // cut short by a crash, damaged, or the head
        try {
            requests.push_back(FromJson(j));
        } catch (const std::exception&) {
        }
    }
    return requests;
}

std::vector<PostedRequest> BureauJournal::Compact(const std::function<bool(const PostedRequest&)>& keep) {
    std::lock_guard lock(mutex_);
    std::vector<PostedRequest> requests;
    struct Kept {
        std::streamoff start;
        size_t length;
        bool checked;
    };
    std::vector<Kept> lines;  // where each kept line begins, its length, and whether it carries its check
    bool others = false;
    bool older = false;  // a line of an older bureau, without its check
    snapshot_ = -1;
    origin_ = path_;
    originLines_.clear();
    {
        std::ifstream in(path_, std::ios::binary);
        std::streamoff at = 0;
        size_t number = 0;
        size_t damaged = 0;  // the line of the first damage
        std::string what;
        size_t following = 0;  // whole lines after it
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::streamoff start = at;
            at += static_cast<std::streamoff>(line.size()) + 1;
            // A line without its line feed is one a crash cut short while it was written, before its
            // request was answered: no longer than its length says. One longer than that lost its line
            // feed to damage.
            if (in.eof()) {
                if (LongerThanItSays(line) && damaged == 0) {
                    damaged = number;
                    what = "已损坏（行尾的换行符不见了）";
                    following = JoinedRequests(line);
                } else if (damaged > 0 && LongerThanItSays(line)) {
                    following += JoinedRequests(line);  // the last of them cut short
                }
                others = true;
                break;
            }
            nlohmann::json j;
            const LineForm form = ReadLine(line, j);
            if (damaged > 0) {
                following += form != LineForm::Damaged
                                 ? SnapshotOfLine(j) < 0
                                 : JoinedRequests(line) + (line.find("\"target\":") != std::string::npos);
                continue;
            }
            if (form == LineForm::Damaged) {
                damaged = number;
                what = kChecksumMismatchText;
                following = JoinedRequests(line);
                continue;
            }
            const long long head = SnapshotOfLine(j);
            if (head >= 0) {
                if (number != 1) {
                    damaged = number;
                    what = "不应有快照编号行";
                    continue;
                }
                snapshot_ = head;
                older = older || form == LineForm::Unchecked;
                others = others || older;
                continue;  // the head of the tail, written again first below
            }
            try {
                PostedRequest request = FromJson(j);
                if (keep(request)) {
                    requests.push_back(std::move(request));
                    lines.push_back({start, line.size(), form == LineForm::Checked});
                    originLines_.push_back(number);
                    older = older || form == LineForm::Unchecked;
                    others = others || older;
                } else {
                    others = true;  // a query an older bureau kept
                }
            } catch (const std::exception&) {
                damaged = number;
                what = "不是可读的请求";
            }
        }
        if (damaged > 0)
            SetAside(path_, damaged, following, what);
    }
    tailRequests_ = lines.size();
    tailBytes_ = 0;
    for (const auto& kept : lines)
        tailBytes_ += kept.length + 1;
    if (!others)
        return requests;
    const std::string compacted = CompactedPath(path_);
    const int out = ::open(compacted.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        throw std::runtime_error("cannot write " + compacted + ": " + std::strerror(errno));
    try {
        std::ifstream in(path_, std::ios::binary);
        std::string line;
        if (snapshot_ >= 0 && !WriteAll(out, TailHead(snapshot_)))
            throw std::runtime_error(std::strerror(errno));
        tailBytes_ = 0;
        for (const Kept& kept : lines) {
            line.resize(kept.length + 1);
            in.seekg(kept.start);
            if (!in.read(line.data(), static_cast<std::streamsize>(line.size())))
                throw std::runtime_error("the journal changed while it was compacted");
            // An older bureau's line gets its check on the way.
            if (!kept.checked)
                line = CheckedLine(std::string_view(line).substr(0, kept.length));
            if (!WriteAll(out, line))
                throw std::runtime_error(std::strerror(errno));
            tailBytes_ += line.size();
        }
        if (::fdatasync(out) != 0)
            throw std::runtime_error(std::strerror(errno));
    } catch (const std::exception& e) {
        ::close(out);
        ::unlink(compacted.c_str());
        throw std::runtime_error("cannot write " + compacted + ": " + e.what());
    }
    ::close(out);
    // An older bureau's file is converted, not lost: it stays beside the new one as it was, and the lines
    // a start names are its own.
    if (older) {
        const std::string kept = KeepBeside(path_, "older");
        if (kept.empty()) {
            const int error = errno;
            ::unlink(compacted.c_str());
            throw std::runtime_error("cannot keep " + path_ + " as it was: " + std::strerror(error));
        }
        origin_ = kept;
    }
    if (::rename(compacted.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(compacted.c_str());
        throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(error));
    }
    SyncFolderOf(path_);
    ::close(fd_);
    fd_ = -1;
    lastStart_ = -1;
    Open();
    return requests;
}

std::vector<PostedRequest> BureauJournal::Load(const std::function<bool(const PostedRequest&)>& keep,
                                               nlohmann::json& state) {
    std::vector<PostedRequest> requests = Compact(keep);
    std::lock_guard lock(mutex_);
    state = nullptr;
    const std::string snapshotPath = SnapshotPath(path_);
    std::error_code missing;
    if (!std::filesystem::exists(snapshotPath, missing) && !missing) {
        if (snapshot_ > 0)
            throw JournalDamage("本地税务局的日志文件" + path_ + "接续的快照" + snapshotPath +
                                "不见了，其后有" + std::to_string(requests.size()) +
                                "个已受理的请求；本地税务局不会启动。");
        // A new journal, or an older bureau's that never took a snapshot: it gets its head, so that a tail
        // that loses it later is told from one that never had it.
        if (snapshot_ < 0) {
            std::string tail = TailHead(0);
            for (const PostedRequest& request : requests)
                tail += CheckedLine(
                    ToJson(request).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            WriteSynced(NextTailPath(path_), tail);
            if (!TakeUpNextTail(0))
                throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
            tailRequests_ = requests.size();
            tailBytes_ = tail.size() - TailHead(0).size();
        }
        return requests;
    }
    std::ifstream in(snapshotPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    nlohmann::json snapshot;
    const bool checked = text.starts_with("@");
    const bool whole = !checked || text.ends_with("\n");
    if (checked && whole)
        text.pop_back();
    const LineForm form = whole ? ReadLine(text, snapshot) : LineForm::Damaged;
    text = std::string();
    long long number = 0;
    if (form != LineForm::Damaged && snapshot.contains("state") && snapshot.contains("snapshot") &&
        snapshot["snapshot"].is_number_integer())
        number = snapshot["snapshot"].get<long long>();
    if (number <= 0)
        SetAside(snapshotPath, 1, requests.size(), "已损坏（校验不符或无法读出）");
    if (number < snapshot_)
        throw JournalDamage("本地税务局的快照" + snapshotPath + "比接续它的日志文件" + path_ +
                            "旧，本地税务局不会启动。");
    // An older bureau's first snapshot may have been taken up with its tail, which had no head then; a
    // tail of this bureau always has its head, and one without it lost it.
    if (snapshot_ < 0 && existed_ && (form == LineForm::Checked || number > 1))
        SetAside(path_, 0, requests.size(), "缺少接续快照的编号行（文件被截短或改动过）");
    state = std::move(snapshot["state"]);
    if (number == snapshot_)
        return requests;
    // Killed after the snapshot took its place and before its tail did: the old tail is in the snapshot.
    // Or the tail was deleted on purpose: the snapshot is all that is left.
    WriteSynced(NextTailPath(path_), TailHead(number));
    if (!TakeUpNextTail(number))
        throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
    return {};
}

BureauJournal::Origin BureauJournal::OriginOf(size_t index) const {
    std::lock_guard lock(mutex_);
    return {origin_, index < originLines_.size() ? originLines_[index] : 0};
}

std::string BureauJournal::KeepTail(const std::string& kind) {
    std::lock_guard lock(mutex_);
    return KeepBeside(path_, kind);
}

bool BureauJournal::TakeUpNextTail(long long number) {
    const std::string next = NextTailPath(path_);
    if (::rename(next.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(next.c_str());
        errno = error;
        return false;
    }
    SyncFolderOf(path_);
    ::close(fd_);
    fd_ = -1;
    Open();
    lastStart_ = -1;
    snapshot_ = number;
    tailRequests_ = 0;
    tailBytes_ = 0;
    return true;
}

void BureauJournal::Snapshot(const nlohmann::json& state) {
    std::string text;
    try {
        text = state.dump();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the bureau's state cannot be written: ") + e.what());
    }
    Snapshot(std::vector<std::string>{std::move(text)});
}

void BureauJournal::Snapshot(const std::vector<std::string>& state) {
    std::lock_guard lock(mutex_);
    if (broken_ > 0) {
        // Its own new tail still waits: that one goes in place first, and then this snapshot follows it.
        WriteSynced(NextTailPath(path_), TailHead(broken_));
        if (!TakeUpNextTail(broken_))
            throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
        broken_ = 0;
    }
    const long long number = std::max(snapshot_, 0LL) + 1;
    // One checked line of {"snapshot":<n>,"state":<state>}, its length and CRC summed over the pieces.
    const std::string open = "{\"snapshot\":" + std::to_string(number) + ",\"state\":", close = "}\n";
    size_t length = open.size() + 1;
    unsigned long crc = Crc32(0, open);
    for (const std::string& piece : state) {
        length += piece.size();
        crc = Crc32(crc, piece);
    }
    crc = Crc32(crc, "}");
    const std::string head = CheckedLineHead(length, crc);
    std::vector<std::string_view> text = {head, open};
    text.insert(text.end(), state.begin(), state.end());
    text.push_back(close);
    // The new tail is ready before the snapshot takes its place, so that only a rename is left then.
    const std::string next = NextTailPath(path_), writing = SnapshotWritingPath(path_);
    WriteSynced(next, TailHead(number));
    try {
        WriteSynced(writing, text);
    } catch (const std::exception&) {
        ::unlink(next.c_str());
        throw;
    }
    if (::rename(writing.c_str(), SnapshotPath(path_).c_str()) != 0) {
        const int error = errno;
        ::unlink(writing.c_str());
        ::unlink(next.c_str());
        throw std::runtime_error("cannot replace the snapshot of " + path_ + ": " + std::strerror(error));
    }
    if (!TakeUpNextTail(number)) {
        // The old tail is in the new snapshot now: a request appended to it would be lost at the next
        // start, so the next one puts the new tail in place first.
        broken_ = number;
        throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
    }
}

bool Replay(const std::vector<PostedRequest>& requests, int port, const CertFiles& certs, size_t& answered,
            std::string& error, const std::string& token, const std::function<void(size_t)>& progress) {
    answered = 0;
    httplib::SSLClient client("127.0.0.1", port, certs.clientCert, certs.clientKey);
    client.set_ca_cert_path(certs.caCert.c_str());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    for (const PostedRequest& request : requests) {
        const bool multipart = !request.parts.empty();
        httplib::Headers headers;
        std::string contentType = "application/octet-stream";
        for (const auto& [name, value] : request.headers) {
            if (!Resent(name, multipart))
                continue;
            if (EqualsNoCase(name, "Content-Type"))
                contentType = value;
            else
                headers.emplace(name, value);
        }
        if (!token.empty())
            headers.emplace(kReplayHeader, token + " " + std::to_string(request.clockMs) + " " +
                                               std::to_string(request.realMs) + " " +
                                               std::to_string(answered));
        httplib::MultipartFormDataItems items;
        for (const auto& part : request.parts)
            items.push_back({part.name, part.content, part.filename, part.contentType});
        httplib::Result result = multipart ? client.Post(request.target, headers, items)
                                           : client.Post(request.target, headers, request.body, contentType);
        if (!result) {
            error = "the bureau did not answer " + request.target + ": " + httplib::to_string(result.error());
            return false;
        }
        ++answered;
        if (progress)
            progress(answered);
    }
    return true;
}

}  // namespace kwo::localbureau
