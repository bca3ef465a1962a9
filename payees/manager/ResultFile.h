#pragma once
// The result file of a refused save or check: a text file in the temporary folder, shown to the user
// and deleted by the caller after it was shown.

#include <string>
#include <vector>

namespace kwo {

// Writes the title and one line per entry; the path, or empty with the reason in `error`.
std::string WriteResultFile(const std::string& baseName, const std::string& title,
                            const std::vector<std::string>& lines, std::string& error);

}  // namespace kwo
