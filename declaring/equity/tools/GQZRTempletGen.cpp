// Draws the equity-transfer form's workbook "非居民_个人股东股权转让信息表.xlsx": one record per
// workbook, the period in row 2, the declaring party in row 3, the agent in row 4, the invested
// enterprise's figures in row 8 and five contract-pair rows from row 11 on (the export inserts more).
//   gqzr_templet_gen <templates folder>

#include <cstdio>
#include <string>

#include "outside/spreadsheet/TemplateFormats.h"

namespace {

using namespace kwo::xl::templet;

lxw_col_t Col(int c) {
    return static_cast<lxw_col_t>(c);
}

bool Write(const std::string& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "个人股东股权转让信息表");
    lxw_format* title = TitleFormat(book, 16);
    lxw_format* head = HeadingFormat(book, kMiddle | kWrapped | kFilled);
    lxw_format* cell = CellFormat(book);
    lxw_format* money = CellFormat(book, "#,##0.00");
    lxw_format* plain = workbook_add_format(book);

    for (int c = 0; c < 15; ++c)
        worksheet_set_column(sheet, Col(c), Col(c), c == 14 ? 24 : 14, nullptr);
    worksheet_merge_range(sheet, 0, 0, 0, 14, "个人股东股权转让信息表", title);
    worksheet_merge_range(sheet, 1, 0, 1, 14, "所属期：", plain);
    worksheet_merge_range(sheet, 2, 0, 2, 2, "申报类型：", plain);
    worksheet_merge_range(sheet, 2, 3, 2, 14, "", plain);
    worksheet_merge_range(sheet, 3, 0, 3, 2, "扣缴义务人纳税人识别号（统一社会信用代码）：", plain);
    worksheet_merge_range(sheet, 3, 3, 3, 6, "", plain);
    worksheet_merge_range(sheet, 3, 7, 3, 9, "扣缴义务人名称：", plain);
    worksheet_merge_range(sheet, 3, 10, 3, 14, "", plain);

    worksheet_merge_range(sheet, 5, 0, 5, 14, "被投资企业信息", head);
    const char* enterprise[] = {"被投资企业名称",
                                "统一社会信用代码",
                                "",
                                "注册资本（投资额）",
                                "",
                                "股权转让时间",
                                "",
                                "转让时企业账面净资产金额",
                                "",
                                "实收资本",
                                "资本公积",
                                "盈余公积",
                                "未分配利润",
                                "其他",
                                "拥有规定资产的企业转让时净资产公允价值"};
    for (int c = 0; c < 15; ++c) {
        worksheet_write_string(sheet, 6, Col(c), enterprise[c], head);
        worksheet_write_blank(sheet, 7, Col(c), c == 3 || c == 7 || c >= 9 ? money : cell);
    }
    worksheet_set_row(sheet, 6, 42, nullptr);
    const char* pairs[] = {"股权出让方姓名",
                           "纳税人识别号",
                           "转让合同编号",
                           "股权转让份额",
                           "转让股权占企业总股份比重(%)",
                           "股权转让合同(协议)价格",
                           "股权原值",
                           "相关合理税费",
                           "是否分期、递延纳税",
                           "备案编号",
                           "受让方类型",
                           "受让方名称",
                           "受让方纳税人识别号",
                           "与股权出让方关系",
                           "备注"};
    worksheet_merge_range(sheet, 8, 0, 8, 14, "股权转让信息", head);
    for (int c = 0; c < 15; ++c)
        worksheet_write_string(sheet, 9, Col(c), pairs[c], head);
    worksheet_set_row(sheet, 9, 42, nullptr);
    for (int r = 10; r < 15; ++r)
        for (int c = 0; c < 15; ++c)
            worksheet_write_blank(sheet, static_cast<lxw_row_t>(r), Col(c), c >= 3 && c <= 7 ? money : cell);
    worksheet_merge_range(sheet, 16, 0, 16, 14,
                          "谨声明：本表是根据国家税收法律法规及相关规定填报的，是真实的、可靠的、完整的。",
                          plain);
    return CloseWorkbook(book, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gqzr_templet_gen <templates folder>\n");
        return 2;
    }
    return Write(std::string(argv[1]) + "/非居民_个人股东股权转让信息表.xlsx") ? 0 : 1;
}
