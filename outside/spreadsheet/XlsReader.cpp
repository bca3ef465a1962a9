#include "outside/spreadsheet/XlsReader.h"

#include <freexl.h>

#include <memory>

#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/XlsxReader.h"

namespace kwo::xl {
namespace {

struct XlsHandle {
    const void* handle = nullptr;
    ~XlsHandle() {
        if (handle)
            freexl_close(handle);
    }
};

// The compound file's directory names its streams in UTF-16.
bool HasStream(const std::string& bytes, std::u16string_view name) {
    std::string needle;
    for (char16_t c : name) {
        needle += static_cast<char>(c & 0xFF);
        needle += static_cast<char>(c >> 8);
    }
    return bytes.find(needle) != std::string::npos;
}

}  // namespace

std::shared_ptr<Workbook> ReadXls(const std::string& path, const std::string& bytes,
                                  const std::string& name) {
    auto corrupt = [&] { return ExcelError(Msg("文件[%s]已损坏或不是有效的Excel文件，无法读取。", {name})); };
    if (HasStream(bytes, u"EncryptedPackage") || HasStream(bytes, u"EncryptionInfo"))
        throw ExcelError(Msg("文件[%s]设置了打开密码，请先取消密码后再打开。", {name}));

    XlsHandle xls;
    int rc = freexl_open(path.c_str(), &xls.handle);
    if (rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND || rc == FREEXL_INVALID_CFBF_HEADER ||
        rc == FREEXL_CFBF_INVALID_SIGNATURE)
        throw ExcelError(
            Msg("不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。", {name}));
    if (rc == FREEXL_FILE_NOT_FOUND)
        throw ExcelError(Msg("文件[%s]不存在。", {name}));
    if (rc == FREEXL_INSUFFICIENT_MEMORY)
        throw ExcelError(Msg("文件[%s]的内容过大，超出了可以读取的范围。", {name}));
    if (rc != FREEXL_OK)
        throw corrupt();

    unsigned info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw ExcelError(Msg("文件[%s]设置了打开密码，请先取消密码后再打开。", {name}));
    unsigned sheetCount = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        throw corrupt();
    if (sheetCount == 0)
        throw ExcelError(Msg("文件[%s]中没有工作表。", {name}));
    unsigned dateMode = 0;
    freexl_get_info(xls.handle, FREEXL_BIFF_DATEMODE, &dateMode);

    std::vector<std::string> names;
    for (unsigned i = 0; i < sheetCount; ++i) {
        const char* n = nullptr;
        if (freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(i), &n) != FREEXL_OK || !n)
            throw corrupt();
        names.emplace_back(n);
    }
    auto book = ReadPackage(BlankWorkbookParts(names), name);
    book->date1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;

    for (unsigned i = 0; i < sheetCount; ++i) {
        Sheet& sheet = *book->sheets[i];
        if (freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(i)) != FREEXL_OK)
            throw corrupt();
        unsigned rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(xls.handle, &rows, &cols) != FREEXL_OK)
            throw corrupt();
        if (rows > static_cast<unsigned>(kMaxRows) || cols > kMaxCols)
            throw corrupt();
        for (unsigned r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(xls.handle, r, c, &v) != FREEXL_OK)
                    throw corrupt();
                int col = c;
                int row = static_cast<int>(r);
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        book->SetNumber(sheet, col, row, v.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        book->SetNumber(sheet, col, row, v.value.double_value);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        book->SetText(sheet, col, row, v.value.text_value ? v.value.text_value : "");
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME: {
                        std::string text = v.value.text_value ? v.value.text_value : "";
                        auto d = DateTime::Parse(text);
                        if (!d || !book->SetDate(sheet, col, row, *d))
                            book->SetText(sheet, col, row, text);
                        break;
                    }
                    case FREEXL_CELL_TIME: {
                        std::string text = v.value.text_value ? v.value.text_value : "";
                        if (auto d = DateTime::Parse(text)) {
                            book->SetNumber(sheet, col, row, d->TimePart().ToDayNumber());
                            Cell& cell = sheet.At(col, row);
                            cell.style = book->DateStyle(cell.style, DateKind::Time);
                        } else {
                            book->SetText(sheet, col, row, text);
                        }
                        break;
                    }
                    default:
                        break;
                }
            }
        }
    }
    book->sourcePath = path;
    book->modified = false;
    book->errors->text.clear();
    return book;
}

}  // namespace kwo::xl
