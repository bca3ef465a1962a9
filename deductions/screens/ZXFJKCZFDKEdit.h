#pragma once
// The house and loan part of the housing-loan editor: the home's address, certificate, borrower and
// pre-marriage choices, and its housing-fund and commercial loans, one control a field. Each control is
// checked through the head's single-property check when the user leaves it (a failed check shows in the
// control's balloon and keeps the value), and the loan validity the check derives is shown at once. The
// editor around it keeps the payee, the spouse, saving and stepping.

#include <functional>
#include <string>
#include <vector>

#include <QObject>

#include "deductions/deductcore/ZFDKImpl.h"

class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace kwo::ui {

class TKWOComboBox;
class TKWOEdit;
class TVertListControl;
class TWendrixDateEdit;

class TZFDKHomeForm : public QObject {
    Q_OBJECT
  public:
    // `year` is the income year; `work` gives the editor's working head (it is replaced on each step).
    TZFDKHomeForm(QWidget* body, QVBoxLayout* page, std::string year,
                  std::function<IKWO_ZXFJKC_SBZB*()> work);

    // The home (the head's first entry), made and appended when the head has none.
    Ref<IKWO_ZXFJKC_ZFDKZCMXB> Home();
    // Fills the controls from the home; the entry's source, so that the editor can browse a record the
    // payee collected ("0"; a home without loans has no source yet). A new record shows the agent as its
    // source. The exit checks start with the first fill.
    std::string SetDataToView(bool adding);
    // Browsing turns every house and loan control off.
    void SetEditable(bool on);
    // Every enabled control checked as if left; false when a balloon remains.
    bool DoCheckViewData();
    // The control being typed in checked as if left, so that its value reaches the home.
    void LeaveFocused();
    // A control's value taken into the home; an empty tag takes them all.
    void GetDataFromView(const std::string& tag);
    bool DataChanged() const { return changed_; }
    void ClearChanged() { changed_ = false; }

    TVertListControl* AddressPicker() const { return lstFWZLDZ_SHENG_; }

    // The editor's spouse controls (tags "POXM", "POZZLX", "POZZHM") are checked as they are left, like
    // the form's own; `take` writes the control of a tag into the head and tells whether that changed it.
    void AddSpouseControls(std::vector<QWidget*> controls, std::function<bool(const std::string& tag)> take);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Loan {
        const char* prefix;  // "GJJ" or "SYD"
        TKWOEdit* DKHTBH = nullptr;
        TWendrixDateEdit* SCHKRQ = nullptr;
        TKWOEdit* DKQX = nullptr;
        TKWOEdit* JRJGMC = nullptr;
        TWendrixDateEdit* KCYXQQ = nullptr;
        TWendrixDateEdit* KCYXQZ = nullptr;
    };
    void BuildLoan(QWidget* body, QVBoxLayout* page, Loan& loan, const char* title, bool bankEditable);
    Ref<IKWO_ZXFJKC_DKFSItem> LoanOf(const Loan& loan);
    void TakeLoan(const Loan& loan, const std::string& field);
    void CheckControl(QWidget* control, bool withSpouse = true);
    // Both loans' validity for an empty tag.
    void RefreshValidityDates(const std::string& tag);
    int Verify(IKWO_ZXFJKC_SBZB& head, const std::string& tag, std::string& message);
    void Choose(const char* prop, int value, bool withShare);
    void Trace(const char* method, const std::exception& e) const;

    std::string year_;
    std::function<IKWO_ZXFJKC_SBZB*()> work_;
    bool changed_ = false;
    bool hooked_ = false;
    bool showing_ = false;
    TVertListControl* lstFWZLDZ_SHENG_ = nullptr;
    TKWOEdit* edtFWZLDZ_XXDZ_ = nullptr;
    TKWOComboBox* cbxFWZSLX_ = nullptr;
    TKWOEdit* edtFWZSBH_ = nullptr;
    QRadioButton* rbJKR_ = nullptr;
    QRadioButton* rbNotJKR_ = nullptr;
    TWendrixDateEdit* dtpGXSJ_ = nullptr;
    QRadioButton* rbHQST_ = nullptr;
    QRadioButton* rbNotHQST_ = nullptr;
    TKWOEdit* edtCJLY_ = nullptr;
    Loan gjj_{"GJJ"};
    Loan syd_{"SYD"};
    std::vector<QWidget*> checked_;  // the controls with an exit check, in the form's order
    std::vector<QWidget*> spouse_;
    std::function<bool(const std::string& tag)> takeSpouse_;
};

}  // namespace kwo::ui
