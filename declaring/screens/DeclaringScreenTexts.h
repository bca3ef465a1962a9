#pragma once
// The texts the income modules' list, editor and declaration screens show alike: the steps of a
// month's rows in a list, an editor's sections and refusals, the declaration's questions and answers.
// Written once here (docs/Texts.md); the view kit's own captions are ui/views/ScreenTexts.h.

#include <string>

namespace kwo {

// The list of a month's rows: choosing, deleting, the zero-income rows, importing.
inline constexpr const char* kChooseRowToEditText = "请选择修改数据！";
inline constexpr const char* kChooseRowsToDeleteText = "请选择要删除的信息！";
inline std::string DeleteRowQuestion(const std::string& row) {
    return "确认要删除[" + row + "]这条信息？";
}
inline std::string DeleteRowsQuestion(std::size_t count) {
    return "确认要删除这[" + std::to_string(count) + "]条信息？";
}
inline constexpr const char* kClearMonthMenuCaption = "整月数据清除";
inline constexpr const char* kNoPayeeWithoutWagesText = "当月不存在没有工资信息的员工。";
// The rows made for the payees without income of the month (its caption) of a kind ("工资薪金"; the
// labour kinds give a placeholder for their kind).
inline std::string ZeroRowsMadeText(const std::string& month, const std::string& kind) {
    return "系统已根据人员登记信息生成了[" + month + "]月份的" + kind + "数据，请检查！";
}
inline std::string MonthDeclaredNoEditText(const std::string& month) {
    return "您本月[" + month + "]数据已经申报，不能修改明细数据！";
}
inline constexpr const char* kInvalidRowsClearedText = "您本月存在无效数据，已经自动清除。";
inline constexpr const char* kMonthIncomeTotalCaption = "本月收入总额：";
// The import's log line (month, kind, rows).
inline std::string IncomeImportLogText(const std::string& month, const std::string& kind, std::size_t rows) {
    return "用户在所得月份[" + month + "]导入收入[所得(" + kind + ")]信息[" + std::to_string(rows) + "]条。";
}
inline constexpr const char* kColumnsUnsetTrace = "AVSTColumn.Data 没有赋值列信息";
// The check results' list: its title (the kind's caption) and the question before it is cleared.
inline std::string CheckResultsTitle(const std::string& kind) {
    return kind + "_纳税基础信息校验结果";
}
inline constexpr const char* kClearCheckResultsQuestion = "确定清除校验结果数据吗";
// An editor: its sections, its payee, its refusals and questions.
inline constexpr const char* kIncomeExemptSectionCaption = "收入及免税";
inline constexpr const char* kDeductionsSectionCaption = "扣除及减除";
inline constexpr const char* kDeclarationTypeCaption = "汇总申报类型：";
inline constexpr const char* kEnterDetailsCaption = "请录入明细";
inline constexpr const char* kPayeeNotFoundText = "未找到该纳税人！";
inline constexpr const char* kPayeeIncompleteDetailText = "纳税人信息不全，系统不能录入明细，请检查！";
inline constexpr const char* kUnclearErrorText = "错误信息不明确，请确认！";
inline std::string UnshownErrorTrace(const std::string& property, const std::string& message) {
    return "属性[" + property + "]的错误，无法在界面上展示:" + message;
}
// Asked before a step editor with changes is closed (ui/views/ScreenTexts.h has the "?" wording).
inline constexpr const char* kUnsavedStepQuestion = "您的数据尚未保存,是否保存？";
// The relief schedules: a row without exempt income needs none; reading and exporting them.
inline constexpr const char* kNoExemptNoScheduleText = "未填写免税收入，无需填写减免事项附表";
inline constexpr const char* kReliefsReadFailureText = "获取减免事项失败：";
inline std::string NothingToExportText(const std::string& month) {
    return "您在[" + month + "]没有可导出的事项。";
}
// An attached form some of whose records are not filled.
inline constexpr const char* kPartlyUnfilledText = "部分未填写";
// The equity schedule's list.
inline constexpr const char* kInvestedCompanyColumn = "被投资企业名称";
// The declaration screen: its step, its list, its refusals and answers.
inline constexpr const char* kFillIncomeStepCaption = "1 收入及减除填写";
inline constexpr const char* kItemNameColumn = "所得项目名称";
inline constexpr const char* kDeclarableColumn = "是否可申报";
inline constexpr const char* kNothingFilledText = "还未填写报表，请填写后再申报。";
inline constexpr const char* kDeclarationSentText = "已成功发送申报，请稍候获取反馈结果。";
inline std::string BeforeDeclarePeriodText(const std::string& month) {
    return "当前所选税款所属月份为[" + month +
           "]，今天还未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。";
}
// The note under a declaration's list naming the attached forms its rows need (the declaration's
// table as the note names it).
inline std::string AttachedFormsNoteText(const std::string& table) {
    return "（" + table +
           "中填写了“减免税额“的需填写减免事项附表，填写了“股权转让所得”的需填写个人股东股权转让信息表）";
}
// The buttons of the declaration's result file as the file viewer shows it.
inline constexpr const char* kDeclareResultButtons = "保存提示;暂不报送;关闭";

}  // namespace kwo
