/*
 * Reads named streams out of a compound file. The constructor parses in a fixed order, because the
 * later steps need the earlier ones: header, sector count, allocation table, directory, mini
 * table. Stream then finds an entry and follows its chain, in whole sectors or, below the cutoff,
 * in 64-byte pieces of the root entry's stream. Chains end at a number outside their table; a loop
 * throws CompoundFileError, while missing data gives a shorter or zero-filled result.
 */
#include "outside/spreadsheet/CompoundFile.h"

#include <algorithm>

#include "outside/spreadsheet/LittleEndian.h"

namespace kwo::xl {
namespace {

constexpr uint32_t kLastRegular = 0xFFFFFFF9;  // higher sector numbers are markers
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr size_t kHeaderDifat = 109;
constexpr size_t kEntryBytes = 128;
constexpr uint32_t kMiniSectorSize = 64;

[[noreturn]] void Fail(const char* what) {
    throw CompoundFileError(what);
}

char16_t Fold(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Table entries of a chain's bytes, little-endian 32-bit numbers.
std::vector<uint32_t> Table(const std::string& bytes) {
    std::vector<uint32_t> out(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = LeU32(bytes, i * 4);
    return out;
}

}  // namespace

CompoundFile::CompoundFile(std::string_view bytes) : bytes_(bytes) {
    if (bytes.size() < 512 || bytes.substr(0, kCompoundFileMagic.size()) != kCompoundFileMagic)
        Fail("no compound file header");
    uint16_t shift = LeU16(bytes, 30);
    if (shift != 9 && shift != 12)
        Fail("sector size");
    if (LeU16(bytes, 32) != 6)
        Fail("mini sector size");
    sectorSize_ = 1u << shift;
    // The header fills the space of one sector and is not counted; a partial last sector is. With
    // 512-byte sectors, 1300 bytes leave 788, so two sectors.
    if (bytes.size() > sectorSize_)
        sectorCount_ = static_cast<uint32_t>(
            std::min<size_t>((bytes.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_, kLastRegular));
    miniCutoff_ = LeU32(bytes, 56);

    // Where the allocation table lies: the first sectors named in the header, the rest in a chain of
    // sectors of their own, each ending with the number of the next.
    const uint32_t perSector = sectorSize_ / 4;
    // The header's count is capped at what covers the file: 1000 sectors at 128 entries per table
    // sector need 8.
    size_t fatSectors =
        std::min<size_t>(LeU32(bytes, 44), (size_t{sectorCount_} + perSector - 1) / perSector);
    std::vector<uint32_t> fatAt;
    for (size_t i = 0; i < kHeaderDifat && fatAt.size() < fatSectors; ++i)
        fatAt.push_back(LeU32(bytes, 76 + 4 * i));
    std::vector<bool> seen(sectorCount_, false);
    // Each list sector holds perSector - 1 numbers, 127 for 512 bytes, then the link to the next;
    // an end marker is not below sectorCount_ and so ends the loop.
    for (uint32_t d = LeU32(bytes, 68); fatAt.size() < fatSectors && d < sectorCount_;) {
        if (seen[d])
            Fail("allocation table list loops");
        seen[d] = true;
        std::string s;
        AppendSector(s, d);
        for (uint32_t i = 0; i + 1 < perSector && fatAt.size() < fatSectors; ++i)
            fatAt.push_back(LeU32(s, 4 * i));
        d = LeU32(s, 4 * (perSector - 1));
    }

    // Entries for sectors beyond the file's end are of no use: the table stops at the file's end.
    fat_.assign(sectorCount_, kFree);
    for (size_t k = 0; k < fatAt.size(); ++k) {
        if (fatAt[k] >= sectorCount_)
            continue;  // a table sector outside the file: its sectors stay unallocated
        std::string s;
        AppendSector(s, fatAt[k]);
        for (uint32_t i = 0; i < perSector; ++i) {
            // Table sector k describes the sectors from k * perSector on, so a skipped one still
            // keeps its place in fatAt.
            size_t n = k * perSector + i;
            if (n >= fat_.size())
                break;
            fat_[n] = LeU32(s, 4 * i);
        }
    }

    // No directory length is read, so the limit is the whole file and the end of the chain
    // decides.
    std::string dir = Chain(LeU32(bytes, 48), uint64_t{sectorCount_} * sectorSize_);
    for (size_t at = 0; at + kEntryBytes <= dir.size(); at += kEntryBytes) {
        Entry e;
        size_t nameBytes = std::min<size_t>(LeU16(dir, at + 64), 64);
        for (size_t i = 0; i + 1 < nameBytes; i += 2) {
            auto c = static_cast<char16_t>(LeU16(dir, at + i));
            if (c == 0)
                break;
            e.name += c;
        }
        e.type = static_cast<uint8_t>(dir[at + 66]);
        e.left = LeU32(dir, at + 68);
        e.right = LeU32(dir, at + 72);
        e.child = LeU32(dir, at + 76);
        e.start = LeU32(dir, at + 116);
        // Files of 512-byte sectors keep only the low half of the size; the high half may be noise.
        e.size = shift == 9 ? LeU32(dir, at + 120) : LeU64(dir, at + 120);
        entries_.push_back(std::move(e));
    }
    // Find and MiniChain use entries_[0] and rely on this check.
    if (entries_.empty() || entries_[0].type != 5)
        Fail("no root entry");
    miniFat_ = Table(Chain(LeU32(bytes, 60), uint64_t{sectorCount_} * sectorSize_));
}

void CompoundFile::AppendSector(std::string& out, uint32_t sector) const {
    size_t at = (size_t{sector} + 1) * sectorSize_;
    size_t have = at < bytes_.size() ? std::min<size_t>(sectorSize_, bytes_.size() - at) : 0;
    out.append(bytes_.substr(at < bytes_.size() ? at : bytes_.size(), have));
    out.append(sectorSize_ - have, '\0');  // a last sector cut short reads as zeros
}

// Cuts the result to `limit`: 5000 bytes in 512-byte sectors are read as ten sectors, 5120 bytes,
// then trimmed. The limit is first held to the file's size, so a wrong size in an entry cannot
// reserve more memory than that. A chain that ends early gives fewer bytes than asked for.
std::string CompoundFile::Chain(uint32_t start, uint64_t limit) const {
    std::string out;
    limit = std::min<uint64_t>(limit, uint64_t{sectorCount_} * sectorSize_);
    out.reserve(static_cast<size_t>(limit));
    std::vector<bool> seen(sectorCount_, false);
    for (uint32_t s = start; s < sectorCount_ && out.size() < limit; s = fat_[s]) {
        if (seen[s])
            Fail("sector chain loops");
        seen[s] = true;
        AppendSector(out, s);
    }
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

std::string CompoundFile::MiniChain(uint32_t start, uint64_t limit) const {
    // Built for the first small stream and kept, so this const method fills a member.
    if (!miniStream_)
        miniStream_ = Chain(entries_[0].start, entries_[0].size);
    const std::string& mini = *miniStream_;
    std::string out;
    std::vector<bool> seen(miniFat_.size(), false);
    for (uint32_t s = start; s < miniFat_.size() && out.size() < limit; s = miniFat_[s]) {
        if (seen[s])
            Fail("mini sector chain loops");
        seen[s] = true;
        // Mini sector 3 lies at byte 192 of the root's stream; a number past its end stops the
        // read with what was found so far.
        size_t at = size_t{s} * kMiniSectorSize;
        if (at >= mini.size())
            break;
        out.append(mini, at, kMiniSectorSize);
    }
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

std::optional<size_t> CompoundFile::Find(std::string_view name) const {
    // The top-level storage's entries form a tree through their left and right links.
    std::vector<bool> seen(entries_.size(), false);
    std::vector<uint32_t> stack{entries_[0].child};
    // Visits the tree until a match instead of searching by sort order, so a misplaced name is
    // still found. Child links are not followed, which leaves out streams inside inner storages.
    while (!stack.empty()) {
        uint32_t i = stack.back();
        stack.pop_back();
        if (i == kNoEntry || i >= entries_.size())
            continue;
        if (seen[i])
            Fail("directory loops");
        seen[i] = true;
        const Entry& e = entries_[i];
        if (e.type == 2 && e.name.size() == name.size() &&
            std::equal(e.name.begin(), e.name.end(), name.begin(),
                       [](char16_t a, char b) { return Fold(a) == Fold(static_cast<unsigned char>(b)); }))
            return i;
        stack.push_back(e.left);
        stack.push_back(e.right);
    }
    return std::nullopt;
}

std::optional<std::string> CompoundFile::Stream(std::string_view name) const {
    auto i = Find(name);
    if (!i)
        return std::nullopt;
    const Entry& e = entries_[*i];
    // The size alone decides which table the start number belongs to; followed through the other,
    // it would lead to unrelated bytes.
    if (e.size < miniCutoff_)
        return MiniChain(e.start, e.size);
    return Chain(e.start, e.size);
}

}  // namespace kwo::xl
