#pragma once
// The most a benchmark and a process it runs beside it (the local bureau) hold in memory at the same
// moment: both resident sizes read together every few milliseconds on a thread of its own. The two
// high-water marks added would count two peaks that never meet (the client's at its wage save, the
// bureau's at the send).

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace kwo_bench {

class JointPeak {
  public:
    explicit JointPeak(long otherPid)
        : other_("/proc/" + std::to_string(otherPid) + "/statm"), sampler_([this] { Sample(); }) {}
    ~JointPeak() { Stop(); }
    JointPeak(const JointPeak&) = delete;
    JointPeak& operator=(const JointPeak&) = delete;

    // Ends the sampling; the figures stay. The sampler also stops by itself once the other process has
    // ended.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (sampler_.joinable())
            sampler_.join();
    }

    // The largest sum of the two seen, in KiB.
    long KiB() const { return joint_; }

  private:
    // A process's resident size in KiB from its statm file, or -1 once it is gone.
    static long ResidentKiB(const std::string& statm) {
        long size = 0;
        long resident = -1;
        if (std::FILE* f = std::fopen(statm.c_str(), "r")) {
            if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
                resident = -1;
            std::fclose(f);
        }
        return resident < 0 ? -1 : resident * (::sysconf(_SC_PAGESIZE) / 1024);
    }

    // Samples every 10 ms until told to stop, which ends the wait at once rather than at the next sample.
    void Sample() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            const long mine = ResidentKiB("/proc/self/statm");
            const long theirs = ResidentKiB(other_);
            // A process that has ended (or is a zombie, with no pages) is no longer sampled.
            if (theirs <= 0)
                break;
            joint_ = std::max(joint_.load(), mine + theirs);
            wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopping_; });
        }
    }

    std::string other_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<long> joint_{0};
    std::thread sampler_;
};

}  // namespace kwo_bench
