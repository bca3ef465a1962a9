#pragma once
// "特殊情形处理": persons the ordinary edit form cannot take. Page "人员添加" adds a resident whose
// identity-card number breaks the general coding rule, or a person who already holds a taxpayer
// identification number, once the bureau confirms it collected the person; page "姓名更新" takes over a
// name the bureau changed for a verified payee.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <vector>

#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::payeescreens {

// Which sections of the add page are shown: the rules check only what the user can see.
struct TSpecialCaseSections {
    bool taxNumber = false;
    bool document = false;
    bool nationality = false;
    bool otherData = false;
};

// The rules of the add page in their order; -1 with the first failing rule's message in the record's
// error information (code 1), 0 when all pass.
int VerifySpecialCase(INsrItem& record, const TSpecialCaseSections& sections);

class TfrmAddSFZYCRYView : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmAddSFZYCRYView(QWidget* parent = nullptr);

    int Step() const { return step_; }
    bool Saved() const { return saved_; }
    INsrItem* Record() const { return record_.get(); }
    INsrItem* SelectedPayee() const { return selected_.get(); }
    TSpecialCaseSections Sections() const;

    int NsrItemVerify(INsrItem& record);
    bool QueryCollectedInfo(INsrItem& record);
    bool SaveNsrItem(INsrItem& record);
    void SetDataToNsrItem();
    void SetOtherDataToNsrItem();
    void ResetInputs();
    void rbSFZClick();
    void rbNSRSBHClick();
    void btnStepClick();
    void btnSaveClick();
    void btnUpdateClick();
    void SetRequiredMarks();
    // The type-ahead of the name-update page for one of its two inputs.
    void FillTypeAhead(ui::TKWOEdit* input);
    void PickLine(int row);

    QTabWidget* pgControl;
    ui::TKWORadioButton* rbSFZ;
    ui::TKWORadioButton* rbNSRSBH;
    QWidget* pnlNSRSBH;
    QWidget* pnlDocument;
    QWidget* pnlNationality;
    QWidget* pnlOther;
    ui::TKWOEdit* edtEdtNSRSBH;
    ui::TKWOEdit* edtXM;
    ui::TKWOEdit* edtZZLX;
    ui::TKWOEdit* edtSFZ;
    ui::TIntelligentSearch* cbbEdtGJ;
    ui::TKWOComboBox* cbbEdtSFGY;
    ui::TKWOEdit* edtLXDH;
    ui::TWendrixDateEdit* dtpEdtRZSGRQ;
    ui::TKWOComboBox* cbbEdtXB;
    ui::TWendrixDateEdit* dtpEdtCSNY;
    ui::TIntelligentSearch* cbbEdtCSD;
    ui::TWendrixDateEdit* dtpEdtSCRJSJ;
    ui::TWendrixDateEdit* dtpEdtYJLJSJ;
    QLabel* mrkRZSGRQ;
    QLabel* mrkLXDH;
    QLabel* mrkCSD;
    QLabel* mrkSCRJSJ;
    QLabel* mrkYJLJSJ;
    QPushButton* btnStep;
    QPushButton* btnSave;
    QPushButton* btnCancel1;
    ui::TKWOEdit* edtEdtXM;
    ui::TKWOEdit* edtEdtZZLX;
    ui::TKWOEdit* edtEdtZZHM;
    QPushButton* btnUpdate;
    QPushButton* btnCancel2;
    QListWidget* lstNsr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The dialog's two pages, "人员添加" and "姓名更新", made one after the other, then their rules.
    void BuildLayout();
    void BuildAddPage();
    void BuildRenamePage();
    void ConnectRules();
    void LayoutTaxNumberStep();
    void LockFirstStep(bool locked);
    void Fit(int height);
    void ShowSelected();

    Ref<ITaxNsrManager> manager_;
    Ref<INsrItem> record_;
    Ref<INsrItems> searchList_;
    Ref<INsrItem> selected_;
    Ref<INsrItem> working_;
    std::vector<int> linePayees_;
    ui::TKWOEdit* lastSearch_ = nullptr;
    int step_ = 0;
    bool saved_ = false;
    bool prepared_ = false;
    bool filling_ = false;
};

// Opens the dialog modally; true when at least one person was saved.
bool ShowAddSFZYCRYView();

}  // namespace kwo::payeescreens
