#include "withholding/managers/SheetImport.h"

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "outside/spreadsheet/CellRef.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/CellText.h"

namespace kwo {

namespace {

using Json = nlohmann::json;

std::string CaptionKey(const std::string& caption) {
    std::string out;
    for (char c : caption)
        if (c != '*')
            out += c;
    return std::string(Trim(out));
}

Json Entries(const std::string& text) {
    Json j = Json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : Json::array();
}

// The equity-incentive price columns keep four decimals.
bool IsPriceColumn(const std::string& path) {
    for (const char* p :
         {"GPQQXQGPMGJG", "GPQQZFMGSQJG", "GPZZXQRGPJG", "GPZZSQRGPJG", "XZXGPDJRJG", "XZXGPJJZJG"})
        if (path == p)
            return true;
    return false;
}

}  // namespace

void AddRowError(IKWO_YKYJ_TaxItem* row, const std::string& prop, const std::string& message, int rowNumber) {
    for (const Json& e : Entries(row->GetErrorMsg()))
        if (e.value("PropName", "") == prop)
            return;
    row->AddErrorMsg(prop, message, std::to_string(rowNumber), false);
}

std::string SheetImport::Cell(int col, int row) {
    return col < 0 ? std::string() : std::string(Trim(sheet_->GetCellText(col, row)));
}

bool SheetImport::FindKeyColumns(const std::vector<ImportColumn>& mapping) {
    for (size_t i = 0; i < mapping.size(); ++i) {
        const std::string key = CaptionKey(mapping[i].caption);
        KeyColumn* target = nullptr;
        if (EqualsNoCase(key, "证照类型"))
            target = &kind_;
        else if (EqualsNoCase(key, "证照号码"))
            target = &number_;
        else if (EqualsNoCase(key, "所得项目") || EqualsNoCase(key, "年金类型"))
            target = &item_;
        if (target)
            *target = {static_cast<int>(i), mapping[i].sheetColumn, CaptionKey(mapping[i].sheetHeader)};
    }
    for (const auto& [column, name] : {std::pair{&kind_, "证照类型"}, std::pair{&number_, "证照号码"}}) {
        if (column->entry < 0 || column->sheetColumn < 0) {
            m_.GetErrorInfo()->SetErrorFmt(2002021, "[%s]为必导入列，请重新选择。", name);
            return false;
        }
    }
    return true;
}

// The header row holds exactly the mapped key headers in the key columns; a title row above it, or a
// row whose blank cells merely "occur" in a header, is no header.
bool SheetImport::IsHeaderRow(int row) {
    for (const KeyColumn* k : {&kind_, &number_, &item_}) {
        if (k->sheetColumn < 0)
            continue;
        const std::string cell = CaptionKey(Cell(k->sheetColumn, row));
        if (cell.empty() || cell != k->header)
            return false;
    }
    return true;
}

std::string SheetImport::ItemCode(int row, std::string& error, bool& fatal) {
    fatal = false;
    const std::string own = m_.GetSDXM();
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    const std::string cell = Cell(item_.sheetColumn, row);
    auto codeOf = [](const std::string& text) {
        if (text.empty())
            return std::string();
        Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
        const std::string code = dict->GetCodeByName(text);
        return code.empty() && dict->IndexOfCode(text) >= 0 ? text : code;
    };
    if (own == dicts->GetYBLWBCDM() || own == dicts->GetBXYXYDM()) {
        std::string code = codeOf(cell);
        if (code.empty())
            error = cell.empty() ? "所得项目不能为空。" : "[" + cell + "]为不支持的所得项目。";
        return code;
    }
    if (own == "0100") {
        std::string code = codeOf(cell);
        return code.empty() ? dicts->GetZCGZXJDM() : code;
    }
    return own;
}

bool SheetImport::ReadRow(int r, IKWO_YKYJ_TaxItem* row, const std::vector<ImportColumn>& mapping) {
    const int rowNumber = r + 1;
    row->SetTagValue("EDITSTATE", "3");
    row->SetTagValue("SAVETYPE", "INSERT");

    Json content = Json::array();
    for (size_t i = 0; i < mapping.size(); ++i)
        content.push_back(
            {{"RowId", r},
             {"ColId", static_cast<int>(i)},
             {"Value", mapping[i].sheetColumn >= 0 ? sheet_->GetCellText(mapping[i].sheetColumn, r) : ""}});
    // The row's cells as read stay with it for the result view, even where a text is unreadable.
    row->SetExcelContent(content.dump(-1, ' ', false, Json::error_handler_t::replace));

    // What cannot go on to the bureau later (a NUL written as "_x0000_", bytes of no UTF-8) is refused
    // here, where the user can still see where it was.
    for (const ImportColumn& entry : mapping) {
        if (entry.sheetColumn < 0 || IsSendableText(sheet_->GetCellText(entry.sheetColumn, r)))
            continue;
        const int index = m_.ColumnOfCaption(entry.caption);
        const std::string prop = index >= 0 ? m_.GetColumnInfos()->GetItem(index)->GetPropName() : "XM";
        AddRowError(row, prop, xl::UnreadableCellMessage(entry.sheetColumn, r), rowNumber);
        return false;
    }

    const std::string kindText = Cell(kind_.sheetColumn, r);
    const std::string number = Cell(number_.sheetColumn, r);
    std::string kind = GetZZLXCodeDict()->GetCodeByName(kindText);
    if (kind.empty() && GetZZLXCodeDict()->IndexOfCode(kindText) >= 0)
        kind = kindText;
    if (number.empty()) {
        AddRowError(row, "ZZHM", "证照号码不能为空。", rowNumber);
        return false;
    }
    if (kind.empty()) {
        AddRowError(row, "ZZLX",
                    kindText.empty() ? "证照类型不能为空。" : "[" + kindText + "]为不支持的证照类型。",
                    rowNumber);
        return false;
    }
    if (m_.UpdateNsrInfo(kind + "_" + number, row, rowNumber, false) != 0)
        return false;
    m_.DoCompleteTaxItem(row);

    Ref<IColumnInfos> layout = m_.GetColumnInfos();
    const bool equityKind = m_.IsSupportedSDXM(GetItemDicts()->GetGQJLDM());
    const std::string sdxm = row->GetSDXM();
    std::string changed = "|";
    bool good = true;
    for (size_t i = 0; i < mapping.size(); ++i) {
        const ImportColumn& entry = mapping[i];
        if (static_cast<int>(i) == kind_.entry || static_cast<int>(i) == number_.entry)
            continue;
        const int index = m_.ColumnOfCaption(entry.caption);
        if (index < 0)
            continue;
        Ref<IColumnInfo> column = layout->GetItem(index);
        const std::string path = column->GetPropName();
        const std::string cell = entry.sheetColumn >= 0 ? Cell(entry.sheetColumn, r) : std::string();
        if (entry.sheetColumn < 0 && !(sdxm == GetItemDicts()->GetJCLDHTDM() && path == "MSSD"))
            continue;
        if (path == "LJSRE" && cell.empty() && sdxm == GetItemDicts()->GetGQJLDM()) {
            if (Ref<IKWO_YKYJ_TaxItemGQJL> equity = Query<IKWO_YKYJ_TaxItemGQJL>(Ref<IKWO_YKYJ_TaxItem>(row)))
                equity->LoadPreMonthLJSRE();
            continue;
        }
        if (cell.empty() && !(sdxm == GetItemDicts()->GetJCLDHTDM() && path == "MSSD"))
            continue;
        try {
            const int type = column->GetColumnType();
            if (type == kColumnDecimal || type == kColumnAmount) {
                std::optional<Amount> value = cell.empty() ? Amount() : Amount::Parse(cell);
                if (!value) {
                    AddRowError(row, path, "数据格式不正确", rowNumber);
                    good = false;
                    continue;
                }
                const int digits = equityKind && IsPriceColumn(path) ? 4 : 2;
                m_.SetCellText(row, index, GetBaseFuncs()->FormatMoney(digits, value->Round(digits)));
            } else {
                m_.SetCellText(row, index, cell);
            }
            changed += path + "|";
        } catch (const std::exception& e) {
            AddRowError(row, "XM", e.what(), rowNumber);
            return false;
        }
    }
    if (!good)
        return false;
    row->SetTagValue("COL_USERCHANGE", changed);

    row->Calc("SAVETYPE=IMPORT_EXCEL;");
    if (row->Verify(std::to_string(rowNumber)) != 0) {
        // Hints do not keep a row from being saved; errors do.
        Json kept = Json::array();
        for (const Json& e : Entries(row->GetErrorMsg()))
            if (e.value("Type", "") != "Hint")
                kept.push_back(e);
        row->SetErrorMsg(kept.dump());
        if (!kept.empty())
            return false;
    }
    if (m_.SingleRowPerPayee()) {
        const std::string key = AsciiUpper(row->GetItemKey());
        if (auto [it, added] = keys_.emplace(key, rowNumber); !added) {
            AddRowError(row, "ZZHM", ErrorFormat("与第[%d]行的纳税人及所得项目重复。", it->second),
                        rowNumber);
            return false;
        }
    }
    return true;
}

int SheetImport::Run(const std::string& fileName, IKWO_YKYJ_TaxItems* good,
                     const std::vector<ImportColumn>& mapping, bool reread, IKWO_YKYJ_TaxItems* errors) {
    struct Finish {
        IProgressView* v;
        ~Finish() { v->Finish(); }
    } finish{view_};
    view_->Start("正在导入数据，请稍候...", 100, "进度");
    counts_ = {};
    if (!good || !errors) {
        m_.GetErrorInfo()->SetError(1, "没有存放导入数据的列表。");
        return -1;
    }
    excel_ = NewExcelService();
    if (!excel_->LoadFromFile(fileName)) {
        const std::string reason = excel_->GetLastErrorText();
        m_.GetErrorInfo()->SetError(1, reason.empty() ? "读取文件出错。" : reason);
        return -1;
    }
    sheet_ = excel_->GetActiveSheet();
    if (Ref<IExcelSheets> sheets = excel_->GetSheets(); sheets && sheets->GetCount() > 0)
        sheet_ = sheets->GetSheet(0);
    Ref<IColumnInfos> layout = m_.GetColumnInfos();
    for (int i = 0; i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> c = layout->GetItem(i);
        if (!c->GetIsImport() || !c->GetIsMust())
            continue;
        bool present = false;
        for (const ImportColumn& e : mapping)
            present = present || e.propName == c->GetPropName();
        if (!present) {
            m_.GetErrorInfo()->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
            return -1;
        }
    }
    if (!FindKeyColumns(mapping))
        return -1;

    std::vector<int> sheetRows;
    if (reread) {
        for (int i = errors->GetCount() - 1; i >= 0; --i) {
            Json entries = Entries(errors->GetTaxItem(i)->GetErrorMsg());
            int rowId = 0;
            if (!entries.empty()) {
                const Json& id = entries[0]["RowId"];
                rowId = id.is_number() ? id.get<int>() : std::atoi(id.get<std::string>().c_str());
            }
            sheetRows.push_back(rowId - 1);
        }
    } else {
        const int count = sheet_->GetRowCount();
        view_->SetMax(count);
        int header = -1;
        for (int r = 0; r < count; ++r) {
            if (header < 0) {
                if (!sheet_->IsRowEmpty(r) && IsHeaderRow(r))
                    header = r;
                continue;
            }
            ++counts_.sheetRows;
            if (sheet_->IsRowEmpty(r))
                ++counts_.skipped;
            else
                sheetRows.push_back(r);
        }
        if (header < 0) {
            m_.GetErrorInfo()->SetError(
                1, "文件中没有找到表头行（证照类型、证照号码），请下载系统导入模板进行信息填写。");
            return -1;
        }
    }

    const int total = static_cast<int>(sheetRows.size());
    view_->SetMax(total);
    for (int i = 0; i < total; ++i) {
        const int r = sheetRows[i];
        view_->SetPosition(i + 1);
        const int errorIndex = total - 1 - i;
        std::string itemError;
        bool fatal = false;
        std::string code = ItemCode(r, itemError, fatal);
        Ref<IKWO_YKYJ_TaxItem> row;
        bool ok = false;
        if (!code.empty() && m_.NewTaxItem(row, code) == 0 && row) {
            ok = ReadRow(r, row.get(), mapping);
        } else {
            // A row of the manager's own item carries the reason.
            const std::string reason = itemError.empty() ? m_.GetErrorInfo()->GetErrorMsg() : itemError;
            if (!row && (m_.NewTaxItem(row, m_.GetSDXM()) != 0 || !row))
                throw std::runtime_error(m_.GetErrorInfo()->GetErrorMsg());
            AddRowError(row.get(), "SDXM", reason.empty() ? "不支持的所得项目。" : reason, r + 1);
        }
        if (ok) {
            ++counts_.imported;
            if (reread)
                errors->Delete(errorIndex);
            good->AddTaxItem(row.get());
            continue;
        }
        ++counts_.refused;
        if (reread) {
            Ref<IKWO_YKYJ_TaxItem> old = errors->GetTaxItem(errorIndex);
            old->AssignFrom(row.get());
            old->SetErrorMsg(row->GetErrorMsg());
        } else {
            errors->AddTaxItem(row.get());
        }
    }
    if (reread)
        counts_.sheetRows = total;
    excel_->Clear();
    m_.GetErrorInfo()->SetErrorFmt(1, "共[%d]行，导入成功[%d]行，有误[%d]行，空行[%d]行。", counts_.sheetRows,
                                   counts_.imported, counts_.refused, counts_.skipped);
    return 0;
}

int MapSheetColumns(TItemManagerOps& manager, const std::string& fileName,
                    std::vector<ImportColumn>& mapping) {
    mapping.clear();
    Ref<IExcelService> excel = NewExcelService();
    if (!excel->LoadFromFile(fileName)) {
        const std::string reason = excel->GetLastErrorText();
        manager.GetErrorInfo()->SetError(1, reason.empty() ? "读取文件出错。" : reason);
        return -1;
    }
    Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    int header = -1;
    for (int r = 0; r < sheet->GetRowCount() && header < 0; ++r) {
        bool kind = false, number = false;
        for (int c = 0; c < sheet->GetColCount(); ++c) {
            const std::string text = CaptionKey(sheet->GetCellText(c, r));
            kind = kind || text == "证照类型";
            number = number || text == "证照号码";
        }
        if (kind && number)
            header = r;
    }
    Ref<IColumnInfos> layout = manager.GetColumnInfos();
    for (int i = 0; i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> column = layout->GetItem(i);
        if (!column->GetIsImport())
            continue;
        ImportColumn entry;
        entry.propName = column->GetPropName();
        entry.caption = column->GetCaption();
        const std::string key = CaptionKey(entry.caption);
        for (int c = 0; header >= 0 && c < sheet->GetColCount(); ++c) {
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
