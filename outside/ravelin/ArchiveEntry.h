#pragma once
// One file of a zip archive held in memory, read without unpacking anything else and without writing
// any file: the first entry whose file name (without its folders) equals the wanted name, letter case
// ignored, or with an empty name the archive's first entry that is no folder. An entry larger than the
// cap is refused, whether its header says so or its data only turns out so when inflated.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kwo {

enum class ArchiveEntryFault { None, NotAnArchive, Missing, TooLarge, Unreadable };

struct ArchiveEntry {
    ArchiveEntryFault fault = ArchiveEntryFault::None;
    std::string content;  // the entry's bytes when fault is None
    std::string reason;   // the library's text of a fault, for the trace
};

ArchiveEntry ReadArchiveEntry(std::string_view zip, std::string_view fileName, size_t maxBytes);

// The same entry handed to `take` piece by piece as it is inflated, none of it kept: a large entry read
// as a stream costs no memory of its size. `take` answering false stops the reading (no fault). The
// fault, and its reason for the trace in `reason`.
ArchiveEntryFault ReadArchiveEntryPieces(std::string_view zip, std::string_view fileName, size_t maxBytes,
                                         const std::function<bool(std::string_view)>& take,
                                         std::string& reason);

}  // namespace kwo
