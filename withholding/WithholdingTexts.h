#pragma once
// The texts the withholding module's items, managers, calculation, declaration and screens show alike,
// written once here (docs/Texts.md); what every income family shows is the declaring kit's.

#include <string>

namespace kwo {

// The declaration's and the module's name.
inline constexpr const char* kPrepayDeclarationName = "综合所得预扣预缴";
// A payee id of the month's rows without its payee (the id).
inline constexpr const char* kNoPayeeForIdPattern = "NSRID：%s无对应人员。";
// A kind only payees of some employment type may have (the type's name).
inline std::string EmploymentTypeRequiredText(const std::string& type) {
    return "【人员信息采集】中人员的任职受雇从业类型为[" + type + "]才允许填写该所得项目。";
}
// A special additional deduction over its cap in this period or in the tax period (the deduction's
// label, the cap).
inline std::string OverDeductionCapText(bool thisPeriod, const std::string& label, const std::string& cap) {
    return std::string(thisPeriod ? "本期" : "当前税款所属期，") + "【" + label + "】不能超过最大扣除额度【" +
           cap + "】元";
}
// The calculation's data could not be set up, or the earlier periods' message not read.
inline constexpr const char* kDataInitFailureText = "初始化数据失败。";
inline constexpr const char* kEarlierPeriodsParseFailureText = "往月累计数据报文解析失败，请联系服务提供商。";
// Captions of the figures the module's lists, sheets and checks show.
inline constexpr const char* kDeductedThisPeriodCaption = "本期扣除金额";
inline constexpr const char* kExemptThisPeriodCaption = "本期免税收入";
inline constexpr const char* kRateCaption = "税率/预扣率";
inline constexpr const char* kQuickDeductionCaption = "速算扣除数";
inline constexpr const char* kYearIncomeCaption = "累计收入额";
// The insurances' checks: the health insurance's and the deferred pension's.
inline constexpr const char* kTaxCodeEmptyText = "税优识别码不能为空。";
inline constexpr const char* kTaxCodeInvalidText = "税优识别码不符合规则，请修改。";
inline constexpr const char* kTaxCodeForbiddenCharsOpening = "税优识别码不能包含特殊字符";
inline constexpr const char* kPolicyStartEmptyText = "保单生效日期不能为空，请补充。";
inline constexpr const char* kMonthlyOverYearlyPremiumText = "月度保费不能大于年度保费，请修改。";
inline constexpr const char* kPensionAccountEmptyText = "【税延养老账户编码】不能为空。";
inline constexpr const char* kPensionAccountTooLongText = "【税延养老账户编码】长度不能超过50。";
inline constexpr const char* kCheckCodeEmptyText = "【报税校验码】不能为空。";
inline constexpr const char* kCheckCodeDigitsText = "【报税校验码】必须为四位数字。";

}  // namespace kwo
