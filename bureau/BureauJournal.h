#pragma once
// The local bureau's memory across restarts: every POST it takes is appended to a file in its data
// folder before any desk acts on it, and taken back when the bureau refuses it; at the next start the
// requests are sent again, in order, to the fresh bureau, so that the agents it registered, the payees, the
// declarations and the payments it took are there as before. The desks decide by the requests alone (serial
// numbers follow their order), so the replay rebuilds them.
//
// One JSON line per request; binary parts in base64. A last line a crash cut short is left out. The
// file is the user's alone (0600): it holds the names and numbers the client sent.
//
// It holds only what changed something: a refused request is taken back, a query is never written, and
// a start compacts what an older file still holds of them, so that the file and the start's replay
// grow with the work the bureau took and not with what it was asked.

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"

namespace kwo::localbureau {

class BureauJournal {
  public:
    // Opens (or makes) the file; throws std::runtime_error when it cannot.
    explicit BureauJournal(std::string path);
    ~BureauJournal();
    BureauJournal(const BureauJournal&) = delete;
    BureauJournal& operator=(const BureauJournal&) = delete;

    // Appends one request; on the disk when it returns. Throws std::runtime_error when it cannot (a
    // full disk), and then the file is as it was.
    void Append(const PostedRequest& request);
    // Takes back the request the last Append wrote.
    void Withdraw();
    // The requests of the file, in order.
    std::vector<PostedRequest> Read() const;
    // The requests of the file that `keep` takes, in order. When the file holds anything else (another
    // request, a line a crash cut short), it is written anew without it: beside the old one, synced, and
    // renamed over it, so that a kill at any moment leaves the old file or the new one, and what a kill
    // during an earlier compaction left beside it is dropped at the next open. Throws
    // std::runtime_error when the new file cannot be written; the old one then stands.
    std::vector<PostedRequest> Compact(const std::function<bool(const PostedRequest&)>& keep);

  private:
    void Open();
    std::string path_;
    std::mutex mutex_;
    int fd_ = -1;
    off_t lastStart_ = -1;  // where the line of the last Append begins
};

// Sends the requests to the bureau at 127.0.0.1:port over HTTPS, its certificate verified against the
// CA file. The number of requests answered (a request the bureau refuses counts as answered: it was
// refused the first time too); false with the reason when the bureau cannot be reached.
bool Replay(const std::vector<PostedRequest>& requests, int port, const std::string& caFile, size_t& answered,
            std::string& error);

}  // namespace kwo::localbureau
