#pragma once
// The login form: the real-name account, the QR code and the local password. The company manager shows
// it (ShowLongin) whenever a user has to log in; it is hidden, not freed, when it closes.
//
// The local password belongs to the operator manager, which also keeps the lock after five wrong
// entries; the form only shows it and counts it down, so that a restart or a page switch keeps it.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <string>

#include "framework/services/UIServiceIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/IdentityIntf.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/newshell/QRCodeLogin.h"

namespace kwo::shell {

class Tfrm_LoginViewer : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    // The services: the module's own unless given (tests pass theirs).
    explicit Tfrm_LoginViewer(Ref<ICZYManager> czy = nullptr, Ref<IIdentityVerification> identity = nullptr,
                              QWidget* parent = nullptr);
    ~Tfrm_LoginViewer() override;

    // Keeps the parameter text and shows the form modally; true when the user got in.
    bool ShowLongin(const std::string& params);

    enum class Page { Account, QRCode, Local };
    Page CurrentPage() const;
    void ShowPage(Page page);

    // The lock's countdown as the timer runs it (tests run it without waiting).
    void CountDown();
    // What the QR driver reports, in the form's thread.
    void OnQRCodeLoginEvent(int code, const QByteArray& picture);
    void SetQRBusy(bool busy);

    QLabel* lblTitle;
    QStackedWidget* pgCtl_login;
    QLineEdit* edtAccount;
    QLineEdit* edtPassword;
    QPushButton* btnStatic;
    QPushButton* lblConvention;
    // "忘记密码" and "立即注册" of the account page, "立即注册" of the QR page: the pages under the
    // identity service's address (IdentifyURL), or why none opens.
    QPushButton* lblResetIdentityPassword;
    QPushButton* lblRegiste;
    QPushButton* lblRegister;
    QLabel* imgQRCode;
    QPushButton* lblStatic;
    QLineEdit* edtConventionPassword;
    QCheckBox* chkJZMM;
    QPushButton* btnConvention;
    QPushButton* lbl_ResetConventionPassword;
    QPushButton* lblIdentity;
    QPushButton* imgLogin;  // the corner switch between the account and the QR page
    QTimer* tmrLogin;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void StaticLogin();
    void ConventionLogin();
    void EnterLocalPage();
    void StartLockCountdown();
    void StopLockCountdown();
    void Info(const std::string& text);
    // `page` under IdentifyURL in the browser; `what` names the address in the message when none is set.
    void OpenIdentifyPage(const char* page, const char* what);
    QWidget* BuildAccountPage();
    QWidget* BuildQRPage();
    QWidget* BuildLocalPage();
    static std::string LastWay();
    static void KeepWay(const char* way);

    Ref<ICZYManager> czy_;
    Ref<IIdentityVerification> identity_;
    Ref<IIdentityParam> accountParam_;
    Ref<IIdentityParam> qrParam_;
    TQRCodeLogin* qrLogin_ = nullptr;
    std::string params_;
    bool qrRefresh_ = false;  // the picture shows "refresh": a click starts again
};

}  // namespace kwo::shell
