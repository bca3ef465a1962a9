#include "declaring/reliefs/JMSheetExport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "declaring/reliefs/ReliefContext.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/DateTime.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ServiceTexts.h"
#include "outside/spreadsheet/SheetTexts.h"

namespace kwo {

namespace {

// "YYYY年MM月DD日".
std::string ChineseDate(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日", year, month, day);
    return text;
}

void Put(IExcelSheet* sheet, int col, int row, const std::string& text) {
    if (!sheet->SetCellText(col, row, text))
        throw std::runtime_error(xl::kCellWriteFailureText);
}

}  // namespace

int FillJMExportForm(IExcelSheet* sheet, IKWO_YKYJ_JMSummarys* summarys, const JMExportHead& head) {
    if (head.month.size() >= 6) {
        const int year = std::stoi(head.month.substr(0, 4));
        const int month = std::stoi(head.month.substr(4, 2));
        if (month >= 1 && month <= 12)
            Put(sheet, 0, 1,
                "所属期：  " + ChineseDate(year, month, 1) + " 至 " +
                    ChineseDate(year, month, DaysInMonth(year, month)));
    }
    Put(sheet, 2, 2, head.agentName);
    Put(sheet, 7, 2, head.agentCode);

    Ref<IJMXXYHCodeDict> reliefs = GetJMXXYHCodeDict();
    int row = kJMExportFirstRow;
    Amount total;
    for (int i = 0; summarys && i < summarys->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = summarys->GetSummary(i);
        Ref<IKWO_YKYJ_JMItems> items = s->GetJMItems();
        for (int k = 0; items && k < items->GetCount(); ++k, ++row) {
            Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(k);
            if (row > kJMExportLastFormRow) {
                if (!sheet->InsertRows(row, 1))
                    throw std::runtime_error(xl::kRowInsertFailureText);
                sheet->MergeCells(3, row, row, 4);
                sheet->MergeCells(5, row, row, 6);
            }
            Ref<INsrItem> payee = s->GetNsrItem();
            sheet->SetCellInteger(0, row, row - 4);
            Put(sheet, 1, row, payee ? payee->GetXM() : std::string());
            Put(sheet, 2, row, payee ? payee->GetNSRSBH() : std::string());
            Put(sheet, 3, row, SDXMName(item->GetSDXM()));
            Put(sheet, 5, row, reliefs->GetNameByCode(item->GetJMSX()));
            sheet->SetCellAmount(kJMExportAmountColumn, row, item->GetJMJE().Round(2));
            total += item->GetJMJE();
        }
    }
    const int totalRow = std::max(kJMExportLastFormRow + 1, row);
    sheet->SetCellAmount(kJMExportAmountColumn, totalRow, total.Round(2));
    return totalRow;
}

bool WriteJMXXToExcel(IExcelSheet* sheet, int mode, const std::string& sdxm, int& row, std::string& message) {
    Ref<IJMXXYHCodeDict> reliefs = GetJMXXYHCodeDict();
    const std::vector<std::string> codes = NonEmptyLines(reliefs->GetItemCodes(mode, sdxm));
    const std::vector<std::string> names = NonEmptyLines(reliefs->GetItemNames(mode, sdxm));
    if (codes.empty()) {
        message = "未查询到减免事项信息。";
        return false;
    }
    const std::string modeName = mode == 0 ? "减免税额" : "免税收入";
    const std::string sdxmName = SDXMName(sdxm);
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::vector<std::string> natureCodes =
            NonEmptyLines(reliefs->GetNatureCodes(mode, sdxm, codes[i]));
        const std::vector<std::string> natureNames =
            NonEmptyLines(reliefs->GetNatureNames(mode, sdxm, codes[i]));
        for (size_t k = 0; k < natureCodes.size(); ++k) {
            Put(sheet, 0, row, modeName);
            Put(sheet, 1, row, sdxmName);
            Put(sheet, 2, row, codes[i]);
            Put(sheet, 3, row, i < names.size() ? names[i] : std::string());
            Put(sheet, 4, row, natureCodes[k]);
            Put(sheet, 5, row, k < natureNames.size() ? natureNames[k] : std::string());
            ++row;
            sheet->InsertRows(row, 1);
        }
    }
    return true;
}

int WriteJMExportFile(const std::string& formName, IKWO_YKYJ_JMSummarys* summarys, const std::string& month,
                      const std::string& fileName, std::string& message,
                      const std::function<void(IExcelSheet*, int)>& more) {
    namespace fs = std::filesystem;
    const std::string form = GetSubAppInfo()->GetTemplatesPath() + formName;
    std::error_code ec;
    if (!fs::is_regular_file(form, ec)) {
        message = "减免信息导出模板不存在";
        return -1;
    }
    IExcelService* excel = GetDefaultExcelService();
    excel->Clear();
    if (!excel->LoadFromFile(form)) {
        message = excel->GetLastErrorText();
        return -1;
    }
    int result = 0;
    try {
        JMExportHead head;
        head.month = month;
        if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
            head.agentName = agent->GetKJYWRMC();
            head.agentCode = agent->GetKJYWRBM();
        }
        excel->SetActiveSheet(0);
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        const int totalRow = FillJMExportForm(sheet.get(), summarys, head);
        if (more)
            more(sheet.get(), totalRow);
    } catch (const std::exception& e) {
        message = e.what();
        result = -2;
    }
    // Written aside first: the target keeps its old content until the new one is complete.
    const std::string aside = fileName + ".~part";
    if (result == 0 && !excel->SaveToFile(aside)) {
        message =
            excel->GetLastErrorText().empty() ? std::string(kFileWriteFailedText) : excel->GetLastErrorText();
        result = -1;
    }
    excel->Clear();
    if (result == 0) {
        fs::rename(aside, fileName, ec);
        if (ec) {
            message = kFileWriteFailedText;
            result = -1;
        }
    }
    fs::remove(aside, ec);
    return result;
}

}  // namespace kwo
