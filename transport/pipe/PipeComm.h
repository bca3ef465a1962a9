#pragma once
// The link between a module and its worker program. Messages are a data header and a content record
// (PipeRecords.h), each framed on a Unix stream socket as a little-endian uint32 length and the bytes.
// Reader threads only queue what arrives; every message is handled on the link's owner thread, inside
// ProcessMessages, which a waiting synchronous call runs itself. A closed connection fails every call
// that still waits on it at once.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "transport/pipe/PipeRecords.h"

namespace kwo::pipe {

// Failure codes of an answer.
enum : int32_t {
    kMethodFailed = -100,
    kNoLink = -101,
    kCopyRequestFailed = -103,
    kCopyAnswerFailed = -104,
    kNoHandler = -201,
};

// A message on its way and, for a caller that waits, its answer.
struct TTask {
    void* owner = nullptr;
    TDataHeader header;
    std::string stream;  // the serialized message
    bool wait = false;
    bool done = false;
    TDataHeader answer;
    std::string answerStream;  // the answer's bytes after its header
};

// One framed socket connection with its reader thread.
class TPipeConnection {
  public:
    using OnMessage = std::function<void(std::string message)>;
    using OnClosed = std::function<void()>;
    TPipeConnection(int fd, OnMessage onMessage, OnClosed onClosed);
    ~TPipeConnection();
    TPipeConnection(const TPipeConnection&) = delete;
    TPipeConnection& operator=(const TPipeConnection&) = delete;

    bool Write(std::string_view message);
    bool Closed() const { return closed_; }
    // The peer's process and user, from the socket's credentials.
    pid_t PeerPid() const { return peerPid_; }
    uid_t PeerUid() const { return peerUid_; }

  private:
    void ReadLoop();

    int fd_;
    pid_t peerPid_ = 0;
    uid_t peerUid_ = 0;
    std::atomic<bool> closed_{false};
    std::mutex writeMutex_;
    OnMessage onMessage_;
    OnClosed onClosed_;
    std::thread reader_;
};

class TPipeCommTrd {
  public:
    using TDataEvent = std::function<void(void* owner, const TDataHeader& header, std::string_view stream)>;

    TPipeCommTrd();
    virtual ~TPipeCommTrd();
    TPipeCommTrd(const TPipeCommTrd&) = delete;
    TPipeCommTrd& operator=(const TPipeCommTrd&) = delete;

    TDataEvent OnDataResponse;  // answers to tasks nobody waits for
    TDataEvent OnDataRequest;   // requests of the peer; answered with Reply or ReplyError
    std::function<void(TPipeCommTrd&)> OnConnect;

    // The stored name, else the "pid" value of the first command-line argument that has one.
    virtual std::string GetPipeName();
    void SetPipeName(const std::string& name) { pipeName_ = name; }
    virtual bool IsConnected() { return false; }
    virtual bool Send(int32_t pipe, const std::string& message) {
        (void)pipe;
        (void)message;
        return false;
    }

    std::shared_ptr<TTask> NewTask(void* owner, bool wait, int32_t kind, const std::string& method,
                                   int32_t targetPipe);
    void RemoveTask(TTask& task, bool received);
    bool SendTask(const std::shared_ptr<TTask>& task);
    void FailTask(TTask& task, int32_t code, const std::string& text);
    // Waits for the answer: false on time-out; throws std::runtime_error("[code]text") when the
    // answer reports a failure.
    bool WaitTask(TTask& task, int timeoutMs);

    // Synchronous calls; every failure throws std::runtime_error with its text.
    void InnerSyncSendData(int32_t pipe, const std::string& method, int timeoutMs, TIdHttpResponse& answer,
                           const TIdHttpDatas& request);
    std::string InnerSyncSendData(int32_t pipe, const std::string& method, int timeoutMs,
                                  const std::string& request);
    // Both calls: the request record goes after the header and the answer record is read back; `tag`
    // names the call in the day log.
    template <class Request, class Answer>
    void SyncExchange(int32_t pipe, const std::string& method, int timeoutMs, const Request& request,
                      Answer& answer, const char* tag);

