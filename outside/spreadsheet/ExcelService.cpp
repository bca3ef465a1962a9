#include "outside/spreadsheet/ExcelService.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <new>

#include "framework/core/TextCodec.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/WorkbookHead.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/FileAccess.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/WorkbookWriter.h"
#include "outside/spreadsheet/XlsProcess.h"
#include "outside/spreadsheet/XlsReader.h"
#include "outside/spreadsheet/XlsxReader.h"
#include "outside/spreadsheet/ZipPackage.h"

namespace kwo {

using xl::ExcelError;
using xl::Msg;

namespace {

constexpr std::string_view kNoMemory = "内存不足，无法完成表格操作。";

std::shared_ptr<xl::Workbook> Blank() {
    return xl::ReadPackage(xl::BlankWorkbookParts({"Sheet1"}), "Sheet1");
}

// Formats the service reads but never writes: a file given such a name would not be what it says.
bool ForeignExtension(const std::string& path) {
    std::string ext = AsciiLower(std::filesystem::path(path).extension().string());
    return ext == ".xls" || ext == ".et" || ext == ".ett" || ext == ".ods" || ext == ".xlsb" || ext == ".csv";
}

}  // namespace

// ---- Service ----

TExcelService::TExcelService() {
    UseBlank();
}

void TExcelService::UseBlank() {
    try {
        book_ = Blank();
    } catch (...) {
        book_ = std::make_shared<xl::Workbook>();  // without memory even for that: no sheets
    }
    book_->errors = errors_;
    active_ = 0;
}

void TExcelService::Clear() {
    errors_->text.clear();
    failedLoad_.clear();
    UseBlank();
}

void TExcelService::NewWorkbook() {
    Clear();
}

bool TExcelService::NewWorkbook(const std::vector<std::string>& sheetNames) {
    Clear();
    try {
        std::shared_ptr<xl::Workbook> book = xl::ReadPackage(xl::BlankWorkbookParts(sheetNames),
                                                             sheetNames.empty() ? "Sheet1" : sheetNames[0]);
        book->modified = false;
        book->errors = errors_;
        book_ = std::move(book);
        return true;
    } catch (const std::bad_alloc&) {
        errors_->text = std::string(kNoMemory);
    } catch (const std::exception& e) {
        errors_->text = e.what();
    }
    return false;
}

bool TExcelService::LoadFromFile(std::string_view fileName) {
    return Load(fileName, -1);
}

bool TExcelService::LoadHeadFromFile(std::string_view fileName, int rows) {
    return Load(fileName, std::max(rows, 0));
}

bool TExcelService::Load(std::string_view fileName, int rowLimit) {
    std::string path(fileName);
    errors_->text.clear();
    try {
        if (path.empty())
            throw ExcelError("未指定要读取的文件名。");
        std::string bytes = xl::ReadWholeFile(path);
        std::shared_ptr<xl::Workbook> book;
        if (bytes.empty())
            throw ExcelError(Msg("文件[%s]是空文件，无法读取。", {path}));
        if (bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06")) {
            book = xl::ReadPackage(xl::ReadZip(bytes, path), path, rowLimit);
        } else if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || xl::IsOldBiffFile(bytes)) {
            book = xl::ReadXlsIsolated(path, bytes, path);
        } else {
            throw ExcelError(Msg(xl::kUnreadFormatPattern, {path}));
        }
        book->sourcePath = path;
        book->modified = false;
        book->errors = errors_;
        errors_->text.clear();
        book_ = std::move(book);
        active_ = 0;
        failedLoad_.clear();
        return true;
    } catch (const ExcelError& e) {
        UseBlank();
        errors_->text = e.what();
    } catch (const std::bad_alloc&) {
        UseBlank();
        errors_->text = Msg(xl::kOutOfMemoryPattern, {path});
    } catch (...) {
        UseBlank();
        errors_->text = Msg(xl::kDamagedWorkbookPattern, {path});
    }
    failedLoad_ = errors_->text;
    return false;
}

