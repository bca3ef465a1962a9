// Draws the relief import template "减免事项导入.xlsx" (first sheet: the rows an import reads, second
// sheet: the reference rows the template download fills from row 2 on) and the export form
// "减免信息导出.xlsx" (detail rows 5 to 9, the total in row 10).
//   ykyj_relief_templet_gen <help folder> <templates folder>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace {

bool Close(lxw_workbook* book, const std::string& file) {
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), lxw_strerror(error));
        return false;
    }
    return true;
}

bool WriteImportTemplate(const std::string& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    lxw_format* head = workbook_add_format(book);
    format_set_bold(head);
    format_set_border(head, LXW_BORDER_THIN);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_bg_color(head, 0xDDEBF7);
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");

    lxw_worksheet* rows = workbook_add_worksheet(book, "减免事项附表");
    const char* captions[] = {"姓名",      "*证照类型", "*证照号码", "*所得项目",
                              "*减免方式", "*减免事项", "*减免性质", "*减免税额"};
    const double widths[] = {14, 18, 24, 22, 12, 34, 40, 14};
    for (int col = 0; col < 8; ++col) {
        worksheet_set_column(rows, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), widths[col],
                             col < 7 ? text : nullptr);
        worksheet_write_string(rows, 0, static_cast<lxw_col_t>(col), captions[col], head);
    }
    worksheet_freeze_panes(rows, 1, 0);
    const char* modes[] = {"减免税额", "免税收入", nullptr};
    lxw_data_validation modeList = {};
    modeList.validate = LXW_VALIDATION_TYPE_LIST;
    modeList.value_list = const_cast<char**>(modes);  // the library does not write to it
    worksheet_data_validation_range(rows, 1, 4, 5000, 4, &modeList);

    lxw_worksheet* reference = workbook_add_worksheet(book, "减免事项参考");
    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 14);
    format_set_align(title, LXW_ALIGN_CENTER);
    worksheet_merge_range(reference, 0, 0, 0, 5, "可填写的减免事项及减免性质", title);
    const char* refCaptions[] = {"减免方式",     "所得项目",     "减免事项代码",
                                 "减免事项名称", "减免性质代码", "减免性质名称"};
    const double refWidths[] = {12, 24, 16, 34, 16, 44};
    for (int col = 0; col < 6; ++col) {
        worksheet_set_column(reference, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                             refWidths[col], text);
        worksheet_write_string(reference, 1, static_cast<lxw_col_t>(col), refCaptions[col], head);
    }
    return Close(book, file);
}

bool WriteExportForm(const std::string& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "减免事项附表");
    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 16);
    format_set_align(title, LXW_ALIGN_CENTER);
    lxw_format* plain = workbook_add_format(book);
    lxw_format* head = workbook_add_format(book);
    format_set_bold(head);
    format_set_border(head, LXW_BORDER_THIN);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* cell = workbook_add_format(book);
    format_set_border(cell, LXW_BORDER_THIN);
    lxw_format* money = workbook_add_format(book);
    format_set_border(money, LXW_BORDER_THIN);
    format_set_num_format(money, "#0.00");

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
    return Close(book, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <help folder> <templates folder>\n", argv[0]);
        return 2;
    }
    const bool ok = WriteImportTemplate(std::string(argv[1]) + "/减免事项导入.xlsx") &&
                    WriteExportForm(std::string(argv[2]) + "/减免信息导出.xlsx");
    return ok ? 0 : 1;
}
