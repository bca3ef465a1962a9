#pragma once
// What the base functions ask of the machine: addresses and whether a file is held open.

#include <filesystem>
#include <string>

namespace kwo::ravelin {

// The first IPv4 address of an interface that is up and not the loopback; "127.0.0.1" when none.
std::string LocalIPv4();
// "XX-XX-XX-XX-XX-XX" of each network interface but the loopback, one per line.
std::string MacAddresses();
// True when another process has the file open, holds a lock on it, or an office suite's lock file
// (".~lock.<name>#") lies beside it.
bool IsFileInUse(const std::filesystem::path& file);

}  // namespace kwo::ravelin
