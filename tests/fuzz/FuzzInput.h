#pragma once
// What the fuzz targets share: the libFuzzer entry point every target defines, and a private scratch
// folder for the readers that take a file rather than bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kwo::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made once and emptied by the caller.
std::filesystem::path Scratch();
// The bytes written to Scratch()/name; its path.
std::string WriteScratch(const std::string& name, std::string_view bytes);

}  // namespace kwo::fuzz
