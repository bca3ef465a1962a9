#pragma once
// "身份验证": the one-time code check of otpguard. The filer asks the bureau for a code by SMS (J040),
// types it with the online-filing password, and the bureau verifies both (J041); J076 chooses the hint.
// The resend countdown runs on a steady clock from the last successful request of this dialog.

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <optional>
#include <string>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::auth {

// True when the certificate manager keeps a token or the dialog confirmed a code.
bool LogCert();

// The three services; false with the reason in `message`.
bool GetDTMM(std::string& message);
bool VerifyDTMM(const std::string& code, const std::string& password, std::string& message);
// True when the bureau answers "Y"; "N" is remembered per agent (user setting "DTMM" = "1") and then no
// request is sent again.
bool GetIsCSMM();

class Tfrm_SetDTMMNew : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_SetDTMMNew(QWidget* parent = nullptr);

    // Seconds left before another code may be asked for (0 when none is pending).
    int RemainingSeconds() const;
    bool CodeRequested() const { return requested_; }

    QLabel* lblNsrsbh;
    QLabel* lblCompany;
    QLineEdit* edtCode;
    ui::TKWOSpeedButton* btnGetCode;
    QLineEdit* edtPassword;
    QLabel* lblHint;
    ui::TKWOSpeedButton* btnOK;
    ui::TKWOSpeedButton* btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowCountdown();
    void GetCodeClick();
    void OkClick();

    bool requested_ = false;
    bool hinted_ = false;
    int countdown_ = 60;
    std::optional<std::chrono::steady_clock::time_point> requestTick_;
    QTimer timer_;
};

}  // namespace kwo::auth
