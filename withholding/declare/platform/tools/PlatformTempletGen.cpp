// Draws the export templates of the insurance platform records: one heading row of captions, the
// records go into the rows below it. Run when a layout changes:
//   ykyj_platform_templet_gen resources/Templates

#include <string>

#include "tools/SheetTemplets.h"

int main(int argc, char** argv) {
    using kwo::templet::SaveCaptionsWorkbook;
    if (!kwo::templet::HasArguments(argc, argv, 1, "<templates folder>"))
        return 2;
    const std::string folder = std::string(argv[1]) + "/";
    const bool ok =
        SaveCaptionsWorkbook(
            {"工号", "姓名", "国籍(地区)", "身份证件类型", "身份证件号码", "税优识别码", "年度保费",
             "年度可抵扣保费", "月度保费", "月度可抵扣保费", "保单生效日期", "抵扣状态", "数据修改时间"},
            folder + "中保信商业健康保险导出模板.xlsx") &&
        SaveCaptionsWorkbook({"工号", "姓名", "国籍(地区)", "身份证件类型", "身份证件号码",
                              "税延养老账户编码", "报税校验码", "月度保费", "年度保费", "月度平均保费",
                              "缴费起期", "缴费止期", "申报扣除月份", "抵扣状态", "数据修改时间"},
                             folder + "中保信税延养老保险导出模板.xlsx");
    return ok ? 0 : 1;
}
