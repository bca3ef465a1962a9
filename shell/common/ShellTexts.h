#pragma once
// What the shell's desks and pages tell the clerk from more than one of their units: the departments,
// the login password, the registration and the menus. Written once (docs/Texts.md).

namespace kwo {

// Departments.
inline constexpr const char* kDepartmentsCaption = "分部门申报";
inline constexpr const char* kEnableDepartmentsCaption = "启用分部门申报";
inline constexpr const char* kDepartmentsNote1 = "1、适用于每月需分部门（批次）进行多次申报的企业。";
inline constexpr const char* kDepartmentsNote2 = "2、启用分部门申报功能进行申报后，【部门编号】将禁止修改。";
inline constexpr const char* kDepartmentsNote3 =
    "3、同一自然人（人员）请勿在同税号的不同部门中进行重复添加或申报。";
inline constexpr const char* kDepartmentNumberTakenText = "当前部门编号已被本企业使用，请输入其他部门编号。";
inline constexpr const char* kDepartmentNameHint = "请输入10位以内汉字、数字、字母";
inline constexpr const char* kDepartmentNumberHint = "请输入3位以内数字，如: 1，101";
inline constexpr const char* kDepartmentNumberDigitsText = "部门编号只能为三位以内的数字";
inline constexpr const char* kDepartmentNumberMissingText = "请输入部门编号。";
// The login password.
inline constexpr const char* kEnableLoginPasswordCaption = "启用登录密码";
inline constexpr const char* kLoginPasswordCaption = "请输入登录密码：";
inline constexpr const char* kConfirmLoginPasswordCaption = "请确认登录密码：";
inline constexpr const char* kPasswordRuleHint = "（密码8-20位，由字母、数字和符号中的至少两种组成。）";
inline constexpr const char* kPasswordsDifferText = "两次输入的密码不一致。";
inline constexpr const char* kPasswordSaveFailureText = "密码保存失败。";
inline constexpr const char* kOldPasswordMissingText = "请输入原密码。";
inline constexpr const char* kPasswordMissingText = "请输入密码。";
// The certificate chosen for declaring could not be set.
inline constexpr const char* kCertificateSetFailureText = "设置证书失败。";
// The registration's fields.
inline constexpr const char* kTaxpayerNameCaption = "纳税人名称：";
inline constexpr const char* kTaxNumberHint = "请输入纳税人识别号";
inline constexpr const char* kZhejiangAccountHint = "请输入浙江网税系统用户名";
inline constexpr const char* kZhejiangPasswordHint = "请输入浙江网税系统用户密码";
// The desks' menus and home pages.
inline constexpr const char* kMenuFailureText = "初始化菜单失败！";
inline constexpr const char* kTaxMonthCaption = "税款所属月份";
inline constexpr const char* kFunctionFailurePrefix = "执行代扣代缴功能点失败：";
inline constexpr const char* kMobileDownloadCaption = "手机端下载";
inline constexpr const char* kOnlinePaymentHint = "个人所得税税款在线缴纳";
inline constexpr const char* kDeductionCollectionHint = "子女教育支出，住房租金支出等信息采集";
inline constexpr const char* kPayeeCollectionHint = "自然人基础信息登记、报送和公安系统身份验证";

}  // namespace kwo
