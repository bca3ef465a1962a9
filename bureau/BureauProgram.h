#pragma once
// The program kwo-bureau: the local bureau the client talks to when no other server is configured
// (docs/LocalBureau.md). It keeps its certificates and its journal in a data folder of its own (0700),
// serves on 127.0.0.1 and takes any agent a user registers.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bureau/BureauJournal.h"
#include "bureau/BureauPeer.h"
#include "bureau/FiguresFolder.h"

namespace kwo::localbureau {

// The port the shipped communication files name.
inline constexpr int kDefaultPort = 18443;

struct BureauOptions {
    std::filesystem::path dataFolder;  // empty: the client's data folder + "/bureau"
    int port = kDefaultPort;
    std::string today;  // "yyyy-MM-dd": the day the bureau takes for today; empty: the real one
    // A snapshot is taken once the journal's tail holds this many requests, or kSnapshotBytes.
    size_t snapshotAfter = 256;
    // Told while the start sends its journal's tail again: at its beginning and then every
    // kProgressEvery, the requests sent so far and all of them (from a thread of the start's own).
    std::function<void(size_t sent, size_t requests)> progress = {};
};

// How often a start that sends its journal's tail again tells its progress.
inline constexpr std::chrono::seconds kProgressEvery{2};

// The bytes of the journal's tail after which a snapshot is taken whatever number of requests it holds.
inline constexpr size_t kSnapshotBytes = size_t{64} << 20;

// The notices the bureau answers every agent that has none of its own (XX01): a reminder of the filing
// period that pops up after the login, and a note on this bureau, dated `now`. A JSON array.
std::string StandingNotices(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Reads the command line: --data=<folder>, --port=<n> (0: any free port), --today=<yyyy-MM-dd>,
// --snapshot-after=<n> (at least 1), --help.
// False with the reason for anything else.
bool ParseOptions(const std::vector<std::string>& args, BureauOptions& options, std::string& error);

class LocalBureau {
  public:
    // Makes the folder and the certificates when missing, starts the server and sends it what the
    // journal holds. Throws std::runtime_error when any of it fails: another bureau serves the folder
    // (it holds its lock) or listens on the port, the journal is damaged (JournalDamage), …
    explicit LocalBureau(BureauOptions options);
    ~LocalBureau();
    LocalBureau(const LocalBureau&) = delete;
    LocalBureau& operator=(const LocalBureau&) = delete;

    int Port() const { return peer_->Port(); }
    const CertFiles& Certificates() const { return certs_; }
    const std::filesystem::path& DataFolder() const { return options_.dataFolder; }
    // What the bureau holds (BureauPeer::State), as a snapshot would write it.
    nlohmann::json State() const { return peer_->State(); }
    // The requests of the journal's tail the start sent again (the snapshot holds the rest).
    size_t Replayed() const { return replayed_; }
    // What the start found worth telling: each request of the tail it sent again that the bureau refused
    // (the file and line it was read from, the request, the refusal), and where the file was kept as it
    // was. Empty when there is nothing to tell.
    const std::vector<std::string>& StartNotes() const { return startNotes_; }
    // Writes what the bureau holds as a snapshot and starts an empty tail, between two requests; a
    // failure is told on standard error and leaves the journal as it was.
    void Snapshot();
    // Writes the bureau's ready line, its process id after it, into the file "serving" of its data
    // folder (what scripts/with-bureau reads; the lock is the folder's own, held while the bureau runs).
    void TellServing() const;

  private:
    // Under the one-request-at-a-time of the peer.
    void TakeSnapshot();
    // Takes the lock of the data folder; throws std::runtime_error naming the bureau that holds it.
    void LockFolder();
    using Origin = BureauJournal::Origin;
    // Sends the tail again (telling its progress) and notes what was refused of it.
    void ReplayTail(const std::vector<PostedRequest>& tail, const std::string& token);
    // The data folder itself, locked while open (and "serving" in it, which tells the bureau's address):
    // one bureau per folder. Let go last, and also when the start fails.
    struct FolderLock {
        int folder = -1;
        int serving = -1;
        FolderLock() = default;
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        ~FolderLock();
    };
    BureauOptions options_;
    FolderLock lock_;
    CertFiles certs_;
    std::unique_ptr<BureauJournal> journal_;
    std::shared_ptr<const FiguresFolder> figures_;
    std::unique_ptr<BureauPeer> peer_;
    size_t replayed_ = 0;
    std::vector<std::string> startNotes_;
};

// The program's body: starts the bureau, writes one line "ready https://127.0.0.1:<port> <CA file>" to
// standard output once it serves, and runs until SIGTERM, SIGINT or SIGHUP, when it ends at once. The
// exit code: 0 after a signal, 2 for a bad command line, 1 when the bureau cannot start.
int RunBureau(int argc, char** argv);

}  // namespace kwo::localbureau
