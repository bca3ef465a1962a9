#pragma once
// The texts the income-row managers of every family tell the clerk alike: a month already declared,
// a save or an operation they do not know, a row's period or remark refused, a workbook's column
// missing. Written once here (docs/Texts.md).

#include <string>

namespace kwo {

// The rows of a declared month are not made again (the month).
inline constexpr const char* kMonthDeclaredPattern = "发放月份[%s]的数据已经正常申报，不能再重新生成数据！";
// A save given a SAVETYPE it does not know (the type).
inline constexpr const char* kUnknownSaveTypePattern = "设置保存数据集出错，不支持的保存类型参数[%s]！";
// A whole-column or batch operation it does not know (the operation).
inline constexpr const char* kUnknownOperationPattern = "不支持的操作[%s]。";
// A row whose period starts after it ends.
inline constexpr const char* kPeriodOrderText = "所得起始日期不能大于所得终止日期。";
// A row with an "other" deduction and no remark naming it.
inline constexpr const char* kOtherDeductionRemarkText =
    "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。";
// A workbook without a column the import needs (the column's caption).
inline constexpr const char* kRequiredColumnPattern = "[%s]为必导入列，请重新选择。";
// A workbook cell without its income item, or naming one the kind does not take.
inline constexpr const char* kMissingItemText = "所得项目不能为空。";
inline std::string UnsupportedItemText(const std::string& item) {
    return "[" + item + "]为不支持的所得项目。";
}
// The progress caption while a kind's rows are read (the kind's caption).
inline std::string ReadingRowsText(const std::string& kind) {
    return "正在查询[" + kind + "]数据，请稍等";
}
// A row without its payee's id number.
inline constexpr const char* kIdNumberMissingText = "证照号码不能为空。";

}  // namespace kwo
