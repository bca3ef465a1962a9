#pragma once
// Whole-file reads and writes of byte texts (no conversion of the bytes).

#include <fstream>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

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
// The whole content; empty when the file cannot be opened, for the readers to whom a missing file is an
// empty one. Never throws FileError.
std::string ReadFileOrEmpty(const std::string& fileName);
// The file's content handed to `piece` in order, `size` bytes at a time (the last piece may be
// shorter): the whole content never sits in memory. Throws FileError when the file cannot be read.
void ReadFileInChunks(const std::string& fileName, size_t size,
                      const std::function<void(std::string_view)>& piece);
// Writes the rest of the stream into a new file. Throws FileError.
void SaveStreamToFile(std::istream& stream, const std::string& fileName);
// Reads the file as `fill` makes the bytes of a new one, a piece at a time: the whole content never
// sits in memory. The new file is there, whole, only when all of it was written. Throws FileError.
void TransformFile(
    const std::string& source, const std::string& target,
    const std::function<void(std::istream&, const std::function<void(std::string_view)>&)>& fill);
// True for a name that stays inside the folder it is joined to: not empty, not "." or "..", without
// "/" or "\\".
bool IsPlainFileName(const std::string& name);

}  // namespace kwo
