#pragma once
// The declaration-password dialog of filepass, with two faces: the verification face (the password,
// and an image check code when the settings ask for one; the bureau verifies, then the file is
// encrypted) and the change face (old password, new password twice; service 6029). Wrong passwords and
// wrong check codes are counted; five lock "确认" for five minutes, across closing and restarting.
//
// The remembered password is never put into an edit: the route uses it silently (ExecVerifySbmm), and
// the edits hold only what the user types.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <array>
#include <string>

#include "auth/filepass/SBMMLock.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::auth {

// The closing code of a dialog whose password verified but whose file could not be encrypted.
constexpr int kDialogAbort = 3;

// The name under which a batch declaration registers the password it declares with; while it is
// registered, the route takes that password and the dialog says nothing.
constexpr const char* kBatchPasswordName = "SubApp_SJGL_PLSBBYSBMMINFO";

class TfrmSBMMNew : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmSBMMNew(QWidget* parent = nullptr, WallClock clock = SystemClock());
    ~TfrmSBMMNew() override;

    void SetFiles(const std::string& source, const std::string& target);
    // 0 = verified and the target written; 3 = verified but the encryption failed; -1 = anything else
    // (the message says what). Shows nothing but messages (none in a batch).
    int ExecVerifySbmm(const std::string& password);
    // Service 6029; true when the bureau accepted the change. No input check runs here.
    bool DoChangePsw(const std::string& oldPassword, const std::string& newPassword);
    void GenerateDtyzm();
    bool VerifyDtyzm(const QString& text);

    // The answer of the route: set by the steps, "NoErrorMsg" on cancel.
    const std::string& Message() const { return message_; }
    // The password remembered for the agent, when remembering is offered and ticked; else empty.
    const std::string& SavedPassword() const { return savedPassword_; }
    bool ChangeMode() const { return changeMode_; }
    const QString& Dtyzm() const { return code_; }
    const TSbmmLock& PasswordLock() const { return passwordLock_; }
    const TSbmmLock& CodeLock() const { return codeLock_; }
    // One second of each running lock (the timers call these).
    void PasswordTimerTick();
    void CodeTimerTick();

    QStackedWidget* faces;
    QWidget* verifyFace;
    QWidget* changeFace;
    QLabel* lblCompany;
    QLineEdit* edtPassword;
    QLabel* lblCode;
    QWidget* codeRow;
    QLineEdit* edtCode;
    std::array<QLabel*, 4> imgCode{};
    QCheckBox* chkSave;
    QCheckBox* chkShow;
    QLabel* imgNotice;
    QLineEdit* edtOld;
    QLineEdit* edtNew;
    QLineEdit* edtConfirm;
    QCheckBox* chkShowChange;
    ui::TKWOSpeedButton* btnChange;
    ui::TKWOSpeedButton* btnOK;
    ui::TKWOSpeedButton* btnCancel;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void DealWithDiff();
    void DoExeSbmmTimer();
    void DoExeDtyzmTimer();
    void OkClick();
    void VerifyFaceOk();
    void ChangeFaceOk();
    void CancelClick();
    void ToggleChangeMode();
    void ShowFace(bool change);
    void SetButtonsEnabled(bool on);
    void StartLock(TSbmmLock& lock, QTimer& timer);
    void EndLock(TSbmmLock& lock, QTimer& timer);
    void Say(const std::string& text, bool inBatch = false);
    void SavePassword();
    bool Batch() const;

    WallClock clock_;
    std::string source_, target_, message_;
    std::string currentPassword_, savedPassword_;
    std::string agentCode_, defaultPassword_;
    QString okCaption_;
    QString code_;
    TSbmmLock passwordLock_;
    TSbmmLock codeLock_;
    bool changeMode_ = false;
    bool checkSbmm_ = true;
    bool checkCode_ = false;
    QTimer passwordTimer_;
    QTimer codeTimer_;
};

// The picture of one check-code character (1-9, A-Y without I, L, O), 20 x 20.
QPixmap DtyzmGlyph(QChar c);

}  // namespace kwo::auth
