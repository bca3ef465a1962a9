#pragma once
// What the declaring kit tells of a declaration and that the modules above it show alike: the names
// of the declarations, forms and schedules, a declaration's state, the feedback's heading. Written
// once (docs/Texts.md).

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

}  // namespace kwo
