#pragma once
// The login password page of the settings centre: the local password switched on and set, changed, or
// switched off after the current password was given in "关闭登录密码" (Tfrm_CancelLogSet).

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/common/CustomForm.h"
#include "shell/common/DeskKind.h"

namespace kwo::shell {

// The check of the current password before the login password is switched off: "关闭登录密码" with "保存"
// and "关闭" in the new client, "取消启用登录密码" with "确认" and "取消" on the old-rules desk.
class Tfrm_CancelLogSet : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit Tfrm_CancelLogSet(Ref<ICZYManager> czy, QWidget* parent = nullptr, TDesk desk = TDesk::NewShell);
    bool Verified() const { return verified_; }
    bool DoVerify();

    QLineEdit* edtPwd;
    QLabel* lblWarn;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  private:
    void btnCancelClick();
    Ref<ICZYManager> czy_;
    bool verified_ = false;
};
// True when the current password was given.
bool ShowCancelLogSet(Ref<ICZYManager> czy, TDesk desk = TDesk::NewShell);

class Tfrm_LogPwdMgr : public Tfrm_CustomEx {
  public:
    explicit Tfrm_LogPwdMgr(Ref<ICZYManager> czy = nullptr, QWidget* parent = nullptr,
                            TDesk desk = TDesk::NewShell);
    void DoSave();
    void chkLogPwdClick();
    // The first-setting layout: no old-password row, other labels, rows disabled until the box is ticked.
    bool FirstSetting() const { return firstSetting_; }

    QToolButton* btnSave;
    QCheckBox* chkLogPwd;
    QLabel* lblYMM;
    QLabel* lblXMM;
    QLabel* lblQRMM;
    QLineEdit* edtYMM;
    QLineEdit* edtXMM;
    QLineEdit* edtQRMM;
    QWidget* rowYMM;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetFirstSetting(bool first);
    void EnableRows(bool on);
    void ShowFieldHint(QLineEdit* edit, const std::string& message);
    void SetBoxQuietly(bool checked);
    Ref<ICZYManager> czy_;
    TDesk desk_;
    bool firstSetting_ = false;
};

}  // namespace kwo::shell
