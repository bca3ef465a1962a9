// The bureau a test starts ends with the test: a process that ends without stopping it (a failed check
// that exits, a crash, a kill) leaves no bureau serving on with its folder and port.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "bureau/testing/BureauProcess.h"
#include "bureau/tests/BureauFolderTest.h"

namespace kwo::localbureau {
namespace {

class BureauProcessTest : public BureauFolderTest {};

TEST_F(BureauProcessTest, TheBureauEndsWhenTheProcessThatStartedItEndsWithoutStoppingIt) {
    int told[2];   // the starter tells the bureau's pid
    int leave[2];  // the test tells the starter to end
    ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(leave, O_CLOEXEC), 0);
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        // As a failed check ends a bench: straight out, no destructor runs, Stop is never called.
        BureauProcess bureau({"--port=0"});
        const pid_t pid = bureau.Ready() ? bureau.Pid() : -1;
        char go = 0;
        const bool sent = ::write(told[1], &pid, sizeof pid) == sizeof pid;
        const bool left = ::read(leave[0], &go, 1) >= 0;
        ::_exit(sent && left ? 1 : 2);
    }
    ::close(told[1]);
    ::close(leave[0]);
    pid_t bureau = -1;
    ASSERT_EQ(::read(told[0], &bureau, sizeof bureau), static_cast<ssize_t>(sizeof bureau));
    ASSERT_GT(bureau, 0) << "the starter's bureau did not start";
    // A descriptor of the bureau, which is not the test's child: readable once it has ended.
    const int running = static_cast<int>(::syscall(SYS_pidfd_open, bureau, 0));
    ASSERT_GE(running, 0) << errno;
    pollfd ended{running, POLLIN, 0};
    EXPECT_EQ(::poll(&ended, 1, 0), 0) << "the bureau ended before its starter";

    ASSERT_EQ(::write(leave[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    // Bounded, so that a bureau that serves on fails the test instead of holding it.
    EXPECT_EQ(::poll(&ended, 1, 60'000), 1) << "the bureau serves on after its starter ended";
    ::close(running);
    ::close(told[0]);
    ::close(leave[1]);
}

}  // namespace
}  // namespace kwo::localbureau
