// Draws the spreadsheet templates of the payment exports: the batches due with their levy details, the
// history of batches and one batch's levy details (data from the row under the headings), and the
// bank-side voucher workbook of ten alike sheets (the levy items go in at row 8). Run when a layout
// changes:
//   settle_templet_gen resources/Templates

#include <initializer_list>
#include <string>
#include <vector>

#include "tools/SheetTemplets.h"

namespace {

using kwo::Ref;
using kwo::templet::Save;

bool List(const std::string& file, const char* title, int headingRow,
          std::initializer_list<const char*> captions) {
    kwo::templet::Workbook book;
    kwo::IExcelSheet* sheet = book.sheet.get();
    if (headingRow > 0) {
        sheet->SetCellText(0, 0, title);
        sheet->MergeCells(0, 0, 0, static_cast<int>(captions.size()) - 1);
        sheet->SetCellText(0, 1, "扣缴义务人：");
        sheet->SetCellText(5, 1, "所得月份：");
        sheet->SetCellText(7, 1, "至");
    }
    kwo::templet::WriteCaptions(sheet, headingRow, captions);
    return book.SaveTo(file);
}

// Ten alike sheets, one per voucher of a declaration.
bool Vouchers(const std::string& folder) {
    const std::string file = folder + "银行端查询缴税凭证.xlsx";
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k)
        names.push_back("凭证" + std::to_string(k));
    Ref<kwo::IExcelService> excel = kwo::templet::NewNamedWorkbook(names, file);
    if (!excel)
        return false;
    for (int k = 0; k < 10; ++k) {
        Ref<kwo::IExcelSheet> s = excel->GetSheets()->GetSheet(k);
        s->SetCellText(0, 0, "银行端缴税凭证");
        s->MergeCells(0, 0, 0, 6);
        s->SetCellText(0, 1, "凭证号码：");
        s->SetCellText(4, 1, "填发日期：");
        s->SetCellText(0, 2, "纳税人识别号：");
        s->SetCellText(0, 3, "纳税人名称：");
        s->SetCellText(5, 2, "税务机关代码：");
        s->SetCellText(5, 3, "税务机关名称：");
        s->SetCellText(5, 5, "限缴日期：");
        s->SetCellText(0, 6, "征收项目");
        s->MergeCells(0, 6, 6, 2);
        s->SetCellText(3, 6, "征收品目");
        s->MergeCells(3, 6, 6, 5);
        s->SetCellText(6, 6, "实缴金额");
        s->SetCellText(0, 10, "请持本凭证于限缴日期前到银行网点缴纳税款。");
        for (int col = 0; col < 7; ++col)
            s->FitColumn(col);
    }
    return Save(excel.get(), file);
}

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<templates folder>"))
        return 2;
    const std::string folder = std::string(argv[1]) + "/";
    const bool ok =
        List(folder + "缴款明细打印.xlsx", "税款缴纳明细", 2,
             {"序号", "所得月份", "申报表", "征收品目", "税率", "税款所属期起", "税款所属期止",
              "应补（退）税额", "缴款期限"}) &&
        List(folder + "缴款批次查询.xlsx", "", 0,
             {"序号", "税款所属期", "申报表", "应补（退）税额", "实缴税额", "缴款日期", "缴款状态"}) &&
        List(
            folder + "缴款明细查询.xlsx", "", 0,
            {"征收品目", "税率", "税款所属期起", "税款所属期止", "应补（退）税额", "实缴税额", "缴款期限"}) &&
        Vouchers(folder);
    return ok ? 0 : 1;
}
