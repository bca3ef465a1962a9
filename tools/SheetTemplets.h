#pragma once
// What the programs that draw the shipped templates through the spreadsheet service share beside the
// argument check: a row of column captions, and the save that says why a workbook could not be written.
// Header only: a program that includes it links kwo_spreadsheet itself (and kwo_records for a template
// drawn from a column layout).

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "framework/services/ExcelServiceIntf.h"
#include "tools/ToolArguments.h"

namespace kwo::templet {

// One caption a column from column 0 on in `row`, each column as wide as its caption.
template <class Captions>
void WriteCaptions(IExcelSheet* sheet, int row, const Captions& captions) {
    int col = 0;
    for (const auto& caption : captions) {
        sheet->SetCellText(col, row, caption);
        sheet->FitColumn(col++);
    }
}

inline void WriteCaptions(IExcelSheet* sheet, int row, std::initializer_list<const char*> captions) {
    WriteCaptions<std::initializer_list<const char*>>(sheet, row, captions);
}

// Saves the workbook to `file`, or says on stderr why it could not.
inline bool Save(IExcelService* excel, const std::string& file) {
    if (excel->SaveToFile(file))
        return true;
    std::fprintf(stderr, "%s: %s\n", file.c_str(), excel->GetLastErrorText().c_str());
    return false;
}

// A new workbook of one sheet, for the caller to draw on.
struct Workbook {
    Workbook() : excel(NewExcelService()) {
        excel->NewWorkbook();
        sheet = excel->GetSheets()->GetSheet(0);
    }

    Ref<IExcelService> excel;
    Ref<IExcelSheet> sheet;

    bool SaveTo(const std::string& file) { return Save(excel.get(), file); }
};

// A new workbook of the named sheets, in their order, to be saved to `file`; nothing, with the reason
// on stderr, where the names cannot be sheets' names.
inline Ref<IExcelService> NewNamedWorkbook(const std::vector<std::string>& names, const std::string& file) {
    std::string error;
    Ref<IExcelService> excel = NewExcelService(names, error);
    if (!excel)
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return excel;
}

// A workbook of one sheet whose row 0 holds the captions, the rows below it left for the records.
template <class Captions>
bool SaveCaptionsWorkbook(const Captions& captions, const std::string& file) {
    Workbook book;
    WriteCaptions(book.sheet.get(), 0, captions);
    return book.SaveTo(file);
}

inline bool SaveCaptionsWorkbook(std::initializer_list<const char*> captions, const std::string& file) {
    return SaveCaptionsWorkbook<std::initializer_list<const char*>>(captions, file);
}

// The import template of a column layout: the captions of the columns an import reads, "*" before the
// required ones; false (the reason on standard error) when the layout or the workbook fails.
inline bool SaveLayoutWorkbook(const std::string& layout, const std::string& file) {
    Ref<IColumnInfos> columns(new TColumnInfos);
    std::string reason;
    if (!columns->Init(layout, &reason)) {
        std::fprintf(stderr, "%s: %s\n", layout.c_str(), reason.c_str());
        return false;
    }
    std::vector<std::string> captions;
    for (int i = 0; i < columns->GetCount(); ++i) {
        Ref<IColumnInfo> c = columns->GetItem(i);
        if (c->GetIsImport())
            captions.push_back((c->GetIsMust() ? "*" : "") + c->GetCaption());
    }
    return SaveCaptionsWorkbook(captions, file);
}

}  // namespace kwo::templet
