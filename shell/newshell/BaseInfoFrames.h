#pragma once
// The agent's basic information in its four variants (standard, declaration password, area 31 with its
// three ways, area 33's online tax account): one panel of fields with the variant's checks and request,
// shown as the wizard's first step (TFrameBaseInfo, which then enters the agent) and in the "添加单位"
// dialog of the multi-company manager (Tfrm_NewCompany, which only adds it).

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string>

#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/newshell/RegisterStep.h"
#include "shell/newshell/RegistrationChecks.h"

namespace kwo::shell {

// The area-31 ways of registering.
enum AreaWay : int { kWayMedia = 0, kWayCA = 1, kWayDeclarationPassword = 2 };

class TBaseInfoPanel : public QWidget {
    Q_OBJECT
  public:
    // `inDialog`: the add-agent dialog's spacing; the area-31 taxpayer id is then "edtNSRSBH".
    TBaseInfoPanel(BaseInfoVariant variant, bool inDialog, QWidget* parent);
    BaseInfoVariant Variant() const { return variant_; }

    // The registration mode setting ("ZCMS"): which options are offered and which one is chosen.
    void ApplyRegistrationMode();
    // Standard: 1 network, 0 media; area 31: an AreaWay. The panels and rows follow.
    void SelectWay(int way);
    int Way() const;
    bool Network() const;
    // The variant's checks in order; a failure is shown and its field focused. The area-31 certificate
    // way also has the certificate checked (unless `certificateNeedsAccount` is false, the dialog's
    // rule, where an empty account and private key go straight to the certificate).
    bool CheckInput(bool certificateNeedsAccount = true);
    // The request of the variant, values trimmed.
    Ref<ICompanyRegInfo> NewRequest(IDKDJCompanyManager& companies) const;
    // The password edits emptied (declaration password and area 33) and the first field focused.
    void ClearSecrets();
    // The area-33 user name as typed (the user setting keeps it so).
    QString UserNameAsTyped() const;

    QRadioButton* rbNet = nullptr;
    QRadioButton* rbSBMM = nullptr;
    QRadioButton* rbMedia = nullptr;
    QWidget* pnlNet = nullptr;
    QWidget* pnlSBMM = nullptr;
    QWidget* pnlMedia = nullptr;
    QLineEdit* edtDZBSZHH = nullptr;
    QLabel* lblHint = nullptr;
    QLineEdit* edtNSRSBH = nullptr;  // area 31 frame: edtKJYWRBM
    QLineEdit* edtQRNSRSBH = nullptr;
    QLineEdit* edtKJYWRMC = nullptr;
    QLineEdit* edtSBMM = nullptr;
    QLineEdit* edtPrivateKey = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtPassWord = nullptr;

  private:
    QWidget* OptionPanel(QRadioButton*& option, const QString& caption, const QString& note, int way);
    QLineEdit* Row(const QString& caption, const char* name, bool required, int maxBytes);
    void SetRowVisible(QLineEdit* edit, bool visible);
    void AccountChanged();
    BaseInfoInput Input() const;
    QWidget* Field(const std::string& name) const;

    BaseInfoVariant variant_;
    bool inDialog_;
    QWidget* detail_;
    std::map<QLineEdit*, std::vector<QWidget*>> rows_;  // each edit with the widgets of its row
    QLabel* caseNote_ = nullptr;                        // "(请区分大小写)"
};

// The wizard's first step: registers the agent, tells the wizard, and enters it. An agent that was
// registered but could not be entered stays registered; "下一步" then only tries to enter it again.
class TFrameBaseInfo : public TFrameRegBase {
    Q_OBJECT
  public:
    TFrameBaseInfo(IRegisterWizard* wizard, BaseInfoVariant variant);
    void InitFrame() override;
    bool SaveInfo() override;
    TBaseInfoPanel* Panel() const { return panel_; }

  private:
    // What the area-31 and area-33 variants store for the agent once it is the current one.
    void AfterEntered(int way);

    TBaseInfoPanel* panel_;
    Ref<IKjywrInfo> registered_;
    bool entered_ = false;
};

// "添加单位": adds an agent without entering it; OK when it was added.
class Tfrm_NewCompany : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    Tfrm_NewCompany(BaseInfoVariant variant, Ref<IDKDJCompanyManager> companies, QWidget* parent = nullptr);
    void Save();
    TBaseInfoPanel* Panel() const { return panel_; }
    Ref<IKjywrInfo> Added() const { return added_; }

    QPushButton* btnSave;
    QPushButton* btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool NewCompany();

    TBaseInfoPanel* panel_;
    Ref<IDKDJCompanyManager> companies_;
    Ref<IKjywrInfo> added_;
};

// Makes the edit empty the clipboard whenever it is entered, typed or clicked in, so that neither a
// taxpayer id nor a password can be pasted into it or copied out of it.
void GuardClipboard(QLineEdit* edit);

// After agents were added or removed: the operator manager saves its data again for them; a refusal is
// told.
void SyncOperators();

// The variant this installation registers with: the setting "IsRegCheckSBMM", then the area code.
BaseInfoVariant InstalledBaseInfoVariant();

}  // namespace kwo::shell
