#pragma once
// Reading a spreadsheet (or a delimited text file) that is not the system's own template: where the
// header row is, where the data lies, and which file column feeds which template field, with the help
// of the match dictionary and a mapping text from the caller. The reader reads no data rows.
//
// The user's file is only ever read.

#include <map>
#include <string>
#include <vector>

#include "framework/dictionaries/InterLigentMatchDict.h"
#include "framework/module/BusinessObject.h"
#include "framework/services/ExcelServiceIntf.h"
#include "ui/views/SettingsStore.h"

namespace kwo::ui {

enum class TColumnState : uint8_t { csNotImport = 0, csNew = 1, csMatch = 2 };
enum class TImageState : uint8_t { isNone = 0, isNew = 1, isMatch = 2 };
enum class TColumnStyle : uint8_t { csCombobox = 0, csText = 1 };

// One file column.
class TExcelColumnInfoItem : public TBusinessObject {
    KWO_PUBLISHED()
  public:
    std::string Caption;  // header text as the reader cleaned it
    int ColumnIndex = 0;  // 0-based column of the file
    TColumnState ColumnState = TColumnState::csNotImport;
    std::string ExcelCaption;  // "A".."BD"
    std::string JSGS;
    std::string XTSBX;  // template caption of the matched field
    std::string ZDM;    // matched template field; empty when none
    TImageState ImageState = TImageState::isNone;
    TColumnStyle ColumnStyle = TColumnStyle::csCombobox;
    uint8_t ExtraFlag = 0;
};

class TExcelDataEncode {
  public:
    // The remembered captions of the match dictionary live in the store, per withholding agent.
    TExcelDataEncode(ISettingsStore& store, int agentId);

    // dictSpec: the dictionary file, ";" and a memory prefix. mapping: "caption=field," entries.
    // 0 on success, -1 on failure; never throws.
    int LoadExcel(const std::string& fileName, const std::string& dictSpec, const std::string& mapping);
    int LoadText(const std::string& fileName, const std::string& dictSpec, const std::string& mapping);

    std::string GetCellText(int col, int row);
    int GetDataStartRow() const { return dataStartRow_; }
    int GetFirstColumn() const { return firstColumn_; }
    int GetLastColumn() const { return lastColumn_; }
    int GetLastDataRow() const { return lastDataRow_; }
    int GetHeaderRow() const { return headerRow_; }
    int GetKeyColumn() const { return keyColumn_; }
    const std::vector<Ref<TExcelColumnInfoItem>>& GetColumnItems() const { return items_; }
    IInterLigentMatchDict* GetMatchDict() { return dict_.get(); }
    std::string GetHeaderKeys() const { return headerKeys_; }
    void SetHeaderKeys(const std::string& keys) { headerKeys_ = keys; }

    // "A" .. "Z", "AA" .. "BD": the 56 columns the reader looks at.
    static std::string ColumnLetter(int column);
    static constexpr int kMaxColumns = 56;

  private:
    int LoadMatchDict(const std::string& dictSpec);
    void SetMapping(const std::string& mapping);
    void ApplyMapping();
    int FindHeader();
    void LocateDataStart();
    void LocateDataEnd();
    void MatchColumns();
    void MatchHeader(const std::string& header, int column);
    void AddColumn(const std::string& header, const std::string& field, int column, int level);
    void ReplaceMatch(const std::string& header, const std::string& field, int column, int level);
    void MatchByMapping(const std::string& header, int column);
    std::string CleanCell(int col, int row);
    std::vector<std::string> KeyLines();

    ISettingsStore& store_;
    int agentId_;
    Ref<IExcelService> excel_;
    Ref<IExcelSheet> sheet_;
    Ref<TInterLigentMatchDict> dict_;
    std::vector<Ref<TExcelColumnInfoItem>> items_;
    std::vector<std::pair<std::string, std::string>> mapping_;  // name, field
    std::vector<std::pair<std::string, int>> taken_;            // field, level
    std::string headerKeys_;
    std::string dictTexts_;
    int firstColumn_ = -1;
    int dataStartRow_ = -1;
    int lastDataRow_ = -1;
    int lastColumn_ = -1;
    int headerRow_ = -1;
    int keyColumn_ = -1;
    std::vector<std::string> textHeader_;  // the header fields of a text file
};

}  // namespace kwo::ui
