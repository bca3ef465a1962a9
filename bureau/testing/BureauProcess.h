#pragma once
// The staged program kwo-bureau started as a child process, for the tests that meet the bureau as the
// client does: it waits for the program's ready line and ends it with SIGTERM. The program is sent
// SIGTERM as well when the thread that started it ends without Stop (the process exits after a failed
// check, crashes or is killed), so that no bureau outlives its test.

#include <sys/types.h>

#include <string>
#include <vector>

namespace kwo::localbureau {

class BureauProcess {
  public:
    // Starts the program with the arguments and the environment of the test (KWO_DATA_DIR included);
    // waits until it serves or ends. Ready() says which.
    explicit BureauProcess(std::vector<std::string> args);
    ~BureauProcess();
    BureauProcess(const BureauProcess&) = delete;
    BureauProcess& operator=(const BureauProcess&) = delete;

    bool Ready() const { return port_ > 0; }
    int Port() const { return port_; }
    const std::string& CaFile() const { return caFile_; }
    // What the program wrote to its standard output before it served or ended (the lines of a long
    // start's progress, its ready line).
    const std::string& Output() const { return output_; }
    // What it wrote to its standard error so far (why it did not start, what it could not write).
    std::string Errors() const;
    // The process id while it runs (-1 before and after).
    pid_t Pid() const { return pid_; }
    // Sends SIGTERM and waits; the exit code (-1 when it ended by a signal or was not running). A program
    // that did not start has ended by itself: its own exit code.
    int Stop();
    // The most the process held over its whole run, its stop included (KiB), once Stop reaped it.
    long PeakKiB() const { return peakKiB_; }

  private:
    long peakKiB_ = -1;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string caFile_;
    std::string output_;
    int errors_ = -1;
};

// The shipped communication file (resources/Configs/MainCommunication.ncc), which names the local
// bureau on its fixed port, with the port of a test's bureau instead. Empty when the file cannot be
// read or names no such port.
std::string ShippedCommunication(int port);

}  // namespace kwo::localbureau
