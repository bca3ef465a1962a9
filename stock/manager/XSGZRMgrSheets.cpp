// The restricted-stock transfer manager's spreadsheet side: the import of a workbook filled from the
// template (its header must be the template's), each row bound to its payee, computed, checked and the
// good rows saved together; and the export of the loaded rows in the layout's columns.

#include <charconv>
#include <filesystem>

#include "declaring/rows/CellText.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "stock/declaration/XSGZRDeclareManagerIntf.h"
#include "stock/manager/XSGZRMgrImpl.h"

namespace kwo {

namespace {

const std::string kRule(51, '=');

std::string WithoutStars(std::string text) {
    std::erase(text, '*');
    return text;
}

// The shortest text that reads back as the same double.
std::string DoubleText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A number column's value: amounts with their four decimals, the price with its six.
double NumberOf(IKWO_FLSD_XSGItem* item, const std::string& prop) {
    const PropValue value = item->GetPropValue(item->IndexOfProp(prop));
    if (const auto* a = std::get_if<Amount>(&value))
        return a->ToDouble();
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

bool IsNumberColumn(IColumnInfo* column) {
    return column->GetColumnType() == 2 || column->GetColumnType() == 3;
}

// The header row's texts as they stand, stars included.
bool ReadHeader(IExcelService* excel, const std::string& file, std::string& header, std::string& error) {
    excel->Clear();
    if (!excel->LoadFromFile(file)) {
        error = excel->GetLastErrorText().empty() ? kFileReadFailureText : excel->GetLastErrorText();
        return false;
    }
    Ref<IExcelSheet> sheet = excel->GetActiveSheet();
    header.clear();
    for (int c = 0; sheet && c < sheet->GetColCount(); ++c)
        header += sheet->GetCellText(c, 0) + "\t";
    return true;
}

}  // namespace

// ---- import

int TKWO_FLSD_XSGMgr::ImportObjects(const std::string& fileName, int& importCount, int& failCount,
                                    IErrorList* errors, std::string& params, IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_XSGMgr.ImportObjects");
    try {
        importCount = failCount = 0;
        if (!EnsureInited() || RefuseDeclaredMonth())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        Ref<IKWO_FLSD_XSGItems> items = NewItems();
        if (DoImportObjects(items.get(), fileName, importCount, failCount, errors, view.get()) != 0)
            return -1;
        params = GetBaseFuncs()->SetParamValue(params, "SAVETYPE", "INSERT");
        if (importCount <= 0)
            return 0;
        return SaveObjects(items.get(), params, view.get()) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Fail("ImportObjects", e);
    }
}

bool TKWO_FLSD_XSGMgr::CheckImportTemplate(const std::string& fileName, std::string& message) {
    const std::string templet = GetSubAppInfo()->GetHelpPath() + "zy/" + GetTempletMC() + ".xlsx";
    if (!std::filesystem::exists(templet)) {
        message = IErrorInfo::FormatText(kSystemTemplateMissingPattern, GetTempletMC());
        return false;
    }
    // The header texts are compared whole: a changed or added header cell is no template.
    Ref<IExcelService> excel = GetExcelService();
    std::string expected, actual;
    if (!ReadHeader(excel.get(), templet, expected, message) ||
        !ReadHeader(excel.get(), fileName, actual, message))
        return false;
    if (expected != actual) {
        message = kNotSystemTemplateText;
        return false;
    }
    return true;
}

int TKWO_FLSD_XSGMgr::DoImportObjects(IKWO_FLSD_XSGItems* items, const std::string& fileName,
                                      int& importCount, int& failCount, IErrorList* errors,
                                      IProgressView* view) {
    TraceScope trace("TKWO_FLSD_XSGMgr.DoImportObjects");
    try {
        error_->Clear();
        if (!std::filesystem::exists(fileName)) {
            error_->SetErrorFmt(1, kImportFileMissingPattern, fileName);
            return -1;
        }
        const std::string ext = AsciiLower(std::filesystem::path(fileName).extension().string());
        if (ext != ".xls" && ext != ".xlsx" && ext != ".et") {
            error_->SetError(1, kUnsupportedFileText);
            return -1;
        }
        std::string message;
        if (!CheckImportTemplate(fileName, message)) {
            error_->SetError(1, message);
            return -1;
        }
        items->Clear();
        view->Start(kImportingFileText, 100, "进度");
        FinishOnExit finish(view);
        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        if (!excel->LoadFromFile(fileName)) {
            error_->SetError(2002018, excel->GetLastErrorText().empty() ? kFileReadFailureText
                                                                        : excel->GetLastErrorText());
            return -1;
        }
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        const int columns = sheet->GetColCount();
        std::vector<std::string> headers;
        int typeColumn = -1, numberColumn = -1;
        for (int c = 0; c < columns; ++c) {
            headers.push_back(WithoutStars(sheet->GetCellText(c, 0)));
            if (EqualsNoCase(headers.back(), "证照类型"))
                typeColumn = c;
            else if (EqualsNoCase(headers.back(), "证照号码"))
                numberColumn = c;
        }
        for (const auto& [column, name] :
             {std::pair{typeColumn, "证照类型"}, std::pair{numberColumn, "证照号码"}})
            if (column < 0) {
                error_->SetErrorFmt(2002021, kRequiredColumnPattern, name);
                return -1;
            }

        std::string errorLines;
        auto rowError = [&](int row, const std::string& label, const std::string& reason) {
            errorLines += "\r\n" + label + "\r\n" + reason + "\r\n\r\n";
            if (errors) {
                Ref<IErrorInfo> e = NewErrorInfo();
                e->SetError(row, label + "\r\n" + reason);
                errors->Add(e.get());
            }
        };
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        const int rows = sheet->GetRowCount();
        int empty = 0;
        view->SetMax(rows > 1 ? rows - 1 : 0);
        for (int r = 1; r < rows; ++r) {
            view->SetPosition(r);
            view->SetText(IErrorInfo::FormatText(kReadingFileProgressPattern, r, rows));
            const std::string type(Trim(sheet->GetCellText(typeColumn, r)));
            const std::string number(Trim(sheet->GetCellText(numberColumn, r)));
            std::string label = IErrorInfo::FormatText(kImportRowPlacePattern, r + 1, type, number);
            if (sheet->IsRowEmpty(r)) {
                ++empty;
                continue;
            }
            Ref<IKWO_FLSD_XSGItem> item;
            if (NewItem(item) != 0) {
                rowError(r, label, error_->GetErrorMsg());
                error_->Clear();
                break;
            }
            item->SetExtParam("EDITSTATE", "3");
            item->SetExtParam("SAVETYPE", "INSERT");
            if (UpdateNsrInfo(kinds->GetCodeByName(type) + "_" + number, item.get(), false) != 0) {
                rowError(r, label, error_->GetErrorMsg());
                error_->Clear();
                continue;
            }
            bool cellsRead = true;
            for (int c = 0; c < columns && cellsRead; ++c) {
                label = IErrorInfo::FormatText("行:%d 列:%d 列名:[%s]", r + 1, c + 1, headers[c]);
                const int column = columns_->IndexOfCaption(headers[c]);
                const std::string text(Trim(sheet->GetCellText(c, r)));
                if (column < 0 || c == typeColumn || c == numberColumn || text.empty())
                    continue;
                try {
                    SetItemCell(item.get(), column, text);
                } catch (const std::exception& e) {
                    rowError(r, label, e.what());
                    cellsRead = false;
                }
            }
            if (!cellsRead)
                continue;
            label = IErrorInfo::FormatText("行:%d ", r + 1) +
                    IErrorInfo::FormatText("姓名：%s  证照类型：%s  证照号码：%s", item->GetXM(),
                                           kinds->GetNameByCode(item->GetZZLX()), item->GetZZHM());
            if (items->GetIndexKeys() && items->IndexOfWYID(item->GetWYID()) >= 0) {
                rowError(r, label, "该纳税人信息已经存在不能重复导入！");
                continue;
            }
            if (item->CalcTax("") != 0) {
                rowError(r, label, item->GetLastError()->GetErrorMsg());
                error_->Clear();
                continue;
            }
            std::string caption;
            const int verified = VerifyObject(item.get(), caption, "");
            if (verified == -1) {
                rowError(r, label, error_->GetErrorMsg());
                error_->Clear();
                continue;
            }
            if (verified == 1) {
                // A warning: the row is kept and the warning logged.
                errorLines += "\r\n" + label + "\r\n" + error_->GetErrorMsg() + "\r\n\r\n";
                error_->Clear();
            }
            items->AddItem(item.get());
        }
        const int read = std::max(0, rows - empty - 1);
        importCount = items->GetCount();
        failCount = read - importCount;
        const std::string log = kRule + "\r\n" + kRestrictedStockIncomeName + " 导入信息\r\n" + kRule +
                                "\r\n\r\n" + kRule + "\r\n" +
                                IErrorInfo::FormatText("共读取[%d]条信息，其中[%d]条信息正确，%s可以导入。",
                                                       read, importCount, importCount > 0 ? "" : "不") +
                                "\r\n" + kRule + "\r\n" + errorLines;
        error_->SetError(2, WriteManagerReport(log));
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoImportObjects", e);
    }
}

void TKWO_FLSD_XSGMgr::SetItemCell(IKWO_FLSD_XSGItem* item, int index, const std::string& text) {
    if (!item || index < 0 || index >= columns_->GetCount())
        return;
    Ref<IColumnInfo> column = columns_->GetItem(index);
    const std::string prop = column->GetPropName();
    if (!item->PropExists(prop))
        return;
    // Coded values are the layout's cell rules (names to codes, months, flags, percentages, dates).
    std::string value = StoredText(column.get(), text, true).value_or(text);
    if (IsNumberColumn(column.get()) && !EqualsNoCase(prop, "MGJSJG")) {
        // Amounts are taken to the cent; the price keeps its six decimals (the row rounds it).
        value = GetBaseFuncs()->RoundMoney(2, Amount::Parse(text).value_or(Amount())).Format(2);
    }
    std::string reason;
    if (!item->SetPropTextByName(prop, value, &reason))
        throw std::runtime_error("[" + column->GetCaption() + "]的值[" + text + "]不正确：" + reason);
}

// ---- export

int TKWO_FLSD_XSGMgr::ExportObjects(const std::string& fileName, const std::string& mode,
                                    const std::vector<std::string>& wyids, IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_XSGMgr.ExportObjects");
    try {
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportObjects(fileName, mode, wyids, view.get());
    } catch (const std::exception& e) {
        return Fail("ExportObjects", e);
    }
}

int TKWO_FLSD_XSGMgr::DoExportObjects(const std::string& fileName, const std::string& mode,
                                      const std::vector<std::string>& wyids, IProgressView* view) {
    TraceScope trace("TKWO_FLSD_XSGMgr.DoExportObjects");
    try {
        Ref<IKWO_FLSD_XSGItems> list(queryItems_.get());
        if (list->GetCount() == 0 &&
            LoadObjects(NewQueryCondition().get(), list, true, true, view, nullptr) != 0)
            return -1;
        if (list->GetCount() == 0) {
            error_->SetError(1, kNothingToProcessText);
            return -1;
        }
        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        excel->NewWorkbook();
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        std::vector<int> shown;
        for (int i = 0; i < columns_->GetCount(); ++i)
            if (columns_->GetItem(i)->GetVisible()) {
                sheet->SetCellText(static_cast<int>(shown.size()), 0, columns_->GetItem(i)->GetCaption());
                shown.push_back(i);
            }
        auto write = [&](IKWO_FLSD_XSGItem* item, int row) {
            for (size_t c = 0; c < shown.size(); ++c) {
                Ref<IColumnInfo> column = columns_->GetItem(shown[c]);
                const int col = static_cast<int>(c);
                if (EqualsNoCase(column->GetPropName(), "MGJSJG"))
                    sheet->SetCellText(col, row, DoubleText(item->GetMGJSJG()));  // in full, as text
                else if (IsNumberColumn(column.get()) && item->PropExists(column->GetPropName()))
                    sheet->SetCellValue(col, row, NumberOf(item, column->GetPropName()));
                else
                    sheet->SetCellText(col, row, GetExportCellText(item, shown[c]));
            }
        };
        int written = 0;
        if (EqualsNoCase(mode, "all")) {
            const int count = list->GetCount();
            view->Start("", count, "进度");
            for (int i = 0; i < count; ++i) {
                view->SetPosition(i);
                view->SetText(IErrorInfo::FormatText(kExportingProgressPattern, i + 1, count));
                if (Ref<IKWO_FLSD_XSGItem> item = list->GetXSGItem(i)) {
                    write(item.get(), i + 1);
                    ++written;
                }
            }
        } else if (EqualsNoCase(mode, "lists")) {
            const int count = static_cast<int>(wyids.size());
            view->Start("", count, "进度");
            for (int k = 0; k < count; ++k) {
                view->SetPosition(k);
                view->SetText(IErrorInfo::FormatText(kExportingProgressPattern, k + 1, count));
                // An id without a row leaves its sheet row empty.
                const int at = list->IndexOfWYID(wyids[static_cast<size_t>(k)]);
                if (Ref<IKWO_FLSD_XSGItem> item = at >= 0 ? list->GetXSGItem(at) : Ref<IKWO_FLSD_XSGItem>()) {
                    write(item.get(), k + 1);
                    ++written;
                }
            }
        }
        view->Finish();
        if (written == 0) {
            error_->SetError(1, kNothingToProcessText);
            return -1;
        }
        for (size_t c = 0; c < shown.size(); ++c)
            sheet->FitColumn(static_cast<int>(c));
        if (!excel->SaveToFile(fileName)) {
            error_->SetErrorFmt(1, kFileWriteFailurePattern, excel->GetLastErrorText());
            return -1;
        }
        excel->Clear();
        error_->SetErrorFmt(1, kExportCountPattern, written);
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoExportObjects", e);
    }
}

std::string TKWO_FLSD_XSGMgr::GetExportCellText(IKWO_FLSD_XSGItem* item, int index) {
    if (!item || index < 0 || index >= columns_->GetCount())
        return {};
    Ref<IColumnInfo> column = columns_->GetItem(index);
    const std::string prop = column->GetPropName(), name = AsciiUpper(prop);
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    if (!item->PropExists(prop))
        return MissingPropText(column.get(), ManagerPayees::AgentId(), item->GetSDYF(), item->GetKJYF(),
                               std::string());
    const std::string text = item->GetPropTextByName(prop);
    if (name == "ZZLX") {
        Ref<ISDXMCodeDict> codes = GetSDXMCodeDict();
        const std::string sdxm = item->GetSDXM();
        if ((sdxm == codes->GetSDXM1001() || sdxm == codes->GetSDXM9901()) && text == kinds->GetSpecialZZLX())
            return {};
    }
    if (column->GetColumnType() == kColumnPercent)
        return text + "%";
    return DisplayText(text, column.get());
}

}  // namespace kwo
