// The import of a classified kind's sheet into new rows of the kind.

#include <filesystem>

#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/TaxItemManager.h"
#include "declaring/rows/CellText.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

namespace {

constexpr const char* kRule = "===================================================";

std::string WithoutMarks(std::string text) {
    std::erase(text, '*');
    return std::string(Trim(text));
}

// The header texts of the first sheet of a loaded workbook, as they stand.
std::vector<std::string> HeaderOf(IExcelSheet* sheet) {
    std::vector<std::string> header;
    for (int c = 0; c < sheet->GetColCount(); ++c)
        header.push_back(sheet->GetCellText(c, 0));
    while (!header.empty() && std::string(Trim(header.back())).empty())
        header.pop_back();
    return header;
}

}  // namespace

std::string TKWO_FLSD_TaxItemManager::GetTempletFileName() {
    return GetSubAppInfo()->GetHelpPath() + "zy/" + kind_.caption + ".xlsx";
}

int TKWO_FLSD_TaxItemManager::ImportObjects(IKWO_FLSD_TaxItems* result, const std::string& fileName,
                                            IProgressView* progress) {
    TraceScope trace(std::string(kind_.className) + ".ImportObjects");
    try {
        if (!inited_ && Init() != 0)
            return -1;
        if (Ref<IKWO_FLSD_DeclareManager> declare = GetKWO_FLSD_DeclareManager();
            declare && declare->IsDeclared()) {
            error_->SetErrorFmt(2002003, kMonthDeclaredPattern, declare->GetSDYF());
            return -1;
        }
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return DoImportObjects(result, fileName, view.get());
    } catch (const std::exception& e) {
        return Fail("ImportObjects", e);
    }
}

