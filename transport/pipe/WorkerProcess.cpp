#include "transport/pipe/WorkerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "transport/pipe/DayLog.h"
#include "transport/pipe/PipeComm.h"
#include "transport/pipe/SocketFolder.h"

extern char** environ;

namespace kwo::pipe {

namespace {

constexpr int kReadyFd = 3;

int PidfdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

TWorkerProcess::~TWorkerProcess() {
    if (pid_ > 0)
        Stop(0);
}

bool TWorkerProcess::Start(const std::string& program, const std::string& pipeName, int timeoutMs,
                           std::string& error) {
    if (pid_ > 0 && Running()) {
        error = "子进程仍在运行。";
        return false;
    }
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        error = std::string("无法启动子进程：") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    std::string arg = "pid=" + pipeName + ";ready=" + std::to_string(kReadyFd);
    char* argv[] = {const_cast<char*>(program.c_str()), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (rc != 0) {
        ::close(ready[0]);
        error = pipe::kWorkerStartFailureText + std::string(std::strerror(rc));
        return false;
    }
    pid_ = pid;
    pidfd_ = PidfdOpen(pid);

    // The worker writes one byte once its socket listens; the pipe closes without one if it dies first.
    pollfd p{ready[0], POLLIN, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    char byte = 0;
    bool ok = n > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!ok) {
        Stop(0);
        error = pipe::kWorkerStartFailureText;
        return false;
    }
    return true;
}

bool TWorkerProcess::Running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0)
        return true;
    // Exited (and now reaped), or not ours any more.
    if (pidfd_ >= 0)
        ::close(pidfd_);
    pidfd_ = -1;
    pid_ = 0;
    return false;
}

bool TWorkerProcess::WaitExit(int timeoutMs) {
    if (pidfd_ >= 0) {
        pollfd p{pidfd_, POLLIN, 0};
        int n = 0;
        do {
            n = ::poll(&p, 1, timeoutMs);
        } while (n < 0 && errno == EINTR);
        return !Running();
    }
    return !Running();
}

void TWorkerProcess::Stop(int graceMs) {
    if (pid_ <= 0)
        return;
    if (graceMs > 0 && WaitExit(graceMs))
        return;
    if (!Running())
        return;
    // Our own unreaped child: its id cannot have passed to another process.
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (pidfd_ >= 0)
        ::close(pidfd_);
    pidfd_ = -1;
    pid_ = 0;
}

bool StartWorker(TServerPipeComm& link, TWorkerProcess& process, const std::string& program,
                 std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) {
        error = pipe::kWorkerStartFailureText;
        return false;
    }
    if (link.IsConnected())
        return true;
    process.Stop(0);  // the worker this link spoke with before
    std::string folder;
    if (!PrivateRuntimeFolder(folder, error))
        return false;
    if (!process.Start(program, link.GetPipeName(), 15000, error))
        return false;
    if (!link.ConnectTo(SocketPathOf(folder, link.GetPipeName()), process.Pid(), error)) {
        process.Stop(0);
        return false;
    }
    WriteDayLog("子进程[" + program + "]已成功创建并建立连接，且CEF初始化完毕！");
    return true;
}

}  // namespace kwo::pipe
