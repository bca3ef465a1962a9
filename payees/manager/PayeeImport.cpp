#include "payees/manager/PayeeImport.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/CellRef.h"
#include "payees/manager/PayeeCodes.h"
#include "payees/manager/PayeeNames.h"

namespace kwo {

namespace pc = payee_codes;

namespace {

constexpr int kHeadingSearchRows = 5;

// Ext values of a row whose cell could not be read: the reason, the property and its value as read.
constexpr const char* kCellError = "IMPORT_ERROR";
constexpr const char* kCellProp = "IMPORT_PROP";
constexpr const char* kCellValue = "IMPORT_VALUE";

struct MappedColumn {
    int col;
    NsrField field;
    std::string caption;
};

int FieldOf(const std::string& prop) {
    for (int i = 0; i < kNsrFieldCount; ++i)
        if (EqualsNoCase(kNsrFields[i].name, prop))
            return i;
    return -1;
}

// The heading's property: through the caller's mapping, else the template's captions.
std::string PropOfHeading(const std::string& heading, IItems* mapping, IColumnInfos& columns) {
    if (mapping && mapping->GetCount() > 0) {
        for (int i = 0; i < mapping->GetCount(); ++i) {
            Ref<IColumnInfo> m = Query<IColumnInfo>(mapping->GetItem(i));
            if (m && m->GetCaption() == heading)
                return m->GetPropName();
        }
        return {};
    }
    const int at = columns.IndexOfCaption(heading);
    if (at < 0 || !columns.GetItem(at)->GetIsImport())
        return {};
    return columns.GetItem(at)->GetPropName();
}

// Reads one cell into the record; false with the reason when the text does not fit the field.
bool ReadCell(IExcelSheet& sheet, int col, int row, NsrField field, const std::string& caption,
              PayeeNames& names, TNsrItem& item, std::string& reason) {
    const std::string text(Trim(sheet.GetCellText(col, row)));
    const int index = static_cast<int>(field);
    auto refuse = [&](std::string_view what) {
        reason = "[" + caption + "]" + std::string(what);
        return false;
    };
    // What cannot go on to the bureau later (a NUL written as "_x0000_", raw bytes of no UTF-8) is
    // refused here, where the user can still see where it was.
    if (!IsSendableText(text)) {
        item.StoreValue(index, std::string());
        return refuse(xl::UnreadableCellMessage(col, row));
    }
    switch (field) {
        case NsrField::ZZLX:
        case NsrField::QTZZLX: {
            const std::string code = names.KindCode(text);
            item.StoreValue(index, code.empty() ? text : code);
            return code.empty() && !text.empty() ? refuse("填写不正确。") : true;
        }
        case NsrField::GJ:
        case NsrField::CSD: {
            const std::string code = names.CountryCode(text);
            item.StoreValue(index, code.empty() ? text : code);
            return code.empty() && !text.empty() ? refuse("填写不正确。") : true;
        }
        case NsrField::XB: {
            const std::string code = pc::SexCode(text);
            item.StoreValue(index, code);
            return code.empty() && !text.empty() ? refuse("填写不正确。") : true;
        }
        case NsrField::NSRZT: {
            const int code = text.empty() ? 0 : pc::StatusCode(text);
            item.StoreValue(index, int64_t{code < 0 ? 0 : code});
            return code < 0 ? refuse("填写不正确。") : true;
        }
        case NsrField::SFGY: {
            const int code = text.empty() ? 0 : pc::EmploymentCode(text);
            item.StoreValue(index, int64_t{code < 0 ? 0 : code});
            return code < 0 ? refuse("填写不正确。") : true;
        }
        default:
            break;
    }
    switch (kNsrFields[index].kind) {
        case NsrKind::TEXT:
            item.StoreValue(index, text);
            return true;
        case NsrKind::INT: {
            const int flag = pc::YesNoCode(text);
            item.StoreValue(index, int64_t{flag < 0 ? 0 : flag});
            return flag < 0 ? refuse("只能填写“是”或“否”。") : true;
        }
        case NsrKind::MONEY: {
            auto amount = text.empty() ? std::optional<Amount>(Amount()) : Amount::Parse(text);
            item.StoreValue(index, amount.value_or(Amount()));
            return amount ? true : refuse("不是正确的金额。");
        }
        case NsrKind::DATE:
        case NsrKind::STAMP: {
            if (text.empty())
                return true;
            auto date = sheet.GetCellDate(col, row);
            if (!date)
                return refuse("不是正确的日期。");
            item.StoreValue(index, *date);
            return true;
        }
    }
    return true;
}

}  // namespace

std::string PayeeImport::CheckRow(TNsrItem& item) {
    if (const std::string cellError = item.GetExtValue(kCellError); !cellError.empty()) {
        const std::string prop = item.GetExtValue(kCellProp);
        if (item.GetPropTextByName(prop) == item.GetExtValue(kCellValue))
            return cellError;
        item.SetExtValue(kCellError, {});
    }
    // Sex and birth date the file left empty come from a resident identity card number.
    if (item.GetXB().empty() || item.GetCSNY().IsEmptyDate()) {
        Ref<TNsrItem> derived(new TNsrItem);
        derived->CopyFields(item);
        if (derived->DeriveFromProp("ZZHM")) {
            if (item.GetXB().empty())
                item.SetXB(derived->GetXB());
            if (item.GetCSNY().IsEmptyDate())
                item.SetCSNY(derived->GetCSNY());
        }
    }
    if (item.Verify("SAVETYPE=INSERT;") == -1)
        return item.GetErrorInfo()->GetErrorMsg();
    if (payees_.FindByDocument(std::string(item.Text(NsrField::ZZLX)),
                               std::string(item.Text(NsrField::ZZHM))) >= 0) {
        const std::string kind = names_.KindName(item.Text(NsrField::ZZLX));
        return "人员 [证照类型:" + (kind.empty() ? std::string(item.Text(NsrField::ZZLX)) : kind) +
               "] [证照号码:" + std::string(item.Text(NsrField::ZZHM)) + "]已存在。";
    }
    return {};
}

void PayeeImport::Sort(TNsrItem& item, const std::string& reason, INsrItems& ok, INsrItems& bad) {
    if (reason.empty()) {
        item.SetError({}, {});
        ok.AddNsrItem(&item);
    } else {
        item.SetError(item.GetErrorPropName(), reason);
        bad.AddNsrItem(&item);
    }
}

bool PayeeImport::Read(const std::string& fileName, IItems* mapping, INsrItems& ok, INsrItems& bad,
                       IProgressView* view, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fileName.empty() || !fs::is_regular_file(fileName, ec)) {
        error = "导入文件不存在！";
        return false;
    }
    const std::string ext = AsciiLower(fs::path(fileName).extension().string());
    if (ext != ".xls" && ext != ".xlsx") {
        error = "只能导入.xls或.xlsx格式的文件。";
        return false;
    }
    if (!names_.Available()) {
        error = names_.Error();
        return false;
    }
    Ref<IExcelService> excel = NewExcelService();
    if (!excel->LoadFromFile(fileName)) {
        error = "读取导入文件失败：" + excel->GetLastErrorText();
        return false;
    }
    Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    if (!sheet) {
        error = "导入文件中没有工作表。";
        return false;
    }

