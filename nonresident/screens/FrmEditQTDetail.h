#pragma once
// The other deductions of an equity-transfer row in detail: the investment deduction and the rest,
// their sum shown as one types. The dialog checks both amounts and that together they stay within the
// row's income, and writes them into the row only when the clerk saves.

#include <QLabel>
#include <QPushButton>

#include "framework/module/BusinessObject.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/frmCustomedDlg.h"

namespace kwo::fjmscreens {

class TfrmEditQTDetail : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmEditQTDetail(QWidget* parent = nullptr);

    // Takes the row and shows its payee and amounts.
    void DoFormInit(IBusinessObject* item);
    void SetEditable(bool editable);
    // The checks; true (and the dialog accepted) when both amounts may be kept.
    bool btnSaveClick();
    // The accepted amounts into the row.
    void WriteBack();
    Amount Sum() const { return sum_; }

    QLabel* lblGH;
    QLabel* lblXM;
    QLabel* lblZZLX;
    QLabel* lblZZHM;
    ui::TKWOEdit* edtEdtTZDK;
    ui::TKWOEdit* edtEdtQT;
    QLabel* lblQTSum;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  private:
    void edtEdtTZDKChange();

    Ref<IBusinessObject> item_;
    Amount sum_;
};

// Shows the detail of the row, one dialog at a time; true when the clerk saved (the row then holds the
// amounts).
bool ShowQTDetail(IBusinessObject* item, bool editable);

}  // namespace kwo::fjmscreens
