/*
 * Finds out which column of a spreadsheet or text file feeds which template field. LoadExcel and
 * LoadText both load the match dictionary, apply the mapping to it and pass header texts to
 * MatchHeader, which fills items_. For a spreadsheet FindHeader first picks the sheet and key
 * column, LocateDataStart and LocateDataEnd derive the bounds from them, and MatchColumns walks
 * those bounds. taken_ runs beside items_ and holds the level at which a field was claimed, which
 * decides when two columns want the same one.
 */
#include "ui/views/ExcelDataEncode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/module/Trace.h"
#include "ui/views/DelimitedText.h"
#include "ui/views/SettingsMatchMemory.h"

namespace kwo::ui {

const PropList& TExcelColumnInfoItem::ClassProps() {
    static const PropList list = PropListBuilder<TExcelColumnInfoItem>(TBusinessObject::ClassProps())
                                     .Field("Caption", &TExcelColumnInfoItem::Caption)
                                     .Field("ExcelCaption", &TExcelColumnInfoItem::ExcelCaption)
                                     .Field("JSGS", &TExcelColumnInfoItem::JSGS)
                                     .Field("XTSBX", &TExcelColumnInfoItem::XTSBX)
                                     .Field("ZDM", &TExcelColumnInfoItem::ZDM)
                                     .Build();
    return list;
}

namespace {

// Works byte by byte, so chars must be ASCII: in UTF-8 the bytes of a longer character are all
// 0x80 or above and stay whole.
std::string Without(std::string text, std::string_view chars) {
    std::erase_if(text, [chars](char c) { return chars.find(c) != std::string_view::npos; });
    return text;
}

}  // namespace

TExcelDataEncode::TExcelDataEncode(ISettingsStore& store, int agentId)
    : store_(store), agentId_(agentId), excel_(NewExcelService()), dict_(new TInterLigentMatchDict()) {
    dict_->SetMemory(Ref<IMatchMemory>(new TSettingsMatchMemory(store)).get());
}

// Column 25 gives Z; 26 gives 26 / 26 - 1 = 0 and 26 % 26 = 0, so AA; 55, the last, gives 1 and 3,
// so BD. Outside 0 to 55 the text is empty.
std::string TExcelDataEncode::ColumnLetter(int column) {
    if (column < 0 || column >= kMaxColumns)
        return {};
    if (column < 26)
        return std::string(1, static_cast<char>('A' + column));
    return std::string(1, static_cast<char>('A' + column / 26 - 1)) + static_cast<char>('A' + column % 26);
}

std::string TExcelDataEncode::GetCellText(int col, int row) {
    if (!sheet_) {
        if (row == headerRow_ && col >= 0 && static_cast<size_t>(col) < textHeader_.size())
            return textHeader_[static_cast<size_t>(col)];
        return {};
    }
    return sheet_->GetCellText(col, row);
}

std::string TExcelDataEncode::CleanCell(int col, int row) {
    return std::string(Trim(Without(GetCellText(col, row), " *")));
}

// Splits dictSpec at the first semicolon; without one the whole text is the path and the prefix is
// empty. The memory section is prefix plus agent number, so "M_" and agent 7 give "M_7". Standard
// exceptions end here as -1.
int TExcelDataEncode::LoadMatchDict(const std::string& dictSpec) {
    try {
        const auto semi = dictSpec.find(';');
        const std::string path = dictSpec.substr(0, semi);
        const std::string prefix = semi == std::string::npos ? std::string() : dictSpec.substr(semi + 1);
        dict_->LoadFromFile(path);
        dictTexts_ = dict_->GetAllTexts();
        dict_->SetMemorySection(prefix + std::to_string(agentId_));
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TExcelDataEncode.LoadMatchDict]") + e.what());
        return -1;
    }
}

