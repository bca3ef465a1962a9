#pragma once
// The worker program a link starts: its private socket folder, its start with a readiness signal,
// and its end. A worker is only ever ended through the process handle this object holds (its own
// child), never found by name or path.

#include <sys/types.h>

#include <string>

#include "transport/pipe/SocketFolder.h"

namespace kwo::pipe {

class TServerPipeComm;

class TWorkerProcess {
  public:
    TWorkerProcess() = default;
    ~TWorkerProcess();  // ends a worker that still runs
    TWorkerProcess(const TWorkerProcess&) = delete;
    TWorkerProcess& operator=(const TWorkerProcess&) = delete;

    // Starts `program` with the argument "pid=<pipe name>;ready=3" and waits up to `timeoutMs` until it
    // reports on descriptor 3 that its socket listens. False with the reason; a worker that did not
    // get ready is ended.
    bool Start(const std::string& program, const std::string& pipeName, int timeoutMs, std::string& error);
    // True while the child has not exited (reaps it once it has).
    bool Running();
    // Waits up to `graceMs` for the child to exit, then ends it (exit code -1, as a kill).
    void Stop(int graceMs);
    pid_t Pid() const { return pid_; }

  private:
    bool WaitExit(int timeoutMs);
    pid_t pid_ = 0;
    int pidfd_ = -1;
};

// Starts the worker of a link unless the link is connected: ends the worker it started before, starts
// `program` and connects the link to it; logs success to the day log. False with the reason.
bool StartWorker(TServerPipeComm& link, TWorkerProcess& process, const std::string& program,
                 std::string& error);
// The worker process could not be started, or no child process made.
inline constexpr const char* kWorkerStartFailureText = "进程IdHttp启动失败！";
inline constexpr const char* kChildProcessFailureText = "无法建立子进程";

}  // namespace kwo::pipe
