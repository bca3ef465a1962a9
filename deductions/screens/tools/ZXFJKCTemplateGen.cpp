// Draws the import template of the special additional deductions: a sheet of instructions, the home
// sheet "首页" second (year, payee, spouse), then one sheet per kind with its headings where the
// import reads them. Run when a layout changes:
//   zxfjkc_template_gen resources/Help/zy

#include <string>
#include <vector>

#include "tools/SheetTemplets.h"

namespace {

using kwo::Ref;

// One heading and its place, column first and then row, both counted from 0: {6, 1, ...} is the
// seventh column of the second row.
struct Text {
    int col, row;
    const char* text;
};

// One sheet of the workbook; the name becomes its tab.
struct Sheet {
    const char* name;
    std::vector<Text> cells;
};

// The order here is the order of the tabs, and "首页" must stay second. Empty rows between headings
// are room for entries: in "继续教育支出" the first table's headings are in row 2 and the next table
// starts in row 8, which leaves rows 3 to 7. Moving a heading also needs the import to read it
// there.
const std::vector<Sheet> kSheets = {
    {"填写说明",
     {{0, 0, "专项附加扣除信息导入模版填写说明"},
      {0, 1, "1. 请勿修改页签的名称和顺序，“首页”须为第二个页签；"},
      {0, 2, "2. 每个文件填写一名纳税人的信息，纳税人须已在系统中采集；"},
      {0, 3, "3. 日期按“yyyy-mm-dd”填写，年月按“yyyy-mm”填写；"},
      {0, 4, "4. 住房租金支出和住房贷款利息支出不得同时填写。"}}},
    {"首页",
     {{0, 0, "扣除年度"},
      {0, 1, "纳税人身份证件类型"},
      {6, 1, "纳税人身份证件号码"},
      {0, 5, "配偶情况（有配偶/无配偶）"},
      {6, 5, "配偶姓名"},
      {0, 6, "配偶身份证件类型"},
      {6, 6, "配偶身份证件号码"}}},
    {"子女教育支出",
     {{0, 0, "子女教育支出"},
      {1, 1, "序号"},
      {2, 1, "子女姓名"},
      {3, 1, "身份证件类型"},
      {4, 1, "身份证件号码"},
      {5, 1, "出生日期"},
      {6, 1, "国籍(地区)"},
      {7, 1, "当前受教育阶段"},
      {8, 1, "受教育日期起"},
      {9, 1, "受教育日期止"},
      {10, 1, "教育终止时间"},
      {11, 1, "就读国家(地区)"},
      {12, 1, "就读学校"},
      {13, 1, "本人扣除比例"}}},
    {"继续教育支出",
     {{0, 0, "继续教育支出"},
      {0, 1, "学历(学位)继续教育情况"},
      {1, 2, "入学时间起"},
      {2, 2, "(预计)毕业时间"},
      {3, 2, "教育阶段"},
      {0, 8, "职业资格继续教育情况"},
      {1, 9, "继续教育类型"},
      {2, 9, "发证(批准)日期"},
      {3, 9, "证书名称"},
      {4, 9, "证书编号"},
      {5, 9, "发证机关"}}},
    {"住房贷款利息支出",
     {{0, 0, "住房贷款利息支出"},
      {0, 1, "房屋坐落地址"},
      {0, 2, "贷款人是否本人"},
      {2, 2, "房屋证书类型"},
      {4, 2, "房屋证书号码"},
      {6, 2, "是否婚前各自首套贷款且婚后分别扣除50%"},
      {1, 3, "贷款类型"},
      {3, 3, "贷款银行"},
      {4, 3, "贷款合同编号"},
      {5, 3, "首次还款日期"},
      {7, 3, "贷款期限(月数)"}}},
    {"住房租金支出",
     {{0, 0, "住房租金支出"},
      {2, 1, "主要工作城市"},
      {3, 1, "出租方信息"},
      {9, 1, "租赁信息"},
      {3, 2, "类型"},
      {4, 2, "姓名(单位名称)"},
      {5, 2, "身份证件类型"},
      {6, 2, "身份证件号码(统一社会信用代码)"},
      {7, 2, "住房坐落地址"},
      {8, 2, "住房租赁合同编号"},
      {9, 2, "租赁期起"},
      {10, 2, "租赁期止"}}},
    {"赡养老人支出",
     {{0, 0, "赡养老人支出"},
      {1, 1, "是否独生子女"},
      {3, 1, "分摊方式"},
      {5, 1, "本年度月扣除金额"},
      {0, 2, "被赡养人信息"},
      {1, 3, "姓名"},
      {2, 3, "身份证件类型"},
      {3, 3, "身份证件号码"},
      {4, 3, "国籍(地区)"},
      {5, 3, "关系"},
      {6, 3, "出生日期"},
      {0, 10, "共同赡养人信息"},
      {1, 11, "姓名"},
      {2, 11, "身份证件类型"},
      {3, 11, "身份证件号码"},
      {4, 11, "国籍(地区)"}}},
    {"大病医疗",
     {{0, 0, "大病医疗"},
      {1, 1, "患者姓名"},
      {2, 1, "与纳税人关系"},
      {3, 1, "身份证件类型"},
      {4, 1, "身份证件号码"},
      {5, 1, "国籍(地区)"},
      {6, 1, "医保目录范围内个人负担的自付金额"},
      {7, 1, "医疗支出总金额"}}},
};

}  // namespace

// Creates the workbook with all its tabs, writes the headings sheet by sheet and saves it in the
// given folder. It returns 2 for wrong arguments, 1 when the workbook cannot be made or saved, and
// 0 on success.
int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<folder>"))
        return 2;
    const std::string file = std::string(argv[1]) + "/专项附加扣除信息导入模版.xlsx";
    std::vector<std::string> names;
    // Collected in the order of kSheets, so that index i below means the same sheet in the table
    // and in the workbook.
    for (const Sheet& s : kSheets)
        names.push_back(s.name);
    Ref<kwo::IExcelService> excel = kwo::templet::NewNamedWorkbook(names, file);
    if (!excel)
        return 1;
    for (int i = 0; i < static_cast<int>(kSheets.size()); ++i) {
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(i);
        int widest = 0;
        // Notes the rightmost column used while writing, since the sheets differ in width.
        for (const Text& t : kSheets[static_cast<size_t>(i)].cells) {
            sheet->SetCellText(t.col, t.row, t.text);
            widest = std::max(widest, t.col);
        }
        // Fitted after all texts of the sheet are in, so the widths take every heading into
        // account. The bound is inclusive: a widest column of 6 means seven columns.
        for (int col = 0; col <= widest; ++col)
            sheet->FitColumn(col);
    }
    return kwo::templet::Save(excel.get(), file) ? 0 : 1;
}