int TKWO_FLSD_TaxItemManager::DoImportObjects(IKWO_FLSD_TaxItems* result, const std::string& fileName,
                                              IProgressView* view) {
    namespace fs = std::filesystem;
    error_->Clear();
    if (!result)
        return -1;
    if (!fs::exists(fs::u8path(fileName))) {
        error_->SetErrorFmt(1, kImportFileMissingPattern, fileName);
        return -1;
    }
    const std::string ext = AsciiUpper(fs::u8path(fileName).extension().string());
    // A ".et" workbook is read by its content, as the spreadsheet layer reads every workbook.
    if (ext != ".XLS" && ext != ".XLSX" && ext != ".ET") {
        error_->SetError(1, kUnsupportedFileText);
        return -1;
    }
    const std::string templet = GetTempletFileName();
    if (!fs::exists(fs::u8path(templet))) {
        error_->SetErrorFmt(1, kSystemTemplateMissingPattern, std::string(kind_.caption));
        return -1;
    }
    Ref<IExcelService> excel = NewExcelService();
    auto unreadable = [&](int code) {
        const std::string text = excel->GetLastErrorText();
        error_->SetError(code, text.empty() ? kFileReadFailureText : text);
        return -1;
    };
    if (!excel->LoadFromFile(templet))
        return unreadable(1);
    const std::vector<std::string> expected = HeaderOf(excel->GetActiveSheet().get());
    if (!excel->LoadFromFile(fileName))
        return unreadable(2002018);
    Ref<IExcelSheet> sheet = excel->GetActiveSheet();
    const std::vector<std::string> header = HeaderOf(sheet.get());
    // The header is compared as text: a sheet of another kind never passes for this one's.
    if (header != expected) {
        error_->SetError(1, kNotSystemTemplateText);
        return -1;
    }
    int kindColumn = -1, numberColumn = -1, itemColumn = -1;
    for (size_t c = 0; c < header.size(); ++c) {
        const std::string text = WithoutMarks(header[c]);
        if (text == "证照类型")
            kindColumn = static_cast<int>(c);
        else if (text == "证照号码")
            numberColumn = static_cast<int>(c);
        else if (text == "所得项目")
            itemColumn = static_cast<int>(c);
    }
    for (const auto& [column, name] :
         {std::pair{kindColumn, "证照类型"}, std::pair{numberColumn, "证照号码"}})
        if (column < 0) {
            error_->SetErrorFmt(2002021, kRequiredColumnPattern, std::string(name));
            return -1;
        }

    view->Start(kImportingFileText, 100, "进度");
    const int rows = sheet->GetRowCount();
    view->SetMax(rows);
    std::string entries;
    int read = 0;
    auto entry = [&entries](const std::string& prefix, const std::string& message) {
        entries += "\r\n" + prefix + "\r\n" + message + "\r\n\r\n";
    };
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    for (int r = 1; r < rows; ++r) {
        view->SetPosition(r);
        view->SetText(IErrorInfo::FormatText(kReadingFileProgressPattern, r, rows));
        if (sheet->IsRowEmpty(r))
            continue;
        ++read;
        const int n = r + 1;
        const std::string kindText(Trim(sheet->GetCellText(kindColumn, r)));
        const std::string number(Trim(sheet->GetCellText(numberColumn, r)));
        const std::string p1 = IErrorInfo::FormatText(kImportRowPlacePattern, n, kindText, number);
        Ref<IKWO_FLSD_TaxItem> row;
        if (NewTaxItem(row) != 0) {
            entry(p1, error_->GetErrorMsg());
            error_->Clear();
            break;
        }
        row->SetTagValue("EDITSTATE", "3");
        row->SetTagValue("SAVETYPE", "INSERT");
        if (itemColumn >= 0) {
            const std::string code =
                items->GetCodeByName(std::string(Trim(sheet->GetCellText(itemColumn, r))));
            if (code.empty() || !IsSupportSDXM(code)) {
                entry(p1, kMissingItemText);
                continue;
            }
            row->SetSDXM(code);
        }
        if (UpdateNsrInfo(kinds->GetCodeByName(kindText) + "_" + number, row.get(), n, false) != 0) {
            entry(p1, error_->GetErrorMsg());
            continue;
        }
        bool good = true;
        for (size_t c = 0; c < header.size() && good; ++c) {
            const int index = columns_->IndexOfCaption(WithoutMarks(header[c]));
            const std::string cell(Trim(sheet->GetCellText(static_cast<int>(c), r)));
            if (index < 0 || static_cast<int>(c) == kindColumn || static_cast<int>(c) == numberColumn ||
                static_cast<int>(c) == itemColumn || cell.empty())
                continue;
            Ref<IColumnInfo> column = columns_->GetItem(index);
            std::string value = cell;
            const int type = column->GetColumnType();
            const std::string p2 = IErrorInfo::FormatText("行:%d 列:%d 列名:[%s]", n, static_cast<int>(c) + 1,
                                                          WithoutMarks(header[c]));
            if (type == kColumnDecimal || type == kColumnAmount) {
                // Grouped digits read as the number they show; any other text is refused, never 0.
                const std::optional<Amount> amount = Amount::Parse(cell);
                if (!amount) {
                    entry(p2, "[" + cell + "]不是正确的金额。");
                    good = false;
                    continue;
                }
                value = ShortestText(amount->Round(2));
            } else if (type == kColumnPercent && column->GetPropName() == "JJBL" &&
                       row->GetSDXM() != "0701" && row->GetSDXM() != "0702") {
                value = "0.0";
            }
            if (!SetValueText(row.get(), index, value)) {
                entry(p2, error_->GetErrorMsg());
                good = false;
            }
        }
        if (!good)
            continue;
        const std::string p3 =
            IErrorInfo::FormatText("行:%d 姓名：%s  证照类型：%s  证照号码：%s", n, row->GetXM(),
                                   kinds->GetNameByCode(row->GetZZLX()), row->GetZZHM());
        if (DoUpdateTaxItemBasicData(row.get(), result, false) != 0) {
            entry(p3, error_->GetErrorMsg());
            error_->Clear();
            continue;
        }
        if (row->CalcTax("") != 0) {
            entry(p3, row->GetErrorInfo()->GetErrorMsg());
            error_->Clear();
            continue;
        }
        std::string caption;
        const int checked = VerifyObject(row.get(), caption);
        if (checked != 0)
            entry(p3, error_->GetErrorMsg());
        error_->Clear();
        if (checked >= 0)
            result->AddTaxItem(row.get());
    }
    view->Finish();
    const std::string report = std::string(kRule) + "\r\n" + GetSDXMName() + " 导入信息\r\n" + kRule +
                               "\r\n\r\n" + kRule + "\r\n" +
                               IErrorInfo::FormatText(kImportCountPattern, read, result->GetCount()) +
                               "\r\n" + kRule + "\r\n\r\n" + entries;
    error_->SetError(2, WriteManagerReport(report));
    return 0;
}

}  // namespace kwo
