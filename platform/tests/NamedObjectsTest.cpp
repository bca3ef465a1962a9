// Named events and shared memory seen by two processes: the test and a helper program it starts.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/oslayer/NamedEvent.h"
#include "framework/oslayer/SharedMemory.h"

extern char** environ;

namespace {

using kwo::os::TNamedEvent;
using kwo::os::TSharedMemory;

// A name of this test run, so that runs never meet.
std::string Unique(const std::string& base) {
    return base + "_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Runs the helper with its arguments; its exit code.
int RunHelper(std::initializer_list<std::string> args) {
    std::vector<std::string> all{PLATFORM_EVENT_HELPER};
    all.insert(all.end(), args);
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NamedEvent, AnEventSetByAnotherProcessIsSeenHere) {
    const std::string name = Unique("DS_SB_STATUS_CHANGED_2019");
    TNamedEvent event;
    std::string error;
    ASSERT_TRUE(event.Open(name, true, false, error)) << error;
    EXPECT_TRUE(event.Created());
    EXPECT_FALSE(event.Wait(0));
    // The helper opens the existing event, sets it and closes its handle at once.
    ASSERT_EQ(RunHelper({"set", name}), 0);
    EXPECT_TRUE(event.Wait(5000));
    EXPECT_TRUE(event.Wait(0));  // manual reset: stays set
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.Wait(0));
}

TEST(NamedEvent, AnotherProcessWaitsUntilThisOneSetsIt) {
    const std::string name = Unique("kwo_event_finishAll");
    TNamedEvent event;
    std::string error;
    ASSERT_TRUE(event.Open(name, false, false, error)) << error;
    // Not set: the helper's wait times out (exit code 1).
    EXPECT_EQ(RunHelper({"wait", name, "50"}), 1);
    ASSERT_TRUE(event.Set());
    EXPECT_EQ(RunHelper({"wait", name, "5000"}), 0);
    // Auto reset: the helper's wait took the signal.
    EXPECT_FALSE(event.Wait(0));
}

TEST(NamedEvent, TheNameIsGoneWhenTheLastHolderClosesIt) {
    const std::string name = Unique("brannick_event_rsa_kwo1");
    std::string error;
    {
        TNamedEvent first, second;
        ASSERT_TRUE(first.Open(name, true, true, error)) << error;
        ASSERT_TRUE(second.Open(name, false, false, error)) << error;
        EXPECT_TRUE(first.Created());
        EXPECT_FALSE(second.Created());
        EXPECT_TRUE(second.Wait(0));  // the creator's kind and state count
        first.Close();
        EXPECT_TRUE(second.Wait(0));
    }
    TNamedEvent again;
    ASSERT_TRUE(again.Open(name, true, false, error)) << error;
    EXPECT_TRUE(again.Created());
    EXPECT_FALSE(again.Wait(0));
}

TEST(SharedMemory, BothProcessesSeeTheSameBytes) {
    const std::string name = Unique("brannick_mem_rsa");
    TSharedMemory memory;
    std::string error;
    ASSERT_TRUE(memory.Open(name, 804, error)) << error;
    ASSERT_EQ(memory.Size(), 804u);
    auto* bytes = static_cast<unsigned char*>(memory.Data());
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[803], 0);
    std::memcpy(bytes, "ping", 4);
    ASSERT_EQ(RunHelper({"echo", name}), 0);  // reads "ping", writes "pong" at 800
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes) + 800, 4), "pong");
}

TEST(NamedEvent, NamesAreKeptInTheUsersNamespace) {
    const std::string sys = kwo::os::TNamedSegment::SystemName("event", "a/b c");
    EXPECT_EQ(sys, "/kwo." + std::to_string(::geteuid()) + ".event.a%2Fb%20c");
    TNamedEvent event;
    std::string error;
    EXPECT_FALSE(event.Open("", true, false, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