bool TExcelService::SaveToFile(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::string path(fileName);
    errors_->text.clear();
    try {
        if (path.empty())
            throw ExcelError(kNoSaveFileNameText);
        if (!failedLoad_.empty())
            throw ExcelError("没有可保存的工作簿：" + failedLoad_);
        if (book_->headOnly)
            throw ExcelError("工作簿只读取了开头的几行，不能保存。");
        if (ForeignExtension(path))
            throw ExcelError(Msg("只能保存为.xlsx格式的文件，请将文件[%s]的扩展名改为.xlsx。", {path}));
        if (!book_->sourcePath.empty() && xl::SameFile(path, book_->sourcePath))
            throw ExcelError(Msg("不能覆盖正在读取的源文件[%s]，请另选文件名保存。", {path}));
        std::error_code ec;
        fs::path target(path);
        fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, ec))
            throw ExcelError(Msg("文件夹[%s]不存在。", {folder.string()}));
        if (fs::exists(target, ec)) {
            if (fs::is_directory(target, ec))
                throw ExcelError(Msg("[%s]是一个文件夹，不能保存为文件。", {path}));
            if (xl::HeldByOtherProgram(path))
                throw ExcelError(Msg("文件[%s]已被其他程序打开，请关闭后重试。", {path}));
            if (::access(path.c_str(), W_OK) != 0)
                throw ExcelError(Msg("文件[%s]是只读文件或没有写入权限，无法保存。", {path}));
        }
        if (::access(folder.c_str(), W_OK) != 0)
            throw ExcelError(Msg("没有在文件夹[%s]中写入文件的权限。", {folder.string()}));
        xl::SaveWorkbook(*book_, path);
        return true;
    } catch (const ExcelError& e) {
        errors_->text = e.what();
    } catch (const std::bad_alloc&) {
        errors_->text = std::string(kNoMemory);
    } catch (...) {
        errors_->text = Msg("写入文件[%s]失败。", {path});
    }
    return false;
}

std::string TExcelService::GetLastErrorText() {
    return errors_->text;
}

Ref<IExcelSheets> TExcelService::GetSheets() {
    try {
        return Ref<IExcelSheets>(new TExcelSheets(book_));
    } catch (...) {
        errors_->text = std::string(kNoMemory);
        return {};
    }
}

Ref<IExcelSheet> TExcelService::GetActiveSheet() {
    active_ = std::clamp(active_, 0, std::max(0, static_cast<int>(book_->sheets.size()) - 1));
    return TExcelSheets(book_).GetSheet(active_);
}

bool TExcelService::SetActiveSheet(int index) {
    if (index < 0 || index >= static_cast<int>(book_->sheets.size()))
        return book_->Fail(
            Msg(xl::kSheetIndexPattern, {std::to_string(index), std::to_string(book_->sheets.size())}));
    active_ = index;
    return true;
}

// ---- Sheets ----

Ref<IExcelSheet> TExcelSheets::GetSheet(int index) {
    if (index < 0 || index >= static_cast<int>(book_->sheets.size())) {
        book_->Fail(
            Msg(xl::kSheetIndexPattern, {std::to_string(index), std::to_string(book_->sheets.size())}));
        return {};
    }
    try {
        return Ref<IExcelSheet>(new TExcelSheet(book_, book_->sheets[static_cast<size_t>(index)]));
    } catch (...) {
        book_->Fail(std::string(kNoMemory));
        return {};
    }
}

bool TExcelSheets::DeleteSheet(int index) {
    try {
        return book_->DeleteSheet(index);
    } catch (...) {
        return book_->Fail(std::string(kNoMemory));
    }
}

// ---- Sheet ----

template <class R, class F>
R TExcelSheet::Guard(R fallback, F&& f) {
    if (sheet_->deleted) {
        book_->Fail(Msg("工作表[%s]已被删除。", {sheet_->name}));
        return fallback;
    }
    try {
        return f();
    } catch (const ExcelError& e) {
        book_->Fail(e.what());
    } catch (...) {
        book_->Fail(std::string(kNoMemory));
    }
    return fallback;
}

