#pragma once
// The payee edit form: one payee added or modified, in the domestic or the foreign layout (chosen by
// the list the user came from). The inputs follow each other while the user works (the document kind
// decides the nationality, the states lock inputs), each input is checked by the payee's own rules when
// it is left, and the whole record is checked and saved by the payee manager.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <vector>

#include "outside/credentials/CredentialsIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "payees/screens/CredentialSection.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VertListControl.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::payeescreens {

class TfrmNsrEditView : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
    // The record is shown and the addresses are loaded: what a clerk waits for before typing.
    Q_PROPERTY(bool ready READ Ready)
  public:
    // `source` null adds a payee (mode 0); otherwise mode 1 modifies a copy of it, which is written back
    // only after a successful save.
    TfrmNsrEditView(INsrItem* source, int mode, QWidget* parent = nullptr);
    ~TfrmNsrEditView() override;

    INsrItem* Edited() const { return edited_.get(); }
    bool Foreign() const { return foreign_; }
    bool AutoCorrected() const { return autoCorrected_; }
    bool Abnormal() const { return abnormal_; }
    const std::string& Snapshot() const { return snapshot_; }
    bool Ready() const { return !snapshot_.empty() && btn_Close->isEnabled(); }

    // The steps of opening, run by the show and its timer; public so that the list can run them at once.
    void InitView();
    void DoFormControlsInit();
    void SetDataToView();
    void GetDataFromView();
    void HookExitEvents();
    // The preload of the address pickers' first level, in a worker; applied in this thread.
    void PreloadAddresses();

    // Field rules.
    void cbbEdtZZLXChange();
    void FillGJList();
    void ApplyLocks();
    void cbbEdtSFGYChange();
    void SetAbnormal(bool abnormal);
    void chbEdtSFCJClick();
    void chbEdtSFLSClick();

    // Checks and saving.
    void FieldCheck(QWidget* input);
    bool DoCheckViewData();
    bool CheckData();
    bool DoSave();
    // The checks before the credential upload dialog opens.
    bool CheckDataBeforeUpload();
    // The payee's credentials, loaded when the credential feature is on (null otherwise).
    ICqwjrRyxxItem* CredentialPerson() const { return credentials_ ? credentials_->Person() : nullptr; }
    // The credential section, made when the credential feature is on and shown in the foreign layout.
    TCredentialSection* CredentialSection() const { return credentials_; }
    // The parameter text of the last manager check (SAVETYPE, COL_USERCHANGE, EDITGH).
    const std::string& LastCheckParams() const { return lastCheckParams_; }

    // The property an input stands for.
    static std::string PropOf(QWidget* input);
    // The check message an input carries.
    static QString HintOf(QWidget* input);
    static void SetHintOf(QWidget* input, const QString& text);
    // The required mark of a property.
    QLabel* MustMark(const std::string& prop) const;

    // Inputs, by their names.
    QPushButton* btnZC;
    QPushButton* btnFZC;
    ui::TKWOComboBox* cbbEdtZZLX;
    ui::TKWOEdit* edtEdtZZHM;
    ui::TKWOEdit* edtEdtXM;
    ui::TIntelligentSearch* cbbEdtGJ;
    ui::TKWOComboBox* cbbEdtQTZZLX;
    ui::TKWOEdit* edtEdtQTZZHM;
    ui::TIntelligentSearch* cbbEdtCSD;
    ui::TKWOEdit* edtEdtXMZW;
    QLabel* lblXMZW;
    ui::TKWOComboBox* cbbEdtXB;
    ui::TKWOComboBox* cbbEdtXL;
    ui::TWendrixDateEdit* dtpEdtCSNY;
    ui::TKWOEdit* edtEdtNSRSBH;
    ui::TKWOCheckBox* chbEdtSFCJ;
    ui::TKWOCheckBox* chbEdtSFLS;
    ui::TKWOCheckBox* chbEdtSFGL;
    ui::TKWOEdit* edtEdtCJZH;
    ui::TKWOEdit* edtEdtLSZH;
    ui::TKWOEdit* edtEdtBZ;
    ui::TKWOComboBox* cbbEdtSFGY;
    ui::TKWOEdit* edtEdtSSSY;
    QListWidget* lstSSSY;
    ui::TWendrixDateEdit* dtpEdtRZSGRQ;
    ui::TWendrixDateEdit* dtpEdtLZRQ;
    ui::TWendrixDateEdit* dtpEdtSCRJSJ;
    ui::TWendrixDateEdit* dtpEdtYJLJSJ;
    ui::TKWOEdit* edtEdtGH;
    ui::TKWOComboBox* cbbEdtZW;
    ui::TKWOEdit* edtEdtLXDH;
    ui::TKWOEdit* edtEdtDZYX;
    ui::TVertListControl* vlcEdtLXDZ_SHENG;
    ui::TKWOEdit* edtEdtLXDZ;
    ui::TVertListControl* vlcEdtNEWLXDZ_SHENG;
    ui::TKWOEdit* edtEdtNEWLXDZ_XXDZ;
    ui::TIntelligentSearch* cbbEdtKHYH;
    ui::TKWOEdit* edtEdtYHZH;
    ui::TVertListControl* vlcEdtHJSZD_SHENG;
    ui::TKWOEdit* cbbEdtHJSZD_XXDZ;
    QLabel* lblHJSZD;
    ui::TKWOEdit* edtEdtGRGBZE;
    ui::TKWOEdit* edtEdtGRTZBL;
    QPushButton* btnSave;
    QLabel* labSPZ;
    QLabel* lblDownload;
    QLabel* lblEmployment;
    QWidget* pnlBasicMiddle;
    QWidget* pnlEntry;
    QScrollArea* scrSections;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The form made a section at a time, top to bottom (the order the clerk tabs through it).
    class FormSections;
    void BuildLayout();
    void BuildTipBar(QVBoxLayout* body);
    void BuildIdentitySection(FormSections& form);
    void BuildPersonalPart(FormSections& form);
    void BuildEmploymentSection(FormSections& form);
    void BuildContactSection(FormSections& form);
    void BuildInvestmentSection(FormSections& form);
    void BuildTaxReasonList();
    void BuildSaveAndRules();
    // The inputs that show one text or flag property as it is.
    std::vector<std::pair<ui::TKWOEdit*, std::string>> TextInputs() const;
    std::vector<std::pair<ui::TKWOCheckBox*, std::string>> FlagInputs() const;
    // The inputs the field checks run on.
    static bool IsCheckedInput(QWidget* w);
    bool CloseQuestion();
    std::string Signature();
    void SetControlEnable(QWidget* container, bool enabled);
    void ShowAddress(ui::TVertListControl* picker, const std::string& prefix);
    void ReadAddress(ui::TVertListControl* picker, const std::string& prefix);
    void AttachAddressLists(ui::TVertListControl* picker);
    void OpenDownload();

  public:
    // The "生僻字" link: the rare-character fonts registered for the name input and the input page
    // opened in the browser.
    void OpenRareCharacters();
    // The folder of the rare-character fonts.
    static QString GetSpzFontPath();
    bool RareFontLoaded() const { return !rareFonts_.empty(); }

  private:
    std::vector<int> rareFonts_;

    Ref<ITaxNsrManager> manager_;
    Ref<INsrItem> source_;
    Ref<INsrItem> edited_;
    TCredentialSection* credentials_ = nullptr;
    int mode_;
    bool foreign_ = false;
    bool abnormal_ = false;
    bool armed_ = true;
    bool autoCorrected_ = false;
    bool prepared_ = false;
    bool hooked_ = false;
    std::string snapshot_;
    std::string lastCheckParams_;
    std::map<std::string, QLabel*> marks_;
    std::map<std::string, QLabel*> captions_;
};

// The question a save asks when the number of the other document breaks its kind's rule; empty when it
// fits or the kind has no rule.
std::string OtherDocumentQuestion(const std::string& kind, const std::string& number);

// The portal's address of the sub-application's communication "GRSDSFSJSCOMMUNICATION" as
// "https://host:port"; empty when there is none.
std::string GetPortalAddress();

// Opens the edit form modally; 1 when the payee was saved.
int ShowNsrEditView(INsrItem* record, int mode);

}  // namespace kwo::payeescreens
