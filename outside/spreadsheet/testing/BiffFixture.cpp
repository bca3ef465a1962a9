#include "outside/spreadsheet/testing/BiffFixture.h"

#include <algorithm>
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
void PutDouble(std::string& s, double d) {
    char b[8];
    std::memcpy(b, &d, 8);
    s.append(b, 8);
}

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
    if (body.size() > 8224)
        throw std::length_error("BIFF record too long for the fixture");
    Put16(s, id);
    Put16(s, static_cast<uint16_t>(body.size()));
    s += body;
}

std::string Bof(uint16_t kind, bool biff5) {
    std::string b;
    Put16(b, biff5 ? 0x0500 : 0x0600);
    Put16(b, kind);
    Put16(b, 0x0DBB);
    Put16(b, 0x07CC);
    if (!biff5) {
        Put32(b, 0);
        Put32(b, 6);
    }
    return b;
}

std::string Xf(uint16_t format, bool biff5) {
    std::string b;
    Put16(b, 0);  // font
    Put16(b, format);
    Put16(b, 0x0001);  // locked cell
    b.append(biff5 ? 10 : 14, '\0');
    return b;
}

// A text with a 1- or 2-byte count: UTF-16 in BIFF8, the bytes as given in BIFF5.
std::string Text(const std::string& s, bool biff5, bool longCount) {
    std::string b;
    if (biff5) {
        longCount ? Put16(b, static_cast<uint16_t>(s.size())) : void(b += static_cast<char>(s.size()));
        return b + s;
    }
    std::u16string u = Utf16(s);
    longCount ? Put16(b, static_cast<uint16_t>(u.size())) : void(b += static_cast<char>(u.size()));
    b += '\x01';
    PutUtf16(b, u);
    return b;
}

constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;

std::string DirEntry(const std::u16string& name, uint8_t type, uint32_t right, uint32_t child, uint32_t start,
                     uint32_t size) {
    std::string e;
    PutUtf16(e, name);
    e.append(64 - e.size(), '\0');
    Put16(e, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
    e += static_cast<char>(type);
    e += static_cast<char>(1);  // black
    Put32(e, kFree);
    Put32(e, right);
    Put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0');
    Put32(e, start);
    Put32(e, size);
    Put32(e, 0);
    return e;
}

// Cell formats: 0-14 style formats, 15 general, 16 short date, 17 date and time.
uint16_t DateXf(const BiffDate& d) {
    return d.withTime ? 17 : 16;
}

std::string CellHead(const BiffCell& c, uint16_t xf) {
    std::string b;
    Put16(b, static_cast<uint16_t>(c.row));
    Put16(b, static_cast<uint16_t>(c.col));
    Put16(b, xf);
    return b;
}

// A formula that is the constant of its result, so that a program that calculates it again gets the
// same value.
void PutFormula(std::string& s, const BiffCell& c, const BiffFormula& f, bool biff5) {
    uint16_t xf = 15;
    std::string value;
    std::string expression;
    std::string after;
    auto special = [&](uint8_t type, uint8_t v) {
        value += static_cast<char>(type);
        value += '\0';
        value += static_cast<char>(v);
        value.append(3, '\0');
        Put16(value, 0xFFFF);
    };
    auto number = [&](double d) {
        PutDouble(value, d);
        expression += '\x1F';
        PutDouble(expression, d);
    };
    if (auto* d = std::get_if<double>(&f.result)) {
        number(*d);
    } else if (auto* t = std::get_if<std::string>(&f.result)) {
        special(0, 0);
        after = Text(*t, biff5, true);
        expression = '\x17' + Text(*t, biff5, false);
    } else if (auto* b = std::get_if<BiffBool>(&f.result)) {
        special(1, b->value ? 1 : 0);
        expression = {'\x1D', static_cast<char>(b->value ? 1 : 0)};
    } else if (auto* e = std::get_if<BiffError>(&f.result)) {
        special(2, e->code);
        if (e->code == 0x07) {  // 1/0
            expression = {'\x1E', '\x01', '\0', '\x1E', '\0', '\0', '\x06'};
        } else if (e->code == 0x2A) {  // NA()
            expression = {'\x21', '\x0A', '\0'};
        } else {
            expression = {'\x1C', static_cast<char>(e->code)};
        }
    } else {
        const auto& date = std::get<BiffDate>(f.result);
        xf = DateXf(date);
        number(date.serial);
    }
    std::string b = CellHead(c, xf) + value;
    Put16(b, 0);  // options
    Put32(b, 0);
    Put16(b, static_cast<uint16_t>(expression.size()));
    Record(s, 0x0006, b + expression);
    if (!after.empty() || std::holds_alternative<std::string>(f.result))
        Record(s, 0x0207, after);
}

}  // namespace

