#pragma once
// The little the withholding benchmarks share: a clock, a check that ends the run, the peak memory, and
// the result line that scripts/bench gathers into its table.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kwo_bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ends the run with a message when a step failed: a benchmark of a broken run measures nothing.
inline void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what.c_str());
        std::exit(1);
    }
}

// The process's peak resident memory so far, in KiB.
inline long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line of scripts/bench's table: a hot path, this project's seconds and the raw library's for the
// same work in the same run (negative: the path has no raw counterpart).
inline void Report(const std::string& path, double ours, double raw) {
    if (raw < 0)
        std::printf("kwo-bench\t%s\t%.4f\t-\n", path.c_str(), ours);
    else
        std::printf("kwo-bench\t%s\t%.4f\t%.4f\n", path.c_str(), ours, raw);
    std::fflush(stdout);
}

}  // namespace kwo_bench
