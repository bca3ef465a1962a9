#pragma once
// The private folder a test or its fixture works in: new under the system's temporary folder ($TMPDIR,
// else /tmp) for each run, so that tests that run at the same time never share one.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kwo_test {

// A new folder under the temporary folder whose name starts with `prefix`; empty when none could be made.
inline std::filesystem::path NewTestFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace kwo_test
