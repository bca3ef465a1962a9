#pragma once
// The other deductions of an equity-transfer row in detail, for every declaring module with the kind:
// the investment credit (TZDK) and the rest (QT), their sum shown as one types. The dialog checks both
// amounts and that together they stay within the row's income (SRE), and the row takes them, with two
// decimals, only when the clerk saves. The modules tell their dialogs apart by the texts below.

#include <QLabel>
#include <QPushButton>

#include "framework/module/BusinessObject.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/frmCustomedDlg.h"

namespace kwo::ui {

// What one module's detail dialog shows of its own.
struct TQTDetailTexts {
    const char* title;
    // The refusal of a sum above the income; "%1" is the income as money text.
    const char* aboveIncome;
};

class TfrmEditQTDetail : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmEditQTDetail(const TQTDetailTexts& texts, QWidget* parent = nullptr);

    // Takes the row and shows its payee and amounts.
    void DoFormInit(IBusinessObject* item);
    void SetEditable(bool editable);
    // The checks; true (and the dialog accepted) when both amounts may be kept. A refusal stands in
    // the refused field's balloon and under the sum.
    bool btnSaveClick();
    // The accepted amounts into the row.
    void WriteBack();
    Amount Sum() const { return sum_; }

    QLabel* lblGH;
    QLabel* lblXM;
    QLabel* lblZZLX;
    QLabel* lblZZHM;
    TKWOEdit* edtEdtTZDK;
    TKWOEdit* edtEdtQT;
    QLabel* lblQTSum;
    QLabel* lblHint;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  private:
    void edtEdtTZDKChange();

    const TQTDetailTexts texts_;
    Ref<IBusinessObject> item_;
    Amount sum_;
};

// Shows the detail of the row modally, one dialog at a time; true when the clerk saved (the row then
// holds the amounts).
bool ShowQTDetail(IBusinessObject* item, bool editable, const TQTDetailTexts& texts,
                  QWidget* parent = nullptr);

}  // namespace kwo::ui
