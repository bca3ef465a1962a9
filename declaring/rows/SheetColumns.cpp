#include "declaring/rows/SheetColumns.h"

#include "declaring/rows/ManagerCommon.h"
#include "framework/core/TextCodec.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/WorkbookHead.h"

namespace kwo {

namespace {

// The first row holding the captions of the document kind and the number; -1 when none.
int HeaderRow(IExcelSheet* sheet, int columns) {
    const int rows = sheet->GetRowCount();
    for (int r = 0; r < rows; ++r) {
        bool kind = false, number = false;
        for (int c = 0; c < columns; ++c) {
            const std::string text = CaptionKey(sheet->GetCellText(c, r));
            kind = kind || text == "证照类型";
            number = number || text == "证照号码";
        }
        if (kind && number)
            return r;
    }
    return -1;
}

// The header lies among a template's first rows: only they are read, unless it is not found there.
constexpr int kHeadRows = 100;

}  // namespace

int MapSheetColumns(IColumnInfos* layout, IErrorInfo* error, const std::string& fileName,
                    std::vector<ImportColumn>& mapping) {
    mapping.clear();
    // A column without a caption would match any blank header cell as far as the sheet reaches: the
    // sheet is read whole for it.
    bool blankCaption = false;
    for (int i = 0; i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> column = layout->GetItem(i);
        blankCaption = blankCaption || (column->GetIsImport() && CaptionKey(column->GetCaption()).empty());
    }
    Ref<IExcelService> excel;
    Ref<IExcelSheet> sheet;
    int columns = 0, header = -1;
    for (const bool head : {!blankCaption, false}) {
        std::string reason;
        if (head) {
            excel = NewWorkbookHead(fileName, kHeadRows, reason);
        } else {
            excel = NewExcelService();
            if (!excel->LoadFromFile(fileName)) {
                reason = excel->GetLastErrorText();
                excel = nullptr;
            }
        }
        if (!excel) {
            error->SetError(1, reason.empty() ? kFileReadFailureText : reason);
            return -1;
        }
        sheet = excel->GetSheets()->GetSheet(0);
        // Counted once: the sheet counts its columns over every row it holds. The header's cells all lie
        // within the columns of the rows read up to it, so the head gives the whole sheet's matches.
        columns = sheet->GetColCount();
        header = HeaderRow(sheet.get(), columns);
        if (header >= 0 || !head)
            break;
    }
    for (int i = 0; i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> column = layout->GetItem(i);
        if (!column->GetIsImport())
            continue;
        ImportColumn entry;
        entry.propName = column->GetPropName();
        entry.caption = column->GetCaption();
        const std::string key = CaptionKey(entry.caption);
        for (int c = 0; header >= 0 && c < columns; ++c) {
            if (CaptionKey(sheet->GetCellText(c, header)) == key) {
                entry.sheetColumn = c;
                entry.sheetHeader = std::string(Trim(sheet->GetCellText(c, header)));
            }
        }
        mapping.push_back(entry);
    }
    return 0;
}

}  // namespace kwo
