#include "outside/spreadsheet/SheetStream.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>

#include "framework/core/DateTime.h"
#include "framework/core/HexText.h"
#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/FormulaRefs.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/WorkbookLimits.h"

namespace kwo::xl {
namespace {

// Texts of a sheet's own are numbered from here until the workbook takes them: the shared-string table
// holds far fewer (kMaxSharedStrings).
constexpr uint32_t kOwnText = 0x8000'0000u;

constexpr unsigned kRestParseFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

std::string_view Local(const char* name) {
    std::string_view s(name);
    auto colon = s.rfind(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

uint32_t ParseU32(std::string_view s) {
    uint32_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

const char* Attribute(const char** atts, const char* name) {
    for (; atts[0]; atts += 2) {
        if (std::strcmp(atts[0], name) == 0)
            return atts[1];
    }
    return "";
}

// "_x000D_" and the like stand for characters XML cannot carry.
void DecodeEscapes(std::string& s) {
    if (s.find("_x") == std::string::npos)
        return;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            unsigned v = 0;
            auto r = std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
            if (r.ec == std::errc() && r.ptr == s.data() + i + 6) {
                if (v < 0x80) {
                    out += static_cast<char>(v);
                } else if (v < 0x800) {
                    out += static_cast<char>(0xC0 | (v >> 6));
                    out += static_cast<char>(0x80 | (v & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (v >> 12));
                    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (v & 0x3F));
                }
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    s = std::move(out);
}

// Processing instructions before the root carry nothing a workbook needs, and some writers make ones
// the parser refuses (the declaration among them): they are dropped. False when there were none.
bool MendProlog(std::string& text) {
    size_t root = 0;
    while ((root = text.find('<', root)) != std::string::npos && root + 1 < text.size() &&
           (text[root + 1] == '?' || text[root + 1] == '!'))
        ++root;
    if (root == std::string::npos)
        return false;
    bool dropped = false;
    for (size_t at = text.find("<?"); at != std::string::npos && at < root; at = text.find("<?", at)) {
        const size_t end = text.find("?>", at + 2);
        if (end == std::string::npos || end >= root)
            break;
        text.erase(at, end + 2 - at);
        root -= end + 2 - at;
        dropped = true;
    }
    return dropped;
}

// Other programs write texts that XML cannot carry: raw control characters and bytes of no UTF-8. The
// parser refuses the whole part for one such cell; mended, the cell reads with a character that the
// import refuses by its row and column, where the user can still see it. False when nothing needed it.
bool MendUnreadableBytes(std::string& text) {
    std::string out;
    bool mended = false;
    for (size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
                out += "_x00";
                AppendHexByte(out, u);
                out += '_';
                mended = true;
            } else {
                out += text[i];
            }
            ++i;
            continue;
        }
        const size_t n = u >= 0xC2 && u <= 0xDF   ? 2
                         : u >= 0xE0 && u <= 0xEF ? 3
                         : u >= 0xF0 && u <= 0xF4 ? 4
                                                  : 0;
        if (n != 0 && i + n <= text.size() && IsValidUtf8(std::string_view(text).substr(i, n))) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD
            mended = true;
            ++i;
        }
    }
    if (mended)
        text = std::move(out);
    return MendProlog(text) || mended;
}

// One pass of expat over a part's text. Handlers run inside the C parser: a failure is kept and the
// parser stopped, and it is thrown once the parser has returned.
class EventReader {
  public:
    EventReader() : parser_(XML_ParserCreate("UTF-8"), &XML_ParserFree) {
        if (!parser_)
            throw std::bad_alloc();
        XML_Parser p = parser_.get();
        XML_SetUserData(p, this);
        XML_SetElementHandler(p, &OnStart, &OnEnd);
        XML_SetCharacterDataHandler(p, &OnText);
        // Parts of a workbook have no document type; one that declares entities is not a workbook.
        XML_SetStartDoctypeDeclHandler(p, &OnDoctype);
    }
    virtual ~EventReader() = default;
    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    // The parser's verdict; a handler's failure is thrown.
    XML_Error Run(std::string_view text) {
        XML_Parser p = parser_.get();
        constexpr size_t kChunk = size_t{1} << 30;
        size_t at = 0;
        do {
            const size_t n = std::min(kChunk, text.size() - at);
            const bool last = at + n == text.size();
            const auto status =
                XML_Parse(p, text.data() + at, static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
            if (failure_)
                std::rethrow_exception(failure_);
            if (stopped_)
                return XML_ERROR_NONE;
            if (status != XML_STATUS_OK)
                return XML_GetErrorCode(p);
            at += n;
        } while (at < text.size());
        return XML_ERROR_NONE;
    }

  protected:
    virtual void Start(const char* name, const char** atts) = 0;
    virtual void End() = 0;
    void Capture(std::string* into) { capture_ = into; }
    // Ends the pass where it stands, as one whose text parsed.
    void Stop() {
        stopped_ = true;
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    int depth_ = 0;  // of the element being opened or closed, the root is 1

    // The current event's place in the text.
    size_t EventBegin() const { return static_cast<size_t>(XML_GetCurrentByteIndex(parser_.get())); }
    size_t EventLength() const { return static_cast<size_t>(XML_GetCurrentByteCount(parser_.get())); }

  private:
    static EventReader& Self(void* data) { return *static_cast<EventReader*>(data); }
    void Fail() {
        if (!failure_)
            failure_ = std::current_exception();
        XML_StopParser(parser_.get(), XML_FALSE);
    }
    static void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
        auto& self = Self(data);
        ++self.depth_;
        try {
            self.Start(name, atts);
        } catch (...) {
            self.Fail();
        }
    }
    static void OnEnd(void* data, const XML_Char*) {
        auto& self = Self(data);
        self.capture_ = nullptr;
        try {
            self.End();
        } catch (...) {
            self.Fail();
        }
        --self.depth_;
    }
    static void OnText(void* data, const XML_Char* s, int len) {
        auto& self = Self(data);
        if (self.capture_)
            self.capture_->append(s, static_cast<size_t>(len));
    }
    static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        XML_StopParser(Self(data).parser_.get(), XML_FALSE);
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
    std::string* capture_ = nullptr;
    std::exception_ptr failure_;
    bool stopped_ = false;
};

// Runs a fresh reader over the text, and once more over the mended text when the parser refused
// characters that another program wrote raw. `make` returns the reader; its `Finish(text)` is called
// when the text parsed.
template <class Make>
void StreamPart(std::string& text, const std::string& name, Make make) {
    for (int pass = 0; pass < 2; ++pass) {
        auto reader = make();
        const XML_Error error = reader->Run(text);
        if (error == XML_ERROR_NONE) {
            reader->Finish(text);
            return;
        }
        if (pass == 1 || !MendUnreadableBytes(text))
            break;
    }
    throw CorruptWorkbook(name);
}

class WorksheetReader final : public EventReader {
  public:
    WorksheetReader(Workbook& book, Sheet& sheet, SheetTexts& own, const std::string& name, size_t& budget,
                    int rowLimit)
        : book_(book),
          sheet_(sheet),
          own_(own),
          name_(name),
          budget_(budget),
          budgetAtStart_(budget),
          rowLimit_(rowLimit) {}
    ~WorksheetReader() override {
        if (!finished_)
            budget_ = budgetAtStart_;  // a pass that did not finish counts no cells
    }

    void Finish(std::string& text) {
        finished_ = true;
        if (!rowsSorted_)
            SortRows(rows_);
        sheet_.rows = std::move(rows_);
        sheet_.formulas = std::move(formulas_);
        sheet_.prefix = prefix_;
        for (const Pending& p : pending_) {
            auto m = masters_.find(p.si);
            const Cell* c = sheet_.Find(p.col, p.row);
            if (m == masters_.end() || !c || c->formula == 0)
                continue;
            sheet_.formulas[c->formula - 1].text =
                OffsetFormula(m->second.text, p.col - m->second.col, p.row - m->second.row);
        }
        if (rowLimit_ >= 0)
            return;  // a look at the head: the rest of the worksheet is neither read nor written
        if (dataEnd_ > dataBegin_)
            text.replace(dataBegin_, dataEnd_ - dataBegin_, "<" + dataName_ + "/>");
        // What is left beside the cells becomes a document: it is counted first, as every such part.
        CheckPartNodes(text, name_, sheet_.part);
        sheet_.xmlText = std::move(text);
        if (!sheet_.xml.load_buffer_inplace(sheet_.xmlText.data(), sheet_.xmlText.size(), kRestParseFlags,
                                            pugi::encoding_utf8))
            throw CorruptWorkbook(name_);
        auto root = sheet_.xml.document_element();
        if (dataName_.empty()) {
            auto before = Child(root, "cols");
            if (!before)
                before = Child(root, "sheetFormatPr");
            const std::string data = prefix_ + "sheetData";
            if (before)
                root.insert_child_after(data.c_str(), before);
            else
                root.append_child(data.c_str());
        }
        for (auto m : Child(root, "mergeCells").children()) {
            if (auto r = ParseRange(m.attribute("ref").value()))
                sheet_.merges.push_back(*r);
        }
    }

  private:
    enum class In { Nothing, Data, Row, Cell, Inline, Run };

    void Start(const char* name, const char** atts) override {
        if (depth_ == 1) {
            if (Local(name) != "worksheet")
                throw CorruptWorkbook(name_);
            std::string_view rootName(name);
            prefix_ = std::string(rootName.substr(0, rootName.size() - std::strlen("worksheet")));
            rowName_ = prefix_ + "row";
            cName_ = prefix_ + "c";
            vName_ = prefix_ + "v";
            fName_ = prefix_ + "f";
            isName_ = prefix_ + "is";
            return;
        }
        switch (in_) {
            case In::Nothing:
                if (depth_ == 2 && dataName_.empty() && Local(name) == "sheetData") {
                    dataName_ = name;
                    dataBegin_ = EventBegin();
                    dataStartEnd_ = dataBegin_ + EventLength();
                    in_ = In::Data;
                }
                break;
            case In::Data:
                if (depth_ == 3 && rowName_ == name)
                    StartRow(atts);
                break;
            case In::Row:
                if (depth_ == 4 && cName_ == name)
                    StartCell(atts);
                break;
            case In::Cell:
                if (depth_ != 5)
                    break;
                if (vName_ == name) {
                    hasV_ = true;
                    v_.clear();
                    Capture(&v_);
                } else if (fName_ == name) {
                    hasF_ = true;
                    f_.clear();
                    fType_ = Attribute(atts, "t");
                    fShared_ = ParseU32(Attribute(atts, "si"));
                    fRef_ = Attribute(atts, "ref");
                    Capture(&f_);
                } else if (isName_ == name) {
                    hasIs_ = true;
                    is_.clear();
                    in_ = In::Inline;
                }
                break;
            case In::Inline:  // the text of an inline string: its <t>, or the <t> of its runs
                if (depth_ == 6) {
                    std::string_view local = Local(name);
                    if (local == "t")
                        Capture(&is_);
                    else if (local == "r")
                        in_ = In::Run;
                }
                break;
            case In::Run:
                if (depth_ == 7 && Local(name) == "t")
                    Capture(&is_);
                break;
        }
    }

    void End() override {
        switch (in_) {
            case In::Nothing:
                break;
            case In::Data:
                if (depth_ == 2) {
                    const size_t length = EventLength();
                    dataEnd_ = length > 0 ? EventBegin() + length : dataStartEnd_;  // <sheetData/>
                    in_ = In::Nothing;
                }
                break;
            case In::Row:
                if (depth_ == 3)
                    EndRow();
                break;
            case In::Cell:
                if (depth_ == 4)
                    EndCell();
                break;
            case In::Inline:
                if (depth_ == 5)
                    in_ = In::Cell;
                break;
            case In::Run:
                if (depth_ == 6)
                    in_ = In::Inline;
                break;
        }
    }

    void StartRow(const char** atts) {
        row_ = Row{};
        row_.index = nextRow_;
        row_.cells.reserve(widest_);
        for (; atts[0]; atts += 2) {
            const char* an = atts[0];
            if (an[0] == 'r' && an[1] == 0) {
                row_.index = static_cast<int>(ParseU32(atts[1])) - 1;
            } else if (std::strcmp(an, "spans") != 0) {
                row_.attrs += ' ';
                row_.attrs += an;
                row_.attrs += "=\"";
                row_.attrs += XmlEscape(atts[1]);
                row_.attrs += '"';
            }
        }
        if (row_.index < 0 || row_.index >= kMaxRows)
            throw CorruptWorkbook(name_);
        // Rows come in order as a rule; the head of rows out of order is only known at the end.
        if (rowLimit_ >= 0 && row_.index >= rowLimit_ && rowsSorted_) {
            Stop();
            return;
        }
        nextRow_ = row_.index + 1;
        cellsSorted_ = true;
        nextCol_ = 0;
        in_ = In::Row;
    }

    void EndRow() {
        if (!cellsSorted_)
            SortCells(row_.cells);
        widest_ = std::max(widest_, row_.cells.size());
        if (!rows_.empty() && rows_.back().index >= row_.index)
            rowsSorted_ = false;
        if (!row_.cells.empty() || !row_.attrs.empty())
            rows_.push_back(std::move(row_));
        in_ = In::Data;
    }

    void StartCell(const char** atts) {
        if (budget_ == 0)
            throw TooLargeWorkbook(name_);
        --budget_;
        cell_ = Cell{};
        cell_.col = static_cast<uint32_t>(nextCol_);
        type_.clear();
        for (; atts[0]; atts += 2) {
            const char* an = atts[0];
            if (an[1] != 0)
                continue;
            if (an[0] == 'r') {
                int col = 0, r = 0;
                if (!ParseCellName(atts[1], col, r))
                    throw CorruptWorkbook(name_);
                cell_.col = static_cast<uint32_t>(col);
            } else if (an[0] == 't') {
                type_ = atts[1];
            } else if (an[0] == 's') {
                cell_.style = ParseU32(atts[1]);
            }
        }
        if (cell_.col >= static_cast<uint32_t>(kMaxCols))
            throw CorruptWorkbook(name_);
        if (!row_.cells.empty() && row_.cells.back().col >= cell_.col)
            cellsSorted_ = false;
        nextCol_ = static_cast<int>(cell_.col) + 1;
        hasV_ = hasF_ = hasIs_ = false;
        v_.clear();
        in_ = In::Cell;
    }

    void EndCell() {
        if (hasV_ || hasIs_)
            ReadValue();
        if (hasF_)
            ReadFormula();
        if (cell_.HasValue() || cell_.style != 0 || cell_.formula != 0)
            row_.cells.push_back(cell_);
        in_ = In::Row;
    }

    void SetOwnText(std::string_view text) {
        cell_.type = CellType::Text;
        cell_.text = kOwnText | own_.Add(text);
    }

    void ReadValue() {
        const std::string& vt = v_;  // empty without a <v>
        switch (type_.empty() ? '\0' : type_[0]) {
            case 's':
                if (type_.size() == 1) {  // "s": a shared string; without a number the cell is empty
                    if (!vt.empty()) {
                        cell_.type = CellType::Text;
                        cell_.text = ParseU32(vt);  // checked against the table once it is read
                    }
                } else {  // "str": the text result of a formula
                    std::string s = vt;
                    DecodeEscapes(s);
                    SetOwnText(s);
                }
                break;
            case 'i':  // inlineStr
                if (hasIs_) {
                    DecodeEscapes(is_);
                    SetOwnText(is_);
                } else {
                    SetOwnText(vt);
                }
                break;
            case 'b':
                cell_.type = CellType::Bool;
                cell_.number = (!vt.empty() && (vt[0] == '1' || vt[0] == 't')) ? 1 : 0;
                break;
            case 'e':
                cell_.type = CellType::Error;
                cell_.text = kOwnText | own_.Add(vt);
                break;
            case 'd':  // an ISO date (strict files)
                if (auto d = DateTime::Parse(vt)) {
                    if (auto serial = DateToSerial(*d, book_.date1904)) {
                        cell_.type = CellType::Number;
                        cell_.number = *serial;
                        cell_.style = book_.DateStyle(
                            cell_.style, d->TimePart().Millis() ? DateKind::DateTime : DateKind::Date);
                        break;
                    }
                }
                SetOwnText(vt);
                break;
            default: {
                double number = 0;
                auto r = std::from_chars(vt.data(), vt.data() + vt.size(), number);
                if (!vt.empty() && r.ec == std::errc() && r.ptr == vt.data() + vt.size()) {
                    cell_.type = CellType::Number;
                    cell_.number = number;
                }
                break;
            }
        }
    }

    void ReadFormula() {
        Formula formula{f_, {}};
        const int col = static_cast<int>(cell_.col);
        if (fType_ == "shared") {
            if (!formula.text.empty()) {
                masters_[fShared_] = Master{col, row_.index, formula.text};
            } else if (auto m = masters_.find(fShared_); m != masters_.end()) {
                formula.text = OffsetFormula(m->second.text, col - m->second.col, row_.index - m->second.row);
            } else {
                pending_.push_back({col, row_.index, fShared_});
            }
        } else if (fType_ == "array") {
            formula.arrayRef = fRef_;
        }
        if (fType_ != "dataTable") {
            formulas_.push_back(std::move(formula));
            cell_.formula = static_cast<uint32_t>(formulas_.size());
        }
    }

    Workbook& book_;
    Sheet& sheet_;
    SheetTexts& own_;
    const std::string& name_;
    size_t& budget_;
    const size_t budgetAtStart_;
    const int rowLimit_;  // -1: every row
    bool finished_ = false;

    std::string prefix_, rowName_, cName_, vName_, fName_, isName_;
    std::string dataName_;  // the <sheetData> element's name as written, empty while none was seen
    size_t dataBegin_ = 0, dataStartEnd_ = 0, dataEnd_ = 0;
    In in_ = In::Nothing;

    std::vector<Row> rows_;
    std::vector<Formula> formulas_;
    bool rowsSorted_ = true;
    int nextRow_ = 0;
    size_t widest_ = 0;  // rows tend to be as wide as the one before
    Row row_;
    bool cellsSorted_ = true;
    int nextCol_ = 0;

    Cell cell_;
    std::string type_;
    bool hasV_ = false, hasF_ = false, hasIs_ = false;
    std::string v_, f_, is_;
    std::string fType_, fRef_;
    uint32_t fShared_ = 0;

    struct Master {
        int col, row;
        std::string text;
    };
    std::unordered_map<uint32_t, Master> masters_;
    struct Pending {
        int col, row;
        uint32_t si;
    };
    std::vector<Pending> pending_;
};

class SharedStringsReader final : public EventReader {
  public:
    SharedStringsReader(Workbook& book, const std::string& name, std::optional<size_t> count)
        : book_(book), name_(name), count_(count) {}

    void Finish(std::string& text) {
        book_.strings.assign(std::make_move_iterator(strings_.begin()),
                             std::make_move_iterator(strings_.end()));
        book_.keptStrings = book_.strings.size();
        book_.sharedStrings.reset();
        auto root = book_.sharedStrings.append_child(rootName_.c_str());
        for (const auto& [n, v] : rootAttrs_)
            root.append_attribute(n.c_str()) = v.c_str();
        if (!count_ && itemsEnd_ > itemsBegin_) {
            text.erase(itemsEnd_);
            text.erase(0, itemsBegin_);
            book_.sharedStringItems = std::move(text);
        } else {
            book_.sharedStringItems.clear();
        }
    }

  private:
    void Start(const char* name, const char** atts) override {
        if (count_ && depth_ == 2 && strings_.size() >= *count_) {
            Stop();  // the texts asked for are read
            return;
        }
        switch (depth_) {
            case 1:
                rootName_ = name;
                for (; atts[0]; atts += 2)
                    rootAttrs_.emplace_back(atts[0], atts[1]);
                itemsBegin_ = EventBegin() + EventLength();
                break;
            case 2:
                if (strings_.size() >= kMaxSharedStrings)
                    throw ExcelError(
                        Msg(xl::kTooManyStringsPattern, {name_, std::to_string(kMaxSharedStrings)}));
                item_.clear();
                inRun_ = false;
                break;
            case 3:  // the item's <t>, or the <t> of its runs; phonetic runs are not part of it
                if (Local(name) == "t")
                    Capture(&item_);
                else if (Local(name) == "r")
                    inRun_ = true;
                break;
            case 4:
                if (inRun_ && Local(name) == "t")
                    Capture(&item_);
                break;
            default:
                break;
        }
    }

    void End() override {
        if (depth_ == 2) {
            DecodeEscapes(item_);
            strings_.push_back(std::move(item_));
            item_ = std::string();
        } else if (depth_ == 3) {
            inRun_ = false;
        } else if (depth_ == 1) {
            itemsEnd_ = EventBegin();
        }
    }

    Workbook& book_;
    const std::string& name_;
    std::string rootName_;
    std::vector<std::pair<std::string, std::string>> rootAttrs_;
    size_t itemsBegin_ = 0, itemsEnd_ = 0;
    std::optional<size_t> count_;
    std::vector<std::string> strings_;
    std::string item_;
    bool inRun_ = false;
};

}  // namespace

ExcelError CorruptWorkbook(const std::string& name) {
    return ExcelError(Msg(xl::kDamagedWorkbookPattern, {name}));
}

ExcelError TooLargeWorkbook(const std::string& name) {
    return ExcelError(Msg(xl::kTooManyCellsPattern, {name, std::to_string(MaxWorkbookCells())}));
}

uint32_t SheetTexts::Add(std::string_view text) {
    auto [it, added] = index_.try_emplace(std::string(text), static_cast<uint32_t>(texts_.size()));
    if (added)
        texts_.push_back(it->first);
    return it->second;
}

void StreamWorksheet(Workbook& book, Sheet& sheet, std::string text, SheetTexts& own, const std::string& name,
                     size_t& cellBudget, int rowLimit) {
    StreamPart(text, name, [&] {
        return std::make_unique<WorksheetReader>(book, sheet, own, name, cellBudget, rowLimit);
    });
}

void AdoptSheetTexts(Workbook& book, Sheet& sheet, SheetTexts& own) {
    std::vector<uint32_t> numbers;
    numbers.reserve(own.Texts().size());
    for (const std::string& text : own.Texts())
        numbers.push_back(book.AddString(text));
    own = SheetTexts();
    bool emptied = false;
    for (Row& row : sheet.rows) {
        for (Cell& cell : row.cells) {
            if (cell.type != CellType::Text && cell.type != CellType::Error)
                continue;
            if (cell.text & kOwnText) {
                cell.text = numbers[cell.text & ~kOwnText];
            } else if (cell.text >= book.keptStrings) {
                cell.type = CellType::Empty;
                cell.text = 0;
                emptied = true;
            }
        }
    }
    if (!emptied)
        return;
    for (Row& row : sheet.rows) {
        std::erase_if(row.cells,
                      [](const Cell& c) { return !c.HasValue() && c.style == 0 && c.formula == 0; });
    }
    std::erase_if(sheet.rows, [](const Row& r) { return r.cells.empty() && r.attrs.empty(); });
}

void StreamSharedStrings(Workbook& book, std::string text, const std::string& name,
                         std::optional<size_t> count) {
    StreamPart(text, name, [&] { return std::make_unique<SharedStringsReader>(book, name, count); });
}

size_t SharedStringsUsed(const Sheet& sheet) {
    size_t used = 0;
    for (const Row& row : sheet.rows)
        for (const Cell& cell : row.cells)
            if ((cell.type == CellType::Text || cell.type == CellType::Error) && !(cell.text & kOwnText))
                used = std::max(used, static_cast<size_t>(cell.text) + 1);
    return used;
}

}  // namespace kwo::xl
