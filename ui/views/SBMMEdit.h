#pragma once
// "请输入申报密码": the declaration password some bureau requests need. Typed hidden, at most 20
// characters, returned trimmed.

#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

class TFrm_SBMMEdit : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TFrm_SBMMEdit(QWidget* parent = nullptr);
    TKWOEdit* edtSbmm;
};

// 1 with the trimmed password when the user confirmed, 2 (password unchanged) when cancelled.
int InputSBMM(std::string& password);
// The caption of the declaration password's field.
inline constexpr const char* kEnterDeclarationPasswordCaption = "请输入申报密码：";

}  // namespace kwo::ui
