#include "outside/spreadsheet/XlsReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BiffDecrypt.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/CompoundFile.h"
#include "outside/spreadsheet/LittleEndian.h"
#include "outside/spreadsheet/PackageDecrypt.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/XlsxReader.h"

namespace kwo::xl {
namespace {

// Record types.
// BIFF2 cells: a 3-byte attribute field where later versions have the 2-byte XF index.
constexpr uint16_t kInteger2 = 0x0002;
constexpr uint16_t kNumber2 = 0x0003;
constexpr uint16_t kLabel2 = 0x0004;
constexpr uint16_t kBoolErr2 = 0x0005;
constexpr uint16_t kString2 = 0x0007;
constexpr uint16_t kFormat2 = 0x001E;  // BIFF2-3: numbered in their order
constexpr uint16_t kXf2 = 0x0043;
constexpr uint16_t kFormula3 = 0x0206;
constexpr uint16_t kXf3 = 0x0243;
constexpr uint16_t kXf4 = 0x0443;
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kFormula4 = 0x0406;  // the FORMULA id of BIFF4, which some writers keep in BIFF8
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kDateMode = 0x0022;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kWsBool = 0x0081;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kRString = 0x00D6;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kLabelSst = 0x00FD;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kRk = 0x027E;
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kBof = 0x0809;

// Kinds of substream a BOF opens.
constexpr uint16_t kGlobalsStream = 0x0005;
constexpr uint16_t kWorksheetStream = 0x0010;

// A cell of BIFF2 names its number format itself: its style is the format's number with this mark.
constexpr uint16_t kFormatStyle = 0x4000;

bool IsBof(uint16_t id) {
    return id == kBof || id == 0x0409 || id == 0x0209 || id == 0x0009;  // the last three: BIFF4, 3, 2
}

// A number kept in 30 bits: an integer or the high bits of a double, possibly times 100.
double RkValue(uint32_t rk) {
    double v;
    if (rk & 2) {
        v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100 : v;
}

std::string_view ErrorText(uint8_t code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        default:
            return "#N/A";
    }
}

void AppendUtf8(std::string& out, std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // half a pair
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
}

// The iconv name of a code page that the CODEPAGE record names.
std::string Charset(uint16_t codePage) {
    switch (codePage) {
        case 367:
            return "ASCII";
        case 936:
            return "GBK";
        case 950:
            return "BIG5";
        case 1361:
            return "JOHAB";
        case 10000:
        case 32768:
            return "MACINTOSH";
        case 32769:
            return "CP1252";
        default:
            return "CP" + std::to_string(codePage);
    }
}

struct Record {
    uint16_t id = 0;
    std::string_view body;
};

// The records of a stream from an offset on, up to a limit.
class Records {
  public:
    Records(std::string_view stream, size_t at, size_t end) : s_(stream.substr(0, end)), at_(at) {}

    // The next whole record; false at the end, or before a record cut short.
    bool Next(Record& r) {
        if (at_ > s_.size() || s_.size() - at_ < 4)
            return false;
        size_t len = LeU16(s_, at_ + 2);
        if (s_.size() - at_ - 4 < len)
            return false;
        r = {LeU16(s_, at_), s_.substr(at_ + 4, len)};
        at_ += 4 + len;
        return true;
    }
    size_t At() const { return at_; }
    bool NextIs(uint16_t id) const {
        return at_ <= s_.size() && s_.size() - at_ >= 4 && LeU16(s_, at_) == id;
    }

  private:
    std::string_view s_;
    size_t at_;
};

// A record's body and the CONTINUE records after it, read as one. Characters of a text that go on in
// the next record start there with a new flags byte (compressed or not); other data simply goes on.
class Pieces {
  public:
    explicit Pieces(std::string_view first) { parts_.push_back(first); }
    void Add(std::string_view next) { parts_.push_back(next); }

