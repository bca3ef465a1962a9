#pragma once
// The names of the settings centre's pages, as the centre lists them and the pages title themselves.
// Written once (docs/Texts.md).

namespace kwo {

inline constexpr const char* kDeductionDownloadPageName = "专项附加扣除下载";
inline constexpr const char* kDeclareSecurityPageName = "申报安全设置";
inline constexpr const char* kDeclareModePageName = "申报方式设置";
inline constexpr const char* kTaxBasisPageName = "算税方式设置";
inline constexpr const char* kPaymentModePageName = "缴款模式设置";
inline constexpr const char* kOperatorsPageName = "办税人员信息";
inline constexpr const char* kBackupPageName = "数据备份与恢复";

}  // namespace kwo
