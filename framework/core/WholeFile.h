#pragma once
// Every file the project writes is written whole or not at all: the bytes go to a temporary name
// beside the target, are flushed to the disk and checked, and the temporary file is renamed into place
// only when all of it was written. A failure (a full disk, a folder that cannot be written) throws
// FileWriteError with a message naming the file, and leaves neither the temporary file nor a partial
// target; a target that was there before stays as it was.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kwo {

class FileWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file being written: pieces are appended, Commit puts it in place. Destroyed without a Commit, it
// leaves nothing behind.
class TWholeFile {
  public:
    // The file is private to the user (0600), as everything the client writes.
    explicit TWholeFile(std::filesystem::path target);
    ~TWholeFile();
    TWholeFile(const TWholeFile&) = delete;
    TWholeFile& operator=(const TWholeFile&) = delete;

    void Write(std::string_view bytes);
    // The temporary file's name, for a writer that opens the file by its name (a printer); Commit then
    // takes what it wrote.
    const std::filesystem::path& Temporary() const { return temp_; }
    void Commit();
    const std::filesystem::path& Target() const { return target_; }

  private:
    [[noreturn]] void Fail(int error);
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
};

// The whole file in one call.
void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes);

// The message of a failed write of `file`, in the clerk's words ("磁盘空间不足" for a full disk).
std::string FileWriteMessage(const std::filesystem::path& file, int error);

}  // namespace kwo
