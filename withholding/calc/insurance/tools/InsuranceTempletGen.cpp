// Draws the insurance schedules' spreadsheets: the two export forms (19 data rows between the head and
// the declaration lines) and the two import templates (one header row). Run when a layout changes:
//   ykyj_insurance_templet_gen resources/Templates resources/Help/zy

#include <initializer_list>
#include <string>

#include "tools/SheetTemplets.h"
#include "withholding/calc/insurance/InsuranceSheets.h"

namespace {

using kwo::Ref;

struct Form {
    const char* title;
    int agentRow;
    int nameCol;              // where the agent's name goes; its label stands before it
    const char* secondLabel;  // the second agent field's label
    int secondCol;
    std::initializer_list<const char*> captions;
    int firstDataRow;
};

bool DrawForm(const Form& form, const std::string& file) {
    kwo::templet::Workbook book;
    kwo::IExcelSheet* sheet = book.sheet.get();
    const int lastCol = static_cast<int>(form.captions.size()) - 1;
    sheet->SetCellText(0, 0, form.title);
    sheet->MergeCells(0, 0, 0, lastCol);
    sheet->SetCellText(0, 1, std::string("税款所属期：") + kwo::kPeriodPlaceholder);
    sheet->MergeCells(0, 1, 1, lastCol);
    sheet->SetCellText(lastCol, form.agentRow - 1, "金额单位：人民币元（列至角分）");
    sheet->SetCellText(0, form.agentRow, "扣缴义务人名称：");
    if (form.nameCol > 1)
        sheet->MergeCells(0, form.agentRow, form.agentRow, form.nameCol - 1);
    sheet->SetCellText(form.secondCol - 1, form.agentRow, form.secondLabel);
    const int captionRow = form.firstDataRow - 2;
    int col = 0;
    for (const char* caption : form.captions) {
        sheet->SetCellText(col, captionRow, caption);
        sheet->SetCellInteger(col, captionRow + 1, col + 1);
        sheet->FitColumn(col++);
    }
    const int footer = form.firstDataRow + kwo::kExportTemplateRows;
    sheet->SetCellText(0, footer,
                       "谨声明：此表是根据国家税收法律法规及相关规定填写的，是真实的、可靠的、完整的。");
    sheet->MergeCells(0, footer, footer, lastCol);
    sheet->SetCellText(0, footer + 1, "扣缴义务人（签章）：");
    sheet->SetCellText(lastCol - 1, footer + 1, "年    月    日");
    return book.SaveTo(file);
}

}  // namespace

int main(int argc, char** argv) {
    using kwo::templet::SaveCaptionsWorkbook;
    if (!kwo::templet::HasArguments(argc, argv, 2, "<templates folder> <import templates folder>"))
        return 2;
    const std::string templates = std::string(argv[1]) + "/";
    const std::string imports = std::string(argv[2]) + "/";
    const Form health{"商业健康保险税前扣除情况明细表",
                      3,
                      2,
                      "扣缴义务人纳税人识别号（统一社会信用代码）：",
                      6,
                      {"序号", "姓名", "身份证件类型", "身份证件号码", "税优识别码", "保单生效日期",
                       "年度保费", "月度保费", "本期扣除金额"},
                      kwo::kSYJKBXFirstDataRow};
    const Form pension{"税延养老保险税前扣除情况明细表",
                       4,
                       3,
                       "扣缴义务人编码：",
                       7,
                       {"序号", "姓名", "身份证件类型", "身份证件号码", "税延养老账户编号", "申报扣除月份",
                        "报税校验码", "年度保费", "月度保费", "本期扣除金额"},
                       kwo::kSYYLBXFirstDataRow};
    bool ok = DrawForm(health, templates + kwo::kSYJKBXExportTemplate);
    ok = DrawForm(pension, templates + kwo::kSYYLBXExportTemplate) && ok;
    ok = SaveCaptionsWorkbook(kwo::kSYJKBXImportHeader,
                              imports + "商业健康保险税前扣除情况明细表_导入模板.xlsx") &&
         ok;
    ok = SaveCaptionsWorkbook(kwo::kSYYLBXImportHeader,
                              imports + "税延养老保险扣除情况明细表_导入模板.xlsx") &&
         ok;
    return ok ? 0 : 1;
}
