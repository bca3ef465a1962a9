#pragma once
// The little the benchmarks share: their size, a clock, a check that ends the run, a folder of their
// own, the peak memory, and the result line that scripts/bench gathers into its table.

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

namespace kwo_bench {

// How much work a benchmark does: its full size, or a small share of it (at least `least`, or `full`
// when that is smaller) when KWO_BENCH_DIVISOR asks; scripts/bench --tiny does, in the test run, to see
// that every benchmark still runs and reports.
inline int Scaled(int full, int least = 10) {
    const char* text = std::getenv("KWO_BENCH_DIVISOR");
    const int divisor = text ? std::atoi(text) : 1;
    if (divisor <= 1)
        return full;
    return std::max(std::min(full, least), full / divisor);
}

// The size a benchmark that takes no arguments is given in the environment variable `name` (at least
// 1), or `fallback` when the variable is not set.
inline int SizeFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::max(1, std::atoi(text)) : fallback;
}

// The id of the benchmarks' payee `i`: "NSR" and the number from 1,000,000, so that every id has the
// same length.
inline std::string PayeeId(int i) {
    return "NSR" + std::to_string(1'000'000 + i);
}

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

// The same with the message made only once the step failed. A message that reads what the step left
// behind (an error info, a statement's last error) must be made after it: passed beside the step, it
// may be made first and tell the state before the failure.
template <class Message, std::enable_if_t<std::is_invocable_v<Message>, int> = 0>
void Check(bool ok, Message&& what) {
    if (!ok)
        Check(false, std::string(what()));
}

// A folder of the run's own under the temporary folder, its name starting with `prefix`; removed with
// the object.
struct BenchFolder {
    explicit BenchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        Check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
        dir = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path dir;
};

// The process's peak resident memory so far, in KiB.
inline long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The most the process holds in memory over one stretch of the run, in KiB. The kernel's high-water
// mark is set back to what the process holds when the stretch starts, so that one side of a row is not
// charged with what the fixture or the other side held before it; the figure still counts what stays
// from before (the fixture's own rows), as the side needs it.
class PeakSince {
  public:
    PeakSince() { Restart(); }

    void Restart() {
        if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", refs);
            std::fclose(refs);
        }
    }

    // The high-water mark since the start (or the process's peak where the kernel keeps no other).
    long KiB() const {
        const long kib = HighWaterKiB("/proc/self/status");
        return kib < 0 ? PeakKiB() : kib;
    }

  private:
    friend long ProcessPeakKiB(long pid);
    // The VmHWM line of a process's status file, or -1.
    static long HighWaterKiB(const std::string& statusFile) {
        long kib = -1;
        if (std::FILE* status = std::fopen(statusFile.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                    break;
            std::fclose(status);
        }
        return kib;
    }
};

// The most another running process (a child of the benchmark's) has held so far, in KiB, or -1.
inline long ProcessPeakKiB(long pid) {
    return pid > 0 ? PeakSince::HighWaterKiB("/proc/" + std::to_string(pid) + "/status") : -1;
}

// What `run` returns, with `peakKiB` raised to the peak of this run where it is larger: the peak of a
// side over several rounds.
template <class Run>
auto WithPeak(long& peakKiB, Run&& run) {
    const PeakSince peak;
    auto result = run();
    peakKiB = std::max(peakKiB, peak.KiB());
    return result;
}

// One line of scripts/bench's table: a hot path, this project's seconds and the raw library's for the
// same work in the same run (negative: the path has no raw counterpart), and the peak memory in KiB of
// each side as the program measured it apart (PeakSince; negative: not known, the process's is shown).
inline void Report(const std::string& path, double ours, double raw, long peakKiB = -1,
                   long rawPeakKiB = -1) {
    const std::string rawText = raw < 0 ? "-" : std::to_string(raw);
    const std::string peakText = peakKiB < 0 ? "" : std::to_string(peakKiB);
    const std::string rawPeakText = raw < 0 || rawPeakKiB < 0 ? "" : std::to_string(rawPeakKiB);
    std::printf("kwo-bench\t%s\t%.4f\t%s\t%s\t%s\n", path.c_str(), ours, rawText.c_str(), peakText.c_str(),
                rawPeakText.c_str());
    std::fflush(stdout);
}

}  // namespace kwo_bench