    bool Byte(uint8_t& v) {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            ++part_;
            at_ = 0;
        }
        if (part_ >= parts_.size())
            return false;
        v = static_cast<uint8_t>(parts_[part_][at_++]);
        return true;
    }
    bool Get16(uint16_t& v) {
        uint8_t lo, hi;
        if (!Byte(lo) || !Byte(hi))
            return false;
        v = static_cast<uint16_t>(lo | hi << 8);
        return true;
    }
    bool Get32(uint32_t& v) {
        uint16_t lo, hi;
        if (!Get16(lo) || !Get16(hi))
            return false;
        v = lo | static_cast<uint32_t>(hi) << 16;
        return true;
    }
    bool Skip(size_t n) {
        while (n > 0) {
            if (part_ >= parts_.size())
                return false;
            size_t take = std::min(n, parts_[part_].size() - at_);
            at_ += take;
            n -= take;
            if (at_ >= parts_[part_].size() && n > 0) {
                ++part_;
                at_ = 0;
            }
        }
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        while (n > 0) {
            if (part_ >= parts_.size())
                return false;
            size_t take = std::min(n, parts_[part_].size() - at_);
            out.append(parts_[part_].substr(at_, take));
            at_ += take;
            n -= take;
            if (n > 0) {
                ++part_;
                at_ = 0;
            }
        }
        return true;
    }
    bool Chars(size_t count, bool wide, std::u16string& out) {
        out.reserve(count);
        while (count > 0) {
            if (part_ >= parts_.size())
                return false;
            std::string_view p = parts_[part_];
            if (at_ >= p.size()) {
                ++part_;
                if (part_ >= parts_.size() || parts_[part_].empty())
                    return false;
                wide = parts_[part_][0] & 1;
                at_ = 1;
                continue;
            }
            size_t width = wide ? 2 : 1;
            size_t n = std::min(count, (p.size() - at_) / width);
            if (n == 0)
                return false;  // half a character before the record's end
            for (size_t i = 0; i < n; ++i, at_ += width)
                out += wide ? static_cast<char16_t>(LeU16(p, at_))
                            : static_cast<char16_t>(static_cast<uint8_t>(p[at_]));
            count -= n;
        }
        return true;
    }

  private:
    std::vector<std::string_view> parts_;
    size_t part_ = 0;
    size_t at_ = 0;
};

struct ParsedSheet {
    std::string name;
    std::vector<Row> rows;
    bool rowsSorted = true;
    bool formulas = false;
};

class Reader {
  public:
    Reader(std::string_view stream, const std::string& name) : stream_(stream), name_(name) {}
    std::shared_ptr<Workbook> Read();

  private:
    ExcelError Corrupt() const { return ExcelError(Msg(xl::kDamagedWorkbookPattern, {name_})); }
    void ReadGlobals();
    // Goes on with the stream decrypted with the default password; refuses a password of the user's.
    void Decrypt(Records& records, std::string_view filePass);
    void ReadSst(Records& records, std::string_view body);
    // Nothing for a sheet that is no worksheet (a chart, macro or dialog sheet).
    std::optional<ParsedSheet> ReadSheet(size_t at, size_t end);
    // A text whose character count takes `countBytes` bytes: UTF-16 or compressed in BIFF8, bytes of the
    // code page before.
    bool Text(Pieces& p, int countBytes, std::string& out) const;
    bool Unicode(Pieces& p, size_t chars, std::string& out, bool skipExtras) const;
    uint32_t AddText(std::string text);
    void Put(ParsedSheet& sheet, uint16_t row, uint16_t col, uint16_t xf, Cell cell) const;

    std::string_view stream_;
    std::string clear_;  // the stream decrypted, when it was encrypted
    const std::string& name_;
    int biff_ = 8;  // 2, 3 and 4 are files of one worksheet
    std::string charset_ = "CP1252";
    bool date1904_ = false;
    std::unordered_map<uint16_t, DateKind> formats_;
    uint16_t formatCount_ = 0;  // the FORMAT records before BIFF5 are numbered in their order
    std::vector<uint16_t> xfFormats_;
    struct SheetEntry {
        uint32_t offset;
        std::string name;
    };
    std::vector<SheetEntry> entries_;
    std::deque<std::string> strings_;
    size_t sstCount_ = 0;  // strings_[0, sstCount_) are the shared strings
    std::unordered_map<std::string, uint32_t> textIndex_;
};

bool Reader::Unicode(Pieces& p, size_t chars, std::string& out, bool skipExtras) const {
    uint8_t flags;
    if (!p.Byte(flags))
        return false;
    uint16_t runs = 0;
    uint32_t extra = 0;
    if ((flags & 0x08) && !p.Get16(runs))
        return false;
    if ((flags & 0x04) && !p.Get32(extra))
        return false;
    std::u16string text;
    bool whole = p.Chars(chars, flags & 0x01, text);
    AppendUtf8(out, text);
    if (!whole)
        return false;
    // Formatting runs and phonetic data belong to the text, not to its characters.
    return !skipExtras || (p.Skip(size_t{runs} * 4) && p.Skip(extra));
}

bool Reader::Text(Pieces& p, int countBytes, std::string& out) const {
    size_t count;
    if (countBytes == 1) {
        uint8_t n;
        if (!p.Byte(n))
            return false;
        count = n;
    } else {
        uint16_t n;
        if (!p.Get16(n))
            return false;
        count = n;
    }
    if (biff_ == 8)
        return Unicode(p, count, out, false);
    std::string raw;
    if (!p.Bytes(count, raw))
        return false;
    bool ascii =
        std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        out += raw;
    } else if (auto utf8 = ToUtf8(raw, charset_.c_str())) {
        out += *utf8;
    } else {
        for (char c : raw)  // a code page without a converter: its letters beyond ASCII are lost, visibly
            out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string("\xEF\xBF\xBD");
    }
    return true;
}

