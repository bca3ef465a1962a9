#include "tests/fuzz/FuzzInput.h"

#include <unistd.h>

#include <fstream>

namespace kwo::fuzz {

std::filesystem::path Scratch() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("kwo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

std::string WriteScratch(const std::string& name, std::string_view bytes) {
    const auto path = Scratch() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace kwo::fuzz
