#include "bureau/BureauJournal.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/TextCodec.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

namespace {

// What the server adds of its own, what the client sets again by itself, and the coding of a body the
// server has already decoded.
bool Resent(const std::string& header, bool multipart) {
    for (const char* own : {"Content-Length", "Host", "Connection", "REMOTE_ADDR", "REMOTE_PORT",
                            "LOCAL_ADDR", "LOCAL_PORT", "Transfer-Encoding", "Content-Encoding"})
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
    return {{"target", request.target},
            {"headers", headers},
            {"body", EncodeBase64(request.body)},
            {"parts", parts}};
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

// The first line of a tail that follows the snapshot `number`.
std::string TailHead(long long number) {
    return nlohmann::json{{"snapshot", number}}.dump() + "\n";
}

// The number of the snapshot a tail's line says the tail follows; 0 when it is no such line.
long long SnapshotOfLine(const nlohmann::json& j) {
    if (!j.is_object() || j.size() != 1 || !j.contains("snapshot") || !j["snapshot"].is_number_integer())
        return 0;
    return j["snapshot"].get<long long>();
}

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// All of `bytes` written; false with errno set when the file took less.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A file of its own made anew from `bytes` and synced; throws std::runtime_error (and leaves no file)
// when it cannot.
void WriteSynced(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    if (!WriteAll(fd, bytes) || ::fdatasync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
    }
    ::close(fd);
}

}  // namespace

BureauJournal::BureauJournal(std::string path) : path_(std::move(path)) {
    // Cut short by a kill during a compaction or a snapshot: what they would have replaced is whole.
    for (const std::string& left : {CompactedPath(path_), SnapshotWritingPath(path_), NextTailPath(path_)})
        ::unlink(left.c_str());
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

void BureauJournal::Append(const PostedRequest& request) {
    const std::string line =
        ToJson(request).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex_);
    if (broken_)
        throw std::runtime_error("the journal " + path_ +
                                 " lost its tail to a snapshot: start the bureau again");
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
    if (!WriteAll(fd_, line))
        fail("write");
    if (::fdatasync(fd_) != 0)
        fail("sync");
    lastStart_ = start;
    lastBytes_ = line.size();
    ++tailRequests_;
    tailBytes_ += line.size();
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
    std::vector<PostedRequest> requests;
    std::ifstream in(path_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            continue;  // cut short by a crash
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
    std::vector<std::pair<std::streamoff, size_t>> lines;  // where each kept line begins, and its length
    bool others = false;
    snapshot_ = 0;
    {
        std::ifstream in(path_, std::ios::binary);
        std::streamoff at = 0;
        for (std::string line; std::getline(in, line);) {
            const std::streamoff start = at;
            at += static_cast<std::streamoff>(line.size()) + 1;
            // A line without its line feed is one a crash cut short, even when it reads as a request.
            const bool whole = !in.eof();
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            bool taken = false;
            if (whole && requests.empty() && !others && snapshot_ == 0 && SnapshotOfLine(j) > 0) {
                snapshot_ = SnapshotOfLine(j);
                continue;  // the head of the tail, written again first below
            }
            if (whole && j.is_object()) {
                try {
                    PostedRequest request = FromJson(j);
                    if (keep(request)) {
                        requests.push_back(std::move(request));
                        lines.emplace_back(start, line.size());
                        taken = true;
                    }
                } catch (const std::exception&) {
                }
            }
            others = others || !taken;
        }
    }
    tailRequests_ = lines.size();
    tailBytes_ = 0;
    for (const auto& kept : lines)
        tailBytes_ += kept.second + 1;
    if (!others)
        return requests;
    const std::string compacted = CompactedPath(path_);
    const int out = ::open(compacted.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        throw std::runtime_error("cannot write " + compacted + ": " + std::strerror(errno));
    try {
        std::ifstream in(path_, std::ios::binary);
        std::string line;
        if (snapshot_ > 0 && !WriteAll(out, TailHead(snapshot_)))
            throw std::runtime_error(std::strerror(errno));
        for (const auto& [start, length] : lines) {
            line.resize(length + 1);
            in.seekg(start);
            if (!in.read(line.data(), static_cast<std::streamsize>(line.size())))
                throw std::runtime_error("the journal changed while it was compacted");
            if (!WriteAll(out, line))
                throw std::runtime_error(std::strerror(errno));
        }
        if (::fdatasync(out) != 0)
            throw std::runtime_error(std::strerror(errno));
    } catch (const std::exception& e) {
        ::close(out);
        ::unlink(compacted.c_str());
        throw std::runtime_error("cannot write " + compacted + ": " + e.what());
    }
    ::close(out);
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
            throw std::runtime_error("the snapshot " + snapshotPath + " the journal follows is missing");
        return requests;  // an older bureau's journal, or one that never took a snapshot
    }
    std::ifstream in(snapshotPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json snapshot = nlohmann::json::parse(text, nullptr, false);
    long long number = 0;
    if (snapshot.is_object() && snapshot.contains("state") && snapshot.contains("snapshot") &&
        snapshot["snapshot"].is_number_integer())
        number = snapshot["snapshot"].get<long long>();
    if (number <= 0 || number < snapshot_)
        throw std::runtime_error("the snapshot " + snapshotPath +
                                 " cannot be read or is older than its journal");
    state = std::move(snapshot["state"]);
    if (number == snapshot_)
        return requests;
    // Killed after the snapshot took its place and before its tail did: the old tail is in the snapshot.
    WriteSynced(NextTailPath(path_), TailHead(number));
    if (!TakeUpNextTail(number))
        throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
    return {};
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
    std::lock_guard lock(mutex_);
    if (broken_)
        throw std::runtime_error("the journal " + path_ + " lost its tail to a snapshot");
    const long long number = snapshot_ + 1;
    std::string text;
    try {
        text = nlohmann::json{{"snapshot", number}, {"state", state}}.dump();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the bureau's state cannot be written: ") + e.what());
    }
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
        // The old tail is in the new snapshot now: a request appended to it would be lost at the next start.
        broken_ = true;
        throw std::runtime_error("cannot replace the journal " + path_ + ": " + std::strerror(errno));
    }
}

bool Replay(const std::vector<PostedRequest>& requests, int port, const std::string& caFile, size_t& answered,
            std::string& error) {
    answered = 0;
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(caFile.c_str());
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
    }
    return true;
}

}  // namespace kwo::localbureau
