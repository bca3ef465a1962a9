#pragma once
// A small shared file rewritten whole by several writers (modules and processes of one user): under a
// lock file beside it, the old text is read, changed and written to a temporary file that then replaces
// the file, so that a reader never meets half a text and two writers never lose a change.

#include <filesystem>
#include <functional>
#include <string>

namespace kwo {

// Creates the folder (the user's alone, mode 0700) when missing. `change` gets the old text (empty for a
// new file) and answers the new one. False with the reason; the file is then as it was.
bool RewriteFileLocked(const std::filesystem::path& file,
                       const std::function<std::string(const std::string&)>& change, std::string& error);

}  // namespace kwo
