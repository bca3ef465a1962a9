#pragma once
// The staged program kwo-bureau started as a child process, for the tests that meet the bureau as the
// client does: it waits for the program's ready line and ends it with SIGTERM.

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
    // What the program wrote before it served or ended (its ready line, or its error).
    const std::string& Output() const { return output_; }
    // The process id while it runs (-1 before and after).
    pid_t Pid() const { return pid_; }
    // Sends SIGTERM and waits; the exit code (-1 when it ended by a signal or was not running).
    int Stop();

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string caFile_;
    std::string output_;
};

// The shipped communication file (resources/Configs/MainCommunication.ncc), which names the local
// bureau on its fixed port, with the port of a test's bureau instead. Empty when the file cannot be
// read or names no such port.
std::string ShippedCommunication(int port);

}  // namespace kwo::localbureau
