#pragma once
// Zip archives (libzip) and gzip texts (zlib) of the base functions. Failures throw std::runtime_error
// with a message for the user.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kwo::ravelin {

// Writes a new archive with one entry per file, named by the file's name alone.
void ZipFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& zipFile);
// Unpacks every entry below `folder` (created when missing) and answers the written files. Refuses the
// whole archive, before writing anything, when an entry name is absolute or climbs out with "..".
std::vector<std::filesystem::path> UnzipFile(const std::filesystem::path& zipFile,
                                             const std::filesystem::path& folder);
// True for an entry name that stays below the folder it is unpacked into.
bool IsSafeEntryName(std::string_view name);

std::string GZip(std::string_view bytes);
std::string GUnzip(std::string_view gzipped);

}  // namespace kwo::ravelin
