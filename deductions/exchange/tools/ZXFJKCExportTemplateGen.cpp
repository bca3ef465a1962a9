// Draws the export form of a payee's special additional deductions "专项附加扣除信息表导出模版.xlsx":
// one sheet, the values in columns C, E and G (and B, D, F where a label takes two columns), the
// repeating blocks at their fixed rows so that the export can fill them and remove the blocks it does
// not need.
//   deductexchange_template_gen <templates folder>

#include <string>
#include <vector>

#include "outside/spreadsheet/TemplateFormats.h"
#include "tools/ToolArguments.h"

namespace {

using namespace kwo::xl::templet;

struct Label {
    int col;
    const char* text;
};

struct Sheet {
    lxw_worksheet* sheet;
    lxw_format* label;
    lxw_format* value;
    lxw_format* section;

    void Row(int row, const std::vector<Label>& labels) const {
        for (int col = 0; col < 7; ++col)
            worksheet_write_blank(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value);
        for (const Label& l : labels)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(l.col), l.text,
                                   label);
    }
    void Section(int row, const char* text) const {
        worksheet_merge_range(sheet, static_cast<lxw_row_t>(row), 0, static_cast<lxw_row_t>(row), 6, text,
                              section);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<templates folder>"))
        return 2;
    const std::string file = std::string(argv[1]) + "/专项附加扣除信息表导出模版.xlsx";
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return 1;
    lxw_worksheet* ws = workbook_add_worksheet(book, "专项附加扣除信息");
    lxw_format* title = TitleFormat(book, 16);
    lxw_format* label = workbook_add_format(book);
    format_set_border(label, LXW_BORDER_THIN);
    format_set_bg_color(label, 0xF2F2F2);
    format_set_text_wrap(label);
    lxw_format* value = CellFormat(book, "@");
    lxw_format* section = workbook_add_format(book);
    format_set_bold(section);
    format_set_border(section, LXW_BORDER_THIN);
    format_set_bg_color(section, 0xDDEBF7);
    const double widths[] = {12, 18, 22, 18, 22, 18, 24};
    for (int col = 0; col < 7; ++col)
        worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), widths[col],
                             nullptr);
    const Sheet s{ws, label, value, section};

    worksheet_merge_range(ws, 0, 0, 0, 6, "个人所得税专项附加扣除信息表", title);
    s.Section(1, "纳税人信息");
    s.Row(2, {{4, "扣除年度"}});
    s.Row(3, {{0, "纳税人姓名"}, {4, "纳税人识别号"}});
    s.Row(4, {{0, "身份证件"}, {1, "身份证件类型"}, {5, "手机号码"}});
    s.Row(5, {{1, "身份证件号码"}, {5, "电子邮箱"}});
    s.Row(6, {{1, "联系地址"}, {5, "配偶情况"}});
    s.Row(7, {{0, "配偶信息"}, {1, "姓名"}, {3, "身份证件类型"}, {5, "身份证件号码"}});

    s.Section(8, "一、子女教育");
    s.Row(9, {});
    const char* children[] = {"子女一", "子女二", "子女三", "子女四", "子女五"};
    for (int k = 0; k < 5; ++k) {
        const int r = 10 + 4 * k;
        s.Row(r, {{0, children[k]}, {1, "姓名"}, {3, "身份证件类型"}, {5, "身份证件号码"}});
        s.Row(r + 1, {{1, "出生日期"}, {3, "当前受教育阶段"}});
        s.Row(r + 2, {{1, "当前受教育阶段起始时间"}, {3, "当前受教育阶段结束时间"}, {5, "子女教育终止时间"}});
        s.Row(r + 3, {{1, "就读国家（或地区）"}, {3, "就读学校"}, {5, "本人扣除比例"}});
    }

    s.Section(30, "二、继续教育");
    s.Row(31, {{0, "学历（学位）继续教育"}});
    for (int k = 0; k < 5; ++k)
        s.Row(32 + k, {{1, "入学时间起"}, {3, "（预计）毕业时间"}, {5, "教育阶段"}});
    for (int k = 0; k < 5; ++k) {
        const int r = 37 + 2 * k;
        s.Row(r, {{0, "职业资格继续教育"}, {1, "继续教育类型"}, {5, "证书名称"}});
        s.Row(r + 1, {{1, "证书编号"}, {3, "发证机关"}, {5, "发证（批准）日期"}});
    }

    s.Section(47, "三、住房贷款利息");
    s.Row(48, {});
    s.Row(49, {{0, "房屋信息"}, {1, "住房坐落地址"}});
    s.Row(50, {{1, "产权证明"}, {5, "房屋证书号码"}});
    s.Row(51, {{1, "本人是否借款人"}, {5, "是否婚前各自首套贷款，且婚后分别扣除50%"}});
    s.Row(52, {{0, "公积金贷款"}, {1, "贷款合同编号"}});
    s.Row(53, {{1, "贷款期限（月数）"}, {5, "首次还款日期"}});
    s.Row(54, {{0, "商业贷款"}, {1, "贷款合同编号"}, {5, "贷款银行"}});
    s.Row(55, {{1, "贷款期限（月数）"}, {5, "首次还款日期"}});

    s.Section(56, "四、住房租金");
    s.Row(57, {});
    for (int k = 0; k < 5; ++k) {
        const int r = 58 + 5 * k;
        s.Row(r, {{0, "房屋信息"}, {1, "住房坐落地址"}});
        s.Row(r + 1, {{0, "出租方（个人）"}, {1, "姓名"}, {3, "身份证件类型"}, {5, "身份证件号码"}});
        s.Row(r + 2, {{0, "出租方（单位）"}, {1, "名称"}, {5, "纳税人识别号（统一社会信用代码）"}});
        s.Row(r + 3, {{1, "主要工作城市"}, {5, "住房租赁合同编号"}});
        s.Row(r + 4, {{1, "租赁期起"}, {5, "租赁期止"}});
    }

    s.Section(83, "五、赡养老人");
    s.Row(84, {{0, "纳税人身份"}});
    s.Row(85, {{0, "是否独生子女"}, {3, "分摊方式"}, {5, "本年度月扣除金额"}});
    for (int k = 0; k < 6; ++k) {
        const int r = 86 + 2 * k;
        s.Row(r, {{0, "被赡养人"}, {1, "姓名"}, {3, "身份证件类型"}, {5, "身份证件号码"}});
        s.Row(r + 1, {{1, "出生日期"}, {3, "与纳税人关系"}});
    }
    for (int k = 0; k < 6; ++k)
        s.Row(98 + k, {{0, "共同赡养人"}, {1, "姓名"}, {3, "身份证件类型"}, {5, "身份证件号码"}});

    s.Section(104, "六、大病医疗");
    s.Row(105, {});
    s.Row(106, {{0, "患者"}, {1, "姓名"}, {3, "身份证件类型"}, {5, "身份证件号码"}});
    s.Row(107, {{1, "医药费用总金额"}, {3, "个人负担金额"}, {5, "与纳税人关系"}});

    s.Section(108, "扣缴义务人信息");
    s.Row(109, {});
    s.Row(110, {{1, "扣缴义务人名称"}, {4, "扣缴义务人纳税人识别号"}});

    return CloseWorkbook(book, file) ? 0 : 1;
}
