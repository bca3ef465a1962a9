#pragma once
// Simple ini files in UTF-8: "[section]" lines, "key=value" lines, ";" or "#" comment lines. Section and
// key names match in either case (ASCII).

#include <filesystem>
#include <string>

namespace kwo::ravelin {

// The value, or `fallback` when the file, section or key is missing.
std::string ReadIniValue(const std::filesystem::path& file, const std::string& section,
                         const std::string& key, const std::string& fallback);
// Sets one value (adding section and key where needed) and keeps every other line. The file is replaced
// whole; writes of the process are taken one at a time. Throws std::runtime_error.
void WriteIniValue(const std::filesystem::path& file, const std::string& section, const std::string& key,
                   const std::string& value);

}  // namespace kwo::ravelin
