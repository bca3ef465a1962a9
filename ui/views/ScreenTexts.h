#pragma once
// The captions, hints and questions that screens of every module show alike, written once so that
// every screen says them alike (docs/Texts.md).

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

}  // namespace kwo::ui
