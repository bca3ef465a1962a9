#include "withholding/managers/ColumnEdit.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "declaring/rows/CellText.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

const std::string kSeparator(51, '=');

}  // namespace

int EditColumn(IItemManagerParts& m, IKWO_YKYJ_TaxItems* rows, const std::string& op,
               const std::string& operand, const std::string& caption, IProgressView* view) {
    const int index = m.ColumnOfCaption(caption);
    if (index < 0) {
        m.GetErrorInfo()->SetErrorFmt(2002041, kColumnMissingPattern, caption);
        return -1;
    }
    Ref<IColumnInfo> column = m.GetColumnInfos()->GetItem(index);
    const int type = column->GetColumnType();
    const std::string path = column->GetPropName();
    const bool arithmetic = op == "＋" || op == "－" || op == "×" || op == "÷";
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    const std::string fees[] = {dicts->GetYBLWBCDM(), dicts->GetGCSDDM(), dicts->GetTXQSYFDM()};

    Ref<IKWO_YKYJ_TaxItems> edited = m.NewTaxItems();
    std::vector<std::pair<Ref<IKWO_YKYJ_TaxItem>, Ref<IKWO_YKYJ_TaxItem>>> pairs;  // row, its edited copy
    std::string lines;
    const int count = rows->GetCount();
    view->Start("", 100, "进度");
    for (int i = 0; i < count; ++i) {
        view->SetPosition(count ? i * 100 / count : 0);
        view->SetText(ErrorFormat(kColumnEditProgressPattern, i + 1, count));
        Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
        Ref<IKWO_YKYJ_TaxItem> copy = m.CopyRow(row.get());
        for (const std::string& code : fees)
            if (copy->GetSDXM() == code)
                copy->Calc("");
        std::string line = "纳税人[" + copy->GetXM() + "]：";
        const std::string old = m.GetTextByColumn(copy.get(), index);
        try {
            if (op == "=") {
                m.SetCellText(copy.get(), index, operand);
            } else if (arithmetic &&
                       (type == kColumnInteger || type == kColumnDecimal || type == kColumnAmount)) {
                m.SetCellText(copy.get(), index, ComputeColumnValue(op, type, old, operand));
            } else {
                lines += "\r\n" + line + ErrorFormat(kUnknownOperationPattern, op);
                continue;
            }
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()) == kDivisionByZeroText)
                throw;
            lines += "\r\n" + line + e.what();
            continue;
        }
        copy->SetTagValue("COL_USERCHANGE", path);
        if (path != "BQQTKC.JCFY")
            copy->SetTagValue("COL_READONLY", "BQQTKC.JCFY");
        if (copy->Verify(std::to_string(i + 1)) != 0) {
            std::string text =
                ErrorFormat("提示 姓名：%s 证照类型：%s 证照号码：%s", copy->GetXM(),
                            GetZZLXCodeDict()->GetNameByCode(copy->GetZZLX()), copy->GetZZHM());
            bool hasError = false;
            nlohmann::json entries = nlohmann::json::parse(
                copy->GetErrorMsg().empty() ? "[]" : copy->GetErrorMsg(), nullptr, false);
            for (const auto& e : entries.is_array() ? entries : nlohmann::json::array()) {
                std::string message = e.value("ErrorMsg", "");
                if (e.value("Type", "") == "Error")
                    hasError = true;
                else
                    std::erase_if(message, [](char c) { return c == '\r' || c == '\n'; });
                text += "\r\n" + message;
            }
            lines += "\r\n" + text + "\r\n";
            if (hasError)
                continue;
        }
        copy->UpdateTagValue("COL_USERCHANGE");
        copy->SetGXBZ(1);
        edited->AddTaxItem(copy.get());
        pairs.emplace_back(row, copy);
    }
    view->Finish();
    std::string report = kSeparator + "\r\n" + m.GetCaption() + " 修改[" + caption + "]信息\r\n" +
                         ErrorFormat(kColumnEditCountPattern, count, edited->GetCount()) + "\r\n" +
                         kSeparator + "\r\n" + lines;

    view->Start("正在保存修改, 请稍等", 100, "进度");
    const int saved = m.SaveObjects(edited.get(), "SAVETYPE=UPDATE;", view);
    view->Finish();
    std::string saveText = m.GetErrorInfo()->GetErrorMsg();
    if (m.GetErrorInfo()->GetErrorCode() == 2) {
        const std::string bytes = LoadStringFromFile(saveText);
        // The save's own report goes into this one.
        std::error_code ec;
        std::filesystem::remove(saveText, ec);
        saveText = GbkToUtf8(bytes).value_or(bytes);
    }
    if (saved == 0) {
        for (auto& [row, copy] : pairs) {
            Ref<INsrItem> payee = row->GetNsrItem();
            row->AssignFrom(copy.get());
            row->SetNsrItem(payee.get());
        }
    }
    m.GetErrorInfo()->SetError(2, m.WriteReport(report + "\r\n" + saveText));
    return saved == 0 ? 0 : -1;
}

}  // namespace kwo
