#include "declaring/rows/SheetExport.h"

#include <nlohmann/json.hpp>

#include "declaring/rows/CellText.h"
#include "declaring/rows/RowTexts.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

std::string ErrorDetails(const std::string& errorMsg) {
    nlohmann::json entries = nlohmann::json::parse(errorMsg.empty() ? "[]" : errorMsg, nullptr, false);
    std::string out;
    if (!entries.is_array())
        return out;
    int n = 0;
    for (const auto& e : entries)
        out += std::to_string(++n) + "、" + e.value("ErrorMsg", "") + ";";
    return out;
}

int ExportItems(const RowsExport& m, IExportInfo* info, IColumnInfos* selection, bool withErrors,
                IProgressView* view) {
    Ref<IItems> items = info ? info->GetItems() : Ref<IItems>();
    if (!items || items->GetCount() == 0) {
        m.error->SetError(1, kNothingToProcessText);
        return -1;
    }
    const int type = info->GetFileType();
    if ((type != 0 || m.workbooksOnly) && type != 1) {
        m.error->SetError(1, "不支持该类型文件的导出。");
        return -1;
    }
    IColumnInfos* layout = m.layout;
    std::vector<int> columns;
    if (selection) {
        for (int i = 0; i < selection->GetCount(); ++i) {
            Ref<IColumnInfo> s = selection->GetItem(i);
            const int index = layout->IndexOfPropName(s->GetPropName());
            if (s->GetIsExport() && index >= 0)
                columns.push_back(index);
        }
    } else {
        for (int i = 0; i < layout->GetCount(); ++i)
            if (layout->GetItem(i)->GetIsExport())
                columns.push_back(i);
    }
    const int first = withErrors ? 1 : 0;
    std::vector<std::vector<std::string>> text;  // the text file's lines
    Ref<IExcelService> excel;
    Ref<IExcelSheet> sheet;
    if (type == 1) {
        excel = NewExcelService();
        excel->NewWorkbook();
        sheet = excel->GetSheets()->GetSheet(0);
    }
    auto put = [&](int col, int row, const std::string& value, bool number) {
        if (sheet) {
            std::optional<Amount> a = number ? Amount::Parse(value) : std::nullopt;
            if (number)
                sheet->SetCellValue(col, row, a ? a->ToDouble() : 0.0);
            else
                sheet->SetCellText(col, row, value);
            return;
        }
        if (text.size() <= static_cast<size_t>(row))
            text.resize(row + 1);
        if (text[row].size() <= static_cast<size_t>(col))
            text[row].resize(col + 1);
        text[row][col] = value;
    };
    if (withErrors)
        put(0, 0, "错误详情", false);
    for (size_t k = 0; k < columns.size(); ++k)
        put(first + static_cast<int>(k), 0, layout->GetItem(columns[k])->GetCaption(), false);
    const int count = items->GetCount();
    view->Start("", count, "进度");
    int exported = 0;
    for (int i = 0; i < count; ++i) {
        view->SetPosition(i);
        view->SetText(IErrorInfo::FormatText(kExportingProgressPattern, i + 1, count));
        Ref<IInterface> item = items->GetItem(i);
        std::string errors;
        if (!item || !m.text(item.get(), 0, errors))
            continue;
        if (withErrors)
            put(0, i + 1, ErrorDetails(errors), false);
        for (size_t k = 0; k < columns.size(); ++k) {
            const int t = layout->GetItem(columns[k])->GetColumnType();
            put(first + static_cast<int>(k), i + 1, m.text(item.get(), columns[k], errors).value_or(""),
                t == kColumnDecimal || t == kColumnAmount);
        }
        ++exported;
    }
    view->Finish();
    if (sheet) {
        for (size_t k = 0; k < columns.size() + first; ++k)
            sheet->FitColumn(static_cast<int>(k));
        if (!excel->SaveToFile(info->GetFileName())) {
            m.error->SetErrorFmt(1, kFileWriteFailurePattern, excel->GetLastErrorText());
            return -1;
        }
    } else {
        std::string out;
        for (const auto& line : text) {
            for (size_t c = 0; c < line.size(); ++c)
                out += (c ? "\t" : "") + line[c];
            out += "\r\n";
        }
        try {
            std::optional<std::string> gbk = Utf8ToGbk(out);
            SaveStringToFile(gbk ? *gbk : out, info->GetFileName());
        } catch (const std::exception& e) {
            m.error->SetErrorFmt(1, kFileWriteFailurePattern, std::string(e.what()));
            return -1;
        }
    }
    m.error->SetErrorFmt(1, kExportCountPattern, exported);
    return 0;
}

}  // namespace kwo
