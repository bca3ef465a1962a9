#pragma once
// The definitions of the sheet import; included by the units that instantiate it for their rows.

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "declaring/rows/CellText.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/RowTexts.h"
#include "declaring/rows/SheetImportOf.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ImportedCells.h"
#include "framework/records/ServiceTexts.h"
#include "outside/spreadsheet/CellRef.h"

namespace kwo {

namespace sheet_import {

using Json = nlohmann::json;

inline Json Entries(const std::string& text) {
    Json j = Json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : Json::array();
}

}  // namespace sheet_import

template <class Row>
void AddRowError(Row* row, const std::string& prop, const std::string& message, int rowNumber) {
    for (const sheet_import::Json& e : sheet_import::Entries(row->GetErrorMsg()))
        if (e.value("PropName", "") == prop)
            return;
    row->AddErrorMsg(prop, message, std::to_string(rowNumber), false);
}

template <class Row, class Rows>
std::string SheetImportOf<Row, Rows>::Cell(int col, int row) {
    return col < 0 ? std::string() : std::string(Trim(sheet_->GetCellText(col, row)));
}

template <class Row, class Rows>
bool SheetImportOf<Row, Rows>::FindKeyColumns(const std::vector<ImportColumn>& mapping) {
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
            m_.ImportError()->SetErrorFmt(2002021, kRequiredColumnPattern, name);
            return false;
        }
    }
    return true;
}

// The header row holds exactly the mapped key headers in the key columns; a title row above it, or a
// row whose blank cells merely "occur" in a header, is no header.
template <class Row, class Rows>
bool SheetImportOf<Row, Rows>::IsHeaderRow(int row) {
    for (const KeyColumn* k : {&kind_, &number_, &item_}) {
        if (k->sheetColumn < 0)
            continue;
        const std::string cell = CaptionKey(Cell(k->sheetColumn, row));
        if (cell.empty() || cell != k->header)
            return false;
    }
    return true;
}

template <class Row, class Rows>
bool SheetImportOf<Row, Rows>::ReadRow(int r, Row* row, const std::vector<ImportColumn>& mapping) {
    const int rowNumber = r + 1;
    newRow_.Apply(row);

    // Each mapped cell is read once for the row (an unmapped one is empty).
    cells_.resize(mapping.size());
    for (size_t i = 0; i < mapping.size(); ++i)
        cells_[i] =
            mapping[i].sheetColumn >= 0 ? sheet_->GetCellText(mapping[i].sheetColumn, r) : std::string();

    // The row's cells as read stay with it for the result view, even where a text is unreadable.
    ImportedCells cells(r, cells_);
    if constexpr (requires { row->TakeImportedCells(std::move(cells)); })
        row->TakeImportedCells(std::move(cells));
    else
        row->SetExcelContent(cells.Text());

    // What cannot go on to the bureau later (a NUL written as "_x0000_", bytes of no UTF-8) is refused
    // here, where the user can still see where it was.
    for (size_t i = 0; i < mapping.size(); ++i) {
        const ImportColumn& entry = mapping[i];
        if (entry.sheetColumn < 0 || IsSendableText(cells_[i]))
            continue;
        const std::string prop = layoutColumns_[i].index >= 0 ? layoutColumns_[i].path : "XM";
        AddRowError(row, prop, xl::UnreadableCellMessage(entry.sheetColumn, r), rowNumber);
        return false;
    }

    // The key cells as read above (both columns are mapped).
    const std::string kindText(Trim(cells_[static_cast<size_t>(kind_.entry)]));
    const std::string number(Trim(cells_[static_cast<size_t>(number_.entry)]));
    std::string kind = GetZZLXCodeDict()->GetCodeByName(kindText);
    if (kind.empty() && GetZZLXCodeDict()->IndexOfCode(kindText) >= 0)
        kind = kindText;
    if (number.empty()) {
        AddRowError(row, "ZZHM", kIdNumberMissingText, rowNumber);
        return false;
    }
    if (kind.empty()) {
        AddRowError(row, "ZZLX", kindText.empty() ? "证照类型不能为空。" : UnsupportedIdKindText(kindText),
                    rowNumber);
        return false;
    }
    if (m_.ImportBind(row, kind + "_" + number, rowNumber) != 0)
        return false;

    std::string changed = "|";
    bool good = true;
    for (size_t i = 0; i < mapping.size(); ++i) {
        const ImportColumn& entry = mapping[i];
        if (static_cast<int>(i) == kind_.entry || static_cast<int>(i) == number_.entry)
            continue;
        const int index = layoutColumns_[i].index;
        if (index < 0)
            continue;
        const std::string& path = layoutColumns_[i].path;
        const std::string cell = entry.sheetColumn >= 0 ? std::string(Trim(cells_[i])) : std::string();
        if (!m_.ImportTakesCell(row, path, cell, entry.sheetColumn >= 0))
            continue;
        try {
            const int type = layoutColumns_[i].type;
            if (type == kColumnDecimal || type == kColumnAmount) {
                std::optional<Amount> value = cell.empty() ? Amount() : Amount::Parse(cell);
                if (!value) {
                    AddRowError(row, path, "数据格式不正确", rowNumber);
                    good = false;
                    continue;
                }
                const int digits = layoutColumns_[i].digits;
                m_.ImportSetCell(row, index, funcs_->FormatMoney(digits, value->Round(digits)));
            } else {
                m_.ImportSetCell(row, index, cell);
            }
            changed += path;
            changed += '|';
        } catch (const std::exception& e) {
            AddRowError(row, "XM", e.what(), rowNumber);
            return false;
        }
    }
    if (!good)
        return false;
    row->SetTagValue("COL_USERCHANGE", changed);

    m_.ImportCalc(row);
    if (m_.ImportVerify(row, std::to_string(rowNumber)) != 0) {
        // Hints do not keep a row from being saved; errors do.
        sheet_import::Json kept = sheet_import::Json::array();
        for (const sheet_import::Json& e : sheet_import::Entries(row->GetErrorMsg()))
            if (e.value("Type", "") != "Hint")
                kept.push_back(e);
        row->SetErrorMsg(kept.dump());
        if (!kept.empty())
            return false;
    }
    if (m_.ImportUniqueByPayee()) {
        if (auto [it, added] = keys_.emplace(AsciiUpper(row->GetItemKey()), rowNumber); !added) {
            AddRowError(row, "ZZHM", IErrorInfo::FormatText("与第[%d]行的纳税人及所得项目重复。", it->second),
                        rowNumber);
            return false;
        }
    }
    return true;
}

