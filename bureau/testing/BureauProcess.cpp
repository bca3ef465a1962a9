#include "bureau/testing/BureauProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bureau/BureauProgram.h"

extern char** environ;

namespace kwo::localbureau {

BureauProcess::BureauProcess(std::vector<std::string> args) {
    const std::string program = KWO_STAGE_DIR "/kwo-bureau";
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        output_ = "pipe failed";
        return;
    }
    // Its standard error goes to a file of no name, which Errors reads whenever it is asked.
    std::FILE* errors = std::tmpfile();
    errors_ = errors ? ::dup(::fileno(errors)) : -1;
    if (errors)
        std::fclose(errors);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string cannotStart = "cannot start " + program + "\n";
    const pid_t parent = ::getpid();
    // Only calls safe between fork and exec in a process of several threads follow in the child.
    pid_ = ::fork();
    if (pid_ == 0) {
        // The bureau ends with the process that started it, however that ends: a test or bench that
        // fails a check and exits, crashes or is killed never reaches Stop, and its bureau would serve
        // on, its folder and memory held, until someone found it.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
            ::_exit(127);
        ::dup2(out[1], STDOUT_FILENO);
        if (errors_ >= 0)
            ::dup2(errors_, STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), environ);
        (void)!::write(out[1], cannotStart.data(), cannotStart.size());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        pid_ = -1;
        ::close(out[0]);
        output_ = "cannot start " + program;
        return;
    }
    // The ready line (after the lines of a long start's progress), or the end of the output when the
    // program gives up; bounded so that a hung program fails the test instead of holding it.
    char buffer[512];
    auto last = [this] {
        const size_t end = output_.rfind('\n');
        const size_t begin = end == std::string::npos || end == 0 ? 0 : output_.rfind('\n', end - 1) + 1;
        return end == std::string::npos ? std::string() : output_.substr(begin, end - begin);
    };
    while (output_.find('\n') == std::string::npos || last().starts_with("starting ")) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 60'000) <= 0)
            break;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output_.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    std::istringstream line(last());
    std::string word, url;
    if (line >> word >> url >> caFile_ && word == "ready") {
        const size_t colon = url.rfind(':');
        port_ = colon == std::string::npos ? 0 : std::atoi(url.c_str() + colon + 1);
    }
}

BureauProcess::~BureauProcess() {
    Stop();
    if (errors_ >= 0)
        ::close(errors_);
}

std::string BureauProcess::Errors() const {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = errors_ >= 0 ? ::pread(errors_, buffer, sizeof buffer, at) : 0;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
}

int BureauProcess::Stop() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    rusage usage{};
    while (::wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    peakKiB_ = usage.ru_maxrss;
    pid_ = -1;
    port_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ShippedCommunication(int port) {
    std::ifstream in(KWO_SOURCE_DIR "/resources/Configs/MainCommunication.ncc", std::ios::binary);
    std::string ncc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string shipped = "<PORT>" + std::to_string(kDefaultPort) + "</PORT>";
    if (ncc.find(shipped) == std::string::npos)
        return {};
    for (size_t at; (at = ncc.find(shipped)) != std::string::npos;)
        ncc.replace(at, shipped.size(), "<PORT>" + std::to_string(port) + "</PORT>");
    return ncc;
}

}  // namespace kwo::localbureau
