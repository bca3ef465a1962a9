#pragma once
// "申报密码设置": the first setting of the declaration password when the bureau reports that the agent
// has none yet (service J031 through the certificate manager). The filepass route and the shell's
// declaration security page show this one dialog. It closes with OK after a successful setting.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::auth {

class TfrmSZSBMM : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmSZSBMM(QWidget* parent = nullptr);

    // Set by any change of the three edits; "显示密码" acts only after one.
    bool Changed() const { return changed_; }

    QLabel* lblTip;
    QLineEdit* edtOld;
    QLabel* lblOldHint;
    QLineEdit* edtNew;
    QLabel* lblRule;  // the strength rule, shown while the rule is checked
    QLineEdit* edtConfirm;
    QCheckBox* chkShow;
    ui::TKWOSpeedButton* btnOK;
    ui::TKWOSpeedButton* btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OkClick();
    void ShowPasswords(bool plain);

    bool checkSbmm_ = true;
    bool changed_ = false;
};

}  // namespace kwo::auth