uint32_t Reader::AddText(std::string text) {
    auto it = textIndex_.find(text);
    if (it != textIndex_.end())
        return it->second;
    auto index = static_cast<uint32_t>(strings_.size());
    textIndex_.emplace(text, index);
    strings_.push_back(std::move(text));
    return index;
}

void Reader::ReadSst(Records& records, std::string_view body) {
    Pieces p(body);
    Record r;
    while (records.NextIs(kContinue) && records.Next(r))
        p.Add(r.body);
    uint32_t total, unique;
    if (!p.Get32(total) || !p.Get32(unique))
        return;
    // The count is the file's word: the strings are read as far as the records hold them.
    for (uint32_t i = 0; i < unique; ++i) {
        uint16_t chars;
        if (!p.Get16(chars))
            break;
        std::string text;
        bool whole = Unicode(p, chars, text, true);
        strings_.push_back(std::move(text));
        if (strings_.size() > kMaxSharedStrings)
            throw ExcelError(Msg(xl::kTooManyStringsPattern, {name_, std::to_string(kMaxSharedStrings)}));
        if (!whole)
            break;
    }
    sstCount_ = strings_.size();
}

void Reader::Decrypt(Records& records, std::string_view filePass) {
    if (!clear_.empty())
        return;  // decrypted already
    const size_t at = records.At();
    auto clear = DecryptWorkbookStream(stream_, at, filePass, biff_ < 8);
    if (!clear)
        throw ExcelError(Msg("文件[%s]设置了打开密码，请先取消密码后再打开。", {name_}));
    clear_ = std::move(*clear);
    stream_ = clear_;
    records = Records(stream_, at, stream_.size());
}

void Reader::ReadGlobals() {
    Records records(stream_, 0, stream_.size());
    Record r;
    if (!records.Next(r) || !IsBof(r.id))
        throw Corrupt();
    uint16_t version = r.body.size() >= 2 ? LeU16(r.body, 0) : 0;
    uint16_t kind = r.body.size() >= 4 ? LeU16(r.body, 2) : 0;
    auto unsupported = [&] { return ExcelError(Msg(xl::kUnreadFormatPattern, {name_})); };
    if (r.id != kBof) {
        // BIFF2-4: one worksheet, its formats and cells in one stream (a BIFF4 workbook, a chart or a
        // macro sheet of then are not read).
        if (kind != kWorksheetStream)
            throw unsupported();
        biff_ = r.id == 0x0009 ? 2 : r.id == 0x0209 ? 3 : 4;
        entries_.push_back({0, "Sheet1"});
    } else if (kind != kGlobalsStream) {
        throw unsupported();
    } else {
        biff_ = version == 0x0500 ? 5 : 8;
    }
    bool sst = false;
    while (records.Next(r)) {
        std::string_view b = r.body;
        switch (r.id) {
            case kEof:
                return;
            case kFilePass:
                Decrypt(records, b);
                break;
            case kCodePage:
                if (b.size() >= 2)
                    charset_ = Charset(LeU16(b, 0));
                break;
            case kDateMode:
                if (b.size() >= 2)
                    date1904_ = LeU16(b, 0) != 0;
                break;
            case kFormat2:
            case kFormat: {
                // Before BIFF5 the record has no number of its own (BIFF4 keeps two unused bytes).
                const size_t skip = r.id == kFormat2 ? 0 : 2;
                if (b.size() < skip + 1)
                    break;
                Pieces p(b.substr(skip));
                std::string code;
                Text(p, biff_ == 8 ? 2 : 1, code);
                const uint16_t id = biff_ <= 4 ? formatCount_ : LeU16(b, 0);
                formats_[id] = FormatCodeKind(code);
                ++formatCount_;
                break;
            }
            case kXf:
                if (b.size() >= 4)
                    xfFormats_.push_back(LeU16(b, 2));
                break;
            case kXf2:
                if (b.size() >= 3)
                    xfFormats_.push_back(static_cast<uint8_t>(b[2]) & 0x3F);
                break;
            case kXf3:
            case kXf4:
                if (b.size() >= 2)
                    xfFormats_.push_back(static_cast<uint8_t>(b[1]));
                break;
            case kBoundSheet:
                if (b.size() >= 7) {
                    SheetEntry e{LeU32(b, 0), {}};
                    Pieces p(b.substr(6));
                    Text(p, 1, e.name);
                    if (static_cast<uint8_t>(b[5]) == 0)  // worksheet or dialog; the others hold no cells
                        entries_.push_back(std::move(e));
                    if (entries_.size() > kMaxXlsSheets)
                        throw ExcelError(Msg(xl::kTooLargePattern, {name_}));
                }
                break;
            case kSst:
                if (!sst)
                    ReadSst(records, b);
                sst = true;
                break;
            default:
                break;
        }
    }
}

