#pragma once
// A file's bytes as the tests read and write them whole: no text-mode conversion, the folders of a file
// written made first. A file that cannot be read reads as empty.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kwo_test {

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace kwo_test