// Keeps the entries in order, since later lookups take the first that fits. "A=F1,B,C=F2=x" gives
// A with F1 and C with F2=x: B has no equals sign, and only the first one splits.
void TExcelDataEncode::SetMapping(const std::string& mapping) {
    mapping_.clear();
    std::istringstream in(mapping);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        const auto eq = entry.find('=');
        if (eq == std::string::npos || entry.empty())
            continue;
        mapping_.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
    }
}

// Needs the dictionary loaded, as it looks the fields up there. An item that has a base caption
// keeps it; the mapping only fills gaps.
void TExcelDataEncode::ApplyMapping() {
    for (const auto& [name, field] : mapping_) {
        auto item = dict_->FindByFieldName(field);
        if (item && item->GetBaseCaption().empty()) {
            item->SetMemoryCaption(name);
            item->SetBaseCaption(name);
        }
    }
    dict_->SaveMemory();
}

std::vector<std::string> TExcelDataEncode::KeyLines() {
    if (!headerKeys_.empty())
        return NonEmptyLines(headerKeys_);
    std::vector<std::string> lines;
    if (auto item = dict_->Find("证照号码"))
        lines = NonEmptyLines(item->GetExCaptions());
    else
        return {};
    // The identity number column is the key: every data row has one. (Joined to "姓名" in one line,
    // as the keys were once built, the base caption itself would never match.)
    lines.push_back("证照号码");
    return lines;
}

// Returns the index of the first sheet with a key cell, or -1, and leaves that cell's column in
// keyColumn_. Up to ten rows of a sheet are searched, row by row. A cell that merely contains a
// key is a hit, so a longer heading counts too.
int TExcelDataEncode::FindHeader() {
    keyColumn_ = headerRow_ = firstColumn_ = -1;
    auto sheets = excel_->GetSheets();
    const int count = sheets ? sheets->GetCount() : 0;
    auto search = [&](const std::vector<std::string>& keys) {
        for (int s = 0; s < count; ++s) {
            auto sheet = sheets->GetSheet(s);
            if (!sheet)
                continue;
            for (int row = 0; row < std::min(10, sheet->GetRowCount()); ++row)
                for (int col = 0; col < sheet->GetColCount(); ++col) {
                    const std::string text(Trim(Without(sheet->GetCellText(col, row), " *")));
                    if (text.empty())
                        continue;
                    // An empty key would be found in any text, hence the check.
                    for (const auto& key : keys)
                        if (!key.empty() && text.find(key) != std::string::npos) {
                            keyColumn_ = col;
                            return s;
                        }
                }
        }
        return -1;
    };
    const auto keys = KeyLines();
    if (keys.empty())
        return -1;
    int found = search(keys);
    if (found < 0) {
        // The dictionary's own captions as a second chance: they name the key column as well.
        found = search(NonEmptyLines(dictTexts_));
        if (found < 0)
            TraceError("[FindHeader]没有找到所在行");
    }
    return found;
}

// Goes down the key column to the first text that is neither part of the key lines nor "姓名". With
// the key caption in row 1 and 42 in row 2, dataStartRow_ is 2 and headerRow_ is 1. Without such a
// row headerRow_ stays -1, LocateDataEnd stops at once and LoadExcel fails.
void TExcelDataEncode::LocateDataStart() {
    dataStartRow_ = -1;
    std::string keyText;
    for (const auto& k : KeyLines())
        keyText += k + "\n";
    const int rows = sheet_->GetRowCount();
    for (int row = 1; row < rows; ++row) {
        const std::string text(Trim(Without(GetCellText(keyColumn_, row), "*")));
        if (!text.empty() && keyText.find(text) == std::string::npos && text != "姓名") {
            dataStartRow_ = row;
            break;
        }
    }
    if (dataStartRow_ < 0)
        return;
    headerRow_ = dataStartRow_ - 1;
    for (int col = 0; col < sheet_->GetColCount() && firstColumn_ < 0; ++col)
        for (int row = dataStartRow_ - 1; row >= 0; --row)
            if (!std::string(Trim(GetCellText(col, row))).empty()) {
                firstColumn_ = col;
                break;
            }
}