void Reader::Put(ParsedSheet& sheet, uint16_t row, uint16_t col, uint16_t xf, Cell cell) const {
    if (col >= kMaxCols)
        return;
    cell.col = col;
    cell.style = xf;  // the record's format, made the workbook's once all is read
    if (sheet.rows.empty() || sheet.rows.back().index != row) {
        if (!sheet.rows.empty() && sheet.rows.back().index > row)
            sheet.rowsSorted = false;
        sheet.rows.push_back(Row{row, {}, {}});
    }
    auto& cells = sheet.rows.back().cells;
    if (!cells.empty() && cells.back().col >= cell.col)
        sheet.rowsSorted = false;
    cells.push_back(cell);
}

std::optional<ParsedSheet> Reader::ReadSheet(size_t at, size_t end) {
    Records records(stream_, at, end);
    Record r;
    if (!records.Next(r) || !IsBof(r.id))
        throw Corrupt();
    if (r.body.size() < 4 || LeU16(r.body, 2) != kWorksheetStream)
        return std::nullopt;

    ParsedSheet sheet;
    auto number = [](double v) {
        Cell c;
        c.type = CellType::Number;
        c.number = v;
        return c;
    };
    auto text = [&](std::string s) {
        Cell c;
        c.type = CellType::Text;
        c.text = AddText(std::move(s));
        return c;
    };
    auto error = [&](uint8_t code) {
        Cell c;
        c.type = CellType::Error;
        c.text = AddText(std::string(ErrorText(code)));
        return c;
    };
    // A number that is none (from a crafted file) would make the saved file unreadable.
    auto finite = [&](double v) { return std::isfinite(v) ? number(v) : error(0x24); };

    // A formula whose result is a text has it in the STRING record after it.
    struct Pending {
        bool waiting = false;
        uint16_t row = 0, col = 0, xf = 0;
    } pending;
    int depth = 0;  // charts embedded in the sheet are substreams of their own
    while (records.Next(r)) {
        if (IsBof(r.id)) {
            ++depth;
            continue;
        }
        if (r.id == kEof) {
            if (depth == 0)
                break;
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        std::string_view b = r.body;
        if (r.id == kString || (r.id == kString2 && biff_ == 2)) {
            if (pending.waiting) {
                const int countBytes = r.id == kString ? 2 : 1;
                Pieces p(b);
                while (records.NextIs(kContinue) && records.Next(r))
                    p.Add(r.body);
                std::string s;
                Text(p, countBytes, s);
                Cell c = text(std::move(s));
                c.formula = 1;
                Put(sheet, pending.row, pending.col, pending.xf, c);
                pending.waiting = false;
            }
            continue;
        }
        if (r.id == kWsBool) {
            if (!b.empty() && (static_cast<uint8_t>(b[0]) & 0x10))
                return std::nullopt;  // a dialog sheet
            continue;
        }
        if (b.size() < 6)
            continue;
        uint16_t row = LeU16(b, 0);
        uint16_t col = LeU16(b, 2);
        uint16_t xf = LeU16(b, 4);
        // The result of a formula, its 8 bytes at `result`: a number, or marked 0xFFFF in the last two bytes
        // a text (in the STRING record after it), a boolean, an error or an empty text.
        auto formula = [&](size_t result) {
            pending.waiting = false;
            Cell c;
            if (LeU16(b, result + 6) != 0xFFFF) {
                c = finite(LeF64(b, result));
            } else {
                switch (static_cast<uint8_t>(b[result])) {
                    case 0:
                        pending = Pending{true, row, col, xf};
                        break;
                    case 1:
                        c = number(static_cast<uint8_t>(b[result + 2]) != 0 ? 1 : 0);
                        c.type = CellType::Bool;
                        break;
                    case 2:
                        c = error(static_cast<uint8_t>(b[result + 2]));
                        break;
                    default:
                        c = text({});
                        break;
                }
            }
            if (!pending.waiting) {
                c.formula = 1;
                Put(sheet, row, col, xf, c);
            }
            sheet.formulas = true;
        };
        // BIFF2 cells have a byte more before their value, and texts with a 1-byte count.
        size_t valueAt = 6;
        int countBytes = 2;
        uint16_t id = r.id == kInteger2 ? 0 : r.id;
        if (biff_ == 2) {
            if (b.size() < 7)
                continue;
            xf = static_cast<uint16_t>(kFormatStyle | (static_cast<uint8_t>(b[5]) & 0x3F));
            valueAt = 7;
            countBytes = 1;
            id = r.id == kNumber2                        ? kNumber
                 : r.id == kLabel2                       ? kLabel
                 : r.id == kBoolErr2                     ? kBoolErr
                 : r.id == kInteger2 || r.id == kFormula ? r.id
                                                         : 0;
        }
        switch (id) {
            case kInteger2:
                if (b.size() >= valueAt + 2)
                    Put(sheet, row, col, xf, number(LeU16(b, valueAt)));
                break;
            case kNumber:
                if (b.size() >= valueAt + 8)
                    Put(sheet, row, col, xf, finite(LeF64(b, valueAt)));
                break;
            case kRk:
                if (b.size() >= 10)
                    Put(sheet, row, col, xf, number(RkValue(LeU32(b, 6))));
                break;
            case kMulRk:
                for (size_t i = 0; 6 + 6 * i + 6 <= b.size() && col + i < kMaxCols; ++i)
                    Put(sheet, row, static_cast<uint16_t>(col + i), LeU16(b, 4 + 6 * i),
                        number(RkValue(LeU32(b, 6 + 6 * i))));
                break;
            case kLabelSst:
                if (b.size() >= 10) {
                    uint32_t index = LeU32(b, 6);
                    if (index < sstCount_) {
                        Cell c;
                        c.type = CellType::Text;
                        c.text = index;
                        Put(sheet, row, col, xf, c);
                    }
                }
                break;
            case kLabel:
            case kRString: {
                Pieces p(b.substr(valueAt));
                std::string s;
                Text(p, countBytes, s);
                Put(sheet, row, col, xf, text(std::move(s)));
                break;
            }
            case kBoolErr:
                if (b.size() >= valueAt + 2) {
                    Cell c = number(static_cast<uint8_t>(b[valueAt]) != 0 ? 1 : 0);
                    if (b[valueAt + 1] != 0)
                        c = error(static_cast<uint8_t>(b[valueAt]));
                    else
                        c.type = CellType::Bool;
                    Put(sheet, row, col, xf, c);
                }
                break;
            case kFormula:
            case kFormula3:
            case kFormula4:
                if (b.size() >= valueAt + 8)
                    formula(valueAt);
                break;
            default:
                break;
        }
    }
    return sheet;
}

std::shared_ptr<Workbook> Reader::Read() {
    ReadGlobals();

    // Each sheet ends where the next begins at the latest, so that crafted offsets cannot make the
    // same records read over and over.
    std::vector<size_t> starts;
    for (const auto& e : entries_)
        starts.push_back(e.offset);
    std::sort(starts.begin(), starts.end());
    if (std::adjacent_find(starts.begin(), starts.end()) != starts.end())
        throw Corrupt();
    std::vector<ParsedSheet> sheets;
    for (const auto& e : entries_) {
        auto next = std::upper_bound(starts.begin(), starts.end(), e.offset);
        size_t end = next == starts.end() ? stream_.size() : *next;
        if (e.offset >= stream_.size())
            throw Corrupt();
        if (auto sheet = ReadSheet(e.offset, end)) {
            sheet->name = e.name;
            sheets.push_back(std::move(*sheet));
        }
    }
    if (sheets.empty())
        throw ExcelError(Msg(xl::kNoSheetPattern, {name_}));

    std::vector<std::string> names;
    for (const auto& s : sheets)
        names.push_back(s.name);
    auto book = ReadPackage(BlankWorkbookParts(names), name_);
    book->date1904 = date1904_;
    if (date1904_)  // so that the saved workbook counts its dates as this one did
        book->workbookXml.document_element().prepend_child("workbookPr").append_attribute("date1904") = "1";
    // Date formats become the workbook's own; other formats are not kept.
    auto styleOfFormat = [&](uint16_t format) -> uint32_t {
        auto f = formats_.find(format);
        DateKind kind = f != formats_.end() ? f->second : BuiltinFormatKind(format);
        return kind != DateKind::None ? book->DateStyle(0, kind) : 0;
    };
    std::vector<uint32_t> styles(xfFormats_.size(), 0);
    for (size_t i = 0; i < xfFormats_.size(); ++i)
        styles[i] = styleOfFormat(xfFormats_[i]);
    std::unordered_map<uint16_t, uint32_t> formatStyles;  // of BIFF2 cells
    auto styleOf = [&](uint32_t style) -> uint32_t {
        if (biff_ == 2 && (style & kFormatStyle)) {
            const auto format = static_cast<uint16_t>(style & ~kFormatStyle);
            auto [it, added] = formatStyles.try_emplace(format, 0);
            if (added)
                it->second = styleOfFormat(format);
            return it->second;
        }
        return style < styles.size() ? styles[style] : 0;
    };
    for (size_t i = 0; i < sheets.size(); ++i) {
        Sheet& sheet = *book->sheets[i];
        sheet.rows = std::move(sheets[i].rows);
        if (!sheets[i].rowsSorted)
            SortRows(sheet.rows);
        for (Row& row : sheet.rows) {
            for (Cell& c : row.cells)
                c.style = styleOf(c.style);
        }
        if (sheets[i].formulas)
            sheet.formulas.push_back(Formula{});  // the one formula of unknown text every result points at
    }
    book->strings = std::move(strings_);
    return book;
}

}  // namespace