template <class Row, class Rows>
int SheetImportOf<Row, Rows>::Run(const std::string& fileName, Rows* good,
                                  const std::vector<ImportColumn>& mapping, bool reread, Rows* errors) {
    struct Finish {
        IProgressView* v;
        ~Finish() { v->Finish(); }
    } finish{view_};
    view_->Start(kImportingDataText, 100, "进度");
    counts_ = {};
    if (!good || !errors) {
        m_.ImportError()->SetError(1, "没有存放导入数据的列表。");
        return -1;
    }
    excel_ = NewExcelService();
    if (!excel_->LoadFromFile(fileName)) {
        const std::string reason = excel_->GetLastErrorText();
        m_.ImportError()->SetError(1, reason.empty() ? kFileReadFailureText : reason);
        return -1;
    }
    sheet_ = excel_->GetActiveSheet();
    if (Ref<IExcelSheets> sheets = excel_->GetSheets(); sheets && sheets->GetCount() > 0)
        sheet_ = sheets->GetSheet(0);
    IColumnInfos* layout = m_.ImportLayout();
    for (int i = 0; i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> c = layout->GetItem(i);
        if (!c->GetIsImport() || !c->GetIsMust())
            continue;
        bool present = false;
        for (const ImportColumn& e : mapping)
            present = present || e.propName == c->GetPropName();
        if (!present) {
            m_.ImportError()->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
            return -1;
        }
    }
    if (!FindKeyColumns(mapping))
        return -1;
    funcs_ = GetBaseFuncs();
    layoutColumns_.clear();
    for (const ImportColumn& entry : mapping) {
        LayoutColumn& c = layoutColumns_.emplace_back();
        c.index = m_.ImportColumnOfCaption(entry.caption);
        if (Ref<IColumnInfo> column = c.index >= 0 ? layout->GetItem(c.index) : Ref<IColumnInfo>()) {
            c.path = column->GetPropName();
            c.type = column->GetColumnType();
            if (c.type == kColumnDecimal || c.type == kColumnAmount)
                c.digits = m_.ImportDigits(c.path);
        }
    }

    std::vector<int> sheetRows;
    if (reread) {
        for (int i = errors->GetCount() - 1; i >= 0; --i) {
            sheet_import::Json entries = sheet_import::Entries(errors->GetTaxItem(i)->GetErrorMsg());
            int rowId = 0;
            if (!entries.empty()) {
                const sheet_import::Json& id = entries[0]["RowId"];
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
            m_.ImportError()->SetError(
                1, "文件中没有找到表头行（证照类型、证照号码），请下载系统导入模板进行信息填写。");
            return -1;
        }
    }

    const int total = static_cast<int>(sheetRows.size());
    view_->SetMax(total);
    if (m_.ImportUniqueByPayee())
        keys_.reserve(sheetRows.size());
    for (int i = 0; i < total; ++i) {
        const int r = sheetRows[i];
        view_->SetPosition(i + 1);
        const int errorIndex = total - 1 - i;
        std::string itemError;
        const std::string code = m_.ImportItemCode(Cell(item_.sheetColumn, r), itemError);
        Ref<Row> row;
        bool ok = false;
        if (!code.empty() && m_.ImportNewRow(row, code) == 0 && row) {
            ok = ReadRow(r, row.get(), mapping);
        } else {
            // A row of the manager's own item carries the reason.
            const std::string reason = itemError.empty() ? m_.ImportError()->GetErrorMsg() : itemError;
            if (!row && (m_.ImportNewRow(row, m_.ImportOwnItem()) != 0 || !row))
                throw std::runtime_error(m_.ImportError()->GetErrorMsg());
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
            auto old = errors->GetTaxItem(errorIndex);
            old->AssignFrom(row.get());
            old->SetErrorMsg(row->GetErrorMsg());
        } else {
            errors->AddTaxItem(row.get());
        }
    }
    if (reread)
        counts_.sheetRows = total;
    excel_->Clear();
    m_.ImportError()->SetErrorFmt(1, "共[%d]行，导入成功[%d]行，有误[%d]行，空行[%d]行。", counts_.sheetRows,
                                  counts_.imported, counts_.refused, counts_.skipped);
    return 0;
}

}  // namespace kwo
