/*
 * Builds the bytes of an old-format .xls workbook in memory from plain sheet and cell values.
 * MakeXls collects the distinct texts, writes one BIFF substream per sheet, then puts a globals
 * substream in front that holds formats, sheet positions and the text table. The positions depend
 * on the size of the globals, so those are generated more than once before the final stream
 * exists. That stream is then cut into 512-byte sectors behind a compound file header. Everything
 * is appended to std::string used as a byte buffer, lowest byte first.
 */
#include "outside/spreadsheet/tests/BiffFixture.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

namespace kwo::test {
namespace {

void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
// Copies the double as the host stores it, so the result matches the file's byte order only on a
// little-endian host.
void PutDouble(std::string& s, double d) {
    char b[8];
    std::memcpy(b, &d, 8);
    s.append(b, 8);
}

// Expects complete, valid UTF-8: the lead byte alone decides how many bytes are read. The bytes E5
// B9 B4 give 5, then 0x179, then 0x5E74, one unit.
std::u16string Utf16(const std::string& u8) {
    std::u16string out;
    for (size_t i = 0; i < u8.size();) {
        auto b = static_cast<unsigned char>(u8[i]);
        uint32_t cp;
        size_t n;
        if (b < 0x80) {
            cp = b;
            n = 1;
        } else if ((b >> 5) == 6) {
            cp = b & 0x1F;
            n = 2;
        } else if ((b >> 4) == 14) {
            cp = b & 0x0F;
            n = 3;
        } else {
            cp = b & 0x07;
            n = 4;
        }
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(u8[i + k]) & 0x3F);
        i += n;
        // Code points above 0xFFFF take two units. 0x1F600 leaves 0xF600, which splits into 0xD83D
        // and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void PutUtf16(std::string& s, const std::u16string& t) {
    for (char16_t c : t)
        Put16(s, static_cast<uint16_t>(c));
}

void Record(std::string& s, uint16_t id, const std::string& body) {
    // BIFF8 allows 8224 bytes of data in a record, and nothing here splits a longer one. The limit
    // therefore also covers the shared string table, which is written as a single record.
    if (body.size() > 8224)
        throw std::length_error("BIFF record too long for the fixture");
    Put16(s, id);
    Put16(s, static_cast<uint16_t>(body.size()));
    s += body;
}

std::string Bof(uint16_t kind) {
    std::string b;
    Put16(b, 0x0600);
    Put16(b, kind);
    Put16(b, 0x0DBB);
    Put16(b, 0x07CC);
    Put32(b, 0);
    Put32(b, 6);
    return b;
}

std::string Xf(uint16_t format) {
    std::string b;
    Put16(b, 0);  // font
    Put16(b, format);
    Put16(b, 0x0001);  // locked cell
    b.append(14, '\0');
    return b;
}

// Both values serve in the FAT: kEnd closes a sector chain, kFree marks an unused sector. In
// directory entries kFree also means "no sibling" or "no child".
constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;

// Makes one 128-byte entry, so four fill a sector. The name may have at most 31 units, as its
// 64-byte field also holds a terminating zero. The stored length is in bytes and counts that zero:
// "Workbook" gives (8 + 1) * 2 = 18.
std::string DirEntry(const std::u16string& name, uint8_t type, uint32_t child, uint32_t start,
                     uint32_t size) {
    std::string e;
    std::u16string n = name;
    PutUtf16(e, n);
    e.append(64 - e.size(), '\0');
    Put16(e, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
    e += static_cast<char>(type);
    e += static_cast<char>(1);  // black
    Put32(e, kFree);
    Put32(e, kFree);
    Put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0');
    Put32(e, start);
    Put32(e, size);
    Put32(e, 0);
    return e;
}

}  // namespace

std::string MakeXls(const std::vector<BiffSheet>& sheets) {
    // Shared strings first: every text cell refers to one.
    std::vector<std::string> sst;
    std::map<std::string, uint32_t> sstIndex;
    uint32_t textCells = 0;
    for (const auto& sh : sheets) {
        for (const auto& c : sh.cells) {
            if (auto* t = std::get_if<std::string>(&c.value)) {
                ++textCells;
                // The index is taken before the push, so it equals the text's position in sst.
                // Cells "a", "b", "a" give indexes 0, 1, 0, two entries and a textCells of 3.
                if (sstIndex.emplace(*t, static_cast<uint32_t>(sst.size())).second)
                    sst.push_back(*t);
            }
        }
    }

    std::vector<std::string> substreams;
    for (const auto& sh : sheets) {
        std::string s;
        Record(s, 0x0809, Bof(0x0010));
        int rows = 0, cols = 0;
        for (const auto& c : sh.cells) {
            // The dimensions hold one past the last used row and column: a single cell at row 4,
            // column 2 gives 5 and 3. A sheet without cells keeps 0 and 0.
            rows = std::max(rows, c.row + 1);
            cols = std::max(cols, c.col + 1);
        }
        std::string dim;
        Put32(dim, 0);
        Put32(dim, static_cast<uint32_t>(rows));
        Put16(dim, 0);
        Put16(dim, static_cast<uint16_t>(cols));
        Put16(dim, 0);
        Record(s, 0x0200, dim);
        for (const auto& c : sh.cells) {
            std::string b;
            Put16(b, static_cast<uint16_t>(c.row));
            Put16(b, static_cast<uint16_t>(c.col));
            if (auto* t = std::get_if<std::string>(&c.value)) {
                Put16(b, 15);
                Put32(b, sstIndex.at(*t));
                Record(s, 0x00FD, b);  // LABELSST
            } else if (auto* d = std::get_if<BiffDate>(&c.value)) {
                // A date is stored as an ordinary number; only cell format 16 tells a reader to
                // show it as a day.
                Put16(b, 16);
                PutDouble(b, d->serial);
                Record(s, 0x0203, b);  // NUMBER
            } else {
                Put16(b, 15);
                PutDouble(b, std::get<double>(c.value));
                Record(s, 0x0203, b);
            }
        }
        Record(s, 0x000A, "");
        substreams.push_back(s);
    }

    // The size of the result depends on padding but not on the values in offsets, since each takes
    // four bytes. That is what lets the caller measure first and fill in real offsets later.
    auto globals = [&](const std::vector<uint32_t>& offsets, size_t padding) {
        std::string g;
        Record(g, 0x0809, Bof(0x0005));
        std::string cp;
        Put16(cp, 1200);  // UTF-16
        Record(g, 0x0042, cp);
        std::string dm;
        Put16(dm, 0);
        Record(g, 0x0022, dm);
        // Cell formats 0-14 are style formats; 15 is the general cell format, 16 the date.
        for (int i = 0; i < 15; ++i)
            Record(g, 0x00E0, Xf(0));
        Record(g, 0x00E0, Xf(0));
        Record(g, 0x00E0, Xf(14));
        // Readers skip records they do not know: this one makes the stream large enough for the
        // regular sectors (smaller streams would belong in the compound file's mini stream).
        while (padding > 0) {
            // Chunks of 8000 stay under the limit in Record. Each chunk also adds a 4-byte record
            // header, so the stream ends slightly above the target.
            size_t n = std::min<size_t>(padding, 8000);
            Record(g, 0x0897, std::string(n, '\0'));
            padding -= n;
        }
        for (size_t i = 0; i < sheets.size(); ++i) {
            std::string b;
            // A reader jumps to the sheet through this offset, counted from the start of the
            // workbook stream to the sheet's BOF record.
            Put32(b, offsets[i]);
            b += '\0';
            b += '\0';
            std::u16string name = Utf16(sheets[i].name);
            // The length is a single byte counting UTF-16 units, not UTF-8 bytes. The 1 after it
            // says that the characters are stored as 16 bits each.
            b += static_cast<char>(name.size());
            b += '\x01';
            PutUtf16(b, name);
            Record(g, 0x0085, b);
        }
        std::string s;
        Put32(s, textCells);
        Put32(s, static_cast<uint32_t>(sst.size()));
        for (const auto& t : sst) {
            std::u16string u = Utf16(t);
            Put16(s, static_cast<uint16_t>(u.size()));
            s += '\x01';
            PutUtf16(s, u);
        }
        Record(g, 0x00FC, s);
        Record(g, 0x000A, "");
        return g;
    };

    std::vector<uint32_t> offsets(sheets.size(), 0);
    std::string g = globals(offsets, 0);
    size_t sheetBytes = 0;
    for (auto& s : substreams)
        sheetBytes += s.size();
    size_t padding = 0;
    if (g.size() + sheetBytes < 4200)
        padding = 4200 - g.size() - sheetBytes;
    // Generated again because the padding moves the end of the globals, where the first sheet
    // starts. With globals of 4100 bytes and a first sheet of 60, the offsets are 4100 and 4160.
    g = globals(offsets, padding);
    uint32_t at = static_cast<uint32_t>(g.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = at;
        at += static_cast<uint32_t>(substreams[i].size());
    }
    std::string stream = globals(offsets, padding);
    for (auto& s : substreams)
        stream += s;

    // The compound file: header, one FAT sector, one directory sector, then the stream.
    size_t streamSectors = (stream.size() + 511) / 512;
    // A FAT sector has 128 entries of four bytes. The FAT and the directory use two, leaving 126
    // for the stream, or 64512 bytes.
    if (streamSectors > 126)
        throw std::length_error("fixture too large for one FAT sector");
    std::string file;
    file += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.append(16, '\0');
    Put16(file, 0x003E);
    Put16(file, 0x0003);
    Put16(file, 0xFFFE);
    Put16(file, 9);
    Put16(file, 6);
    file.append(6, '\0');
    Put32(file, 0);     // directory sectors (version 3: 0)
    Put32(file, 1);     // FAT sectors
    Put32(file, 1);     // first directory sector
    Put32(file, 0);     // transaction
    Put32(file, 4096);  // mini stream cutoff
    Put32(file, kEnd);  // mini FAT
    Put32(file, 0);
    Put32(file, kEnd);  // DIFAT
    Put32(file, 0);
    Put32(file, 0);  // the FAT is sector 0
    // The header lists 109 FAT sector positions, of which one is used. Filling the rest brings the
    // header to exactly 512 bytes, so sector 0 starts right behind it.
    for (int i = 1; i < 109; ++i)
        Put32(file, kFree);

    std::string fat;
    Put32(fat, 0xFFFFFFFD);
    Put32(fat, kEnd);
    // Entry 2 + i describes stream sector i and names the next one. For three sectors, entry 2
    // holds 3, entry 3 holds 4 and entry 4 ends the chain.
    for (size_t i = 0; i < streamSectors; ++i)
        Put32(fat, i + 1 == streamSectors ? kEnd : static_cast<uint32_t>(3 + i));
    while (fat.size() < 512)
        Put32(fat, kFree);
    file += fat;

    std::string dir;
    dir += DirEntry(u"Root Entry", 5, 1, kEnd, 0);
    // The size recorded is the real one, so this must come before the stream is padded to whole
    // sectors.
    dir += DirEntry(u"Workbook", 2, kFree, 2, static_cast<uint32_t>(stream.size()));
    dir += DirEntry(u"", 0, kFree, 0, 0);
    dir += DirEntry(u"", 0, kFree, 0, 0);
    file += dir;

    stream.resize(streamSectors * 512, '\0');
    file += stream;
    return file;
}

}  // namespace kwo::test