std::optional<std::string> OpenEncryptedPackage(const std::string& bytes, const std::string& name) {
    if (!bytes.starts_with(kCompoundFileMagic))
        return std::nullopt;
    std::optional<std::string> info, package;
    try {
        CompoundFile file(bytes);
        info = file.Stream("EncryptionInfo");
        package = file.Stream("EncryptedPackage");
    } catch (const CompoundFileError&) {
        throw ExcelError(Msg(xl::kDamagedWorkbookPattern, {name}));
    }
    if (!info && !package)
        return std::nullopt;
    auto zip = info && package ? DecryptPackage(*info, *package, kDefaultOpenPassword) : std::nullopt;
    if (!zip)
        throw ExcelError(Msg("文件[%s]设置了打开密码，请先取消密码后再打开。", {name}));
    return zip;
}

bool IsOldBiffFile(std::string_view bytes) {
    if (bytes.size() < 8)
        return false;
    const uint16_t id = LeU16(bytes, 0), length = LeU16(bytes, 2);
    return (id == 0x0009 || id == 0x0209 || id == 0x0409) && length >= 4 && length <= 16;
}

std::shared_ptr<Workbook> ReadXls(const std::string& path, const std::string& bytes,
                                  const std::string& name) {
    auto corrupt = [&] { return ExcelError(Msg(xl::kDamagedWorkbookPattern, {name})); };
    std::optional<std::string> stream;
    if (IsOldBiffFile(bytes)) {
        stream = bytes;
    } else {
        try {
            CompoundFile file(bytes);
            if (file.HasStream("EncryptionInfo") || file.HasStream("EncryptedPackage"))
                throw ExcelError(Msg("文件[%s]设置了打开密码，请先取消密码后再打开。", {name}));
            stream = file.Stream("Workbook");
            if (!stream)
                stream = file.Stream("Book");
        } catch (const CompoundFileError&) {
            throw corrupt();
        }
    }
    if (!stream)
        throw ExcelError(Msg(xl::kUnreadFormatPattern, {name}));

    auto book = Reader(*stream, name).Read();
    book->sourcePath = path;
    book->modified = false;
    book->errors->text.clear();
    return book;
}

}  // namespace kwo::xl
