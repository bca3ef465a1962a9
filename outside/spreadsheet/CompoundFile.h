#pragma once
// The compound file that holds an .xls workbook: a small file system of sectors inside one file (a
// header, allocation tables, a directory of named streams, and a mini stream for the small ones).
//
// The bytes may come from anyone: every sector number, chain and size is checked against the file, a
// chain that comes back to a sector it passed is refused, and no stream is larger than the file.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kwo::xl {

// The bytes are no compound file, or one whose structure cannot be followed.
class CompoundFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kCompoundFileMagic{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

class CompoundFile {
  public:
    // Reads the header, the allocation tables and the directory; the bytes must outlive the object.
    // Throws CompoundFileError.
    explicit CompoundFile(std::string_view bytes);

    // Whether the top-level storage has a stream of this (ASCII) name, in any letter case.
    bool HasStream(std::string_view name) const { return Find(name).has_value(); }
    // The stream's bytes; nothing when there is no such stream. A stream whose chain ends before its
    // size is given as far as it goes. Throws CompoundFileError for a chain that loops.
    std::optional<std::string> Stream(std::string_view name) const;

  private:
    struct Entry {
        std::u16string name;
        uint8_t type = 0;  // 1 storage, 2 stream, 5 root
        uint32_t left = 0, right = 0, child = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    std::optional<size_t> Find(std::string_view name) const;
    // The sectors of a chain in the allocation table, at most `limit` bytes of them.
    std::string Chain(uint32_t start, uint64_t limit) const;
    std::string MiniChain(uint32_t start, uint64_t limit) const;
    void AppendSector(std::string& out, uint32_t sector) const;

    std::string_view bytes_;
    uint32_t sectorSize_ = 512;
    uint32_t sectorCount_ = 0;  // sectors after the header, the last one possibly cut short
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::vector<Entry> entries_;
    mutable std::optional<std::string> miniStream_;
};

}  // namespace kwo::xl
