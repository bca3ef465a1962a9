#pragma once
// Whole-file reads and writes of byte texts (no conversion of the bytes).

#include <istream>
#include <stdexcept>
#include <string>

namespace kwo {

class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Creates or replaces the file with exactly the bytes. The old content stays whole until the new one is
// complete (written beside it, then renamed). Throws FileError.
void SaveStringToFile(const std::string& bytes, const std::string& fileName);
// The whole content. Throws FileError when the file cannot be read.
std::string LoadStringFromFile(const std::string& fileName);
// Writes the rest of the stream into a new file. Throws FileError.
void SaveStreamToFile(std::istream& stream, const std::string& fileName);
// True for a name that stays inside the folder it is joined to: not empty, not "." or "..", without
// "/" or "\\".
bool IsPlainFileName(const std::string& name);

}  // namespace kwo
