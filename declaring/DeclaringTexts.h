#pragma once
// What the declaring kit tells of a declaration and that every income module above it shows alike:
// the names of the declarations, forms and schedules, a declaration's state, the feedback's heading, a
// document's rows refused or traced, a declaration without its record, the feedback's package. Written
// once here (docs/Texts.md); the row managers' are declaring/rows/RowTexts.h.

#include <string>

namespace kwo {

// The declarations and their forms, as the menus, the lists and the steps name them.
inline constexpr const char* kWithholdingReportName = "综合所得预扣预缴表";
inline constexpr const char* kClassifiedDeclarationName = "分类所得申报";
inline constexpr const char* kNonresidentDeclarationName = "非居民所得申报";
inline constexpr const char* kReliefScheduleName = "减免事项附表";
inline constexpr const char* kHealthInsuranceScheduleName = "商业健康保险附表";
inline constexpr const char* kDeferredPensionScheduleName = "税延养老保险附表";
inline constexpr const char* kReportSendingTitle = "申报表报送";
// A declaration sent and not yet answered.
inline constexpr const char* kDeclarationInProcessText = "申报处理中";
// The heading of the bureau's feedback in a declaration's report (the feedback follows).
inline constexpr const char* kDeclarationFeedbackPrefix = "申报反馈信息：";
// Stored figures whose check sum no longer matches are not declared.
inline constexpr const char* kTamperedDataText = "数据非法修改，不能申报！";

// A document's detail rows: a payee the list lacks, a rate the law does not have.
inline constexpr const char* kMissingPayeeText = "组织申报文件失败，明细数据中查询不到对应的人员信息。";
inline constexpr const char* kRateZeroText =
    "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系服务商或主管税务机关处理。";
// The traces of those rows: the operation and the payee's id; who holds the rate (a payee's
// description with "人员", or the totals' words) and the rate.
inline std::string PayeeMissingTrace(const std::string& operation, const std::string& payeeId) {
    return operation + " 纳税人ID【" + payeeId + "】无对应的人员信息。";
}
inline std::string IllegalRateTrace(const std::string& holder, const std::string& rate) {
    return holder + "存在税率为：" + rate + "的异常数据。";
}
// A document asked for without the declaration's record.
inline constexpr const char* kNoDeclareInfoText = "没有申报信息，无法生成申报文件。";
// A feedback package that could not be unpacked.
inline constexpr const char* kFeedbackUnpackFailureText = "解析反馈文件失败。原因：解压缩失败。";
// A declaration's state while its voiding is being processed.
inline constexpr const char* kVoidingText = "作废处理中";

}  // namespace kwo
