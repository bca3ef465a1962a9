#pragma once
// The shell's pages of the frame's settings centre. Each is opened by its show export, which fills the
// parent control the frame hands it (`ShowSettingsPage`).

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <string>

#include "shell/common/CustomForm.h"

namespace kwo::shell {

// How the agent pays declared tax: "SFXY" (three-party agreement, the default) or "YHD" (bank-side
// voucher), kept in the user configuration under the agent's code, key "PayTaxModel". Saving switches
// the menu entries of the two payment roads.
class Tfrm_PayTaxModelSet : public Tfrm_CustomEx {
  public:
    explicit Tfrm_PayTaxModelSet(QWidget* parent = nullptr);
    // The mode last read or stored.
    const std::string& Mode() const { return mode_; }
    void tbtSaveClick();

    QToolButton* tbtSave;
    QFrame* pnlSFXY;
    QFrame* pnlYHD;
    QRadioButton* rbSFXY;
    QRadioButton* rbYHD;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void MarkChoice();
    std::string mode_ = "SFXY";
};

// The current agent's registration data, read-only, and its department number, which is stored through
// the company manager.
class Tfrm_CompanyInfo : public Tfrm_CustomEx {
  public:
    explicit Tfrm_CompanyInfo(QWidget* parent = nullptr);
    void btnSaveClick();

    QToolButton* btnSave;
    QLineEdit* edtKJYWRBM;
    QLineEdit* edtKJYWRMC;
    QLineEdit* edtZGSWJG;
    QLineEdit* edtCWFZR;
    QLineEdit* edtFDDBR;
    QLineEdit* edtTrade;
    QLineEdit* edtForm;
    QLineEdit* edtAddr;
    QLineEdit* edtPostCode;
    QLineEdit* edtTelphone;
    QLineEdit* edtEmail;
    QComboBox* cbbIsListed;
    QLineEdit* edtTotalCapitalStock;
    QLineEdit* edtBMBH;  // at most three digits

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    QWidget* rowBMBH_ = nullptr;
};

// The mode of the current agent as stored, "SFXY" when none is.
std::string ReadPayTaxModel();

// The settings centre: the frame's function "01010-01-09" with the caption, the entries to hide and the
// running sub-application; false when the frame did not open it.
bool OpenSettingsCentre() noexcept;
// The parameter text the settings centre is opened with (`tokenStart`: the client was started with a
// bureau token, whose login entries make no sense then).
std::string SettingsCentreParams(bool tokenStart, bool showVoucherEntries, const std::string& hiddenFuncs,
                                 const std::string& subApp);

// The common body of the settings exports: `page` fills `parent` without border; false (and the page
// deleted) when `parent` is no live control.
bool ShowSettingsPage(intptr_t parent, QWidget* page) noexcept;

}  // namespace kwo::shell