int TExcelSheet::GetRowCount() {
    return Guard(0, [&] { return book_->RowCount(*sheet_); });
}

int TExcelSheet::GetColCount() {
    return Guard(0, [&] { return book_->ColCount(*sheet_); });
}

bool TExcelSheet::IsRowEmpty(int row) {
    return Guard(true, [&] { return book_->IsRowEmpty(*sheet_, row); });
}

ExcelCell TExcelSheet::GetCell(int col, int row) {
    return Guard(ExcelCell{}, [&] { return book_->ReadCell(*sheet_, col, row); });
}

std::string TExcelSheet::GetCellText(int col, int row) {
    return Guard(std::string(), [&] { return book_->CellText(*sheet_, col, row); });
}

std::optional<double> TExcelSheet::GetCellNumber(int col, int row) {
    return Guard(std::optional<double>(), [&]() -> std::optional<double> {
        ExcelCell c = book_->ReadCell(*sheet_, col, row);
        if (c.kind == CellKind::Number || c.kind == CellKind::Date)
            return c.number;
        if (c.kind == CellKind::Text)
            return xl::ParseNumberText(c.text);
        return std::nullopt;
    });
}

std::optional<DateTime> TExcelSheet::GetCellDate(int col, int row) {
    return Guard(std::optional<DateTime>(), [&] { return book_->CellDate(*sheet_, col, row); });
}

std::string TExcelSheet::GetCellFormula(int col, int row) {
    return Guard(std::string(), [&] { return book_->CellFormula(*sheet_, col, row); });
}

bool TExcelSheet::SetCellText(int col, int row, std::string_view text) {
    return Guard(false, [&] { return book_->SetText(*sheet_, col, row, text); });
}

bool TExcelSheet::SetCellValue(int col, int row, double value) {
    return Guard(false, [&] { return book_->SetNumber(*sheet_, col, row, value); });
}

bool TExcelSheet::SetCellInteger(int col, int row, int64_t value) {
    return Guard(false, [&] { return book_->SetNumber(*sheet_, col, row, static_cast<double>(value)); });
}

bool TExcelSheet::SetCellDate(int col, int row, DateTime value) {
    return Guard(false, [&] { return book_->SetDate(*sheet_, col, row, value); });
}

void TExcelSheet::FitColumn(int col) {
    Guard(false, [&] { return book_->FitColumn(*sheet_, col); });
}

bool TExcelSheet::InsertRows(int row, int count) {
    return Guard(false, [&] { return book_->InsertRows(*sheet_, row, count); });
}

bool TExcelSheet::DeleteRows(int firstRow, int lastRow) {
    return Guard(false, [&] { return book_->DeleteRows(*sheet_, firstRow, lastRow); });
}

bool TExcelSheet::MergeCells(int firstCol, int firstRow, int lastRow, int lastCol) {
    return Guard(false, [&] {
        return book_->Merge(*sheet_, CellRange{firstCol, firstRow, lastCol, lastRow});
    });
}

Ref<IExcelService> NewExcelService() {
    try {
        return Ref<IExcelService>(new TExcelService());
    } catch (...) {
        return {};
    }
}

Ref<IExcelService> NewWorkbookHead(std::string_view fileName, int rows, std::string& error) {
    try {
        Ref<TExcelService> service(new TExcelService());
        if (service->LoadHeadFromFile(fileName, rows))
            return Ref<IExcelService>(service.get());
        error = service->GetLastErrorText();
    } catch (...) {
        error = std::string(kNoMemory);
    }
    return {};
}

Ref<IExcelService> NewExcelService(const std::vector<std::string>& sheetNames, std::string& error) {
    try {
        Ref<TExcelService> service(new TExcelService());
        if (service->NewWorkbook(sheetNames))
            return Ref<IExcelService>(service.get());
        error = service->GetLastErrorText();
    } catch (...) {
        error = std::string(kNoMemory);
    }
    return {};
}

}  // namespace kwo
