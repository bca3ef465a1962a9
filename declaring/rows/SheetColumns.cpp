#include "declaring/rows/SheetColumns.h"

#include "declaring/rows/ManagerCommon.h"
#include "framework/core/TextCodec.h"
#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

int MapSheetColumns(IColumnInfos* layout, IErrorInfo* error, const std::string& fileName,
                    std::vector<ImportColumn>& mapping) {
    mapping.clear();
    Ref<IExcelService> excel = NewExcelService();
    if (!excel->LoadFromFile(fileName)) {
        const std::string reason = excel->GetLastErrorText();
        error->SetError(1, reason.empty() ? "读取文件出错。" : reason);
        return -1;
    }
    Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // Counted once: the sheet counts its columns over every row it holds.
    const int columns = sheet->GetColCount();
    const int rows = sheet->GetRowCount();
    int header = -1;
    for (int r = 0; r < rows && header < 0; ++r) {
        bool kind = false, number = false;
        for (int c = 0; c < columns; ++c) {
            const std::string text = CaptionKey(sheet->GetCellText(c, r));
            kind = kind || text == "证照类型";
            number = number || text == "证照号码";
        }
        if (kind && number)
            header = r;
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
