#pragma once
// "请输入CA密码": the certificate password, with the agent's filing account shown, "记住密码"
// (unticked until the user ticks it) and "显示密码".

#include <optional>
#include <string>

#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

class Tfrm_PrivateKeyInput : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_PrivateKeyInput(QWidget* parent = nullptr);

    TKWOEdit* edtKJYWRBM;
    TKWOEdit* edtPrivateKey;
    TKWOCheckBox* ckPSD;
    TKWOCheckBox* ckShowPsd;

    // "确定": an empty password is refused with a message and the dialog stays.
    bool Confirm();
};

struct PrivateKeyAnswer {
    std::string password;  // as typed
    bool remember = false;
};

// Asks for the certificate password; nothing when the user cancelled.
std::optional<PrivateKeyAnswer> ShowPrivateKeyInput(const std::string& account, bool showRemember,
                                                    const std::string& title,
                                                    const std::string& savedPassword);

}  // namespace kwo::ui
