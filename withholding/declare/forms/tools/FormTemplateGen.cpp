// Draws the template of the declaration form, "XXXX年XX月_综合所得申报.xlsx": the sheet
// "个人所得税扣缴申报表" with the heading (rows 0 to 3), the captions (rows 4 to 7), six blank data rows
// (8 to 13) that carry the number formats, the totals row 14 and the signatures below it.
//   ykyj_declare_form_gen resources/Help/zy

#include <string>

#include "outside/spreadsheet/TemplateFormats.h"
#include "tools/ToolArguments.h"
#include "withholding/declare/forms/FormLayout.h"

namespace {

using namespace kwo::xl::templet;
using kwo::kFormColumns;
using kwo::kFormFirstDataRow;
using kwo::kFormTotalsRow;

lxw_row_t R(int row) {
    return static_cast<lxw_row_t>(row);
}
lxw_col_t C(int col) {
    return static_cast<lxw_col_t>(col);
}

struct Formats {
    lxw_format* title;
    lxw_format* label;
    lxw_format* head;
    lxw_format* text;
    lxw_format* amount;
    lxw_format* rate;
    lxw_format* total;
};

// A caption over a block of the heading; a single cell is written, a block merged.
void Caption(lxw_worksheet* sheet, int firstRow, int firstCol, int lastRow, int lastCol, const char* text,
             lxw_format* format) {
    if (firstRow == lastRow && firstCol == lastCol)
        worksheet_write_string(sheet, R(firstRow), C(firstCol), text, format);
    else
        worksheet_merge_range(sheet, R(firstRow), C(firstCol), R(lastRow), C(lastCol), text, format);
}

void Heading(lxw_worksheet* sheet, const Formats& f) {
    Caption(sheet, 0, 0, 0, kFormColumns - 1, "个人所得税扣缴申报表", f.title);
    Caption(sheet, 1, 0, 1, kFormColumns - 1, "税款所属期：    年  月  日至    年  月  日", f.label);
    Caption(sheet, 2, 0, 2, kFormColumns - 1, "扣缴义务人名称：", f.label);
    Caption(sheet, 3, 0, 3, kFormColumns - 1, "扣缴义务人纳税人识别号（统一社会信用代码）：", f.label);

    // Columns 0 to 6: the payee, over all four caption rows.
    const char* who[] = {
        "序号", "姓名", "身份证件类型", "身份证件号码", "纳税人识别号", "是否为非居民个人", "所得项目"};
    for (int col = 0; col < 7; ++col)
        Caption(sheet, 4, col, 7, col, who[col], f.head);

    Caption(sheet, 4, 7, 4, 20, "本月（次）情况", f.head);
    Caption(sheet, 5, 7, 5, 9, "收入额计算", f.head);
    Caption(sheet, 6, 7, 7, 7, "收入", f.head);
    Caption(sheet, 6, 8, 7, 8, "费用", f.head);
    Caption(sheet, 6, 9, 7, 9, "免税收入", f.head);
    Caption(sheet, 5, 10, 7, 10, "减除费用", f.head);
    Caption(sheet, 5, 11, 5, 14, "专项扣除", f.head);
    const char* special[] = {"基本养老保险费", "基本医疗保险费", "失业保险费", "住房公积金"};
    for (int i = 0; i < 4; ++i)
        Caption(sheet, 6, 11 + i, 7, 11 + i, special[i], f.head);
    Caption(sheet, 5, 15, 5, 20, "其他扣除", f.head);
    const char* other[] = {"年金", "商业健康保险", "税延养老保险", "财产原值", "允许扣除的税费", "其他"};
    for (int i = 0; i < 6; ++i)
        Caption(sheet, 6, 15 + i, 7, 15 + i, other[i], f.head);

    Caption(sheet, 4, 21, 4, 29, "累计情况", f.head);
    Caption(sheet, 5, 21, 7, 21, "累计收入额", f.head);
    Caption(sheet, 5, 22, 7, 22, "累计减除费用", f.head);
    Caption(sheet, 5, 23, 7, 23, "累计专项扣除", f.head);
    Caption(sheet, 5, 24, 5, 28, "累计专项附加扣除", f.head);
    const char* additional[] = {"子女教育", "赡养老人", "住房贷款利息", "住房租金", "继续教育"};
    for (int i = 0; i < 5; ++i)
        Caption(sheet, 6, 24 + i, 7, 24 + i, additional[i], f.head);
    Caption(sheet, 5, 29, 7, 29, "累计其他扣除", f.head);

    Caption(sheet, 4, 30, 4, 38, "税款计算", f.head);
    const char* tax[] = {"减按计税比例", "准予扣除的捐赠额", "应纳税所得额", "税率/预扣率", "速算扣除数",
                         "应纳税额",     "减免税额",         "已缴税额",     "应补/退税额"};
    for (int i = 0; i < 9; ++i)
        Caption(sheet, 5, 30 + i, 7, 30 + i, tax[i], f.head);
    Caption(sheet, 4, 39, 7, 39, "备注", f.head);
}

lxw_format* DataFormat(const Formats& f, int col) {
    if (col < 7 || col == 30 || col == 39)
        return f.text;
    return col == 33 ? f.rate : f.amount;
}

void Body(lxw_worksheet* sheet, const Formats& f) {
    for (int row = kFormFirstDataRow; row < kFormTotalsRow; ++row) {
        for (int col = 0; col < kFormColumns; ++col)
            worksheet_write_blank(sheet, R(row), C(col), DataFormat(f, col));
    }
    Caption(sheet, kFormTotalsRow, 0, kFormTotalsRow, 6, "合计", f.total);
    for (int col = 7; col < kFormColumns; ++col)
        worksheet_write_blank(sheet, R(kFormTotalsRow), C(col),
                              col == 33 || col == 30 || col == 39 ? f.text : f.amount);

    const int foot = kFormTotalsRow + 1;
    Caption(sheet, foot, 0, foot, kFormColumns - 1,
            "谨声明：本扣缴申报表是根据国家税收法律法规及相关规定填报的，是真实的、可靠的、完整的。",
            f.label);
    Caption(sheet, foot + 1, 24, foot + 1, kFormColumns - 1, "扣缴义务人（签章）：        年    月    日",
            f.label);
    Caption(sheet, foot + 2, 0, foot + 2, 19, "经办人签字：", f.label);
    Caption(sheet, foot + 2, 20, foot + 2, kFormColumns - 1, "受理人：", f.label);
    Caption(sheet, foot + 3, 0, foot + 3, 19, "经办人身份证件号码：", f.label);
    Caption(sheet, foot + 3, 20, foot + 3, kFormColumns - 1, "受理税务机关（章）：", f.label);
    Caption(sheet, foot + 4, 0, foot + 4, 19, "代理机构签章：", f.label);
    Caption(sheet, foot + 4, 20, foot + 4, kFormColumns - 1, "受理日期：        年    月    日", f.label);
    Caption(sheet, foot + 5, 0, foot + 5, 19, "代理机构统一社会信用代码：", f.label);
}

bool WriteForm(const std::string& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    Formats f{};
    f.title = TitleFormat(book, 16);
    f.label = workbook_add_format(book);
    f.head = HeadingFormat(book, kMiddle | kWrapped);
    f.text = CellFormat(book, "@");
    f.amount = CellFormat(book, "#,##0.00");
    f.rate = CellFormat(book, "0%");
    f.total = HeadingFormat(book, kPlainHeading);

    lxw_worksheet* sheet = workbook_add_worksheet(book, kwo::kDeclareFormSheet);
    worksheet_set_column(sheet, 0, 0, 6, nullptr);
    worksheet_set_column(sheet, 1, 2, 12, nullptr);
    worksheet_set_column(sheet, 3, 4, 22, nullptr);
    worksheet_set_column(sheet, 5, 6, 14, nullptr);
    worksheet_set_column(sheet, 7, C(kFormColumns - 2), 13, nullptr);
    worksheet_set_column(sheet, C(kFormColumns - 1), C(kFormColumns - 1), 20, nullptr);
    for (int row = 5; row <= 7; ++row)
        worksheet_set_row(sheet, R(row), 24, nullptr);
    worksheet_freeze_panes(sheet, R(kFormFirstDataRow), 2);
    Heading(sheet, f);
    Body(sheet, f);

    return CloseWorkbook(book, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<help folder>"))
        return 2;
    // The template path is given below the sub-application folder; its file name goes into the folder.
    const std::string relative = kwo::kDeclareFormTemplate;
    const std::string file = std::string(argv[1]) + "/" + relative.substr(relative.rfind('/') + 1);
    return WriteForm(file) ? 0 : 1;
}
