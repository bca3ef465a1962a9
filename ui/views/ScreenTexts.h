#pragma once
// The captions, hints and questions that screens of every module show alike, written once so that
// every screen says them alike (docs/Texts.md).

#include <string>

namespace kwo::ui {

// Captions of a payee's or a declaration's fields and figures.
inline constexpr const char* kTaxNumberCaption = "纳税人识别号：";
inline constexpr const char* kIncomePeriodFromCaption = "所得期间起：";
inline constexpr const char* kIncomePeriodToCaption = "所得期间止：";
inline constexpr const char* kDeclaredPayeesCaption = "申报总人数：";
inline constexpr const char* kTaxToWithholdCaption = "应扣缴税额：";
inline constexpr const char* kPageSizeCaption = "  每页显示条数";
// What an empty field offers until the clerk types or picks.
inline constexpr const char* kDateHint = "请选择日期";
inline constexpr const char* kNameHint = "请输入姓名";
inline constexpr const char* kIdNumberHint = "请输入证照号码";
inline constexpr const char* kDeclarationPasswordHint = "请输入申报密码";
// Asked before an editor with changes is closed or stepped away from.
inline constexpr const char* kUnsavedChangesQuestion = "您的数据尚未保存,是否保存?";
// Captions of the columns that lists and sheets of several modules show alike.
inline constexpr const char* kTaxNumberColumn = "纳税人识别号";
inline constexpr const char* kAgentNameColumn = "扣缴义务人名称";
inline constexpr const char* kIdTypeColumn = "身份证件类型";
inline constexpr const char* kIdNumberColumn = "身份证件号码";
inline constexpr const char* kTaxPeriodColumn = "税款所属期";
// Captions and hints of fields that screens of several modules show alike.
inline constexpr const char* kTaxableIncomeCaption = "应纳税所得额：";
inline constexpr const char* kStaffNumberHint = "请输入工号";
inline constexpr const char* kPayeeInfoCaption = "纳税人信息";
inline constexpr const char* kTaxPeriodCaption = "税款所属期：";
inline constexpr const char* kOnlineTaxAccountCaption = "网上报税账号：";
inline constexpr const char* kNoRemindThisMonthCaption = "本月不再提示";
inline constexpr const char* kTotalPayeesHint =
    "总人数是指在职的境内人员和境外人员的合计人数，不包括离职（非正常）人员";
// The buttons of an import's result that may be carried on.
inline constexpr const char* kContinueImportButtons = "继续导入;取消";
// A workbook template saved where the clerk chose.
inline constexpr const char* kTemplateDownloadedText = "模板下载成功！";
// The lists: the menu item choosing their columns, the export's file types, the page's limit.
inline constexpr const char* kCustomColumnsCaption = "自定义显示列";
inline constexpr const char* kExportFileFilter = "导出EXCEL文件（*.xlsx）|*.xlsx|导出文本文件（*.txt）|*.txt";
inline constexpr const char* kPageLimitText = "每页最多显示10000条！";
// A list's change asked for with no row chosen, or over a grid row without its record.
inline constexpr const char* kNoRowChosenToModifyText = "没有选择修改的数据！";
inline constexpr const char* kGridWithoutRecordText = "表格数据的关联对象为nil！";

// A wrong password with the tries left before the lock.
inline std::string WrongPasswordText(int triesLeft) {
    return "密码错误！您还有" + std::to_string(triesLeft) + "次机会。";
}

}  // namespace kwo::ui
