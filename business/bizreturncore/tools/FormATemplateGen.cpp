// Draws the prepayment form A template "生产经营A表.xlsx": sheet 0 the declaration form (amounts in
// column 6 of rows 8 to 31), sheets 1 to 3 the pension, health insurance and relief schedules with 20
// data rows each (from rows 10, 7 and 3), the relief schedule with its total row below them.
//   bizreturn_forma_gen resources/Templates

#include <xlsxwriter.h>

#include <cstdio>
#include <string>

#include "tools/ToolArguments.h"

namespace {

// The formats belong to the workbook they were added to, and workbook_close frees them with it.
// The struct only lends them to the drawing functions and is of no use after the close.
struct Formats {
    lxw_format* title;
    lxw_format* label;
    lxw_format* head;
    lxw_format* cell;
    lxw_format* amount;
};

// The library's row and column types are unsigned, so the arguments must not be negative. The two
// helpers keep the conversion explicit and in one place.
lxw_row_t R(int row) {
    return static_cast<lxw_row_t>(row);
}
lxw_col_t C(int col) {
    return static_cast<lxw_col_t>(col);
}

// Merges within a single row. lastCol must be greater than firstCol, since the library refuses to
// merge one cell.
void Merge(lxw_worksheet* s, int row, int firstCol, int lastCol, const char* text, lxw_format* f) {
    worksheet_merge_range(s, R(row), C(firstCol), R(row), C(lastCol), text, f);
}

void Form(lxw_worksheet* s, const Formats& f) {
    worksheet_set_column(s, 0, 0, 46, nullptr);
    worksheet_set_column(s, 1, 5, 12, nullptr);
    worksheet_set_column(s, 6, 6, 18, nullptr);
    worksheet_write_string(s, 0, 0, "个人所得税经营所得纳税申报表（A表）", f.title);
    worksheet_write_string(s, 1, 0, "税款所属期：", f.label);
    worksheet_write_string(s, 2, 0, "纳税人姓名：", f.label);
    worksheet_write_string(s, 3, 0, "纳税人识别号：", f.label);
    worksheet_write_string(s, 4, 0, "被投资单位信息", f.head);
    worksheet_write_string(s, 4, 1, "名称", f.head);
    worksheet_write_string(s, 4, 4, "纳税人识别号", f.head);
    worksheet_write_string(s, 5, 0, "征收方式", f.head);
    worksheet_write_string(s, 7, 0, "项目", f.head);
    worksheet_write_string(s, 7, 5, "行次", f.head);
    worksheet_write_string(s, 7, 6, "金额/比例", f.head);
    const char* rows[] = {"一、收入总额",
                          "二、成本费用",
                          "三、利润总额",
                          "四、弥补以前年度亏损",
                          "五、应税所得率（%）",
                          "六、合伙企业个人合伙人分配比例（%）",
                          "七、允许扣除的个人费用及其他扣除",
                          "（一）投资者减除费用",
                          "（二）专项扣除",
                          "1.基本养老保险费",
                          "2.基本医疗保险费",
                          "3.失业保险费",
                          "4.住房公积金",
                          "（三）依法确定的其他扣除",
                          "1.商业健康保险",
                          "2.税延养老保险",
                          "3.其他",
                          "八、应纳税所得额",
                          "九、税率（%）",
                          "十、速算扣除数",
                          "十一、应纳税额",
                          "十二、减免税额",
                          "十三、已缴税额",
                          "十四、应补/退税额"};
    for (int i = 0; i < 24; ++i) {
        worksheet_write_string(s, R(8 + i), 0, rows[i], f.cell);
        worksheet_write_number(s, R(8 + i), 5, i + 1, f.cell);
        // A blank cell is written for the sake of its format: it gives the empty amount its border
        // and two decimals. Without a format the library would skip it.
        worksheet_write_blank(s, R(8 + i), 6, f.amount);
    }
    worksheet_write_string(
        s, 33, 0, "谨声明：本表是根据国家税收法律法规及相关规定填报的，是真实的、可靠的、完整的。", f.label);
    worksheet_write_string(s, 34, 0, "纳税人签字：        年    月    日", f.label);
}

// A schedule: its title, its headings in row `headRow`, 20 data rows from `first`, and what follows.
void Schedule(lxw_worksheet* s, const Formats& f, const char* title, int headRow, const char* const* heads,
              const int* headCols, int headCount, int first, int lastCol) {
    // The title spans all columns of the schedule, so lastCol has to be at least 1.
    Merge(s, 0, 0, lastCol, title, f.title);
    // heads and headCols run in parallel and must both hold headCount entries, as the loop has no
    // other way to know their length.
    for (int i = 0; i < headCount; ++i)
        worksheet_write_string(s, R(headRow), C(headCols[i]), heads[i], f.head);
    // Draws the empty grid over all columns, including those without a heading of their own. The
    // rows end at first + 19, so callers put what follows at first + 20 or below.
    for (int row = first; row < first + 20; ++row)
        for (int col = 0; col <= lastCol; ++col)
            worksheet_write_blank(s, R(row), C(col), f.cell);
    worksheet_set_column(s, 0, C(lastCol), 13, nullptr);
}

// Builds the workbook in the library's memory and writes it out at the end. The sheets are
// numbered in the order they are added, so the form has to stay first and the reliefs last for
// readers that fetch them by index.
bool Write(const std::string& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    Formats f{};
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    format_set_align(f.title, LXW_ALIGN_CENTER);
    f.label = workbook_add_format(book);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_border(f.head, LXW_BORDER_THIN);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    format_set_text_wrap(f.head);
    f.cell = workbook_add_format(book);
    format_set_border(f.cell, LXW_BORDER_THIN);
    f.amount = workbook_add_format(book);
    format_set_border(f.amount, LXW_BORDER_THIN);
    format_set_num_format(f.amount, "#,##0.00");

    Form(workbook_add_worksheet(book, "A表"), f);

    lxw_worksheet* pension = workbook_add_worksheet(book, "税延养老保险");
    worksheet_write_string(pension, 3, 0, "扣除类型", f.label);
    worksheet_write_string(pension, 3, 3, "□ 扣缴义务人                □ 个体工商户和承包承租经营者",
                           f.label);
    worksheet_write_string(pension, 4, 3, "□ 个人独资企业投资者        □ 合伙企业自然人合伙人       □ 其他",
                           f.label);
    worksheet_write_string(pension, 5, 0, "扣缴义务人名称", f.label);
    worksheet_write_string(pension, 5, 8, "纳税人识别号", f.label);
    const char* pensionHeads[] = {
        "序号",       "姓名",       "身份证件类型", "身份证件号码", "税延养老账户编号",
        "申报扣除期", "报税校验码", "年度保费",     "月度保费",     "本期扣除金额"};
    // Columns 3, 6 and 7 get no heading: the ones before them, at 2 and 5, hold longer contents.
    // The ten places match the ten headings above.
    const int pensionCols[] = {0, 1, 2, 4, 5, 8, 9, 10, 11, 12};
    Schedule(pension, f, "个人税收递延型商业养老保险税前扣除情况明细表", 9, pensionHeads, pensionCols, 10, 10,
             12);
    // The data rows are 10 to 29, so the statement stands directly below them.
    worksheet_write_string(pension, 30, 0, "谨声明：此表是根据国家税收法律法规及相关规定填报的。", f.label);

    lxw_worksheet* health = workbook_add_worksheet(book, "商业健康保险");
    worksheet_write_string(health, 3, 0, "扣缴义务人名称", f.label);
    worksheet_write_string(health, 3, 6, "纳税人识别号", f.label);
    const char* healthHeads[] = {"序号",         "姓名",     "身份证件类型", "身份证件号码", "税优识别码",
                                 "保单生效日期", "年度保费", "月度保费",     "本期扣除金额"};
    const int healthCols[] = {0, 1, 2, 4, 6, 8, 10, 11, 12};
    // Headings in row 6 and data in rows 7 to 26, which puts the statement into row 27.
    Schedule(health, f, "商业健康保险税前扣除情况明细表", 6, healthHeads, healthCols, 9, 7, 12);
    worksheet_write_string(health, 27, 0, "谨声明：此表是根据国家税收法律法规及相关规定填报的。", f.label);

    lxw_worksheet* relief = workbook_add_worksheet(book, "减免事项附表");
    const char* reliefHeads[] = {"序号", "所得项目", "减免事项", "减免税额", "备注"};
    const int reliefCols[] = {0, 2, 4, 6, 7};
    Schedule(relief, f, "个人所得税减免税事项报告表", 2, reliefHeads, reliefCols, 5, 3, 7);
    // The data rows are 3 to 22, so the total is row 23. Its amount stands in column 6, under the
    // heading "减免税额", and is left blank for whoever fills in the template.
    worksheet_write_string(relief, 23, 0, "合计", f.head);
    worksheet_write_blank(relief, 23, 6, f.amount);
    worksheet_write_string(relief, 24, 0, "谨声明：此表是根据国家税收法律法规及相关规定填报的。", f.label);

    // The file is written only now, so a folder that does not exist or cannot be written to shows
    // up here. The call also frees the workbook, its sheets and its formats, whatever it returns.
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

// Exits with 2 when the folder argument is missing, with 1 when the file could not be written and
// with 0 otherwise, so a build step can tell wrong use from a failed write.
int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<folder>"))
        return 2;
    const std::string file = std::string(argv[1]) + "/生产经营A表.xlsx";
    if (!Write(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
