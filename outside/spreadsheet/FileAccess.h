#pragma once
// The file system as the service meets it: reading a workbook whole, telling a file that another
// program holds open, and the reasons of failures in words.

#include <string>

namespace kwo::xl {

// Files larger than this are not read.
inline constexpr size_t kMaxFileBytes = size_t{512} << 20;

// The whole file; throws ExcelError with the user's message when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// True when another program has the file open for editing: a lock on it (as office programs take) or
// the lock file they leave beside it (".~lock.<name>#", "~$<name>").
bool HeldByOtherProgram(const std::string& path);

// True when both names lead to the same existing file.
bool SameFile(const std::string& a, const std::string& b);

std::string ErrnoText(int err);

}  // namespace kwo::xl
