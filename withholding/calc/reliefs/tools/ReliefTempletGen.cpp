// Draws the relief import template "减免事项导入.xlsx" (first sheet: the rows an import reads, second
// sheet: the reference rows the template download fills from row 2 on) and the export form
// "减免信息导出.xlsx" (detail rows 5 to 9, the total in row 10); and the non-resident ones,
// "非居民减免事项附表导入.xlsx" (a job number column before the name, no reference sheet) and
// "非居民减免信息导出.xlsx" (the same reductions, then the treaty section: captions in rows 12 and 13,
// rows 14 to 18, the treaty total in row 19 and the grand total in row 20); and the classified-income
// import template "分类所得减免事项附表导入.xlsx" (laid out as the non-resident one).
//   ykyj_relief_templet_gen <help folder> <templates folder>

#include <string>

#include "outside/spreadsheet/TemplateFormats.h"
#include "tools/ToolArguments.h"

namespace {

using namespace kwo::xl::templet;

bool WriteImportTemplate(const std::string& file, bool withJobNumber) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    lxw_format* head = HeadingFormat(book, kFilled);
    lxw_format* text = TextFormat(book);

    lxw_worksheet* rows = workbook_add_worksheet(book, "减免事项附表");
    const char* captions[] = {"工号",      "姓名",      "*证照类型", "*证照号码", "*所得项目",
                              "*减免方式", "*减免事项", "*减免性质", "*减免税额"};
    const double widths[] = {12, 14, 18, 24, 22, 12, 34, 40, 14};
    const int first = withJobNumber ? 0 : 1;
    for (int col = first; col < 9; ++col) {
        const auto at = static_cast<lxw_col_t>(col - first);
        worksheet_set_column(rows, at, at, widths[col], col < 8 ? text : nullptr);
        worksheet_write_string(rows, 0, at, captions[col], head);
    }
    worksheet_freeze_panes(rows, 1, 0);
    const char* modes[] = {"减免税额", "免税收入", nullptr};
    lxw_data_validation modeList = {};
    modeList.validate = LXW_VALIDATION_TYPE_LIST;
    modeList.value_list = const_cast<char**>(modes);  // the library does not write to it
    const auto modeColumn = static_cast<lxw_col_t>(5 - first);
    worksheet_data_validation_range(rows, 1, modeColumn, 5000, modeColumn, &modeList);
    if (withJobNumber)
        return CloseWorkbook(book, file);

    lxw_worksheet* reference = workbook_add_worksheet(book, "减免事项参考");
    lxw_format* title = TitleFormat(book, 14);
    worksheet_merge_range(reference, 0, 0, 0, 5, "可填写的减免事项及减免性质", title);
    const char* refCaptions[] = {"减免方式",     "所得项目",     "减免事项代码",
                                 "减免事项名称", "减免性质代码", "减免性质名称"};
    const double refWidths[] = {12, 24, 16, 34, 16, 44};
    for (int col = 0; col < 6; ++col) {
        worksheet_set_column(reference, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                             refWidths[col], text);
        worksheet_write_string(reference, 1, static_cast<lxw_col_t>(col), refCaptions[col], head);
    }
    return CloseWorkbook(book, file);
}

bool WriteExportForm(const std::string& file, bool withTreaties) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "减免事项附表");
    lxw_format* title = TitleFormat(book, 16);
    lxw_format* plain = workbook_add_format(book);
    lxw_format* head = HeadingFormat(book, kMiddle);
    lxw_format* cell = CellFormat(book);
    lxw_format* money = CellFormat(book, "#0.00");

    const double widths[] = {8, 14, 24, 14, 14, 24, 24, 16};
    for (int col = 0; col < 8; ++col)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), widths[col],
                             nullptr);
    worksheet_merge_range(sheet, 0, 0, 0, 7, "减免事项附表", title);
    worksheet_merge_range(sheet, 1, 0, 1, 7, "所属期：", plain);
    worksheet_merge_range(sheet, 2, 0, 2, 1, "扣缴义务人名称：", plain);
    worksheet_merge_range(sheet, 2, 2, 2, 5, "", plain);
    worksheet_write_string(sheet, 2, 6, "扣缴义务人编码：", plain);
    worksheet_merge_range(sheet, 3, 0, 3, 7, "减免税额情况", head);
    worksheet_write_string(sheet, 4, 0, "序号", head);
    worksheet_write_string(sheet, 4, 1, "姓名", head);
    worksheet_write_string(sheet, 4, 2, "纳税人识别号", head);
    worksheet_merge_range(sheet, 4, 3, 4, 4, "所得项目", head);
    worksheet_merge_range(sheet, 4, 5, 4, 6, "减免事项", head);
    worksheet_write_string(sheet, 4, 7, "减免税额", head);
    for (lxw_row_t row = 5; row <= 9; ++row) {
        for (lxw_col_t col : {0, 1, 2})
            worksheet_write_blank(sheet, row, col, cell);
        worksheet_merge_range(sheet, row, 3, row, 4, "", cell);
        worksheet_merge_range(sheet, row, 5, row, 6, "", cell);
        worksheet_write_blank(sheet, row, 7, money);
    }
    worksheet_merge_range(sheet, 10, 0, 10, 6, "合计", head);
    worksheet_write_blank(sheet, 10, 7, money);
    if (withTreaties) {
        worksheet_merge_range(sheet, 12, 0, 12, 7, "税收协定情况", head);
        const char* captions[] = {"序号",           "姓名",         "纳税人识别号", "所得类型",
                                  "协定国家(地区)", "税收协定名称", "税收协定条款", "减免税额"};
        for (int col = 0; col < 8; ++col)
            worksheet_write_string(sheet, 13, static_cast<lxw_col_t>(col), captions[col], head);
        for (lxw_row_t row = 14; row <= 18; ++row) {
            for (lxw_col_t col = 0; col < 7; ++col)
                worksheet_write_blank(sheet, row, col, cell);
            worksheet_write_blank(sheet, row, 7, money);
        }
        worksheet_merge_range(sheet, 19, 0, 19, 6, "合计", head);
        worksheet_write_blank(sheet, 19, 7, money);
        worksheet_merge_range(sheet, 20, 0, 20, 6, "总计", head);
        worksheet_write_blank(sheet, 20, 7, money);
    }
    return CloseWorkbook(book, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 2, "<help folder> <templates folder>"))
        return 2;
    const std::string help = argv[1], templates = argv[2];
    const bool ok = WriteImportTemplate(help + "/减免事项导入.xlsx", false) &&
                    WriteExportForm(templates + "/减免信息导出.xlsx", false) &&
                    WriteImportTemplate(help + "/非居民减免事项附表导入.xlsx", true) &&
                    WriteExportForm(templates + "/非居民减免信息导出.xlsx", true) &&
                    WriteImportTemplate(help + "/分类所得减免事项附表导入.xlsx", true);
    return ok ? 0 : 1;
}