void TExcelDataEncode::LocateDataEnd() {
    lastDataRow_ = lastColumn_ = -1;
    if (headerRow_ < 0)
        return;
    // Blank key cells add up over the whole scan and the third ends it. With data from row 2 and
    // blanks in rows 5, 7 and 8, the last data row is 6.
    int blanks = 0;
    for (int row = dataStartRow_; row < sheet_->GetRowCount() && blanks < 3; ++row) {
        if (!std::string(Trim(GetCellText(keyColumn_, row))).empty())
            lastDataRow_ = row;
        else
            ++blanks;
    }
    for (int col = sheet_->GetColCount() - 1; col >= keyColumn_ && lastColumn_ < 0; --col)
        for (int row = 0; row < dataStartRow_; ++row)
            if (!std::string(Trim(GetCellText(col, row))).empty()) {
                lastColumn_ = col;
                break;
            }
}

// A column's header is its lowest non-empty cell at or above headerRow_, so a heading that stands
// a row higher still counts. A column without a header gets no item.
void TExcelDataEncode::MatchColumns() {
    for (int col = firstColumn_; col <= lastColumn_ && col < kMaxColumns; ++col) {
        std::string header;
        for (int row = headerRow_; row >= 0 && header.empty(); --row)
            header = CleanCell(col, row);
        if (!header.empty())
            MatchHeader(header, col);
    }
}

// The dictionary comes first, the caller's mapping only when it knows no such header. A field that
// some item already holds in ZDM goes to ReplaceMatch, where the match levels decide.
void TExcelDataEncode::MatchHeader(const std::string& header, int column) {
    auto item = dict_->Find(header);
    if (!item) {
        MatchByMapping(header, column);
        return;
    }
    const std::string field = item->GetFieldName();
    const int level = item->GetMatchLevel();
    const bool taken =
        std::any_of(items_.begin(), items_.end(), [&field](const auto& i) { return i->ZDM == field; });
    if (taken)
        ReplaceMatch(header, field, column, level);
    else
        AddColumn(header, field, column, level);
}

void TExcelDataEncode::AddColumn(const std::string& header, const std::string& field, int column, int level) {
    for (auto& existing : items_)
        if (existing->Caption == header) {
            existing->ZDM = field;
            return;
        }
    Ref<TExcelColumnInfoItem> item(new TExcelColumnInfoItem);
    item->Caption = header;
    item->ZDM = field;
    item->ColumnIndex = column;
    if (!field.empty())
        for (const auto& [name, value] : mapping_)
            if (value == field) {
                item->XTSBX = name;
                break;
            }
    item->ExcelCaption = ColumnLetter(column);
    // A match needs a level of 0 or more and a mapping entry for the field. With level 0, field F
    // and an entry N=F, XTSBX is N and the state csMatch. Without the entry the state is
    // csNotImport, yet ZDM holds F and so keeps it claimed.
    const bool matched = level >= 0 && !item->XTSBX.empty();
    item->ColumnState = matched ? TColumnState::csMatch : TColumnState::csNotImport;
    item->ImageState = matched ? TImageState::isMatch : TImageState::isNone;
    item->ColumnStyle = TColumnStyle::csCombobox;
    taken_.emplace_back(field, level);
    items_.push_back(item);
}

// The lower level is the better match. If the field is held at level 2, a newcomer at 1 takes it,
// while one at 2 falls back to the mapping.
void TExcelDataEncode::ReplaceMatch(const std::string& header, const std::string& field, int column,
                                    int level) {
    auto first =
        std::find_if(taken_.begin(), taken_.end(), [&field](const auto& t) { return t.first == field; });
    if (first == taken_.end())
        return;
    if (level >= first->second) {
        // An equal or weaker match: the earlier column keeps the field.
        MatchByMapping(header, column);
        return;
    }
    for (auto& item : items_)
        if (item->ZDM == field) {
            item->ZDM.clear();
            item->ColumnState = TColumnState::csNotImport;
            item->ImageState = TImageState::isNone;
        }
    AddColumn(header, field, column, level);
}

