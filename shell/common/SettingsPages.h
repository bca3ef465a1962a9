#pragma once
// The shell's pages of the frame's settings centre. Each is opened by its show export, which fills the
// parent control the frame hands it (`ShowSettingsPage`).

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "framework/corehub/KjywrInfoIntf.h"
#include "shell/common/CustomForm.h"
#include "shell/common/DeskKind.h"

namespace kwo::shell {

// What every settings page is laid out on: its caption and font, a tool bar with the save button
// (object name `saveName`, caption "保存") before a stretch, and one tab with `tabCaption` whose sheet
// the page fills; the sheet scrolls inside its tab where the page is lower than it needs.
struct TSettingsPageFrame {
    QVBoxLayout* layout;
    QHBoxLayout* toolbar;
    QToolButton* save;
    QTabWidget* tabs;
    QWidget* sheet;
};
TSettingsPageFrame LayOutSettingsPage(QWidget& page, const QString& title, const char* saveName,
                                      const QString& tabCaption);
// A framed option of a page: the radio button over its grey explanation and further texts.
QFrame* NewChoicePanel(const QString& name, QRadioButton* button, const QList<QLabel*>& texts,
                       QWidget* parent);
// Two framed options placed one above the other over a stretch. Their buttons lie in separate frames:
// one group, owned by `owner`, makes them exclusive.
struct TChoice {
    QFrame* panel;
    QRadioButton* button;
};
void PlaceTwoChoices(QObject& owner, QVBoxLayout* body, TChoice first, TChoice second);
// The chosen option's frame in light blue, the other one's in the highlight-text colour.
void MarkChosenPanel(QFrame* chosen, QFrame* other);
// A masked password edit of at most 20 characters.
QLineEdit* NewPasswordEdit(const char* name, QWidget* parent);

// How the agent pays declared tax: "SFXY" (three-party agreement, the default) or "YHD" (bank-side
// voucher), kept in the user configuration under the agent's code, key "PayTaxModel". Saving switches
// the menu entries of the two payment roads.
//
// The old-rules desk's roads are the functions "104-04-01" and "104-04-02" (agreement) against
// "104-04-03" (voucher), and a switch from the voucher to the agreement asks first while a printed
// voucher is unpaid (`hasUnpaidVoucher`, the desk's declarations tell).
class Tfrm_PayTaxModelSet : public Tfrm_CustomEx {
  public:
    explicit Tfrm_PayTaxModelSet(QWidget* parent = nullptr, TDesk desk = TDesk::NewShell,
                                 std::function<bool()> hasUnpaidVoucher = {});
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
    TDesk desk_;
    std::function<bool()> hasUnpaidVoucher_;
};

// The current agent's registration data, read-only, and its department number, which is stored through
// the company manager. The old-rules desk's page instead shows the telephone, the e-mail address, the
// listed-company flag and the share capital too, and lets the user change the listed-company flag
// ("SFSS"), the e-mail (at most 30 characters) and the share capital (two decimals); a save without a
// change does nothing.
class Tfrm_CompanyInfo : public Tfrm_CustomEx {
  public:
    explicit Tfrm_CompanyInfo(QWidget* parent = nullptr, TDesk desk = TDesk::NewShell);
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
    QLineEdit* edtBMBH;  // at most three digits (the new client's only)

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void SaveDeskValues(IKjywrInfo& agent);
    TDesk desk_;
    void FormShow();
    QWidget* rowBMBH_ = nullptr;
};

// The whole unit's special additional deductions downloaded from the bureau after the clerk ticked that
// the notes were read.
class TFrm_ZXFJKCDownload : public Tfrm_CustomEx {
  public:
    explicit TFrm_ZXFJKCDownload(QWidget* parent = nullptr);
    void btnEnterClick();

    QCheckBox* chkEnter;
    QPushButton* btnEnter;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Whether the cumulative withholding takes the previous period online from the bureau or from the
// local database. A change in a month that still needs its earlier data is undone unless the data can
// be had from the new source.
class Tfrm_TaxBaseSource : public Tfrm_CustomEx {
  public:
    explicit Tfrm_TaxBaseSource(QWidget* parent = nullptr);
    void btnConfirmClick();

    QRadioButton* rbNet;
    QRadioButton* rbLocal;
    QPushButton* btnConfirm;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Choose(bool online);
};

// The user manual's address on a manual server ("https://host[:port][/prefix]"): the server with the
// path "/uploads/澜衡用户操作手册.doc"; invalid (isValid() false) for an empty server or one that is no
// http or https address.
QUrl UserManualUrl(const std::string& server);

// The mode of the current agent as stored, `fallback` when none is.
std::string ReadPayTaxModel(const char* fallback = "SFXY");
// The navigation's payment entries for a mode: "YHD" offers the bank voucher (even where the
// installation's list hides it) and neither agreement entry; any other mode the agreement's entries
// (unless that list hides them) and no voucher.
void ApplyPayTaxModeMenus(const std::string& mode, TDesk desk);

// The settings centre: the frame's function "01010-01-09" with the caption, the entries to hide and the
// running sub-application, beside the pages open; false when the frame did not open it.
bool OpenSettingsCentre() noexcept;
// The parameter text the settings centre is opened with (`tokenStart`: the client was started with a
// bureau token, whose login entries make no sense then).
std::string SettingsCentreParams(bool tokenStart, bool showVoucherEntries, const std::string& hiddenFuncs,
                                 const std::string& subApp);

// The common body of the settings exports: `page` fills `parent` without border; false (and the page
// deleted) when `parent` is no live control.
bool ShowSettingsPage(intptr_t parent, QWidget* page) noexcept;

}  // namespace kwo::shell
