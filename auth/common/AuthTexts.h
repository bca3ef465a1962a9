#pragma once
// What the declaration-password and certificate screens tell the clerk alike, written once
// (docs/Texts.md).

namespace kwo {

inline constexpr const char* kPasswordRuleText = "8至20位，数字与字母的组合，且字母必须包含有大、小写";
inline constexpr const char* kOldDeclarationPasswordCaption = "原申报密码：";
inline constexpr const char* kNewDeclarationPasswordCaption = "新申报密码：";
inline constexpr const char* kConfirmDeclarationPasswordCaption = "确认新申报密码：";
inline constexpr const char* kOldDeclarationPasswordHint = "请输入原申报密码";
inline constexpr const char* kUserCancelledText = "用户取消了操作。";
inline constexpr const char* kBureauEncryptFailureText = "总局加密失败。";

}  // namespace kwo
