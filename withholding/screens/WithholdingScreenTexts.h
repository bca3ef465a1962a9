#pragma once
// The captions and messages the withholding module's editors, detail views and insurance lists show
// alike, written once here (docs/Texts.md).

namespace kwo {

// The editors' and the detail view's figure captions.
inline constexpr const char* kSeveranceIncomeLabel = "一次性补偿收入：";
inline constexpr const char* kRetirementSubsidyLabel = "一次性补贴收入：";
inline constexpr const char* kAllowedDonationLabel = "准予扣除的捐赠额：";
inline constexpr const char* kAllowedTaxesLabel = "允许扣除的税费：";
inline constexpr const char* kYearsSharedLabel = "分摊年度数：";
inline constexpr const char* kYearlyDeductionLabel = "年均减除费用：";
inline constexpr const char* kMonthlyDeductionLabel = "月减除费用：";
inline constexpr const char* kTaxWithheldLabel = "已扣缴税额：";
inline constexpr const char* kTaxStillDueLabel = "应补(退)税额：";
inline constexpr const char* kRateLabel = "税率/预扣率：";
inline constexpr const char* kQuickDeductionLabel = "速算扣除数：";
inline constexpr const char* kPensionFeeLabel = "基本养老保险费：";
inline constexpr const char* kMedicalFeeLabel = "基本医疗保险费：";
inline constexpr const char* kUnemploymentFeeLabel = "失业保险费：";
inline constexpr const char* kHousingFundLabel = "住房公积金：";
inline constexpr const char* kHousingLoanLabel = "住房贷款利息：";
inline constexpr const char* kHealthInsuranceLabel = "商业健康保险：";
inline constexpr const char* kDeferredPensionLabel = "税延养老保险：";
inline constexpr const char* kEquityIncomeLabel = "本月股权激励收入：";
inline constexpr const char* kYearEquityIncomeLabel = "本年累计股权激励收入(不含本月)：";
inline constexpr const char* kYearExemptLabel = "本年累计免税收入：";
inline constexpr const char* kYearOtherLabel = "本年累计其他：";
inline constexpr const char* kYearDonationLabel = "本年累计准予扣除的捐赠额：";
inline constexpr const char* kAccumulatedSpecialLabel = "累计专项扣除：";
inline constexpr const char* kAccumulatedOtherLabel = "累计其他扣除：";
inline constexpr const char* kAccumulatedDonationLabel = "累计准予扣除的捐赠额：";
inline constexpr const char* kAccumulatedDeductionLabel = "累计减除费用：";
// The editors' and the detail view's sections.
inline constexpr const char* kSpecialSectionCaption = "本期专项扣除";
inline constexpr const char* kOtherSectionCaption = "本期其他扣除";
inline constexpr const char* kAdditionalSectionCaption = "累计专项附加扣除";
// The insurances' list columns and menu entries.
inline constexpr const char* kTaxCodeColumn = "税优识别码";
inline constexpr const char* kPolicyStartColumn = "保单生效日期";
inline constexpr const char* kDeductionMonthColumn = "申报扣除月份";
inline constexpr const char* kCheckCodeColumn = "报税校验码";
inline constexpr const char* kHealthInsuranceMenuCaption = "商业健康保险扣除";
inline constexpr const char* kDeferredPensionMenuCaption = "税延养老保险扣除";
// A list or an editor whose data could not be had.
inline constexpr const char* kLoadFailureText = "加载数据失败。";
inline constexpr const char* kBaseDataFaultText = "基础数据有问题，请联系服务商！";
inline constexpr const char* kItemBaseDataFaultText = "所得项目基础数据有问题：所得项目为空，请联系服务商！";

}  // namespace kwo
