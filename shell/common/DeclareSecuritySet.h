#pragma once
// The declaration security page of the settings centre: the agent's security type among those of
// cryptConfig.xml, the change of the declaration password (service 6029, five wrong old passwords lock
// the change for five minutes, across closing the page and restarting), and, in the new client, the
// forced security check after every login.
//
// The old-rules desk's page differs: it has no forced check, never asks the bureau whether a password
// was set before (the first password is the bureau's), always remembers the new password (protected),
// and stores a type only when the platform holds another one.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "auth/filepass/SBMMLock.h"
#include "framework/corehub/KjywrInfoIntf.h"
#include "shell/common/CryptConfig.h"
#include "shell/common/CustomForm.h"
#include "shell/common/DeskKind.h"

namespace kwo::shell {

// The agent's online filing account: asked for while it has none; the part before the first "-" must
// be the agent's taxpayer number. `failure` is the text of a cancelled input.
// The area code is "31" or "3100".
bool IsArea31();
bool CheckDZBSZH(const std::string& failure);
// The agent's bureau data downloaded again (its update time cleared first); on a refusal the company
// manager's message is shown, then `failure` when given.
bool RefreshAgentData(IKjywrInfo& agent, const char* failure);
// Stores one of the agent's values the user changes (the company manager's UpdateCompanyInfo); false
// after showing why.
bool StoreAgentValue(IKjywrInfo& agent, const std::string& key, const std::string& value);

class Tfrm_DeclareSecuritySet : public Tfrm_CustomEx {
  public:
    explicit Tfrm_DeclareSecuritySet(QWidget* parent = nullptr, auth::WallClock clock = auth::SystemClock(),
                                     TDesk desk = TDesk::NewShell);
    ~Tfrm_DeclareSecuritySet() override;

    void btnSaveClick();
    bool Locked() const { return lock_.Running(); }
    int LockSeconds() const { return lock_.Seconds(); }
    int TriesLeft() const { return lock_.Tries(); }
    // One tick of the lock's timer (tests tick it themselves).
    void tmrSBMMTimer();

    QToolButton* btnSave;
    QFrame* pnlTime;
    QLabel* lblTime;
    QComboBox* cbbCertType;
    QFrame* qombpnlModifyPwd;
    QLineEdit* edtYMM;
    QLineEdit* edtXMM;
    QLineEdit* edtQRMM;
    QCheckBox* chkShowSBMM;
    QLabel* lblHint1;
    QLabel* lblHint2;
    QCheckBox* chkQZAQYZ;  // the new client's only
    QTimer* tmrSBMM;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool DoSave();
    bool SaveCryptType();
    bool ChangeDeclarePassword();
    bool DoChangePwd(const std::string& oldPassword, const std::string& newPassword, std::string& message);
    void ApplyCryptType();
    std::string SelectedType() const;
    void StartLock();
    void EndLock();
    std::string AgentCode() const;

    std::vector<CryptType> types_;
    auth::TSbmmLock lock_;
    TDesk desk_;
    bool shown_ = false;
};

}  // namespace kwo::shell
