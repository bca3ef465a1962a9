#include "nonresident/reliefs/FJMReliefSheets.h"

#include <stdexcept>

#include "declaring/reliefs/JMSheetExport.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "outside/spreadsheet/SheetTexts.h"

namespace kwo {

namespace {

void Put(IExcelSheet* sheet, int col, int row, const std::string& text) {
    if (!sheet->SetCellText(col, row, text))
        throw std::runtime_error(xl::kCellWriteFailureText);
}

// The treaty rows from `first` on; the row of the treaty total.
int FillTreatyRows(IExcelSheet* sheet, IKWO_FJM_SSXDItems* rows, int first, int insertedAbove,
                   Amount& total) {
    Ref<IJMXXCodeDict> treaties = GetJMXXCodeDict();
    Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
    int inserted = 0;
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        Ref<IKWO_FJM_SSXDItem> r = rows->GetItem(i);
        const int row = first + i;
        if (i >= kFJMTreatyFormRows) {
            if (!sheet->InsertRows(row, 1))
                throw std::runtime_error(xl::kRowInsertFailureText);
            ++inserted;
        }
        Ref<INsrItem> payee = r->GetNsr();
        sheet->SetCellInteger(0, row, i + 1);
        Put(sheet, 1, row, payee ? payee->GetXM() : std::string());
        Put(sheet, 2, row, payee ? payee->GetNSRSBH() : std::string());
        Put(sheet, 3, row, r->GetXDNR().empty() ? std::string() : treaties->GetIncomeTypeName(r->GetXDNR()));
        Put(sheet, 4, row, r->GetXDGJDM().empty() ? std::string() : countries->GetNameByCode(r->GetXDGJDM()));
        Put(sheet, 5, row, r->GetSSXDMCJTK());
        Put(sheet, 6, row, r->GetSSXDTK());
        sheet->SetCellAmount(kJMExportAmountColumn, row, r->GetJMSE().Round(2));
        total += r->GetJMSE();
    }
    return kFJMTreatyTotalRow + insertedAbove + inserted;
}

}  // namespace

const JMImportRules& FJMImportRules() {
    static const JMImportRules rules = [] {
        JMImportRules r;
        r.captions.assign(kJMImportCaptionsWithJobNumber.begin(), kJMImportCaptionsWithJobNumber.end());
        r.nameColumn = 1;
        r.sdxmAliases = {{kRegularWageItemName, kForeignRegularWageItemName}};
        r.refusedItems = JMAuthorItemsRefused();
        r.countLine = "共读取[%d]条信息，其中可以导入的正确信息[%d]条。";
        r.noSummaryText =
            "姓名【%s】证照类型【%s】证照号码【%s】对应的纳税人所得项目【%"
            "s】未填写减免税额和免税收入，无需填写"
            "减免事项附表，请检查。";
        r.noSummaryNamesItem = true;
        r.firstFaultOnly = true;
        return r;
    }();
    return rules;
}

int WriteFJMExportForm(IKWO_YKYJ_JMSummarys* jsSummarys, IKWO_FJM_SSXDItems* ssxdItems,
                       const std::string& month, const std::string& fileName, std::string& message) {
    auto treatySection = [&](IExcelSheet* sheet, int reductionTotalRow) {
        Amount reductions;
        for (int i = 0; jsSummarys && i < jsSummarys->GetCount(); ++i)
            reductions += jsSummarys->GetSummary(i)->GetItemsJMJE();
        Amount treaties;
        const int treatyTotalRow = FillTreatyRows(sheet, ssxdItems, reductionTotalRow + kFJMTreatyOffset,
                                                  reductionTotalRow - (kJMExportLastFormRow + 1), treaties);
        sheet->SetCellAmount(kJMExportAmountColumn, treatyTotalRow, treaties.Round(2));
        sheet->SetCellAmount(kJMExportAmountColumn, treatyTotalRow + 1, (reductions + treaties).Round(2));
    };
    return WriteJMExportFile(kFJMExportTemplate, jsSummarys, month, fileName, message, treatySection);
}

}  // namespace kwo
