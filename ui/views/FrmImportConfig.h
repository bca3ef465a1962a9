#pragma once
// How the income rows of a month are filled before a report is edited: copy an earlier month (wages
// only), import the standard template, or generate zero rows that the user edits by hand.
//
//   QString month = "202403"; int kind = 0;
//   if (ShowPromtImp(month, kind, {itemName, manager->GetHistorySBYFList()})) run kind 1, 2 or 3.

#include <QString>
#include <QStringList>

#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/QombImageButton.h"

namespace kwo::ui {

class TKWOSpeedButton;

// What the dialogs need of the tax-item manager: the income item's name and, for wages, the months
// that can be copied ("yyyy年MM月", one a line or separated by commas).
struct TImportPromptSource {
    QString ItemName;
    QString HistoryMonths;
};

enum TImportChoice : int { icNone = 0, icCopyHistory = 1, icTemplate = 2, icZeroRecords = 3 };

class TFrm_ImportConfig : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // Labour remuneration has no copy choice and generates zero remuneration rows.
    explicit TFrm_ImportConfig(bool labour = false, QWidget* parent = nullptr);

    void InitImportForm(const TImportPromptSource& source, const QString& month);
    // As a click on the choice's radio button.
    void SelectChoice(TImportChoice kind);
    TImportChoice Kind() const { return kind_; }
    QString MonthText() const { return month_; }

    TQombPanel* pnlTop;
    TKWORadioButton* rbCopy;
    TKWOComboBox* cbbMonth;
    TPNGImageButtonEx* btnHistory;
    TKWORadioButton* rbTemplate;
    TKWORadioButton* rbZero;
    TKWOSpeedButton* btnOK;
    TKWOSpeedButton* btnCancel;

  private:
    void Confirm();
    void PlaceOkButton();

    bool labour_;
    TImportChoice kind_ = icNone;
    QString month_;
};

// True when the user confirmed; |month| then holds the month to copy from (or stays as given) and
// |kind| the choice. Any failure is logged and gives false.
bool ShowPromtImp(QString& month, int& kind, const TImportPromptSource& wages);
bool ShowLaborPromtImp(QString& month, int& kind, const TImportPromptSource& labour);

}  // namespace kwo::ui
