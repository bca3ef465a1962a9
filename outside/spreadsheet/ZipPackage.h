#pragma once
// The zip container of an .xlsx: read whole into memory (so that the source file is not needed again
// and is never written), and written to a new file.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwo::xl {

// Entries of a package larger than these are refused: a zip bomb must not exhaust the memory.
inline constexpr size_t kMaxEntryBytes = size_t{256} << 20;
inline constexpr size_t kMaxPackageBytes = size_t{768} << 20;
inline constexpr size_t kMaxEntries = 10'000;

// Entry name -> uncompressed bytes. Throws ExcelError with the user's message, naming `displayName`.
std::map<std::string, std::string> ReadZip(const std::string& bytes, const std::string& displayName);

// Writes the entries, in this order, to `path`. The file appears complete or not at all.
void WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, const std::string*>>& entries);

}  // namespace kwo::xl
