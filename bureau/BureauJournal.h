#pragma once
// The local bureau's memory across restarts: a snapshot of what the bureau holds and a tail of the
// requests it took since. Every POST it takes is appended to the tail before any desk acts on it, and
// taken back when the bureau refuses it; once the tail is long, the bureau's whole state is written as a
// new snapshot and an empty tail follows it. At the next start the snapshot is put back and the tail's
// requests are sent again, in order, to the fresh bureau, so that the agents it registered, the payees,
// the declarations and the payments it took are there as before, however much it took: a start reads
// one snapshot and sends at most one tail. The desks decide by the requests alone (serial numbers follow
// their order), so the replay rebuilds what came after the snapshot.
//
// The tail is one line per request: "@<length> <CRC-32> <JSON>", the length (in bytes) and the CRC-32 (8
// hexadecimal digits) of the JSON text, binary parts in base64, the moment the bureau took it included.
// A last line without its line feed is one a kill cut short while it was written (never answered) and is
// left out; any other line whose check fails is damage, and a start that meets it does not serve
// (JournalDamage). The tail's first line is {"snapshot":<n>}, checked alike: the number of the snapshot it
// follows (0: none yet). A line of an older bureau's journal is its JSON text alone, and is read as
// before. The snapshot is written beside the tail ("<tail>.snapshot", one checked line
// {"snapshot":<n>,"state":{…}}) and synced, and renamed over the old one, before a new tail of its number
// is renamed over the old tail, so that a kill at any moment leaves a pair that loads: the old snapshot
// with the old tail, or the new snapshot with the old tail (which it covers: the tail is left out) or with
// the new one. Both files are the user's alone (0600): they hold the names and numbers the client sent.
//
// The tail holds only what changed something: a refused request is taken back, a query is never written,
// and a start compacts what an older file still holds of them. Nothing else is ever dropped: a damaged
// file is set aside as it is ("<file>.damaged-<time>") and the bureau refuses to start while one lies
// there (docs/LocalBureau.md says how to take it up again).

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "bureau/JournalDamage.h"

namespace kwo::localbureau {

class BureauJournal {
  public:
    // Opens (or makes) the file; throws std::runtime_error when it cannot, and JournalDamage while a file
    // of the journal set aside earlier lies beside it.
    explicit BureauJournal(std::string path);
    ~BureauJournal();
    BureauJournal(const BureauJournal&) = delete;
    BureauJournal& operator=(const BureauJournal&) = delete;

    // Appends one request; on the disk when it returns. Throws std::runtime_error when it cannot (a
    // full disk), and then the file is as it was. A journal whose new tail could not take its place after
    // a snapshot tries that again first.
    void Append(const PostedRequest& request);
    // Takes back the request the last Append wrote.
    void Withdraw();
    // The requests of the tail, in order.
    std::vector<PostedRequest> Read() const;
    // The requests in the tail and their bytes.
    size_t TailRequests() const;
    size_t TailBytes() const;

    // What a start takes up: the state of the snapshot (null when there is none) and the requests of the
    // tail that follows it, compacted as Compact does. A tail the snapshot covers gives no requests and is
    // replaced by an empty one; a tail deleted on purpose beside its snapshot is begun anew. Throws
    // JournalDamage for a damaged file (set aside first), or a tail that lost its head or the snapshot it
    // follows; std::runtime_error when the files cannot be written: the bureau
    // does not start without its past.
    std::vector<PostedRequest> Load(const std::function<bool(const PostedRequest&)>& keep,
                                    nlohmann::json& state);
    // Writes `state` as the next snapshot and starts an empty tail after it. Throws std::runtime_error when
    // it cannot: the old snapshot and tail then stand (a new snapshot whose tail could not take its place
    // leaves the journal refusing every Append until one of them gets the new tail in place, or the next
    // start takes up the new snapshot).
    void Snapshot(const nlohmann::json& state);
    // The same of the state's JSON text given a piece at a time (BureauPeer::SnapshotText), written as
    // it stands: a large state is never copied into one text.
    void Snapshot(const std::vector<std::string>& state);
    // The requests of the file that `keep` takes, in order. When the file holds anything else (another
    // request, a line a crash cut short), it is written anew without it: beside the old one, synced, and
    // renamed over it, so that a kill at any moment leaves the old file or the new one, and what a kill
    // during an earlier compaction left beside it is dropped at the next open. Throws JournalDamage (the
    // file set aside, nothing rewritten) for a damaged line, std::runtime_error when the new file cannot
    // be written; the old one then stands.
    std::vector<PostedRequest> Compact(const std::function<bool(const PostedRequest&)>& keep);

    // Where the request `index` of the last Load (or Compact) was read: the line of the journal as it
    // was, which is the older bureau's file kept beside it (KeepBeside "older") when that was converted.
    struct Origin {
        std::string file;
        size_t line = 0;
    };
    Origin OriginOf(size_t index) const;
    const std::string& Path() const { return path_; }
    // Keeps the tail as it is now beside it ("<journal>.<kind>-<time>"), for a snapshot about to replace
    // it; the name it took, empty (errno set) when it could not.
    std::string KeepTail(const std::string& kind);

  private:
    void Open();
    // Renames the damaged file aside and says so; never returns.
    [[noreturn]] void SetAside(const std::string& file, size_t line, size_t following,
                               const std::string& what);
    // Under the lock: the tail made beside the journal takes its place, after the snapshot `number`;
    // false with errno set when it cannot.
    bool TakeUpNextTail(long long number);
    std::string path_;
    mutable std::mutex mutex_;
    int fd_ = -1;
    off_t lastStart_ = -1;     // where the line of the last Append begins
    long long snapshot_ = -1;  // the number of the snapshot the tail follows (0: none; -1: no head line)
    bool existed_ = true;      // the tail was there when the journal was opened
    size_t tailRequests_ = 0;
    size_t lastBytes_ = 0;  // the length of the last Append's line
    size_t tailBytes_ = 0;
    // A snapshot was taken whose tail could not follow it: its number, until the tail does.
    long long broken_ = 0;
    std::string origin_;               // the file the last Compact read its lines from
    std::vector<size_t> originLines_;  // the line of each request it kept
};

// The requests of the journal's tail at `path`, in order, read as a running bureau leaves it: without
// opening it for writing or touching what lies beside it (a line cut short or damaged is left out).
std::vector<PostedRequest> ReadJournal(const std::string& path);

// Sends the requests to the bureau at 127.0.0.1:port over HTTPS, its certificate verified against the
// CA file, each with the replay token (when not empty), the moment it was first taken and its index in
// `requests` (kReplayHeader). The number of requests answered (a request the bureau refuses counts as
// answered), told to `progress` after each; false with the reason when the bureau cannot be reached.
bool Replay(const std::vector<PostedRequest>& requests, int port, const std::string& caFile, size_t& answered,
            std::string& error, const std::string& token = {},
            const std::function<void(size_t)>& progress = {});

}  // namespace kwo::localbureau