std::string MakeXls(const std::vector<BiffSheet>& sheets) {
    BiffBook book;
    book.sheets = sheets;
    return MakeXls(book);
}

std::string MakeXls(const BiffBook& book) {
    const bool biff5 = book.biff5;
    const auto& sheets = book.sheets;
    // Shared strings first (BIFF8): every text cell refers to one.
    std::vector<std::string> sst;
    std::map<std::string, uint32_t> sstIndex;
    uint32_t textCells = 0;
    for (const auto& sh : sheets) {
        for (const auto& c : sh.cells) {
            if (auto* t = std::get_if<std::string>(&c.value)) {
                ++textCells;
                if (sstIndex.emplace(*t, static_cast<uint32_t>(sst.size())).second)
                    sst.push_back(*t);
            }
        }
    }

    std::vector<std::string> substreams;
    for (const auto& sh : sheets) {
        std::string s;
        Record(s, 0x0809, Bof(0x0010, biff5));
        int rows = 0, cols = 0;
        for (const auto& c : sh.cells) {
            rows = std::max(rows, c.row + 1);
            cols = std::max(cols, c.col + 1);
        }
        std::string dim;  // DIMENSIONS: the used rows and columns
        biff5 ? Put16(dim, 0) : Put32(dim, 0);
        biff5 ? Put16(dim, static_cast<uint16_t>(rows)) : Put32(dim, static_cast<uint32_t>(rows));
        Put16(dim, 0);
        Put16(dim, static_cast<uint16_t>(cols));
        Put16(dim, 0);
        Record(s, 0x0200, dim);
        for (const auto& c : sh.cells) {
            if (auto* t = std::get_if<std::string>(&c.value)) {
                if (biff5) {
                    Record(s, 0x0204, CellHead(c, 15) + Text(*t, true, true));  // LABEL
                } else {
                    std::string b = CellHead(c, 15);
                    Put32(b, sstIndex.at(*t));
                    Record(s, 0x00FD, b);  // LABELSST
                }
            } else if (auto* d = std::get_if<BiffDate>(&c.value)) {
                std::string b = CellHead(c, DateXf(*d));
                PutDouble(b, d->serial);
                Record(s, 0x0203, b);  // NUMBER
            } else if (auto* n = std::get_if<double>(&c.value)) {
                std::string b = CellHead(c, 15);
                PutDouble(b, *n);
                Record(s, 0x0203, b);
            } else if (auto* f = std::get_if<BiffFormula>(&c.value)) {
                PutFormula(s, c, *f, biff5);
            } else {  // BOOLERR
                std::string b = CellHead(c, 15);
                auto* e = std::get_if<BiffError>(&c.value);
                b += static_cast<char>(e ? e->code : std::get<BiffBool>(c.value).value ? 1 : 0);
                b += static_cast<char>(e ? 1 : 0);
                Record(s, 0x0205, b);
            }
        }
        Record(s, 0x000A, "");
        substreams.push_back(s);
    }

    auto globals = [&](const std::vector<uint32_t>& offsets, size_t padding) {
        std::string g;
        Record(g, 0x0809, Bof(0x0005, biff5));
        if (book.cipher)
            Record(g, 0x002F,  // BIFF5 has no encryption type: its one method is XOR
                   xl::FilePassBody(*book.cipher, book.password, "salt of 16 bytes").substr(biff5 ? 2 : 0));
        else if (book.filePass)
            Record(g, 0x002F, std::string("\0\0\x12\x34\x56\x78", 6));  // XOR obfuscation, key and hash
        std::string cp;
        Put16(cp, book.codePage);
        Record(g, 0x0042, cp);
        std::string dm;
        Put16(dm, book.date1904 ? 1 : 0);
        Record(g, 0x0022, dm);
        // Fonts 0-3 and 5 (there is no font 4), all the same.
        for (int i = 0; i < 5; ++i) {
            std::string font;
            Put16(font, 220);  // height in twips
            Put16(font, 0);
            Put16(font, 0x7FFF);  // the window's text colour
            Put16(font, 400);     // normal weight
            Put16(font, 0);
            font += std::string("\0\x02\x86\0", 4);  // no underline, swiss, GB2312 character set
            Record(g, 0x0031, font + Text("Arial", biff5, false));
        }
        for (int i = 0; i < 16; ++i)
            Record(g, 0x00E0, Xf(0, biff5));
        Record(g, 0x00E0, Xf(14, biff5));
        Record(g, 0x00E0, Xf(22, biff5));
        // Readers skip records they do not know: this one makes the stream large enough for the
        // regular sectors (smaller streams would belong in the compound file's mini stream).
        while (padding > 0) {
            size_t n = std::min<size_t>(padding, 8000);
            Record(g, 0x0897, std::string(n, '\0'));
            padding -= n;
        }
        for (size_t i = 0; i < sheets.size(); ++i) {
            std::string b;
            Put32(b, offsets[i]);
            b += '\0';
            b += '\0';
            Record(g, 0x0085, b + Text(sheets[i].name, biff5, false));
        }
        if (!biff5) {
            // The strings go on in CONTINUE records; here each of those starts with a new string.
            std::string s;
            Put32(s, textCells);
            Put32(s, static_cast<uint32_t>(sst.size()));
            uint16_t id = 0x00FC;
            for (const auto& t : sst) {
                std::string item = Text(t, false, true);
                if (s.size() + item.size() > 8224) {
                    Record(g, id, s);
                    s.clear();
                    id = 0x003C;
                }
                s += item;
            }
            Record(g, id, s);
        }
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
    g = globals(offsets, padding);
    uint32_t at = static_cast<uint32_t>(g.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = at;
        at += static_cast<uint32_t>(substreams[i].size());
    }
    std::string stream = globals(offsets, padding);
    for (auto& s : substreams)
        stream += s;

    if (book.cipher) {  // everything after FILEPASS, which follows the BOF
        const size_t filePass =
            4 + (static_cast<unsigned char>(stream[2]) | static_cast<unsigned char>(stream[3]) << 8);
        const size_t from = filePass + 4 +
                            (static_cast<unsigned char>(stream[filePass + 2]) |
                             static_cast<unsigned char>(stream[filePass + 3]) << 8);
        auto encrypted = xl::EncryptWorkbookStream(
            stream, from, std::string_view(stream).substr(filePass + 4, from - filePass - 4), biff5,
            book.password);
        if (!encrypted)
            throw std::runtime_error("the fixture's encryption does not open with its own password");
        stream = std::move(*encrypted);
    }
    std::vector<std::pair<std::string, std::string>> streams{{book.streamName, stream}};
    for (const auto& n : book.otherStreams)
        streams.emplace_back(n, std::string());
    return MakeCompoundFile(streams);
}

std::string MakeOldXls(int version, const std::vector<BiffCell>& cells, uint16_t codePage) {
    const bool biff2 = version == 2;
    std::string s;
    std::string bof;
    Put16(bof, static_cast<uint16_t>(version << 8));
    Put16(bof, 0x0010);  // a worksheet
    if (!biff2)
        Put16(bof, 0);
    const uint16_t bofId = version == 2 ? 0x0009 : version == 3 ? 0x0209 : 0x0409;
    Record(s, bofId, bof);
    std::string cp;
    Put16(cp, codePage);
    Record(s, 0x0042, cp);
    auto byteText = [](const std::string& t, bool longCount) {
        std::string b;
        longCount ? Put16(b, static_cast<uint16_t>(t.size())) : void(b += static_cast<char>(t.size()));
        return b + t;
    };
    std::string font;
    Put16(font, 200);
    Put16(font, 0);
    if (!biff2)
        Put16(font, 0x7FFF);
    Record(s, biff2 ? 0x0031 : 0x0231, font + byteText("Arial", false));
    // Formats in their order: 0 general, 1 a date, 2 a date and time; BIFF3-4 cells name the XF of each.
    for (const char* code : {"General", "yyyy-mm-dd", "yyyy-mm-dd hh:mm"}) {
        if (version == 4)
            Record(s, 0x041E, std::string(2, '\0') + byteText(code, false));
        else
            Record(s, 0x001E, byteText(code, false));
    }
    // XF n shows format n (BIFF2 cells name both: the XF, and the format themselves).
    for (int format = 0; format < 3; ++format) {
        std::string xf(biff2 ? 4 : 12, '\0');
        xf[biff2 ? 2 : 1] = static_cast<char>(format);
        Record(s, version == 2 ? 0x0043 : version == 3 ? 0x0243 : 0x0443, xf);
    }
    int rows = 0, cols = 0;
    for (const auto& c : cells) {
        rows = std::max(rows, c.row + 1);
        cols = std::max(cols, c.col + 1);
    }
    std::string dim;
    for (int v : {0, rows, 0, cols})
        Put16(dim, static_cast<uint16_t>(v));
    if (!biff2)
        Put16(dim, 0);
    Record(s, biff2 ? 0x0000 : 0x0200, dim);

    auto head = [&](const BiffCell& c, int format) {
        std::string b;
        Put16(b, static_cast<uint16_t>(c.row));
        Put16(b, static_cast<uint16_t>(c.col));
        if (biff2) {
            b += static_cast<char>(format);
            b += static_cast<char>(format);
            b += '\0';
        } else {
            Put16(b, static_cast<uint16_t>(format));
        }
        return b;
    };
    auto formatOf = [](const BiffDate& d) { return d.withTime ? 2 : 1; };
    for (const auto& c : cells) {
        if (auto* n = std::get_if<double>(&c.value)) {
            const bool small = *n >= 0 && *n < 65536 && *n == static_cast<double>(static_cast<int>(*n));
            std::string b = head(c, 0);
            if (small && biff2) {
                Put16(b, static_cast<uint16_t>(*n));
                Record(s, 0x0002, b);  // INTEGER
            } else if (small) {
                Put32(b, static_cast<uint32_t>(*n) << 2 | 2);
                Record(s, 0x027E, b);  // RK
            } else {
                PutDouble(b, *n);
                Record(s, biff2 ? 0x0003 : 0x0203, b);
            }
        } else if (auto* t = std::get_if<std::string>(&c.value)) {
            Record(s, biff2 ? 0x0004 : 0x0204, head(c, 0) + byteText(*t, !biff2));
        } else if (auto* d = std::get_if<BiffDate>(&c.value)) {
            std::string b = head(c, formatOf(*d));
            PutDouble(b, d->serial);
            Record(s, biff2 ? 0x0003 : 0x0203, b);
        } else if (auto* f = std::get_if<BiffFormula>(&c.value)) {
            std::string b = head(c, 0);
            std::string expression;
            const auto* text = std::get_if<std::string>(&f->result);
            if (text) {
                b += std::string("\0\0\0\0\0\0\xFF\xFF", 8);
                expression = '\x17' + byteText(*text, false);
            } else {
                const double v = std::get<double>(f->result);
                PutDouble(b, v);
                expression = '\x1F';
                PutDouble(expression, v);
            }
            if (biff2) {
                b += '\0';
                b += static_cast<char>(expression.size());
            } else {
                Put16(b, 0);
                Put16(b, static_cast<uint16_t>(expression.size()));
            }
            Record(s, version == 2 ? 0x0006 : version == 3 ? 0x0206 : 0x0406, b + expression);
            if (text)
                Record(s, biff2 ? 0x0007 : 0x0207, byteText(*text, !biff2));
        } else {  // BOOLERR
            std::string b = head(c, 0);
            auto* e = std::get_if<BiffError>(&c.value);
            b += static_cast<char>(e ? e->code : std::get<BiffBool>(c.value).value ? 1 : 0);
            b += static_cast<char>(e ? 1 : 0);
            Record(s, biff2 ? 0x0005 : 0x0205, b);
        }
    }
    Record(s, 0x000A, "");
    return s;
}

std::string MakeCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
    // Sectors: the allocation table, its continuation list (past 109 table sectors), the directory,
    // then the streams one after the other.
    const uint32_t dirSectors = static_cast<uint32_t>((streams.size() + 1 + 3) / 4);
    uint32_t streamSectors = 0;
    for (const auto& st : streams)
        streamSectors += static_cast<uint32_t>((st.second.size() + 511) / 512);
    uint32_t fat = 1, difat = 0;
    for (;;) {
        uint32_t total = fat + difat + dirSectors + streamSectors;
        uint32_t needFat = (total + 127) / 128;
        uint32_t needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
        if (needFat == fat && needDifat == difat)
            break;
        fat = needFat;
        difat = needDifat;
    }
    const uint32_t firstDir = fat + difat;
    std::vector<uint32_t> table(size_t{fat} * 128, kFree);
    for (uint32_t i = 0; i < fat; ++i)
        table[i] = 0xFFFFFFFD;
    for (uint32_t i = 0; i < difat; ++i)
        table[fat + i] = 0xFFFFFFFC;
    for (uint32_t i = 0; i < dirSectors; ++i)
        table[firstDir + i] = i + 1 == dirSectors ? kEnd : firstDir + i + 1;

    // The directory: the root and the streams, as a chain of right siblings.
    std::string dir = DirEntry(u"Root Entry", 5, kFree, 1, kEnd, 0);
    std::string data;
    uint32_t next = firstDir + dirSectors;
    for (size_t i = 0; i < streams.size(); ++i) {
        const std::string& bytes = streams[i].second;
        const auto sectors = static_cast<uint32_t>((bytes.size() + 511) / 512);
        for (uint32_t k = 0; k < sectors; ++k)
            table[next + k] = k + 1 == sectors ? kEnd : next + k + 1;
        uint32_t right = i + 1 < streams.size() ? static_cast<uint32_t>(i + 2) : kFree;
        dir += DirEntry(Utf16(streams[i].first), 2, right, kFree, sectors ? next : kEnd,
                        static_cast<uint32_t>(bytes.size()));
        data += bytes;
        data.resize(size_t{sectors} * 512 + (data.size() - bytes.size()), '\0');
        next += sectors;
    }
    while (dir.size() < size_t{dirSectors} * 512)
        dir += DirEntry(u"", 0, kFree, kFree, 0, 0);

    std::string file;
    file += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.append(16, '\0');
    Put16(file, 0x003E);
    Put16(file, 0x0003);
    Put16(file, 0xFFFE);
    Put16(file, 9);
    Put16(file, 6);
    file.append(6, '\0');
    Put32(file, 0);  // directory sectors (version 3: 0)
    Put32(file, fat);
    Put32(file, firstDir);
    Put32(file, 0);     // transaction
    Put32(file, 4096);  // mini stream cutoff
    Put32(file, kEnd);  // mini FAT
    Put32(file, 0);
    Put32(file, difat ? fat : kEnd);
    Put32(file, difat);
    for (uint32_t i = 0; i < 109; ++i)
        Put32(file, i < fat ? i : kFree);
    for (uint32_t v : table)
        Put32(file, v);
    for (uint32_t d = 0; d < difat; ++d) {
        for (uint32_t i = 0; i < 127; ++i) {
            uint32_t k = 109 + d * 127 + i;
            Put32(file, k < fat ? k : kFree);
        }
        Put32(file, d + 1 < difat ? fat + d + 1 : kEnd);
    }
    file += dir;
    return file + data;
}

}  // namespace kwo::test
