#pragma once
// What the payee manager's rules and the payee screens tell the clerk alike: a payee's record refused,
// the captions both show. Written once (docs/Texts.md).

namespace kwo {

// A payee's record refused by the rules, as the rules and the editors say it.
inline constexpr const char* kPayeeNameMissingText = "人员[姓名]未填写。";
inline constexpr const char* kPayeeSexMissingText = "人员[性别]未填写。";
inline constexpr const char* kPayeeBirthDateMissingText = "人员[出生日期]未填写。";
inline constexpr const char* kPayeeBirthDateFutureText = "人员[出生日期]不能大于等于今天。";
inline constexpr const char* kPayeeIdNumberMissingText = "人员[证照号码]未填写。";
inline constexpr const char* kPayeeIdNumberCharactersText = "人员[证照号码]不能包含特殊字符";
inline constexpr const char* kPayeeNationalityText = "人员[国籍(地区)]未正确填写。";
inline constexpr const char* kPayeeBirthCountryText = "人员[出生国家(地区)]未正确选择，请修改！";
inline constexpr const char* kPayeeEmploymentDateMissingText = "人员[任职受雇从业日期]未填写。";
inline constexpr const char* kPayeeEmploymentKindMissingText = "请选择[任职受雇从业类型]。";
inline constexpr const char* kPayeeDepartureOrderText = "人员[预计离境时间]必须大于[首次入境时间]。";
inline constexpr const char* kForeignArrivalMissingText = "境外雇员的[首次入境时间]不能为空。";
inline constexpr const char* kForeignDepartureMissingText = "境外雇员的[预计离境时间]不能为空。";
inline constexpr const char* kPayeePhoneText = "请填写人员正确的11位电话号码。";
// The title of the bureau's answer to the payees sent.
inline constexpr const char* kPayeeFeedbackTitle = "人员信息反馈结果";
// Captions of the payee screens.
inline constexpr const char* kEmploymentKindCaption = "任职受雇从业类型:";
inline constexpr const char* kSpecialCasesCaption = "特殊情形处理";
inline constexpr const char* kPayeeTaxNumberCaption = "纳税人识别号:";

}  // namespace kwo