// The name must equal the header exactly. A hit counts as level 2, so a later match below 2 can
// still take the field over. A miss adds the column with no field and level -1, which keeps it
// listed though not imported.
void TExcelDataEncode::MatchByMapping(const std::string& header, int column) {
    std::string value;
    for (const auto& [name, field] : mapping_)
        if (name == header) {
            value = field;
            break;
        }
    if (!value.empty()) {
        AddColumn(header, value, column, 2);
        dict_->Remember({}, value, header);
    } else {
        AddColumn(header, {}, column, -1);
    }
}

// Keys for SetHeaderKeys must be set before the call. The order of steps matters: the mapping is
// applied to a loaded dictionary, and the bounds are read from sheet_. After -1 the members may be
// partly filled.
int TExcelDataEncode::LoadExcel(const std::string& fileName, const std::string& dictSpec,
                                const std::string& mapping) {
    TraceScope trace("TExcelDataEncode.LoadExcel");
    try {
        items_.clear();
        taken_.clear();
        dict_->Clear();
        sheet_ = nullptr;
        firstColumn_ = dataStartRow_ = lastDataRow_ = lastColumn_ = headerRow_ = keyColumn_ = -1;
        if (LoadMatchDict(dictSpec) != 0)
            return -1;
        SetMapping(mapping);
        ApplyMapping();
        if (!std::filesystem::exists(fileName) || !excel_->LoadFromFile(fileName))
            return -1;
        const int sheet = FindHeader();
        if (sheet < 0 || keyColumn_ < 0)
            return -1;
        sheet_ = excel_->GetSheets()->GetSheet(sheet);
        if (!sheet_)
            return -1;
        LocateDataStart();
        LocateDataEnd();
        if (firstColumn_ < 0 || lastDataRow_ < 0)
            return -1;
        MatchColumns();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TExcelDataEncode.LoadExcel]") + e.what());
        return -1;
    }
}

int TExcelDataEncode::LoadText(const std::string& fileName, const std::string& dictSpec,
                               const std::string& mapping) {
    TraceScope trace("TExcelDataEncode.LoadText");
    try {
        if (!std::filesystem::exists(fileName))
            return -1;
        items_.clear();
        taken_.clear();
        dict_->Clear();
        sheet_ = nullptr;
        if (LoadMatchDict(dictSpec) != 0)
            return -1;
        SetMapping(mapping);
        ApplyMapping();
        std::ifstream in(fileName, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        std::string text = content.str();
        // Bytes that are not valid UTF-8 are taken for GBK; if that conversion yields nothing they
        // stay as they are.
        if (!IsValidUtf8(text))
            text = GbkToUtf8(text).value_or(text);
        std::string header;
        for (const auto& line : NonEmptyLines(text)) {
            header = line;
            break;
        }
        // "~~" stands for a tab; the file itself stays as it is.
        for (size_t at = header.find("~~"); at != std::string::npos; at = header.find("~~", at))
            header.replace(at, 2, "\t");
        // A comma wins over a tab, which then stays inside its field. With neither, the NUL
        // character leaves blanks as the working separator: "name id" gives two fields.
        const char separator = header.find(',') != std::string::npos    ? ','
                               : header.find('\t') != std::string::npos ? '\t'
                                                                        : '\0';
        textHeader_ = SplitQuoted(header, separator, true);
        // A header needs at least two fields. More than 56 fail the load here, while LoadExcel
        // leaves the surplus columns out.
        if (textHeader_.size() <= 1 || textHeader_.size() > static_cast<size_t>(kMaxColumns))
            return -1;
        headerRow_ = 0;
        for (size_t i = 0; i < textHeader_.size(); ++i)
            MatchHeader(std::string(Trim(Without(textHeader_[i], "*"))), static_cast<int>(i));
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TExcelDataEncode.LoadText]") + e.what());
        return -1;
    }
}

}  // namespace kwo::ui