    bool Reply(int32_t id, const std::string& text);
    bool ReplyError(int32_t id, int32_t code, const std::string& text);
    // Answers with a serialized record instead of a text.
    bool ReplyRecord(int32_t id, const std::string& record);

    // Handles every queued message, first waiting up to `wait` for one. Owner thread only.
    void ProcessMessages(std::chrono::milliseconds wait);
    // Set by whoever sees progress of a running call: restarts the call's wait.
    void SetActive() { active_ = true; }
    // The floor of every wait (30000 ms).
    void SetMinimumWait(int ms) { minimumWaitMs_ = ms; }

    int32_t PeerPid() const { return peerPid_; }
    int32_t Handle() const { return handle_; }

  protected:
    // Called by reader threads.
    void Deliver(int32_t pipe, std::string message);
    void DeliverClosed(int32_t pipe);

  private:
    struct Incoming {
        int32_t pipe = 0;
        bool closed = false;
        std::string message;
    };
    void Handle(Incoming& in);
    void HandleRequest(int32_t pipe, TDataHeader& header, std::string_view message, size_t afterHeader);
    void HandleAnswer(TDataHeader& header, std::string_view message, size_t afterHeader);
    void HandleClosed(int32_t pipe);
    bool SendReply(int32_t id, int32_t code, const std::string& text, const std::string* record);
    std::shared_ptr<TTask> Complete(const std::shared_ptr<TTask>& task);

    std::string pipeName_;
    int32_t handle_;
    int32_t peerPid_ = 1;
    int32_t peerWindow_ = 0;
    std::mutex idMutex_;
    int32_t lastId_ = 0;
    std::atomic<bool> active_{false};
    int minimumWaitMs_ = 30000;

    std::map<int32_t, std::shared_ptr<TTask>> sent_;
    std::map<int32_t, std::shared_ptr<TTask>> received_;

    std::mutex queueMutex_;
    std::condition_variable queueCv_;
    std::deque<Incoming> queue_;
};

// The module's side: it starts the worker (WorkerProcess.h), which owns the socket, and connects to
// it. Only a peer that is the expected worker process of the same user is accepted.
class TServerPipeComm : public TPipeCommTrd {
  public:
    explicit TServerPipeComm(const std::string& pipeName);
    ~TServerPipeComm() override;

    bool IsConnected() override;
    bool Send(int32_t pipe, const std::string& message) override;
    // False with the reason when the socket cannot be reached or its peer is not `expectedPid` of this
    // user.
    bool ConnectTo(const std::string& socketPath, pid_t expectedPid, std::string& error);
    void Disconnect();

    std::string SyncSendData(const std::string& method, const std::string& text, int timeoutMs) {
        return InnerSyncSendData(0, method, timeoutMs, text);
    }
    void SyncSendStream(const std::string& method, const TIdHttpDatas& request, int timeoutMs,
                        TIdHttpResponse& answer) {
        InnerSyncSendData(0, method, timeoutMs, answer, request);
    }

  private:
    std::unique_ptr<TPipeConnection> connection_;
};

// The worker's side: listens on "<runtime folder>/<pipe name>.sock" and serves one module.
class TWorkerPipeComm : public TPipeCommTrd {
  public:
    TWorkerPipeComm() = default;
    ~TWorkerPipeComm() override;

    // Creates the socket; false with the reason.
    bool Listen(std::string& error);
    // Waits for the module's connection and accepts it when it comes from this user and from the
    // process that started the worker; false when none came in time.
    bool Accept(int timeoutMs, std::string& error);
    bool IsConnected() override;
    bool Send(int32_t pipe, const std::string& message) override;

  private:
    int listenFd_ = -1;
    std::string socketPath_;
    std::unique_ptr<TPipeConnection> connection_;
};

}  // namespace kwo::pipe
