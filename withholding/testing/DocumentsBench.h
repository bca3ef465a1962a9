#pragma once
// What the benchmarks of a month's declaration documents share: pugixml writing documents of the same
// shape and size as a module's (a detail list with a fixed number of children per row, and a reduction
// schedule of 16 children for every tenth row), and each size run in a process of its own, so that the
// peak memory reported is that size's.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "withholding/testing/BenchSupport.h"

namespace kwo_bench {

// The names of a module's detail document: its business type, list and row elements.
struct DocumentShape {
    const char* type;    // "fjmdkdjbgbYwbw"
    const char* list;    // "fjmdkdjbgbMxLb"
    const char* row;     // "fjmdkdjbgbMx"
    const char* cell;    // "fjmdkdjbgb"
    const char* amount;  // the text of every third cell
};

// pugixml building and saving the detail document of `rows` rows (30 children each: the number, the
// name, amounts) and the schedule; the seconds it took.
inline double PugiDocuments(const DocumentShape& shape, int rows, const std::string& file,
                            const std::string& scheduleFile) {
    const Clock::time_point start = Clock::now();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("taxML");
    root.append_attribute("xsi:type") = shape.type;
    pugi::xml_node details = root.append_child("body").append_child(shape.list);
    for (int i = 0; i < rows; ++i) {
        const std::string xh = std::to_string(i + 1);
        const std::string name = "Payee " + std::to_string(i);
        pugi::xml_node row = details.append_child(shape.row);
        for (int c = 0; c < 30; ++c) {
            const char* text = c == 0 ? xh.c_str() : c == 1 ? name.c_str() : c % 3 == 0 ? shape.amount : "0";
            row.append_child(shape.cell).text().set(text);
        }
    }
    Check(doc.save_file(file.c_str(), "", pugi::format_raw), "pugixml save");
    pugi::xml_document schedule;
    pugi::xml_node list = schedule.append_child("taxML").append_child("jmsxxlb");
    for (int i = 0; i < rows; i += 10) {
        const std::string name = "Payee " + std::to_string(i);
        pugi::xml_node row = list.append_child("jmssxMx");
        for (int c = 0; c < 16; ++c)
            row.append_child("jmssx").text().set(c == 1 ? name.c_str() : "SXA031900042");
    }
    Check(schedule.save_file(scheduleFile.c_str(), "", pugi::format_raw), "pugixml save");
    return Seconds(start);
}

// The run's line for the log and scripts/bench's table: the module's documents (`seconds`, `bytes`)
// beside pugixml's of the same shape, and the peak memory before and after writing them.
inline void ReportDocuments(const std::string& path, int rows, double seconds, std::uintmax_t bytes,
                            double pugi, std::uintmax_t pugiBytes, long before, long after) {
    std::printf(
        "rows %7d  documents %7.3f s (%6.1f MB)  pugixml alone %7.3f s (%6.1f MB)  ratio %.2f  peak before "
        "%7ld KiB, after %7ld KiB\n",
        rows, seconds, static_cast<double>(bytes) / 1e6, pugi, static_cast<double>(pugiBytes) / 1e6,
        seconds / pugi, before, after);
    Report(path + " (" + std::to_string(rows) + " rows)", seconds, pugi);
}

// Runs `run` for every size of the command line as it stands (default `fallback`), each in a child
// process; 1 when one failed.
inline int RunSizes(int argc, char** argv, const std::vector<std::string>& fallback,
                    const std::function<void(const std::string&)>& run) {
    std::vector<std::string> sizes(argv + 1, argv + argc);
    if (sizes.empty())
        sizes = fallback;
    for (const std::string& size : sizes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            run(size);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}

}  // namespace kwo_bench
