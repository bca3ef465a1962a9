#pragma once
// What the item managers of every module share whatever their rows' interface: the column layout and
// the page size of the settings, columns by caption or name, a payee's state in a month, the texts of
// columns a row lacks, the save report and its temporary file, and the result fields of a load mapped
// to the kind's table columns.

#include <string>
#include <vector>

#include "declaring/rows/KindTable.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Loads the layout "<layout>.dat" of the column-layout folder into `columns`; -1 with code 1000003 and
// the caption in the reason when the file is missing or unreadable.
int LoadColumnLayout(IColumnInfos* columns, const std::string& layout, const std::string& caption,
                     IErrorInfo* error);
// The grid page size: the user's setting, else the system's, else 1000.
int ConfiguredPageSize();

// A caption without the "*" of required columns and without blanks.
std::string CaptionKey(const std::string& caption);
// The column of a caption compared by CaptionKey; -1 when none.
int ColumnOfCaptionKey(IColumnInfos* columns, const std::string& caption);
// A column by its property path, else by its column name; -1 when none.
int ColumnOfName(IColumnInfos* columns, const std::string& name);
// The same for a write: -1 with the refusal in `error` when the layout has no such column, so that a
// misspelt name is not taken for a value stored.
int ColumnToWrite(IColumnInfos* columns, const std::string& name, IErrorInfo* error);

// The payee's state in the month: -1 with code 2002050 when the payee has none, code 2002023 (and
// `column` "NSRZT") when it is not normal; else 0.
int FilterPayeeMonthState(INsrItem* payee, const std::string& month, std::string& column, IErrorInfo* error);

// The text of a layout column the row has no property for: the agent, the months as "yyyy年MM月", and
// the zero of the column's type.
std::string MissingPropText(IColumnInfo* column, int agent, const std::string& sdyf, const std::string& kjyf,
                            const std::string& propText);

// The report of a list save.
struct SaveReport {
    int inserted = 0, updated = 0, deleted = 0, refused = 0;
    int overwritten = 0;  // new rows written over stored ones the caller asked to replace
    // The rows written stay when others are refused (the save commits what it could write).
    bool partial = false;
    std::string text;

    explicit SaveReport(const std::string& caption);
    // Counts a row whose statement of the save type ran ("OVERWRITE": an update over a stored row).
    void Saved(const std::string& type);
    // The word of a save type: "新增", "更新", "删除", "覆盖" (else "保存").
    static const char* Word(const std::string& type);
    // Closes the report with the totals of `count` rows; the refused rows say nothing was kept.
    void Close(int count);
    // The operation log's line of a save in which no row was refused.
    void Log(const std::string& month, const std::string& caption, int count) const;
};

// Asks where to save the import template `templet` (offered as "<caption>.xlsx"), copies it there and
// tells the user how it went; 0 also when the user cancels, -1 with the reason in `error`.
int DownloadTemplet(const std::string& templet, const std::string& caption, IErrorInfo* error);

// Writes a report as GBK to a new temporary file; its name.
std::string WriteManagerReport(const std::string& text);

// A result field of a load and the table column it fills.
struct MappedField {
    Ref<IDBValue> value;
    int column;
    ColumnFormat format;
};
// The fields of the query's columns that the table writes, except SDXM and NSRID, which are handed out
// apart (null when the result lacks them). A field reads the query's current row, so the same field
// objects serve every row.
std::vector<MappedField> MapResultFields(IDBQuery* query, const KindTable& table, Ref<IDBValue>& sdxm,
                                         Ref<IDBValue>& nsrid);

}  // namespace kwo
