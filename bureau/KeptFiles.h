#pragma once
// What the files the local bureau keeps across restarts (its journal, its snapshot, the declarations'
// figures) are made of and how they reach the disk: lines that carry their own length and CRC-32,
// writes taken whole or not at all, folders synced after a rename, and a damaged file set aside under a
// name of its own.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace kwo::localbureau {

// The CRC-32 of `text` continued from `crc` (0 for a text's first piece).
unsigned long Crc32(unsigned long crc, std::string_view text);
// A CRC-32 as 8 hexadecimal digits.
std::string CrcHex(unsigned long crc);
std::string Crc32Hex(std::string_view text);

// The first part of a checked line for a JSON text of `length` bytes with that CRC-32: "@<length> <CRC-32> ";
// the text and a line feed follow it.
std::string CheckedLineHead(size_t length, unsigned long crc);
// A JSON text as a line that carries its own check: "@<length> <CRC-32> <text>" and a line feed.
std::string CheckedLine(std::string_view json);

enum class LineForm {
    Checked,    // its length and CRC hold
    Unchecked,  // an older bureau's line: JSON text alone, and it parses
    Damaged,
};

// The JSON object of one line (without its line feed), and how it came.
LineForm ReadLine(std::string_view line, nlohmann::json& j);

// Whether a checked line holds more than the length it begins with says.
bool LongerThanItSays(std::string_view line);

std::string FolderOf(const std::string& path);
void SyncFolderOf(const std::string& path);

// All of `bytes` written; false with errno set when the file took less.
bool WriteAll(int fd, std::string_view bytes);

// The local time as part of a file name: "yyyyMMdd-HHmmss".
std::string FileStamp();

// Renames a damaged file, untouched, to "<file>.damaged-<time>" (a name no file has yet) and syncs its
// folder; the name it took, empty (errno set) when it could not be moved.
std::string SetAsideFile(const std::string& file);

// Keeps `file` as it is under "<file>.<kind>-<time>" (a name no file has yet, a second link to it, so
// that a file renamed over `file` later leaves it as it was) and syncs its folder; the name it took,
// empty (errno set) when it could not. `kind` never holds "damaged".
std::string KeepBeside(const std::string& file, const std::string& kind);

// A file set aside earlier (its name begins with `name` and holds ".damaged-") in the folder, if any.
std::string SetAsideIn(const std::string& folder, const std::string& name);

}  // namespace kwo::localbureau
