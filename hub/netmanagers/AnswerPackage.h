#pragma once
// The zip packages of the bureau messages: the request package written from the request files, and
// the answer package unpacked into the request's own folder. An answer is untrusted: every entry name
// must stay inside the folder, and the unpacked size and the number of files are capped.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwo {

struct PackageLimits {
    int64_t maxBytes = 0;  // all unpacked files together
    int maxFiles = 0;
};

// A new zip with one entry per (entry name, local file). False with the reason.
bool WritePackage(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& zipFile,
                  std::string& error);

// Unpacks the zip bytes into `folder` (which must exist); `files` receives the full paths in the
// archive's order. A hostile or oversized package is refused whole with the reason: it leaves no file
// behind, and nothing is ever written outside the folder.
bool UnpackPackage(const std::string& zipBytes, const std::string& folder, const PackageLimits& limits,
                   std::vector<std::string>& files, std::string& error);

}  // namespace kwo