    // The heading row: the first of the top rows that names a column of the template.
    std::vector<MappedColumn> mapped;
    int headingRow = -1;
    // Counted once: the sheet finds its width by walking every row.
    const int cols = sheet->GetColCount();
    for (int row = 0; row < kHeadingSearchRows && row < sheet->GetRowCount() && headingRow < 0; ++row) {
        for (int col = 0; col < cols; ++col) {
            const std::string heading(Trim(sheet->GetCellText(col, row)));
            const int field = FieldOf(PropOfHeading(heading, mapping, columns_));
            if (!heading.empty() && field >= 0)
                mapped.push_back({col, static_cast<NsrField>(field), heading});
        }
        if (!mapped.empty())
            headingRow = row;
    }
    for (int i = 0; i < columns_.GetCount(); ++i) {
        Ref<IColumnInfo> c = columns_.GetItem(i);
        if (!c->GetIsMust())
            continue;
        const int field = FieldOf(c->GetPropName());
        if (std::none_of(mapped.begin(), mapped.end(),
                         [&](auto& m) { return static_cast<int>(m.field) == field; })) {
            error = "导入文件缺少[" + c->GetCaption() + "]列，请按人员信息模板填写。";
            return false;
        }
    }

    ok.Clear();
    bad.Clear();
    const int rows = sheet->GetRowCount();
    if (view)
        view->SetMax(rows);
    for (int row = headingRow + 1; row < rows; ++row) {
        if (sheet->IsRowEmpty(row))
            continue;
        Ref<TNsrItem> item(new TNsrItem);
        item->SetKJYWRID(kjywrid_);
        for (const MappedColumn& m : mapped) {
            std::string cellReason;
            if (!ReadCell(*sheet, m.col, row, m.field, m.caption, names_, *item, cellReason) &&
                item->GetExtValue(kCellError).empty()) {
                // Kept with the value as read, so that a re-check still refuses the row until it is
                // corrected.
                item->SetExtValue(kCellError, cellReason);
                item->SetExtValue(kCellProp, kNsrFields[static_cast<int>(m.field)].name);
                item->SetExtValue(kCellValue,
                                  item->GetPropTextByName(kNsrFields[static_cast<int>(m.field)].name));
            }
        }
        const std::string reason = CheckRow(*item);
        Sort(*item, reason, ok, bad);
        if (view)
            view->SetPosition(row + 1);
    }
    return true;
}

bool PayeeImport::Recheck(INsrItems& ok, INsrItems& bad, std::string&) {
    std::vector<Ref<TNsrItem>> rows;
    for (INsrItems* list : {&ok, &bad})
        for (int i = 0; i < list->GetCount(); ++i)
            if (TNsrItem* item = TNsrItem::From(list->GetItem(i).get()))
                rows.emplace_back(item);
    ok.Clear();
    bad.Clear();
    for (auto& item : rows)
        Sort(*item, CheckRow(*item), ok, bad);
    return true;
}

}  // namespace kwo
